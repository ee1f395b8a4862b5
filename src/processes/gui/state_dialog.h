#pragma once

#include <QDialog>

#include "processes/air_processes.h"

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

// The dialog of a state of the page "Processos": its name and two
// properties that fix it (each a key and a value), with the state they give
// at the project's pressure, or why they give none, shown as they are typed;
// OK is enabled only while they give a state.
class StateDialog : public QDialog {
    Q_OBJECT
public:
    StateDialog(double pressureKPa, QWidget* parent = nullptr);

    StateDefinition Definition() const;
    void SetDefinition(const StateDefinition& state);

    QLineEdit* NameEdit = nullptr;
    QComboBox* KeyABox = nullptr;   // StateKeyLabel of each key, the key as data
    QDoubleSpinBox* ValueASpin = nullptr;
    QComboBox* KeyBBox = nullptr;
    QDoubleSpinBox* ValueBSpin = nullptr;
    QLabel* PreviewLabel = nullptr;  // the state's properties or the reason it has none
    QDialogButtonBox* Buttons = nullptr;

private:
    void ShowPreview();

    double pressureKPa_;
};

// A spin box for a value of a state property: its range, decimals and the
// Brazilian decimal comma.
QDoubleSpinBox* NewStateValueSpin(QWidget* parent);
// Fills a box with the six keys of a state (StateKeyLabel, the key's index as
// data).
void FillStateKeys(QComboBox* box);
