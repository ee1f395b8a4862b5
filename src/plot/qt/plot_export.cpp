#include "plot_export.h"

#include "engine/qt/save_file.h"

#include <algorithm>
#include <functional>

#include <QFile>
#include <QPaintDevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "plot/draw_plot.h"
#include "qt_plot_painter.h"

namespace {

// The smallest text (pixels) at the resolution of the painter's device.
double DeviceTextFloorPx(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    return PlotTextFloorPx(device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96);
}

// The chart at the export's size, its texts scaled with the picture as
// ever, but never below 9 pt at the device's resolution (nor below the
// floor the model brings from the window).
void Draw(PlotModel model, QPainter& painter, double width, double height)
{
    model.SetTextFloorPx(std::max(model.TextFloorPx(), DeviceTextFloorPx(painter)));
    model.SetPictureSize(width, height);
    QtPlotPainter plot(painter);
    DrawPlot(model, plot);
}

void Draw(const PlotFigure& figure, QPainter& painter, double width, double height)
{
    QtPlotPainter plot(painter);
    figure.Draw(plot, width, height, DeviceTextFloorPx(painter));
}

// Draws a picture on a painter of width x height pixels.
using DrawPicture = std::function<void(QPainter& painter, double width, double height)>;

QImage RenderImage(const DrawPicture& draw, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter, width, height);
    painter.end();
    return image;
}

// Writes a picture as PNG or SVG of width x height pixels or as one A4
// landscape page of PDF at 300 dpi, with its title and description.
bool ExportPicture(const DrawPicture& draw, const QString& title, const QString& description, const QString& path,
                   PlotFileFormat format, int width, int height, int* error)
{
    // Every format is written whole or not at all; the SVG generator and the
    // PDF writer report no write error of their own, the device does.
    return SaveFileWhole(
        path,
        [&](QIODevice& device) {
            switch (format) {
            case PlotFileFormat::Png:
                return RenderImage(draw, width, height).convertToFormat(QImage::Format_RGB32).save(&device, "PNG");
            case PlotFileFormat::Svg: {
                QSvgGenerator svg;
                svg.setOutputDevice(&device);
                svg.setSize(QSize(width, height));
                svg.setViewBox(QRect(0, 0, width, height));
                svg.setTitle(title);
                svg.setDescription(description);
                QPainter painter;
                if (!painter.begin(&svg))
                    return false;
                draw(painter, width, height);
                return painter.end();
            }
            case PlotFileFormat::Pdf: {
                QPdfWriter pdf(&device);
                pdf.setTitle(title);
                pdf.setCreator(QStringLiteral("Hygrovia"));
                pdf.setResolution(300);
                pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                              QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
                QPainter painter;
                if (!painter.begin(&pdf))
                    return false;
                const QRect page = pdf.pageLayout().paintRectPixels(pdf.resolution());
                draw(painter, page.width(), page.height());
                return painter.end();
            }
            }
            return false;
        },
        error);
}

}  // namespace

std::optional<PlotFileFormat> PlotFormatOfPath(const QString& path)
{
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String(".png")))
        return PlotFileFormat::Png;
    if (lower.endsWith(QLatin1String(".svg")))
        return PlotFileFormat::Svg;
    if (lower.endsWith(QLatin1String(".pdf")))
        return PlotFileFormat::Pdf;
    return std::nullopt;
}

namespace {

DrawPicture ChartDrawing(const PlotModel& model)
{
    return [&model](QPainter& painter, double width, double height) { Draw(model, painter, width, height); };
}

DrawPicture FigureDrawing(const PlotFigure& figure)
{
    return [&figure](QPainter& painter, double width, double height) { Draw(figure, painter, width, height); };
}

}  // namespace

QImage RenderPlotImage(const PlotModel& model, int width, int height)
{
    return RenderImage(ChartDrawing(model), width, height);
}

bool ExportPlot(const PlotModel& model, const QString& path, PlotFileFormat format, int width, int height,
                int* error)
{
    return ExportPicture(ChartDrawing(model), QString::fromStdString(model.TitleText()),
                         QStringLiteral("Carta psicrométrica"), path, format, width, height, error);
}

QImage RenderFigureImage(const PlotFigure& figure, int width, int height)
{
    return RenderImage(FigureDrawing(figure), width, height);
}

bool ExportFigure(const PlotFigure& figure, const QString& path, PlotFileFormat format, int width, int height,
                  int* error)
{
    return ExportPicture(FigureDrawing(figure), QString::fromStdString(figure.Title()), QString::fromStdString(figure.Title()),
                         path, format, width, height, error);
}

