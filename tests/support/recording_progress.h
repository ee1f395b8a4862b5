#pragma once

#include <vector>

#include "engine/progress.h"

// Remembers what a conversion told its progress bar.
struct RecordingProgress final : ProgressSink {
    int minimum = -1, maximum = -1, step = -1, steps = 0;
    std::vector<int> stepsAtEachRecord;  // filled by tests that watch the output
    void SetRange(int lo, int hi) override { minimum = lo, maximum = hi; }
    void SetStep(int s) override { step = s; }
    void StepIt() override { ++steps; }
};
