#include "tform4.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

#include "bit_btn.h"
#include "directory_list_box.h"
#include "drive_combo_box.h"
#include "file_list_box.h"
#include "filter_combo_box.h"
#include "radio_group.h"

namespace {

// Outer size 690 x 525 with a sizeable frame of 4 pixels and a caption of 19.
constexpr int ClientWidth = 690 - 2 * 4;
constexpr int ClientHeight = 525 - 2 * 4 - 19;

}  // namespace

TForm4::TForm4(QWidget* mainForm) : ConversionDialog(mainForm, 2)
{
    setWindowTitle(QStringLiteral("Geração de arquivo TRY"));
    resize(ClientWidth, ClientHeight);

    PlaceFileGroups();
    GroupBox5->setTitle(QStringLiteral("Arquivo a ser lido:"));
    FilterComboBox3->SetFilter(AllFilesFilter + QStringLiteral("|Arquivos EPW (*.epw)|*.epw"));
    FileListBox3->SetMask(QStringLiteral("*.*"));
    Edit6->setText(QStringLiteral("*.*"));

    GroupBox4->setTitle(QStringLiteral("Arquivo TRY a ser gerado:"));
    BitBtn1->setParent(GroupBox4);
    BitBtn1->setGeometry(264, 136, 59, 25);
    FilterComboBox2->SetFilter(QStringLiteral("Arquivos TRY (*.TRY)|*.TRY"));
    FileListBox2->SetMask(QStringLiteral("*.TRY"));
    Edit4->setText(QStringLiteral("*.TRY"));

    GroupBox2->setTitle(QStringLiteral("Intervalo desejado:"));
    PlaceIntervalGroup(16);

    GroupBox1->setGeometry(240, 248, 201, 121);
    RadioButton1->setGeometry(16, 32, 153, 17);
    RadioButton2->setGeometry(16, 64, 137, 17);
    Edit5->setGeometry(32, 88, 121, 21);

    RadioGroup1 = new TRadioGroup(QStringLiteral("Dado de entrada:"), this);
    // Eight pixels wider than its neighbours, so that the longest caption
    // ends clear of the frame; its right edge lines up with the output group.
    RadioGroup1->setGeometry(464, 248, 209, 121);
    RadioGroup1->SetItems(
        {QStringLiteral("TBU (Temperatura de Bulbo Úmido)"), QStringLiteral("UR (Umidade Relativa do ar)")});
    RadioGroup1->SetItemIndex(0);

    GroupBox3 = new QGroupBox(QStringLiteral("Início dos dados no arquivo:"), this);
    GroupBox3->setGeometry(16, 376, 201, 81);
    Label12 = new QLabel(QStringLiteral("Dia / Mes"), GroupBox3);
    PlaceLabel(Label12, 64, 24);
    Label13 = new QLabel(QStringLiteral("Hora"), GroupBox3);
    PlaceLabel(Label13, 144, 24);
    ComboBox7 = new QComboBox(GroupBox3);
    ComboBox8 = new QComboBox(GroupBox3);
    ComboBox9 = new QComboBox(GroupBox3);
    for (auto [list, first, last] : {std::tuple{ComboBox7, 1, 31}, std::tuple{ComboBox8, 1, 12},
                                     std::tuple{ComboBox9, 0, 23}}) {
        list->setMaxVisibleItems(8);
        for (int n = first; n <= last; ++n)
            list->addItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    }
    ComboBox7->setGeometry(48, 44, 41, 21);
    ComboBox8->setGeometry(88, 44, 41, 21);
    ComboBox9->setGeometry(136, 44, 41, 21);
    connect(ComboBox8, &QComboBox::activated, this, &TForm4::ComboBox8Change);

    // Beside the data start, to the right edge of the output group.
    PlaceEpwGroup(240, 376, 433);

    // A last row: the bar under the data start, the busy label beside it,
    // the buttons at the right edge.
    ProgressBar1->setGeometry(16, 469, 201, 17);
    Label5->setGeometry(232, 471, 49, 13);
    Button3->setGeometry(456, 465, 57, 25);
    Button1->setGeometry(518, 465, 75, 25);
    Button2->setGeometry(598, 465, 75, 25);

    SetTabOrder({DirectoryListBox3, FileListBox3, Edit6, FilterComboBox3, DriveComboBox3, DirectoryListBox2,
                 FileListBox2, Edit4, FilterComboBox2, DriveComboBox2, BitBtn1, ComboBox1, ComboBox2, ComboBox3,
                 ComboBox4, ComboBox5, ComboBox6, RadioButton1, RadioButton2, Edit5, RadioGroup1->Button(0),
                 RadioGroup1->Button(1), ComboBox7, ComboBox8, ComboBox9, ComboBox10, ComboBox11, Button3, Button1,
                 Button2});

    UpdateInputKind();
    RestoreSettings();
}

