#include "plot_export.h"

#include <algorithm>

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

// The chart at the export's size, its texts scaled with the picture as
// ever, but never below 9 pt at the device's resolution (nor below the
// floor the model brings from the window).
void Draw(PlotModel model, QPainter& painter, double width, double height)
{
    const QPaintDevice* device = painter.device();
    const int dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
    model.SetTextFloorPx(std::max(model.TextFloorPx(), PlotTextFloorPx(dpi)));
    model.SetPictureSize(width, height);
    QtPlotPainter plot(painter);
    DrawPlot(model, plot);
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

QImage RenderPlotImage(const PlotModel& model, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    Draw(model, painter, width, height);
    painter.end();
    return image;
}

bool ExportPlot(const PlotModel& model, const QString& path, PlotFileFormat format, int width, int height)
{
    switch (format) {
    case PlotFileFormat::Png:
        return RenderPlotImage(model, width, height).convertToFormat(QImage::Format_RGB32).save(path, "PNG");
    case PlotFileFormat::Svg: {
        // The generator reports no write error: the file is opened here.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(QSize(width, height));
        svg.setViewBox(QRect(0, 0, width, height));
        svg.setTitle(QString::fromStdString(model.TitleText()));
        svg.setDescription(QStringLiteral("Carta psicrométrica"));
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        Draw(model, painter, width, height);
        painter.end();
        file.close();
        return file.error() == QFileDevice::NoError;
    }
    case PlotFileFormat::Pdf: {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QPdfWriter pdf(&file);
        pdf.setTitle(QString::fromStdString(model.TitleText()));
        pdf.setCreator(QStringLiteral("Hygrovia"));
        pdf.setResolution(300);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&pdf))
            return false;
        const QRect page = pdf.pageLayout().paintRectPixels(pdf.resolution());
        Draw(model, painter, page.width(), page.height());
        painter.end();
        file.close();
        return file.error() == QFileDevice::NoError;
    }
    }
    return false;
}

QImage RenderFigureImage(const PlotFigure& figure, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtPlotPainter plot(painter);
    figure.Draw(plot, width, height, PlotTextFloorPx(96));
    painter.end();
    return image;
}

bool ExportFigure(const PlotFigure& figure, const QString& path, PlotFileFormat format, int width, int height)
{
    // Placeholder: PNG only until the figures' exports are written.
    if (format != PlotFileFormat::Png)
        return false;
    return RenderFigureImage(figure, width, height).convertToFormat(QImage::Format_RGB32).save(path, "PNG");
}
