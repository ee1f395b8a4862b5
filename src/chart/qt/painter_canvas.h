#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include "chart/canvas.h"

// The colour a canvas colour stands for; CanvasButtonFace becomes the light
// grey of buttons and dialog backgrounds.
QColor CanvasQColor(CanvasColor color);

// Label font of a canvas font size (points at 96 pixels per inch): a
// sans-serif face, not antialiased.
QFont LabelFont(int points);

// Bold serif title font whose cell (ascent plus descent) fits cellHeight
// pixels and whose average character width is averageWidth pixels.
QFont TitleQFont(const TitleFont& font);

// A canvas that paints on a QImage with QPainter, aliased: lines with flat
// caps (the end pixel left out), boxes without their right and bottom edge,
// text on an opaque cell in the brush colour. The image must outlive the
// canvas; call Flush before reading the image while the canvas lives.
class PainterCanvas final : public Canvas {
public:
    explicit PainterCanvas(QImage& image);
    ~PainterCanvas() override;
    PainterCanvas(const PainterCanvas&) = delete;
    PainterCanvas& operator=(const PainterCanvas&) = delete;

    // Ends the painting so far; the next drawing starts a new painter.
    void Flush();

    void TextOut(int x, int y, const std::string& text) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void TitleTextOut(int x, int y, const std::string& text, const TitleFont& font) override;

protected:
    void DrawLine(int x1, int y1, int x2, int y2) override;

private:
    QPainter& Painter();
    QPen CurrentPen() const;
    // Text with its cell filled in the brush colour, in the painter's
    // current coordinates, cell corner at the origin.
    void DrawTextCell(QPainter& painter, const QFont& font, const QString& text);

    QImage& image;
    QPainter painter;
};
