#include "tform2.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "bit_btn.h"
#include "chart/message_boxes.h"
#include "directory_list_box.h"
#include "drive_combo_box.h"
#include "engine/funcoes.h"
#include "file_list_box.h"
#include "filter_combo_box.h"
#include "progress_bar_sink.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* mainForm) : ConversionDialog(mainForm, 1)
{
    setWindowTitle(QStringLiteral("Propriedades psicrométricas do ar"));
    setFixedSize(685, 383);

    PlaceFileGroups();
    GroupBox5->setTitle(QStringLiteral("Arquivo TRY a ser lido:"));
    BitBtn1->setGeometry(248, 136, 75, 25);
    FilterComboBox3->SetFilter(QStringLiteral("Arquivos TRY (*.TRY)|*.TRY|Todos os arquivos (*.*)|*.*"));
    FileListBox3->SetMask(QStringLiteral("*.TRY"));
    Edit6->setText(QStringLiteral("*.TRY"));

    GroupBox4->setTitle(QStringLiteral("Arquivo a ser gerado:"));
    FilterComboBox2->SetFilter(QStringLiteral("Todos os arquivos (*.*)|*.*"));
    FileListBox2->SetMask(QStringLiteral("*.*"));
    Edit4->setText(QStringLiteral("*.*"));

    GroupBox2->setTitle(QStringLiteral("Intervalo:"));
    PlaceIntervalGroup(8);

    GroupBox1->setGeometry(216, 248, 201, 121);
    RadioButton1->setGeometry(16, 32, 153, 17);
    RadioButton2->setGeometry(16, 48, 137, 17);
    Edit5->setGeometry(32, 64, 121, 21);

    Button3->setGeometry(528, 264, 57, 25);
    Button1->setGeometry(480, 296, 75, 25);
    Button2->setGeometry(560, 296, 75, 25);
    Label5->setGeometry(536, 330, 49, 13);
    ProgressBar1->setGeometry(440, 344, 217, 17);

    SetTabOrder({DirectoryListBox3, FileListBox3, Edit6, FilterComboBox3, DriveComboBox3, BitBtn1,
                 DirectoryListBox2, FileListBox2, Edit4, FilterComboBox2, DriveComboBox2, ComboBox1, ComboBox2,
                 ComboBox3, ComboBox4, ComboBox5, ComboBox6, RadioButton1, RadioButton2, Edit5, Button3, Button1,
                 Button2});
}

QString TForm2::ChartFileName() const { return Edit6->text(); }

void TForm2::Button1Click()
{
    Entries entries;
    if (!CheckEntries(entries, QStringLiteral("Arquivo psicrométrico já existente.\nSubstituir?")))
        return;
    if (!Funcoes->OpenTryInput(entries.inputPath.c_str())) {
        Refuse(QStringLiteral("Arquivo TRY de entrada não pode ser aberto"), DirectoryListBox3);
        return;
    }
    if (!Funcoes->OpenPropsOutput(entries.outputPath.c_str())) {
        Funcoes->CloseTryInput();
        Refuse(QStringLiteral("Arquivo de saida não pode ser aberto"), DirectoryListBox2);
        return;
    }
    ApplyPressure(entries.value);

    RunBusy([this] {
        ProgressBarSink progress(ProgressBar1);
        Funcoes->GenerateProperties(progress);
    });

    Funcoes->CloseTryInput();
    // A file that could not be written in full is no result to report.
    if (!Funcoes->ClosePropsOutput()) {
        Refuse(QStringLiteral("Erro ao gravar o arquivo de saída"), nullptr);
        return;
    }
    RefreshFileLists();
    Messages().Show(this, QStringLiteral("Arquivo psicrométrico gerado"), QStringLiteral("OK"));
    ResetProgress();
    close();
}