void TForm4::EnableForInput()
{
    ConversionDialog::EnableForInput();
    // An EPW file says the date of every record and holds both humidities:
    // the data start and the kind of a raw file's second column do not apply.
    // (The edit names the input before these controls are made.)
    for (QWidget* control : {static_cast<QWidget*>(RadioGroup1), static_cast<QWidget*>(GroupBox3)})
        if (control)
            control->setEnabled(!InputIsEpw());
}

// A raw file named "site.rh.raw" holds relative humidities: propose that
// column, as the chart of the file does; an EPW file has both and the choice
// does not apply.
void TForm4::ProposeForInput(const QString& path)
{
    if (!InputIsEpw())
        RadioGroup1->SetItemIndex(RawNameSaysRelativeHumidity(QFile::encodeName(path).toStdString()) ? 1 : 0);
}

void TForm4::SaveOwnSettings(QSettings& settings) const
{
    settings.setValue(QStringLiteral("rhInput"), RadioGroup1->ItemIndex() == 1);
    settings.setValue(QStringLiteral("dataStartDay"), SelectedNumber(ComboBox7));
    settings.setValue(QStringLiteral("dataStartMonth"), SelectedNumber(ComboBox8));
    settings.setValue(QStringLiteral("dataStartHour"), SelectedNumber(ComboBox9));
}

void TForm4::RestoreOwnSettings(const QSettings& settings)
{
    if (settings.contains(QStringLiteral("rhInput")))
        RadioGroup1->SetItemIndex(settings.value(QStringLiteral("rhInput")).toBool() ? 1 : 0);
    if (settings.contains(QStringLiteral("dataStartMonth"))) {
        ChooseNumber(ComboBox8, settings.value(QStringLiteral("dataStartMonth")).toInt());
        RefillDays(ComboBox7, SelectedNumber(ComboBox8));
        ChooseNumber(ComboBox7, settings.value(QStringLiteral("dataStartDay")).toInt());
        ChooseNumber(ComboBox9, settings.value(QStringLiteral("dataStartHour")).toInt());
    }
}

void TForm4::ApplyOpeningSettings()
{
    ConversionDialog::ApplyOpeningSettings();
    ComboBox8->setCurrentIndex(0);
    RefillDays(ComboBox7, 1);
    ComboBox7->setCurrentIndex(0);
    ComboBox9->setCurrentIndex(0);
}

ConversionKind TForm4::Kind() const { return ConversionKind::Try; }

void TForm4::FillEntries(ConversionEntries& entries) const
{
    entries.dataStart = {SelectedNumber(ComboBox7), SelectedNumber(ComboBox8), SelectedNumber(ComboBox9)};
    entries.rhInput = RadioGroup1->ItemIndex() == 1;
}

QWidget* TForm4::FocusFor(ConversionOutcome outcome) const
{
    return outcome == ConversionOutcome::BadDataStart ? ComboBox7 : ConversionDialog::FocusFor(outcome);
}

// Visualizar shows the TRY file being generated.
QString TForm4::ChartFilePath() const { return OutputPath(); }

void TForm4::ComboBox8Change()
{
    const int dataMonth = SelectedNumber(ComboBox8);
    RefillDays(ComboBox7, dataMonth);
    const int startMonth = SelectedNumber(ComboBox2);
    const int endMonth = SelectedNumber(ComboBox5);
    // Choosing a month from code runs no change handler: refill by hand.
    if (startMonth < dataMonth) {
        ComboBox2->setCurrentIndex(ComboBox2->findText(ComboBox8->currentText()));
        ComboBox2Change();
        ComboBox1->setCurrentIndex(0);
        ComboBox3->setCurrentIndex(0);
    }
    if (endMonth < dataMonth) {
        ComboBox5->setCurrentIndex(ComboBox5->findText(ComboBox8->currentText()));
        ComboBox5Change();
        ComboBox4->setCurrentIndex(ComboBox4->count() - 1);
        ComboBox6->setCurrentIndex(ComboBox6->findText(QStringLiteral("23")));
    }
}
