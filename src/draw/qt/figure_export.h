#pragma once

#include <QImage>
#include <QString>

#include "draw/plot_figure.h"
#include "picture_export.h"

// A figure drawn on a new image of width x height pixels, as ExportPlot draws the chart.
QImage RenderFigureImage(const PlotFigure& figure, int width, int height);

// Writes a figure as ExportPlot writes the chart: a PNG or SVG of width x
// height pixels, or one A4 landscape page of PDF; false when the file cannot
// be written (*error as for ExportPicture).
bool ExportFigure(const PlotFigure& figure, const QString& path, PlotFileFormat format, int width, int height,
                  int* error = nullptr);
