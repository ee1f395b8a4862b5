#pragma once

#include "engine/progress.h"

class QProgressBar;

// Progress of a conversion shown on a dialog's progress bar. The conversion
// blocks the event loop, so every step repaints the bar at once.
class ProgressBarSink final : public ProgressSink {
public:
    explicit ProgressBarSink(QProgressBar* bar) : bar(bar) {}

    void SetRange(int minimum, int maximum) override;
    void SetStep(int step) override;
    // One step on; the bar stops at its maximum.
    void StepIt() override;

private:
    QProgressBar* bar;
    int step = 1;
};
