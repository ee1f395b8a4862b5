#include "plot_view.h"

#include <cmath>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include "plot/draw_plot.h"
#include "draw/qt/qt_plot_painter.h"

PlotView::PlotView(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    clickTimer_ = new QTimer(this);
    clickTimer_->setSingleShot(true);
    clickTimer_->setInterval(QApplication::doubleClickInterval());
    connect(clickTimer_, &QTimer::timeout, this, [this] { emit Clicked(clickValue_, clickInside_); });
    setToolTip(QStringLiteral("Roda do mouse: aproxima ou afasta em torno do ponteiro\n"
                              "Arrastar com o botão esquerdo: desloca a carta\n"
                              "Arrastar com o botão direito (ou Shift + botão esquerdo): aproxima o retângulo\n"
                              "Duplo clique: volta ao ano inteiro"));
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
    LayOut();
    update();
}

double PlotView::PickRadius() const { return model_ ? std::max(6.0, 2.0 * model_->Unit()) : 6.0; }

double PlotView::TextFloorPx() const { return PlotTextFloorPx(logicalDpiY()); }

void PlotView::LayOut()
{
    if (!model_)
        return;
    if (model_->TextFloorPx() != TextFloorPx())
        model_->SetTextFloorPx(TextFloorPx());
    if (model_->PictureWidth() != width() || model_->PictureHeight() != height())
        model_->SetPictureSize(width(), height());
}

void PlotView::Rebuild()
{
    const qreal ratio = devicePixelRatioF();
    cache_ = QPixmap(size() * ratio);
    cache_.setDevicePixelRatio(ratio);
    cache_.fill(Qt::white);
    if (model_) {
        LayOut();
        QPainter painter(&cache_);
        QtPlotPainter plot(painter);
        // The room of a legend outside the axes first, so that the pointer
        // reads the axes as drawn.
        LayOutPlot(*model_, plot);
        layout_ = DrawPlot(*model_, plot);
    }
    stale_ = false;
}

void PlotView::paintEvent(QPaintEvent*)
{
    if (stale_ || cache_.size() != size() * devicePixelRatioF())
        Rebuild();
    QPainter painter(this);
    painter.drawPixmap(0, 0, cache_);
    if (model_ && highlighted_ >= 0 && drag_ == Drag::None) {
        QtPlotPainter plot(painter);
        DrawHourHighlight(*model_, highlighted_, plot);
    }
    if (drag_ == Drag::Zoom) {
        painter.setPen(QPen(QColor(0x1E2530), 1, Qt::DashLine));
        painter.setBrush(QColor(0x2F, 0x7F, 0xB8, 40));
        painter.drawRect(QRectF(dragStart_, dragLast_).normalized());
    }
}

void PlotView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    stale_ = true;
    LayOut();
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

void PlotView::AxesMoved()
{
    stale_ = true;
    highlighted_ = -1;
    update();
    emit AxesChanged();
}

void PlotView::mousePressEvent(QMouseEvent* event)
{
    if (!model_) {
        QWidget::mousePressEvent(event);
        return;
    }
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    if (event->button() == Qt::RightButton || (event->button() == Qt::LeftButton && shift))
        drag_ = Drag::Zoom;
    else if (event->button() == Qt::LeftButton)
        drag_ = Drag::Pan;
    else
        return QWidget::mousePressEvent(event);
    dragStart_ = dragLast_ = event->position();
    panned_ = false;
    if (drag_ == Drag::Pan)
        setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void PlotView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF pos = event->position();
    if (drag_ == Drag::Pan && model_) {
        // A hand's tremor during a click does not pan.
        if (!panned_ && (pos - dragStart_).manhattanLength() < QApplication::startDragDistance())
            return;
        panned_ = true;
        const QPointF d = pos - dragLast_;
        dragLast_ = pos;
        if (d.x() != 0 || d.y() != 0) {
            model_->Pan(d.x(), d.y());
            AxesMoved();
        }
        return;
    }
    if (drag_ == Drag::Zoom) {
        dragLast_ = pos;
        update();
        return;
    }
    PointAt(pos);
    QWidget::mouseMoveEvent(event);
}

void PlotView::mouseReleaseEvent(QMouseEvent* event)
{
    const Drag drag = drag_;
    drag_ = Drag::None;
    unsetCursor();
    if (drag == Drag::Zoom && model_) {
        const QRectF r = QRectF(dragStart_, event->position()).normalized();
        if (model_->ZoomTo({r.left(), r.top(), r.width(), r.height()}))
            AxesMoved();
        else
            update();
        return;
    }
    if (drag == Drag::Pan && !panned_ && model_ && event->button() == Qt::LeftButton) {
        const PlotPoint p{dragStart_.x(), dragStart_.y()};
        clickValue_ = model_->ToValue(p);
        clickInside_ = model_->Area().Contains(p);
        clickTimer_->start();
        return;
    }
    if (drag == Drag::None)
        QWidget::mouseReleaseEvent(event);
}

void PlotView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!model_ || event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    drag_ = Drag::None;
    clickTimer_->stop();
    unsetCursor();
    model_->ResetZoom();
    AxesMoved();
    // The readout follows the new axes at once, not at the next move.
    PointAt(event->position());
}

void PlotView::wheelEvent(QWheelEvent* event)
{
    if (!model_ || event->angleDelta().y() == 0)
        return QWidget::wheelEvent(event);
    // One notch of the wheel (120) zooms by a fifth.
    model_->ZoomAround({event->position().x(), event->position().y()}, std::pow(1.2, event->angleDelta().y() / 120.0));
    AxesMoved();
    PointAt(event->position());
    event->accept();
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
