#pragma once

#include <array>

#include <QWidget>

#include "strategies/strategies.h"

class QPainter;

// The hours of each month stacked by thermal class (cold below, neutral,
// warm on top), with an hour axis and a legend, painted by
// PaintStrategyMonthBars (strategies/qt), which a PDF page may call too.
class StrategyMonthBars : public QWidget {
    Q_OBJECT
public:
    explicit StrategyMonthBars(QWidget* parent = nullptr);

    void SetMonths(const std::array<StrategyCounts, 12>& months);
    const std::array<StrategyCounts, 12>& Months() const { return months_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Draws the bars filling a box of `size` from the painter's origin.
    void Paint(QPainter& painter, QSizeF size, const QFont& font, const QPalette& palette) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<StrategyCounts, 12> months_{};
};
