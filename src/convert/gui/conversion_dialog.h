#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>
#include <string>

#include "convert/conversion_job.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSettings;
class TBitBtn;
class TDirectoryListBox;
class TDriveComboBox;
class TFileListBox;
class TFilterComboBox;

// What both conversion dialogs share: the input and output file groups, the
// interval, the pressure or altitude, the pressure source and humidity
// column of a weather file (EPW), OK/Cancelar/Ajuda, the busy label and
// the progress bar, under the same names and with the same behaviour, and
// the steps of the OK procedure that both take. Each dialog places the
// controls, names its texts and runs its own conversion.
//
// The dialog is created once and only hidden when closed, so what the user
// entered survives to the next opening; the settings (QSettings) keep it to
// the next start of the program. Closing it (Cancelar, Esc, the close
// box or a finished run) enables the main window again and destroys the
// engine object that the main window created for this opening.
// The filter of every file that a file list offers.
inline const QString AllFilesFilter = QStringLiteral("Todos os arquivos (*.*)|*.*");

class ConversionDialog : public QDialog {
    Q_OBJECT
public:
    ~ConversionDialog() override;

    // Input file group.
    QGroupBox* GroupBox5;
    TDirectoryListBox* DirectoryListBox3;
    TFileListBox* FileListBox3;
    QLabel* Label6;
    QLineEdit* Edit6;  // input file name
    QLabel* Label8;
    TFilterComboBox* FilterComboBox3;
    QLabel* Label9;
    TDriveComboBox* DriveComboBox3;
    TBitBtn* BitBtn1;  // "Visualizar"
    // Output file group.
    QGroupBox* GroupBox4;
    TDirectoryListBox* DirectoryListBox2;
    TFileListBox* FileListBox2;
    QLabel* Label7;
    QLineEdit* Edit4;  // output file name
    QLabel* Label10;
    TFilterComboBox* FilterComboBox2;
    QLabel* Label11;
    TDriveComboBox* DriveComboBox2;
    // Interval: start day, month, hour; end day, month, hour.
    QGroupBox* GroupBox2;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QComboBox* ComboBox3;
    QLabel* Label4;
    QComboBox* ComboBox4;
    QComboBox* ComboBox5;
    QComboBox* ComboBox6;
    // Pressure (kPa) or altitude (m).
    QGroupBox* GroupBox1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QLineEdit* Edit5;
    // Weather file (EPW): where the pressure and the humidity come from,
    // usable only while the input is an EPW file. The file's elevation unless
    // chosen otherwise, as on the command line.
    QGroupBox* GroupBox6;   // "Arquivo EPW:"
    QLabel* Label14;        // "Pressão barométrica:"
    QComboBox* ComboBox10;  // the typed pressure or altitude, the file's elevation, the hourly station pressure
    QLabel* Label15;        // "Umidade do ar:"
    QComboBox* ComboBox11;  // dew point or relative humidity
    QPushButton* Button3;  // Ajuda
    QPushButton* Button1;  // OK
    QPushButton* Button2;  // Cancelar
    QLabel* Label5;        // "Aguarde..."
    QProgressBar* ProgressBar1;

    // Settings of each opening: empty progress bar, interval 01/01 hour 00
    // to 31/12 hour 23, day lists holding the days of their months; then
    // what the settings remember.
    virtual void ApplyOpeningSettings();
    int HelpContext() const { return helpContext; }

    // Opens the dialog for a conversion: a fresh engine object (Funcoes),
    // owned until the dialog closes, and the settings of each opening.
    void Open();

    // Event handlers.
    void Button1Click();              // OK: the conversion procedure
    void Button2Click();              // Cancelar
    void Button3Click();              // Ajuda
    void BitBtn1Click();              // Visualizar
    void ComboBox2Change();           // start month chosen
    void ComboBox5Change();           // end month chosen
    void RadioButton1Click();
    void RadioButton2Click();
    void DirectoryListBox2Change();
    // Pressure source chosen: the typed pressure or altitude is usable only
    // when it is the source.
    void ComboBox10Change();

