#pragma once

// Where a conversion reports how far it got: a progress bar in the dialogs,
// nothing on the command line.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void SetRange(int minimum, int maximum) = 0;
    virtual void SetStep(int step) = 0;
    virtual void StepIt() = 0;
};

// A sink that ignores every report.
class NullProgress final : public ProgressSink {
public:
    void SetRange(int, int) override {}
    void SetStep(int) override {}
    void StepIt() override {}
};
