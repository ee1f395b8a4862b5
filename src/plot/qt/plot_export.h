#pragma once

#include <QImage>
#include <QString>

#include "draw/qt/picture_export.h"
#include "plot/plot_model.h"

// The chart of the model drawn on a new image of width x height pixels.
QImage RenderPlotImage(const PlotModel& model, int width, int height);

// Writes the chart: a PNG of width x height pixels, an SVG of that size, or a
// PDF of one A4 landscape page at 300 dpi (width and height unused); no text
// smaller than 9 pt at the file's resolution. False when the file cannot be
// written (*error then holds the errno value, 0 when drawing gave up). The
// file is written whole or not at all.
bool ExportPlot(const PlotModel& model, const QString& path, PlotFileFormat format, int width, int height,
                int* error = nullptr);
