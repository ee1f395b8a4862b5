#pragma once

#include <QPixmap>
#include <QWidget>

#include "plot/plot_model.h"

// The chart of a PlotModel filling the widget. The chart is drawn once into
// a pixmap at each size or change of the model; a mouse move only looks up
// the nearest hour and draws its highlight over the pixmap.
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

    QSize sizeHint() const override { return {900, 620}; }
    QSize minimumSizeHint() const override { return {360, 260}; }

signals:
    // The pointer is over the chart: the nearest hour (-1 for none within
    // reach) and the value under the pointer, inside tells whether the
    // pointer is within the axes.
    void Hovered(int hourIndex, PlotValue value, bool inside);
    void Left();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Rebuild();

    PlotModel* model_ = nullptr;
    QPixmap cache_;
    bool stale_ = true;
    int highlighted_ = -1;
};
