#pragma once

#include <string>
#include <vector>

#include "chart/canvas.h"

// One drawing call with the canvas state it was made in.
struct CanvasCall {
    enum Kind { Line, Text, Rectangle, Ellipse, Title };
    Kind kind = Line;
    int x1 = 0, y1 = 0;  // line start, box corner or text position
    int x2 = 0, y2 = 0;  // line end (left out) or far box corner
    std::string text;
    CanvasColor pen = CanvasBlack;
    int penWidth = 1;
    CanvasColor brush = CanvasWhite;
    int fontSize = 0;
    TitleFont title;
};

// A canvas that draws nothing and remembers every call in order, so tests
// can check what the chart drew and where.
class RecordingCanvas final : public Canvas {
public:
    std::vector<CanvasCall> calls;

    void TextOut(int x, int y, const std::string& text) override
    {
        CanvasCall c = Call(CanvasCall::Text, x, y, 0, 0);
        c.text = text;
        calls.push_back(c);
    }
    void Rectangle(int x1, int y1, int x2, int y2) override
    {
        calls.push_back(Call(CanvasCall::Rectangle, x1, y1, x2, y2));
    }
    void Ellipse(int x1, int y1, int x2, int y2) override
    {
        calls.push_back(Call(CanvasCall::Ellipse, x1, y1, x2, y2));
    }
    void TitleTextOut(int x, int y, const std::string& text, const TitleFont& font) override
    {
        CanvasCall c = Call(CanvasCall::Title, x, y, 0, 0);
        c.text = text;
        c.title = font;
        calls.push_back(c);
    }

protected:
    void DrawLine(int x1, int y1, int x2, int y2) override { calls.push_back(Call(CanvasCall::Line, x1, y1, x2, y2)); }

private:
    CanvasCall Call(CanvasCall::Kind kind, int x1, int y1, int x2, int y2) const
    {
        CanvasCall c;
        c.kind = kind;
        c.x1 = x1;
        c.y1 = y1;
        c.x2 = x2;
        c.y2 = y2;
        c.pen = PenColor();
        c.penWidth = PenWidth();
        c.brush = BrushColor();
        c.fontSize = FontSize();
        return c;
    }
};