    // The pressure source and the humidity column that the lists show.
    PressureSource ChosenPressureSource() const;
    HumiditySource ChosenHumidity() const;
    // Whether the input file named is an EPW file (by its first line), as
    // last looked at; the controls that apply to its kind alone are usable.
    bool InputIsEpw() const { return inputEpw; }
    // Looks at the input file named again and enables the controls that
    // apply to it.
    void UpdateInputKind();

    // What the user set, kept with QSettings under the dialog's class name:
    // folders, file names and masks, the pressure or altitude and its
    // source, the humidity column, the interval, and what each dialog adds.
    void SaveSettings() const;
    void RestoreSettings();

    // Replaces the day list with "01" up to the days of month, keeping the
    // chosen day when it exists there, else choosing the last day.
    static void RefillDays(QComboBox* days, int month);
    // The number that the chosen text of a list shows (0 when none).
    static int SelectedNumber(const QComboBox* list);
    // dir, a "/" and name.
    static QString JoinPath(const QString& dir, const QString& name);

signals:
    // Help for this dialog was asked for (the program shows its help file).
    void HelpRequested(int context);
    // Visualizar: the program shows this file on the chart window over the
    // caller, which stays disabled until the chart window closes.
    void ChartRequested(QWidget* caller, const QString& fileName);

protected:
    // mainForm: the window to enable again when the dialog closes.
    ConversionDialog(QWidget* mainForm, int helpContext);

    // Enables the controls that apply to the input's kind.
    virtual void EnableForInput();
    // Called when the input names another file: a dialog may propose the
    // choices that file's name suggests (the user may change them after).
    virtual void ProposeForInput(const QString&) {}
    // The settings that only one dialog has, inside its group.
    virtual void SaveOwnSettings(QSettings&) const {}
    virtual void RestoreOwnSettings(const QSettings&) {}
    // Chooses the item of a number list that shows value (none when absent).
    static void ChooseNumber(QComboBox* list, int value);

    // What the dialog converts, and the entries only it has.
    virtual ConversionKind Kind() const = 0;
    virtual void FillEntries(ConversionEntries&) const {}
    // The control to correct after a refusal (none when there is nothing to
    // correct in the dialog).
    virtual QWidget* FocusFor(ConversionOutcome outcome) const;
    // The input and output files: each name in the folder of its own list.
    QString InputPath() const;
    QString OutputPath() const;
    // The file that Visualizar shows on the chart.
    virtual QString ChartFilePath() const = 0;

    // Shows a refusal (caption "Erro") and puts the focus on the control to
    // correct.
    void Refuse(const QString& text, QWidget* focus);
    // While the conversion holds the event loop: Cancelar disabled and
    // "Aguarde..." shown, both painted before the run starts.
    void BeginBusy();
    void EndBusy();
    // Runs a conversion inside the busy state. Should it throw, the busy
    // state still ends.
    void RunBusy(const std::function<void()>& run);
    // The bar empty, as at the start of every run and after a failed one.
    void ResetProgress();
    // The bar full: the run ended well.
    void FillProgress();
    // After a run: the output folder's file list read again, and the input
    // list too when it shows the same folder, so the new file is listed.
    void RefreshFileLists();
    // Chains the tab order through the given controls.
    static void SetTabOrder(std::initializer_list<QWidget*> controls);
    // Places a label by its top left corner, as wide as its text.
    static void PlaceLabel(QLabel* label, int left, int top);
    // The two file groups and the interval group stand alike in both dialogs.
    void PlaceFileGroups();
    void PlaceIntervalGroup(int left);
    // The weather-file group: its two lists side by side, each under its label.
    void PlaceEpwGroup(int left, int top, int width);

    void closeEvent(QCloseEvent* event) override;  // FormClose
    void reject() override;                        // Esc closes like Cancelar
    void showEvent(QShowEvent* event) override;

private:
    static QComboBox* NumberList(QWidget* parent, int first, int last);

    QPointer<QWidget> mainForm;
    int helpContext;
    bool ownsEngine = false;
    bool inputEpw = false;
    QString lastInputPath;  // the input the proposals were made for
};
