#include "picture_export.h"

#include "engine/qt/save_file.h"

#include <QFile>
#include <QPaintDevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "draw/text_size.h"

double DeviceTextFloorPx(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    return PlotTextFloorPx(device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96);
}

QImage RenderPicture(const DrawPicture& draw, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter, width, height);
    painter.end();
    return image;
}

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
                return RenderPicture(draw, width, height).convertToFormat(QImage::Format_RGB32).save(&device, "PNG");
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
