#pragma once

#include <optional>

#include <QImage>
#include <QString>

#include "plot/figures.h"
#include "plot/plot_model.h"

// The files the interactive chart is saved as.
enum class PlotFileFormat { Png, Svg, Pdf };

// The format of a file name by its extension (any case): .png, .svg, .pdf;
// nullopt for any other.
std::optional<PlotFileFormat> PlotFormatOfPath(const QString& path);

// The chart of the model drawn on a new image of width x height pixels.
QImage RenderPlotImage(const PlotModel& model, int width, int height);

// Writes the chart: a PNG of width x height pixels, an SVG of that size, or a
// PDF of one A4 landscape page at 300 dpi (width and height unused); no text
// smaller than 9 pt at the file's resolution. False when the file cannot be
// written (*error then holds the errno value, 0 when drawing gave up). The
// file is written whole or not at all.
bool ExportPlot(const PlotModel& model, const QString& path, PlotFileFormat format, int width, int height,
                int* error = nullptr);

// A figure drawn on a new image of width x height pixels, as ExportPlot draws the chart.
QImage RenderFigureImage(const PlotFigure& figure, int width, int height);

// Writes a figure as ExportPlot writes the chart: a PNG or SVG of width x
// height pixels, or one A4 landscape page of PDF; false when the file cannot
// be written (*error as for ExportPlot).
bool ExportFigure(const PlotFigure& figure, const QString& path, PlotFileFormat format, int width, int height,
                  int* error = nullptr);
