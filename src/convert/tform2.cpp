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

    GroupBox5->setTitle(QStringLiteral("Arquivo TRY a ser lido:"));
    GroupBox5->setGeometry(8, 8, 329, 233);
    DirectoryListBox3->setGeometry(8, 24, 145, 97);
    FileListBox3->setGeometry(152, 24, 153, 97);
    PlaceLabel(Label6, 8, 144);
    Edit6->setGeometry(96, 136, 145, 21);
    PlaceLabel(Label8, 8, 176);
    FilterComboBox3->setGeometry(96, 168, 145, 21);
    PlaceLabel(Label9, 8, 204);
    DriveComboBox3->setGeometry(96, 198, 145, 19);
    BitBtn1->setGeometry(248, 136, 75, 25);
    FilterComboBox3->SetFilter(QStringLiteral("Arquivos TRY (*.TRY)|*.TRY|Todos os arquivos (*.*)|*.*"));
    FileListBox3->SetMask(QStringLiteral("*.TRY"));
    Edit6->setText(QStringLiteral("*.TRY"));

    GroupBox4->setTitle(QStringLiteral("Arquivo a ser gerado:"));
    GroupBox4->setGeometry(344, 8, 329, 233);
    DirectoryListBox2->setGeometry(8, 24, 145, 97);
    FileListBox2->setGeometry(152, 24, 153, 97);
    PlaceLabel(Label7, 13, 144);
    Edit4->setGeometry(104, 136, 145, 21);
    PlaceLabel(Label10, 10, 176);
    FilterComboBox2->setGeometry(104, 168, 145, 21);
    PlaceLabel(Label11, 13, 204);
    DriveComboBox2->setGeometry(104, 198, 145, 19);
    FilterComboBox2->SetFilter(QStringLiteral("Todos os arquivos (*.*)|*.*"));
    FileListBox2->SetMask(QStringLiteral("*.*"));
    Edit4->setText(QStringLiteral("*.*"));

    GroupBox2->setTitle(QStringLiteral("Intervalo:"));
    GroupBox2->setGeometry(8, 248, 201, 121);
    PlaceLabel(Label1, 64, 24);
    PlaceLabel(Label2, 144, 24);
    PlaceLabel(Label3, 8, 48);
    ComboBox1->setGeometry(48, 44, 41, 21);
    ComboBox2->setGeometry(88, 44, 41, 21);
    ComboBox3->setGeometry(136, 44, 41, 21);
    PlaceLabel(Label4, 8, 80);
    ComboBox4->setGeometry(48, 76, 41, 21);
    ComboBox5->setGeometry(88, 76, 41, 21);
    ComboBox6->setGeometry(136, 76, 41, 21);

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
    Messages().Show(this, QStringLiteral("Arquivo psicrométrico gerado"), QStringLiteral("OK"));
    ResetProgress();
    close();
}
