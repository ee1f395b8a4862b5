#include "figure_export.h"

#include <QPainter>

#include "qt_plot_painter.h"

namespace {

// The figure at the picture's size, no text below 9 pt at the device's
// resolution.
DrawPicture FigureDrawing(const PlotFigure& figure)
{
    return [&figure](QPainter& painter, double width, double height) {
        QtPlotPainter plot(painter);
        figure.Draw(plot, width, height, DeviceTextFloorPx(painter));
    };
}

}  // namespace

QImage RenderFigureImage(const PlotFigure& figure, int width, int height)
{
    return RenderPicture(FigureDrawing(figure), width, height);
}

bool ExportFigure(const PlotFigure& figure, const QString& path, PlotFileFormat format, int width, int height,
                  int* error)
{
    return ExportPicture(FigureDrawing(figure), QString::fromStdString(figure.Title()),
                         QString::fromStdString(figure.Title()), path, format, width, height, error);
}
