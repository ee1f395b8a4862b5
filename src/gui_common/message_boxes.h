#pragma once

#include <QString>

class QWidget;

// The program's modal message boxes: no icon, the exact text and caption.
// Windows talk to the user only through this, so tests can answer in place
// of a person.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A box with an OK button.
    virtual void Show(QWidget* parent, const QString& text, const QString& caption) = 0;
    // A box with Yes and No buttons, No the default; true for Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& text, const QString& caption) = 0;

    enum class SaveAnswer { Save, Discard, Cancel };
    // Before unsaved changes would be lost: a box with Save, Discard and
    // Cancel (the standard buttons), Save the default and Escape cancelling.
    // Boxes that do not ask (those of tests that never meet the question)
    // discard.
    virtual SaveAnswer AskSave(QWidget* parent, const QString& text, const QString& caption);
};

// The boxes in use: real message boxes unless a test installed its own.
MessageBoxes& Messages();
// Installs other boxes (nullptr restores the real ones); not owned.
void SetMessages(MessageBoxes* boxes);
