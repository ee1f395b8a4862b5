#pragma once

#include <functional>
#include <optional>

#include <QImage>
#include <QString>

class QPainter;

// The files a picture (the chart, a figure) is saved as.
enum class PlotFileFormat { Png, Svg, Pdf };

// The format of a file name by its extension (any case): .png, .svg, .pdf;
// nullopt for any other.
std::optional<PlotFileFormat> PlotFormatOfPath(const QString& path);

// Draws a picture on a painter of width x height pixels.
using DrawPicture = std::function<void(QPainter& painter, double width, double height)>;

// The smallest text (pixels) at the resolution of the painter's device
// (96 dpi when it has none).
double DeviceTextFloorPx(const QPainter& painter);

// The picture drawn on a new white image of width x height pixels.
QImage RenderPicture(const DrawPicture& draw, int width, int height);

// Writes a picture as PNG or SVG of width x height pixels or as one A4
// landscape page of PDF at 300 dpi, with its title and description. False
// when the file cannot be written (*error then holds the errno value, 0 when
// drawing gave up); the file is written whole or not at all.
bool ExportPicture(const DrawPicture& draw, const QString& title, const QString& description, const QString& path,
                   PlotFileFormat format, int width, int height, int* error);
