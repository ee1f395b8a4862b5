#include "tform2.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "bit_btn.h"
#include "directory_list_box.h"
#include "drive_combo_box.h"
#include "file_list_box.h"
#include "filter_combo_box.h"

TForm2::TForm2(QWidget* mainForm) : ConversionDialog(mainForm, 1)
{
    setWindowTitle(QStringLiteral("Propriedades psicrométricas do ar"));
    setFixedSize(685, 465);

    PlaceFileGroups();
    GroupBox5->setTitle(QStringLiteral("Arquivo TRY ou EPW a ser lido:"));
    BitBtn1->setGeometry(248, 136, 75, 25);
    FilterComboBox3->SetFilter(QStringLiteral("Arquivos TRY e EPW (*.TRY;*.epw)|*.TRY;*.epw|"
                                              "Arquivos TRY (*.TRY)|*.TRY|Arquivos EPW (*.epw)|*.epw|") +
                               AllFilesFilter);
    // Wide enough for the first filter's name, to the right edge of
    // Visualizar above it.
    FilterComboBox3->setGeometry(96, 168, 227, 21);
    FileListBox3->SetMask(QStringLiteral("*.TRY;*.epw"));
    Edit6->setText(QStringLiteral("*.TRY;*.epw"));

    GroupBox4->setTitle(QStringLiteral("Arquivo a ser gerado:"));
    FilterComboBox2->SetFilter(AllFilesFilter);
    FileListBox2->SetMask(QStringLiteral("*.*"));
    Edit4->setText(QStringLiteral("*.*"));

    GroupBox2->setTitle(QStringLiteral("Intervalo:"));
    PlaceIntervalGroup(8);

    GroupBox1->setGeometry(216, 248, 201, 121);
    RadioButton1->setGeometry(16, 32, 153, 17);
    RadioButton2->setGeometry(16, 48, 137, 17);
    Edit5->setGeometry(32, 64, 121, 21);

    // Under the interval and the pressure, as wide as both.
    PlaceEpwGroup(8, 376, 409);

    // The buttons, the busy label and the bar in the middle of the column
    // beside the two lower rows of groups.
    Button3->setGeometry(528, 304, 57, 25);
    Button1->setGeometry(480, 336, 75, 25);
    Button2->setGeometry(560, 336, 75, 25);
    Label5->setGeometry(536, 370, 49, 13);
    ProgressBar1->setGeometry(440, 384, 217, 17);

    SetTabOrder({DirectoryListBox3, FileListBox3, Edit6, FilterComboBox3, DriveComboBox3, BitBtn1,
                 DirectoryListBox2, FileListBox2, Edit4, FilterComboBox2, DriveComboBox2, ComboBox1, ComboBox2,
                 ComboBox3, ComboBox4, ComboBox5, ComboBox6, RadioButton1, RadioButton2, Edit5, ComboBox10, ComboBox11,
                 Button3, Button1, Button2});

    UpdateInputKind();
    RestoreSettings();
}

ConversionKind TForm2::Kind() const { return ConversionKind::Properties; }

QString TForm2::ChartFilePath() const { return InputPath(); }
