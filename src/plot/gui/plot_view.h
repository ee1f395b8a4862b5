#pragma once

#include <QPixmap>
#include <QWidget>

#include "plot/draw_plot.h"
#include "plot/plot_model.h"

class QTimer;

// The chart of a PlotModel filling the widget. The chart is drawn once into
// a pixmap at each size or change of the model; a mouse move only looks up
// the nearest hour and draws its highlight over the pixmap.
// The wheel zooms around the pointer, a left drag pans, a drag with the right
// button (or with Shift held) zooms to its rectangle, a double click goes
// back to the axes fitted to the hours. A left press released before the
// pointer moved the drag distance is a click, not a pan; it is told once
// the double-click interval has passed without a second click.
class PlotView : public QWidget {
    Q_OBJECT
public:
    explicit PlotView(QWidget* parent = nullptr);

    // The model shown (not owned; must outlive the view or be replaced).
    void SetModel(PlotModel* model);
    // Call after the model's options changed: the chart is drawn again.
    void ModelChanged();
    PlotModel* Model() const { return model_; }

    // The hour under the pointer (index into the model's hours), -1 for none.
    int HighlightedHour() const { return highlighted_; }
    // Looks up what lies under pos (widget pixels) as a mouse move does.
    void PointAt(QPointF pos);
    // Pixels around the pointer within which an hour is taken.
    double PickRadius() const;
    // The smallest text of the chart in pixels: 9 pt at the screen's
    // resolution.
    double TextFloorPx() const;
    // Where the last drawing put the axes, the title, the legend and the
    // labels.
    const PlotLayout& Layout() const { return layout_; }

    QSize sizeHint() const override { return {900, 620}; }
    QSize minimumSizeHint() const override { return {360, 260}; }

signals:
    // The pointer is over the chart: the nearest hour (-1 for none within
    // reach) and the value under the pointer, inside tells whether the
    // pointer is within the axes.
    void Hovered(int hourIndex, PlotValue value, bool inside);
    void Left();
    // A zoom, a pan or a double click changed the axes.
    void AxesChanged();
    // A click with the left button: the value under the pointer, inside
    // tells whether it lies within the axes.
    void Clicked(PlotValue value, bool inside);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Rebuild();
    // Gives the model the view's size and text floor.
    void LayOut();
    // The axes moved: drawn again, the window told.
    void AxesMoved();

    enum class Drag { None, Pan, Zoom };

    PlotModel* model_ = nullptr;
    QPixmap cache_;
    PlotLayout layout_;
    bool stale_ = true;
    int highlighted_ = -1;
    Drag drag_ = Drag::None;
    QPointF dragStart_;
    QPointF dragLast_;
    bool panned_ = false;  // the left drag has moved the chart
    QTimer* clickTimer_ = nullptr;  // a click waiting for the double-click interval
    PlotValue clickValue_;
    bool clickInside_ = false;
};
