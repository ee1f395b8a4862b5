#include "figure_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "draw/text_size.h"
#include "draw/qt/qt_plot_painter.h"

FigureView::FigureView(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void FigureView::SetFigure(std::shared_ptr<const PlotFigure> figure)
{
    figure_ = std::move(figure);
    setToolTip(figure_ ? QString::fromStdString(figure_->Title()) : QString());
    update();
}

double FigureView::TextFloorPx() const
{
    return PlotTextFloorPx(logicalDpiY() > 0 ? logicalDpiY() : 96);
}

QSize FigureView::sizeHint() const
{
    return {640, 320};
}

QSize FigureView::minimumSizeHint() const
{
    return {320, 180};
}

void FigureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!figure_)
        return;
    QtPlotPainter plot(painter);
    figure_->Draw(plot, width(), height(), TextFloorPx());
}

void FigureView::mouseMoveEvent(QMouseEvent* event)
{
    emit Hovered(event->position());
    QWidget::mouseMoveEvent(event);
}

void FigureView::leaveEvent(QEvent* event)
{
    emit Left();
    QWidget::leaveEvent(event);
}
