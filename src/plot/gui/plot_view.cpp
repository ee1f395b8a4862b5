#include "plot_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "plot/draw_plot.h"
#include "plot/qt/qt_plot_painter.h"

PlotView::PlotView(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PlotView::SetModel(PlotModel* model)
{
    model_ = model;
    ModelChanged();
}

void PlotView::ModelChanged()
{
    stale_ = true;
    highlighted_ = -1;
    update();
}

double PlotView::PickRadius() const { return model_ ? std::max(6.0, 2.0 * model_->Unit()) : 6.0; }

void PlotView::Rebuild()
{
    const qreal ratio = devicePixelRatioF();
    cache_ = QPixmap(size() * ratio);
    cache_.setDevicePixelRatio(ratio);
    cache_.fill(Qt::white);
    if (model_) {
        model_->SetPictureSize(width(), height());
        QPainter painter(&cache_);
        QtPlotPainter plot(painter);
        DrawPlot(*model_, plot);
    }
    stale_ = false;
}

void PlotView::paintEvent(QPaintEvent*)
{
    if (stale_ || cache_.size() != size() * devicePixelRatioF())
        Rebuild();
    QPainter painter(this);
    painter.drawPixmap(0, 0, cache_);
    if (model_ && highlighted_ >= 0) {
        QtPlotPainter plot(painter);
        DrawHourHighlight(*model_, highlighted_, plot);
    }
}

void PlotView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    stale_ = true;
    if (model_)
        model_->SetPictureSize(width(), height());
}

void PlotView::PointAt(QPointF pos)
{
    if (!model_)
        return;
    const PlotPoint p{pos.x(), pos.y()};
    const int nearest = model_->NearestHour(p, PickRadius());
    if (nearest != highlighted_) {
        // Only the rings of the old and the new hour are painted again.
        const double r = 2.0 * model_->Unit() + 2;
        for (int hour : {highlighted_, nearest}) {
            if (hour < 0)
                continue;
            const PlotHour& h = model_->Data().hours[static_cast<size_t>(hour)];
            const PlotPoint c = model_->ToPicture({h.dryBulbC, h.humidityRatioGPerKg});
            update(QRectF(c.x - r, c.y - r, 2 * r, 2 * r).toAlignedRect());
        }
        highlighted_ = nearest;
    }
    emit Hovered(nearest, model_->ToValue(p), model_->Area().Contains(p));
}

void PlotView::mouseMoveEvent(QMouseEvent* event)
{
    PointAt(event->position());
    QWidget::mouseMoveEvent(event);
}

void PlotView::leaveEvent(QEvent* event)
{
    if (highlighted_ >= 0) {
        highlighted_ = -1;
        update();
    }
    emit Left();
    QWidget::leaveEvent(event);
}
