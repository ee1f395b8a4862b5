#pragma once

#include <array>

#include <QColor>
#include <QFont>
#include <QRectF>

#include "strategies/strategies.h"

class QPainter;

// Paints the hours of each month stacked by thermal class (cold below,
// neutral, warm on top), with an hour axis, the months under the bars and a
// legend, filling box; texts and lines in the font and colour given. The
// painter's state is left as it was.
void PaintStrategyMonthBars(QPainter& painter, const std::array<StrategyCounts, 12>& months, const QRectF& box,
                            const QFont& font, const QColor& text);

// The same bars of an analysis' months.
void PaintStrategyMonthBars(QPainter& painter, const StrategyAnalysis& analysis, const QRectF& box,
                            const QFont& font, const QColor& text);
