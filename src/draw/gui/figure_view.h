#pragma once

#include <memory>
#include <optional>

#include <QWidget>

#include "draw/plot_figure.h"

// Shows one figure (PlotFigure) at the widget's size, painted through
// QtPlotPainter as the exports draw it, no text smaller than 9 points. With
// mouse tracking it reports the point under the pointer in the figure's
// pixels.
class FigureView : public QWidget {
    Q_OBJECT
public:
    explicit FigureView(QWidget* parent = nullptr);

    // The figure drawn (nullptr: an empty view); repaints.
    void SetFigure(std::shared_ptr<const PlotFigure> figure);
    const std::shared_ptr<const PlotFigure>& Figure() const { return figure_; }

    // The smallest text, in the widget's pixels: 9 points on its screen.
    double TextFloorPx() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The pointer moved to a point of the figure (pixels from its top left).
    void Hovered(QPointF point);
    // The pointer left the view.
    void Left();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::shared_ptr<const PlotFigure> figure_;
};
