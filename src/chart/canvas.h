#pragma once

#include <cstdint>
#include <string>

// Colours as 0xRRGGBB. CanvasButtonFace stands for the system's button-face
// grey; each canvas turns it into its own shade.
using CanvasColor = std::uint32_t;
inline constexpr CanvasColor CanvasBlack = 0x000000;
inline constexpr CanvasColor CanvasWhite = 0xFFFFFF;
inline constexpr CanvasColor CanvasRed = 0xFF0000;
inline constexpr CanvasColor CanvasButtonFace = 0x8000000F;

// Font of a chart title: bold, serif, made for one text. The cell height
// (ascent plus descent) and the average character width are in pixels; the
// escapement is the angle of the text line in tenths of a degree,
// counter-clockwise from the x axis (900 reads upward).
struct TitleFont {
    int cellHeight = 0;
    int averageWidth = 0;
    int escapementTenths = 0;
};

// The drawing surface of the chart. Integer pixels, y grows downward. The
// drawing state (pen, brush, font size, current position) lives here; the
// primitives use it as GDI-style canvases do:
//  - a line runs from the current position to the point and leaves out the
//    end pixel; the current position moves there;
//  - a rectangle or an ellipse fills the box with the brush and outlines it
//    with the pen, leaving out the box's right and bottom edge;
//  - text is black, on an opaque background in the brush colour, and the
//    point given is the top-left corner of its text cell.
class Canvas {
public:
    virtual ~Canvas() = default;

    CanvasColor PenColor() const { return penColor; }
    void SetPenColor(CanvasColor color) { penColor = color; }
    int PenWidth() const { return penWidth; }
    void SetPenWidth(int width) { penWidth = width; }
    CanvasColor BrushColor() const { return brushColor; }
    void SetBrushColor(CanvasColor color) { brushColor = color; }
    // Size of the label font in points (96 pixels per inch).
    int FontSize() const { return fontSize; }
    void SetFontSize(int points) { fontSize = points; }
    int PenPosX() const { return posX; }
    int PenPosY() const { return posY; }

    void MoveTo(int x, int y)
    {
        posX = x;
        posY = y;
    }
    void LineTo(int x, int y)
    {
        DrawLine(posX, posY, x, y);
        posX = x;
        posY = y;
    }
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    // Text in a bold serif font of the given cell and angle, turned about
    // its reference point, the top-left corner of the first character cell.
    virtual void TitleTextOut(int x, int y, const std::string& text, const TitleFont& font) = 0;

protected:
    // One line from (x1, y1) to (x2, y2) without its end pixel.
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;

private:
    CanvasColor penColor = CanvasBlack;
    int penWidth = 1;
    CanvasColor brushColor = CanvasWhite;
    int fontSize = 8;
    int posX = 0;
    int posY = 0;
};
