#include "progress_bar_sink.h"

#include <QProgressBar>

#include <algorithm>

void ProgressBarSink::SetRange(int minimum, int maximum)
{
    bar->setRange(minimum, maximum);
    bar->repaint();
}

void ProgressBarSink::SetStep(int newStep) { step = newStep; }

void ProgressBarSink::StepIt()
{
    // A bar reset by a new range stands just below its minimum.
    const int from = std::max(bar->value(), bar->minimum() - 1);
    const int to = std::min(from + step, bar->maximum());
    if (to == bar->value())
        return;
    // QProgressBar repaints itself when the change shows; nothing else does
    // while the conversion holds the event loop.
    bar->setValue(to);
}
