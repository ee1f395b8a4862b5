#include "plot_export.h"

#include <algorithm>

#include <QPainter>

#include "draw/qt/qt_plot_painter.h"
#include "plot/draw_plot.h"

namespace {

// The chart at the export's size, its texts scaled with the picture as
// ever, but never below 9 pt at the device's resolution (nor below the
// floor the model brings from the window).
DrawPicture ChartDrawing(const PlotModel& model)
{
    return [&model](QPainter& painter, double width, double height) {
        PlotModel sized = model;
        sized.SetTextFloorPx(std::max(sized.TextFloorPx(), DeviceTextFloorPx(painter)));
        sized.SetPictureSize(width, height);
        QtPlotPainter plot(painter);
        LayOutPlot(sized, plot);
        DrawPlot(sized, plot);
    };
}

}  // namespace

QImage RenderPlotImage(const PlotModel& model, int width, int height)
{
    return RenderPicture(ChartDrawing(model), width, height);
}

bool ExportPlot(const PlotModel& model, const QString& path, PlotFileFormat format, int width, int height,
                int* error)
{
    return ExportPicture(ChartDrawing(model), QString::fromStdString(model.TitleText()),
                         QStringLiteral("Carta psicrométrica"), path, format, width, height, error);
}
