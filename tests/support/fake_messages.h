#pragma once

#include <QString>
#include <QWidget>

#include <deque>
#include <vector>

#include "gui_common/message_boxes.h"

// Message boxes answered by the test: every box is recorded, questions take
// their answers from a queue (No, or Cancel, when it is empty). Installed for the life
// of the object.
class FakeMessages final : public MessageBoxes {
public:
    struct Box {
        QString text;
        QString caption;
        bool question = false;
        QWidget* parent = nullptr;
    };

    FakeMessages() { SetMessages(this); }
    ~FakeMessages() override { SetMessages(nullptr); }
    FakeMessages(const FakeMessages&) = delete;
    FakeMessages& operator=(const FakeMessages&) = delete;

    void Show(QWidget* parent, const QString& text, const QString& caption) override
    {
        boxes.push_back({text, caption, false, parent});
    }

    bool AskYesNo(QWidget* parent, const QString& text, const QString& caption) override
    {
        boxes.push_back({text, caption, true, parent});
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // Save, Discard or Cancel from saveAnswers (Cancel when it is empty:
    // nothing is lost unasked).
    SaveAnswer AskSave(QWidget* parent, const QString& text, const QString& caption) override
    {
        boxes.push_back({text, caption, true, parent});
        if (saveAnswers.empty())
            return SaveAnswer::Cancel;
        const SaveAnswer answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }

    std::vector<Box> boxes;
    std::deque<bool> answers;
    std::deque<SaveAnswer> saveAnswers;
};
