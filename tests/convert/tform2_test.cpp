#include <gtest/gtest.h>

#include <optional>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QMap>
#include <QTimer>
#include <QMessageBox>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "convert/conversion_messages.h"
#include "report/report_number.h"
#include "convert/gui/drive_combo_box.h"
#include "convert/gui/bit_btn.h"
#include "convert/gui/file_list_box.h"
#include "convert/gui/filter_combo_box.h"
#include "convert/gui/tform2.h"
#include "dialog_fixture.h"
#include "open_descriptors.h"

namespace {

class TForm2Test : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        dialog = std::make_unique<TForm2>(mainForm.get());
        Open(dialog.get());
    }

    // "Visualizar" on two_days.TRY, the only file of the input folder "in".
    void ChartTwoDays()
    {
        QDir(root).mkdir(QStringLiteral("in"));
        CopyFixture(QStringLiteral("two_days.TRY"), QStringLiteral("in/two_days.TRY"));
        ASSERT_TRUE(dialog->DirectoryListBox3->SetDirectory(Path(QStringLiteral("in"))));
        dialog->Edit6->setText(QStringLiteral("two_days.TRY"));
        dialog->BitBtn1Click();
    }

    void TearDown() override
    {
        dialog.reset();
        DialogFixture::TearDown();
    }

    // Names and an altitude that pass every check.
    void Ready(const QString& input = QStringLiteral("two_days.TRY"), const QString& output = QStringLiteral("out.txt"))
    {
        CopyFixture(QStringLiteral("two_days.TRY"));
        dialog->Edit6->setText(input);
        dialog->Edit4->setText(output);
    }

    // The properties file that the engine writes by itself for the same job.
    QByteArray EngineOutput(int sd, int sm, int sh, int ed, int em, int eh, bool pressure, float value)
    {
        TFuncoes engine;
        EXPECT_TRUE(engine.SetInterval(sd, sm, sh, ed, em, eh));
        if (pressure)
            engine.SetPressure(value);
        else
            engine.SetPressureFromAltitude(value);
        const QString out = Path(QStringLiteral("expected.txt"));
        EXPECT_TRUE(engine.OpenTryInput(QFile::encodeName(Path(QStringLiteral("two_days.TRY"))).constData()));
        EXPECT_TRUE(engine.OpenPropsOutput(QFile::encodeName(out).constData()));
        NullProgress progress;
        engine.GenerateProperties(progress);
        engine.CloseTryInput();
        engine.ClosePropsOutput();
        const QByteArray expected = Contents(out);
        QFile::remove(out);
        return expected;
    }

    std::unique_ptr<TForm2> dialog;
};

TEST_F(TForm2Test, WindowHasItsDesignedCaptionSizeAndControls)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Propriedades psicrométricas do ar"));
    EXPECT_EQ(dialog->size(), QSize(685, 465));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_EQ(dialog->HelpContext(), 1);
    EXPECT_EQ(dialog->font().pixelSize(), 11);

    // Each control at its place in the dialog's designed layout; where the
    // program departs from the design, the place it has instead and why. A
    // control the design does not have is designed where it stands.
    struct Place {
        QWidget* control;
        QWidget* parent;
        QRect designed;
        std::optional<QRect> instead;
    };
    // The pressure and humidity choices of EPW files form a row under the
    // interval and the pressure: the window grows by it and the column of
    // buttons beside the two lower rows moves down 40 px, centred in it.
    const int lowered = 40;
    const auto down = [lowered](QRect r) { return r.translated(0, lowered); };
    const QRect help{528, 264, 57, 25}, ok{480, 296, 75, 25}, cancel{560, 296, 75, 25};
    const QRect wait{536, 330, 49, 13}, progress{440, 344, 217, 17};
    const Place places[] = {
        {dialog->GroupBox5, dialog.get(), {8, 8, 329, 233}, {}},
        {dialog->DirectoryListBox3, dialog->GroupBox5, {8, 24, 145, 97}, {}},
        {dialog->FileListBox3, dialog->GroupBox5, {152, 24, 153, 97}, {}},
        {dialog->Edit6, dialog->GroupBox5, {96, 136, 145, 21}, {}},
        // Widened to Visualizar's right edge: the names of the EPW filters are longer.
        {dialog->FilterComboBox3, dialog->GroupBox5, {96, 168, 145, 21}, QRect{96, 168, 227, 21}},
        {dialog->DriveComboBox3, dialog->GroupBox5, {96, 198, 145, 19}, {}},
        {dialog->BitBtn1, dialog->GroupBox5, {248, 136, 75, 25}, {}},
        {dialog->GroupBox4, dialog.get(), {344, 8, 329, 233}, {}},
        {dialog->Edit4, dialog->GroupBox4, {104, 136, 145, 21}, {}},
        {dialog->GroupBox2, dialog.get(), {8, 248, 201, 121}, {}},
        {dialog->ComboBox1, dialog->GroupBox2, {48, 44, 41, 21}, {}},
        {dialog->ComboBox6, dialog->GroupBox2, {136, 76, 41, 21}, {}},
        {dialog->GroupBox1, dialog.get(), {216, 248, 201, 121}, {}},
        {dialog->RadioButton1, dialog->GroupBox1, {16, 32, 153, 17}, {}},
        {dialog->RadioButton2, dialog->GroupBox1, {16, 48, 137, 17}, {}},
        {dialog->Edit5, dialog->GroupBox1, {32, 64, 121, 21}, {}},
        // The EPW row, under the interval and the pressure, as wide as both.
        {dialog->GroupBox6, dialog.get(), {8, 376, 409, 81}, {}},
        {dialog->ComboBox10, dialog->GroupBox6, {8, 44, 215, 21}, {}},
        {dialog->ComboBox11, dialog->GroupBox6, {231, 44, 170, 21}, {}},
        {dialog->Button3, dialog.get(), help, down(help)},
        {dialog->Button1, dialog.get(), ok, down(ok)},
        {dialog->Button2, dialog.get(), cancel, down(cancel)},
        {dialog->Label5, dialog.get(), wait, down(wait)},
        {dialog->ProgressBar1, dialog.get(), progress, down(progress)},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.control->objectName().isEmpty() ? p.control->metaObject()->className()
                                                        : qPrintable(p.control->objectName()));
        EXPECT_EQ(p.control->parentWidget(), p.parent);
        EXPECT_EQ(p.control->geometry(), p.instead.value_or(p.designed));
    }
    EXPECT_EQ(dialog->GroupBox5->title(), QStringLiteral("Arquivo TRY ou EPW a ser lido:"));
    EXPECT_EQ(dialog->GroupBox4->title(), QStringLiteral("Arquivo a ser gerado:"));
    EXPECT_EQ(dialog->GroupBox2->title(), QStringLiteral("Intervalo:"));
    EXPECT_EQ(dialog->GroupBox1->title(), QStringLiteral("Dados ambientais:"));
    EXPECT_EQ(dialog->Label5->text(), QStringLiteral("Aguarde..."));
    EXPECT_FALSE(dialog->Label5->isVisible());
    EXPECT_TRUE(dialog->Button1->isDefault());
    EXPECT_EQ(dialog->Button2->text(), QStringLiteral("Cancelar"));
    EXPECT_TRUE(dialog->RadioButton2->isChecked());
    EXPECT_EQ(dialog->Edit5->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog->Edit6->text(), QStringLiteral("*.TRY;*.epw"));
    EXPECT_EQ(dialog->Edit4->text(), QStringLiteral("*.*"));
    EXPECT_EQ(dialog->FileListBox3->Mask(), QStringLiteral("*.TRY;*.epw"));
    EXPECT_EQ(dialog->FileListBox2->Mask(), QStringLiteral("*.*"));
    const QStringList filters = {QStringLiteral("Arquivos TRY e EPW (*.TRY;*.epw)"), QStringLiteral("Arquivos TRY (*.TRY)"),
                                 QStringLiteral("Arquivos EPW (*.epw)"), QStringLiteral("Todos os arquivos (*.*)")};
    ASSERT_EQ(dialog->FilterComboBox3->count(), filters.size());
    for (int i = 0; i < filters.size(); ++i)
        EXPECT_EQ(dialog->FilterComboBox3->itemText(i), filters[i]);
    // The first filter's name is shown whole.
    EXPECT_LE(dialog->FilterComboBox3->fontMetrics().horizontalAdvance(filters[0]) + 40,
              dialog->FilterComboBox3->width());
    ASSERT_EQ(dialog->FilterComboBox2->count(), 1);
    EXPECT_EQ(dialog->FilterComboBox2->itemText(0), QStringLiteral("Todos os arquivos (*.*)"));
}

TEST_F(TForm2Test, OpeningSettingsShowTheWholeYearAndAnEmptyBar)
{
    EXPECT_EQ(dialog->focusWidget(), dialog->DirectoryListBox3);
    EXPECT_EQ(dialog->ProgressBar1->value(), 0);
    const QComboBox* lists[] = {dialog->ComboBox1, dialog->ComboBox2, dialog->ComboBox3,
                                dialog->ComboBox4, dialog->ComboBox5, dialog->ComboBox6};
    const char* expected[] = {"01", "01", "00", "31", "12", "23"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(lists[i]->currentText(), QString::fromLatin1(expected[i])) << "ComboBox" << i + 1;
    EXPECT_EQ(Days(dialog->ComboBox1), DayList(31));
    EXPECT_EQ(Days(dialog->ComboBox4), DayList(31));
}

TEST_F(TForm2Test, WildcardsOnlySetTheFileMasks)
{
    for (const char* name : {"res1.txt", "res22.txt", "other.txt", "a.TRY", "b.try"})
        QFile(Path(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
    dialog->DirectoryListBox3->SetDirectory(root);
    dialog->DirectoryListBox2->SetDirectory(root);

    // The initial names are patterns already.
    dialog->Button1Click();
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(dialog->FileListBox3->Mask(), QStringLiteral("*.TRY;*.epw"));
    EXPECT_EQ(dialog->FileListBox2->Mask(), QStringLiteral("*.*"));
    EXPECT_EQ(dialog->FileListBox3->count(), 2);  // a.TRY and b.try: masks ignore case

    // A question mark in the output name, a plain input name.
    dialog->Edit6->setText(QStringLiteral("a.TRY"));
    dialog->Edit4->setText(QStringLiteral("res?.txt"));
    dialog->Button1Click();
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(dialog->FileListBox2->Mask(), QStringLiteral("res?.txt"));
    ASSERT_EQ(dialog->FileListBox2->count(), 1);
    EXPECT_EQ(dialog->FileListBox2->item(0)->text(), QStringLiteral("res1.txt"));
    EXPECT_EQ(dialog->FileListBox3->Mask(), QStringLiteral("*.TRY;*.epw"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(Funcoes, nullptr);
}

TEST_F(TForm2Test, ChecksComeInTheirOrderWithTheirMessagesAndFocus)
{
    Ready();
    QFile::link(Path(QStringLiteral("two_days.TRY")), Path(QStringLiteral("alias.TRY")));
    QDir(root).mkdir(QStringLiteral("sub"));

    struct Case {
        const char* what;
        const char* value;
        bool pressure;
        const char* startMonth;  // "03" with start 10/03 05 after end 10/03 04 when set
        const char* input;
        const char* output;
        const char* message;
        QWidget* focus;
    };
    const Case cases[] = {
        {"altitude below the lowest site", "-401", false, nullptr, "two_days.TRY", "out.txt", "Valor inválido em dados de entrada",
         dialog->Edit5},
        {"value before interval", "-500", false, "03", "two_days.TRY", "out.txt", "Valor inválido em dados de entrada",
         dialog->Edit5},
        {"zero pressure", "0", true, nullptr, "two_days.TRY", "out.txt", "Valor inválido em dados de entrada",
         dialog->Edit5},
        {"pressure above the range", "500", true, nullptr, "two_days.TRY", "out.txt",
         "Valor inválido em dados de entrada", dialog->Edit5},
        {"altitude above the range", "20000", false, nullptr, "two_days.TRY", "out.txt",
         "Valor inválido em dados de entrada", dialog->Edit5},
        {"pressure without digits", "abc", true, nullptr, "two_days.TRY", "out.txt",
         "Valor inválido em dados de entrada", dialog->Edit5},
        {"empty pressure", "", true, nullptr, "two_days.TRY", "out.txt", "Valor inválido em dados de entrada",
         dialog->Edit5},
        {"altitude with trailing text", "12x", false, nullptr, "two_days.TRY", "out.txt",
         "Valor inválido em dados de entrada", dialog->Edit5},
        {"pressure with an exponent", "1e2", true, nullptr, "two_days.TRY", "out.txt",
         "Valor inválido em dados de entrada", dialog->Edit5},
        {"start after end", "850", false, "03", "two_days.TRY", "out.txt", "Intervalo de tempo nao adequado",
         dialog->ComboBox1},
        {"interval before same file", "0", false, "03", "two_days.TRY", "two_days.TRY",
         "Intervalo de tempo nao adequado", dialog->ComboBox1},
        {"same name", "0", false, nullptr, "two_days.TRY", "two_days.TRY", "Arquivos iguais em entrada e saída",
         dialog->DirectoryListBox2},
        {"same file through a link", "0", false, nullptr, "two_days.TRY", "alias.TRY",
         "Arquivos iguais em entrada e saída", dialog->DirectoryListBox2},
        {"same file through ..", "0", false, nullptr, "two_days.TRY", "sub/../two_days.TRY",
         "Arquivos iguais em entrada e saída", dialog->DirectoryListBox2},
        {"missing input", "0", false, nullptr, "missing.TRY", "out.txt", "Arquivo TRY de entrada não pode ser aberto",
         dialog->DirectoryListBox3},
        {"input is a folder", "0", false, nullptr, "sub", "out.txt", "Arquivo TRY de entrada não pode ser aberto",
         dialog->DirectoryListBox3},
        {"input name cleared", "0", false, nullptr, "", "out.txt", "Arquivo TRY de entrada não pode ser aberto",
         dialog->DirectoryListBox3},
        {"output in a missing folder", "0", false, nullptr, "two_days.TRY", "nowhere/out.txt",
         "Arquivo de saida não pode ser aberto", dialog->DirectoryListBox2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.boxes.clear();
        dialog->ApplyOpeningSettings();
        (c.pressure ? dialog->RadioButton1 : dialog->RadioButton2)->setChecked(true);
        dialog->Edit5->setText(QString::fromLatin1(c.value));
        if (c.startMonth) {
            Choose(dialog->ComboBox2, QStringLiteral("03"));
            Choose(dialog->ComboBox1, QStringLiteral("10"));
            Choose(dialog->ComboBox3, QStringLiteral("05"));
            Choose(dialog->ComboBox5, QStringLiteral("03"));
            Choose(dialog->ComboBox4, QStringLiteral("10"));
            Choose(dialog->ComboBox6, QStringLiteral("04"));
        }
        dialog->Edit6->setText(QString::fromLatin1(c.input));
        dialog->Edit4->setText(QString::fromLatin1(c.output));
        dialog->Button3->setFocus();

        dialog->Button1Click();

        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.boxes[0].caption, QStringLiteral("Erro"));
        EXPECT_FALSE(messages.boxes[0].question);
        EXPECT_EQ(dialog->focusWidget(), c.focus);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(Funcoes->TryInFile, nullptr);
        EXPECT_EQ(Funcoes->PropsFile, nullptr);
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("out.txt"))));
    }
}

TEST_F(TForm2Test, RefusedIntervalLeavesThePreviousOne)
{
    Ready();
    Choose(dialog->ComboBox2, QStringLiteral("03"));
    Choose(dialog->ComboBox5, QStringLiteral("02"));
    dialog->Button1Click();
    EXPECT_EQ((std::array{Funcoes->StartMonth, Funcoes->EndMonth}), (std::array{1, 12}));
}

// A file shorter than the interval once ended the run without a word; an
// empty one was converted into a file of its header, "gerado".
TEST_F(TForm2Test, ShortFileSaysWhereItEndedAndAFileWithoutHoursIsRefused)
{
    Ready();
    dialog->Button1Click();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, QStringLiteral("Arquivo psicrométrico gerado\n"
                                                     "O arquivo de entrada terminou em 2/1 às 23 h, antes do fim do "
                                                     "intervalo"));
    QFile empty(Path(QStringLiteral("empty.TRY")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    if (!dialog->isVisible())
        Open(dialog.get());
    Ready(QStringLiteral("empty.TRY"), QStringLiteral("none.txt"));
    messages.boxes.clear();
    dialog->Button1Click();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, QStringLiteral("Nenhuma hora do intervalo no arquivo de entrada"));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("none.txt"))));
}

TEST_F(TForm2Test, StartEqualToEndIsAccepted)
{
    Ready();
    Choose(dialog->ComboBox2, QStringLiteral("01"));
    Choose(dialog->ComboBox1, QStringLiteral("02"));
    Choose(dialog->ComboBox3, QStringLiteral("05"));
    Choose(dialog->ComboBox5, QStringLiteral("01"));
    Choose(dialog->ComboBox4, QStringLiteral("02"));
    Choose(dialog->ComboBox6, QStringLiteral("05"));
    dialog->Button1Click();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(FirstLine(messages.boxes[0].text), QStringLiteral("Arquivo psicrométrico gerado"));
    EXPECT_EQ(Contents(Path(QStringLiteral("out.txt"))).count('\n'), 2);
}

TEST_F(TForm2Test, PressureAndAltitudeAreReadAsDecimalsLikeTheCommandLine)
{
    // The dialog and hygrovia-cli read the value with one parser: the same
    // entries give the same file, to the byte.
    struct Case {
        bool pressure;
        const char* text;
        const char* cliOption;
    };
    const Case cases[] = {
        {true, "101.325", "--pressure 101.325"}, {true, "101,325", "--pressure 101.325"},
        {true, " 92.5 ", "--pressure 92.5"},     {false, "850", "--altitude 850"},
        {false, "1524,5", "--altitude 1524.5"},  {false, "-0.0", "--altitude 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (!Funcoes)
            Open(dialog.get());
        messages.boxes.clear();
        Ready();
        QFile::remove(Path(QStringLiteral("out.txt")));
        Choose(dialog->ComboBox2, QStringLiteral("01"));
        Choose(dialog->ComboBox1, QStringLiteral("02"));
        (c.pressure ? dialog->RadioButton1 : dialog->RadioButton2)->setChecked(true);
        dialog->Edit5->setText(QString::fromLatin1(c.text));
        dialog->Button1Click();
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(FirstLine(messages.boxes[0].text), QStringLiteral("Arquivo psicrométrico gerado"));

        const QString cliOut = Path(QStringLiteral("cli.txt"));
        QFile::remove(cliOut);
        const CliRun cli = RunCli(QStringList{QStringLiteral("props"), Path(QStringLiteral("two_days.TRY")), cliOut,
                                              QStringLiteral("--start"), QStringLiteral("2/1/0")} +
                                  QString::fromUtf8(c.cliOption).split(QLatin1Char(' '), Qt::SkipEmptyParts));
        ASSERT_EQ(cli.exitCode, 0) << cli.err;
        const QByteArray fromDialog = Contents(Path(QStringLiteral("out.txt")));
        EXPECT_FALSE(fromDialog.isEmpty());
        EXPECT_EQ(fromDialog, Contents(cliOut));
    }
}

TEST_F(TForm2Test, PressureIsNotCutToAWholeNumber)
{
    Ready();
    dialog->RadioButton1->setChecked(true);
    dialog->Edit5->setText(QStringLiteral("101.325"));
    dialog->Button1Click();
    EXPECT_EQ(Contents(Path(QStringLiteral("out.txt"))), EngineOutput(1, 1, 0, 31, 12, 23, true, 101.325f));
    EXPECT_NE(Contents(Path(QStringLiteral("out.txt"))), EngineOutput(1, 1, 0, 31, 12, 23, true, 101.0f));
}

TEST_F(TForm2Test, SuccessfulRunWritesReportsAndCloses)
{
    Ready();
    Choose(dialog->ComboBox1, QStringLiteral("02"));
    Choose(dialog->ComboBox5, QStringLiteral("01"));
    Choose(dialog->ComboBox4, QStringLiteral("02"));
    // Watch the busy state and the bar while the run holds the event loop.
    int highest = 0;
    bool busyShown = true;
    // The steps: every value between empty and full.
    QObject::connect(dialog->ProgressBar1, &QProgressBar::valueChanged, dialog.get(), [&](int value) {
        if (value <= 0 || value == dialog->ProgressBar1->maximum())
            return;
        highest = std::max(highest, value);
        busyShown = busyShown && dialog->Label5->isVisible() && !dialog->Button2->isEnabled();
    });

    dialog->Button1Click();

    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(FirstLine(messages.boxes[0].text), QStringLiteral("Arquivo psicrométrico gerado"));
    EXPECT_EQ(messages.boxes[0].caption, QStringLiteral("OK"));
    const QByteArray out = Contents(Path(QStringLiteral("out.txt")));
    EXPECT_EQ(out.count('\n'), 25);  // header and the 24 hours of 2 January
    EXPECT_TRUE(out.endsWith(" 1 2 23\n"));
    EXPECT_EQ(out, EngineOutput(2, 1, 0, 2, 1, 23, false, 0));
    EXPECT_EQ(highest, 48);  // the hours passed over and the hours converted
    EXPECT_TRUE(busyShown);
    EXPECT_FALSE(dialog->Label5->isVisible());
    EXPECT_TRUE(dialog->Button2->isEnabled());
    EXPECT_EQ(dialog->ProgressBar1->value(), 0);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(mainForm->isEnabled());
    EXPECT_EQ(Funcoes, nullptr);
}

TEST_F(TForm2Test, NoPathOfTheOkProcedureLeavesAFileOpen)
{
    struct Case {
        const char* input;
        const char* output;
        const char* message;
    };
    const Case cases[] = {
        {"missing.TRY", "out.txt", "Arquivo TRY de entrada não pode ser aberto"},
        {"two_days.TRY", "no/such/dir/out.txt", "Arquivo de saida não pode ser aberto"},
        {"two_days.TRY", "out.txt", "Arquivo psicrométrico gerado"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        if (!dialog->isVisible())
            Open(dialog.get());
        Ready(QString::fromUtf8(c.input), QString::fromUtf8(c.output));
        messages.boxes.clear();
        const int before = OpenDescriptors();
        dialog->Button1Click();
        EXPECT_EQ(OpenDescriptors(), before);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(FirstLine(messages.boxes[0].text), QString::fromUtf8(c.message));
    }
}

TEST_F(TForm2Test, OverwriteQuestionAnsweredNoLeavesTheFileAlone)
{
    Ready();
    {
        QFile old(Path(QStringLiteral("out.txt")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents\n");
    }
    dialog->Edit5->setFocus();
    messages.answers = {false};
    dialog->Button1Click();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_TRUE(messages.boxes[0].question);
    EXPECT_EQ(messages.boxes[0].text, QStringLiteral("Arquivo psicrométrico já existente.\nSubstituir?"));
    EXPECT_EQ(messages.boxes[0].caption, QStringLiteral("Atenção!!!"));
    EXPECT_EQ(Contents(Path(QStringLiteral("out.txt"))), QByteArray("old contents\n"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->focusWidget(), dialog->Edit5);

    messages.boxes.clear();
    messages.answers = {true};
    dialog->Button1Click();
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(FirstLine(messages.boxes[1].text), QStringLiteral("Arquivo psicrométrico gerado"));
    EXPECT_TRUE(Contents(Path(QStringLiteral("out.txt"))).startsWith("  TBS   TBU"));
}

TEST_F(TForm2Test, PathsJoinTheDirectoryListsWithTheNames)
{
    QDir(root).mkdir(QStringLiteral("in"));
    QDir(root).mkdir(QStringLiteral("out"));
    CopyFixture(QStringLiteral("two_days.TRY"), QStringLiteral("in/two_days.TRY"));
    ASSERT_TRUE(dialog->DirectoryListBox3->SetDirectory(Path(QStringLiteral("in"))));
    ASSERT_TRUE(dialog->DirectoryListBox2->SetDirectory(Path(QStringLiteral("out"))));
    EXPECT_EQ(QDir::currentPath(), Path(QStringLiteral("out")));  // the last directory chosen
    EXPECT_EQ(dialog->FileListBox2->Directory(), Path(QStringLiteral("out")));
    dialog->Edit6->setText(QStringLiteral("two_days.TRY"));
    dialog->Edit4->setText(QStringLiteral("props.txt"));
    dialog->Button1Click();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(FirstLine(messages.boxes[0].text), QStringLiteral("Arquivo psicrométrico gerado"));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("out/props.txt"))));
    EXPECT_EQ(ConversionDialog::JoinPath(QStringLiteral("/"), QStringLiteral("x")), QStringLiteral("/x"));
}

// The regression: the lists still showed the folder as it was when the
// dialog opened, without the file just written.
TEST_F(TForm2Test, FileListsShowTheNewFileAfterARun)
{
    struct Case {
        const char* what;
        QString outputFolder;  // under the scratch folder; empty for the input's
        QString output;
        bool inInputList;  // the input list (mask *.TRY;*.epw) shows it too
    };
    const Case cases[] = {
        {"beside the input, a TRY name", QString(), QStringLiteral("props.TRY"), true},
        {"beside the input, another name", QString(), QStringLiteral("props.txt"), false},
        {"in another folder", QStringLiteral("out"), QStringLiteral("other.TRY"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!Funcoes)
            Open(dialog.get());
        messages.boxes.clear();
        QDir(root).mkdir(QStringLiteral("out"));
        ASSERT_TRUE(dialog->DirectoryListBox3->SetDirectory(root));
        ASSERT_TRUE(dialog->DirectoryListBox2->SetDirectory(c.outputFolder.isEmpty() ? root : Path(c.outputFolder)));
        Ready(QStringLiteral("two_days.TRY"), c.output);
        dialog->Button1Click();
        ASSERT_EQ(messages.boxes.size(), 1u);
        ASSERT_EQ(FirstLine(messages.boxes[0].text), QStringLiteral("Arquivo psicrométrico gerado"));
        EXPECT_EQ(dialog->FileListBox2->findItems(c.output, Qt::MatchExactly).size(), 1);
        EXPECT_EQ(dialog->FileListBox3->findItems(c.output, Qt::MatchExactly).size(), c.inInputList ? 1 : 0);
    }
}

TEST_F(TForm2Test, DayListsFollowTheirMonths)
{
    Choose(dialog->ComboBox5, QStringLiteral("02"));
    EXPECT_EQ(Days(dialog->ComboBox4), DayList(28));
    EXPECT_EQ(dialog->ComboBox4->currentText(), QStringLiteral("28"));
    Choose(dialog->ComboBox5, QStringLiteral("01"));
    EXPECT_EQ(Days(dialog->ComboBox4), DayList(31));
    EXPECT_EQ(dialog->ComboBox4->currentText(), QStringLiteral("28"));

    Choose(dialog->ComboBox1, QStringLiteral("30"));
    Choose(dialog->ComboBox2, QStringLiteral("04"));
    EXPECT_EQ(Days(dialog->ComboBox1), DayList(30));
    EXPECT_EQ(dialog->ComboBox1->currentText(), QStringLiteral("30"));
    Choose(dialog->ComboBox2, QStringLiteral("02"));
    EXPECT_EQ(dialog->ComboBox1->currentText(), QStringLiteral("28"));
    // The other day list is left alone.
    EXPECT_EQ(Days(dialog->ComboBox4), DayList(31));
}

TEST_F(TForm2Test, RadioButtonsFillTheValueWhenClicked)
{
    dialog->Edit5->setText(QStringLiteral("850"));
    QTest::mouseClick(dialog->RadioButton1, Qt::LeftButton);
    EXPECT_TRUE(dialog->RadioButton1->isChecked());
    EXPECT_EQ(dialog->Edit5->text(), QStringLiteral("101.125"));
    QTest::mouseClick(dialog->RadioButton2, Qt::LeftButton);
    EXPECT_EQ(dialog->Edit5->text(), QStringLiteral("0"));
    // Checking from code is no click.
    dialog->RadioButton1->setChecked(true);
    EXPECT_EQ(dialog->Edit5->text(), QStringLiteral("0"));
}

TEST_F(TForm2Test, CancelarEscAndTheCloseBoxAllCloseThroughFormClose)
{
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        Open(dialog.get());
        if (way == 0)
            QTest::mouseClick(dialog->Button2, Qt::LeftButton);
        else if (way == 1)
            QTest::keyClick(dialog->Edit5, Qt::Key_Escape);
        else
            dialog->close();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(mainForm->isEnabled());
        EXPECT_EQ(Funcoes, nullptr);
    }
}

TEST_F(TForm2Test, DisabledDialogKeepsItselfOpen)
{
    // What the chart window does to the dialog that called it.
    dialog->setEnabled(false);
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(Funcoes, nullptr);
    EXPECT_FALSE(mainForm->isEnabled());
    dialog->setEnabled(true);
}

TEST_F(TForm2Test, EnterPressesOk)
{
    dialog->Edit5->setText(QStringLiteral("-401"));
    dialog->Edit6->setText(QStringLiteral("two_days.TRY"));
    dialog->Edit4->setText(QStringLiteral("out.txt"));
    QTest::keyClick(dialog->Edit5, Qt::Key_Return);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, QStringLiteral("Valor inválido em dados de entrada"));
}

TEST_F(TForm2Test, AjudaAsksForHelpContext1)
{
    QSignalSpy help(dialog.get(), &ConversionDialog::HelpRequested);
    QTest::mouseClick(dialog->Button3, Qt::LeftButton);
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help[0][0].toInt(), 1);
}

TEST_F(TForm2Test, VisualizarLeavesTheDialogUsableAfterAMissingFile)
{
    dialog->Edit6->setText(QStringLiteral("missing.TRY"));
    dialog->BitBtn1Click();
    EXPECT_FALSE(chartWindow->isVisible());
    EXPECT_TRUE(dialog->isEnabled());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, QStringLiteral("Arquivo TRY não pôde ser aberto para leitura"));
    EXPECT_EQ(messages.boxes[0].caption, QStringLiteral("Erro!"));
    // Over the dialog, not over the hidden chart window.
    EXPECT_EQ(messages.boxes[0].parent, dialog.get());
}

TEST_F(TForm2Test, VisualizarLeavesTheDialogUsableAfterARefusalFollowingAShownChart)
{
    // The chart window shown and closed once, then a file it refuses: the
    // dialog takes input again although the window never shows.
    ChartTwoDays();
    ASSERT_TRUE(chartWindow->isVisible());
    chartWindow->close();
    ASSERT_TRUE(dialog->isEnabled());
    dialog->Edit6->setText(QStringLiteral("missing.TRY"));
    dialog->BitBtn1Click();
    EXPECT_FALSE(chartWindow->isVisible());
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_EQ(messages.boxes.size(), 1u);
}

TEST_F(TForm2Test, VisualizarShowsTheInputByItsNameAlone)
{
    QDir(root).mkdir(QStringLiteral("in"));
    CopyFixture(QStringLiteral("two_days.TRY"), QStringLiteral("in/two_days.TRY"));
    ASSERT_TRUE(dialog->DirectoryListBox3->SetDirectory(Path(QStringLiteral("in"))));
    dialog->Edit6->setText(QStringLiteral("two_days.TRY"));
    dialog->BitBtn1Click();
    ASSERT_TRUE(chartWindow->isVisible());
    EXPECT_EQ(chartWindow->windowTitle(), QStringLiteral("two_days.TRY"));
    EXPECT_EQ(chartWindow->LastHourIndex, 47);
    EXPECT_FALSE(dialog->isEnabled());
    // The dialog cannot be closed while the chart is open.
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());
    chartWindow->close();
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(TForm2Test, VisualizarTakesTheInputFromTheInputFolderWhateverTheOutputFolder)
{
    // The input list shows the scratch folder; choosing another folder in the
    // output list (which also moves the current directory) must not change
    // which file is charted, not even when a file of the same name is there.
    CopyFixture(QStringLiteral("two_days.TRY"));
    QDir(root).mkdir(QStringLiteral("out"));
    CopyFixture(QStringLiteral("hours.TRY"), QStringLiteral("out/two_days.TRY"));
    ASSERT_TRUE(dialog->DirectoryListBox3->SetDirectory(root));
    dialog->Edit6->setText(QStringLiteral("two_days.TRY"));
    ASSERT_TRUE(dialog->DirectoryListBox2->SetDirectory(Path(QStringLiteral("out"))));
    dialog->BitBtn1Click();
    ASSERT_TRUE(chartWindow->isVisible());
    EXPECT_EQ(chartWindow->LastHourIndex, 47);
    EXPECT_EQ(chartWindow->windowTitle(), QStringLiteral("two_days.TRY"));
    chartWindow->close();

    QFile::remove(Path(QStringLiteral("out/two_days.TRY")));
    dialog->BitBtn1Click();
    ASSERT_TRUE(chartWindow->isVisible());
    EXPECT_EQ(chartWindow->LastHourIndex, 47);
    chartWindow->close();
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(TForm2Test, FileListClickPutsTheNameIntoTheEdit)
{
    CopyFixture(QStringLiteral("two_days.TRY"));
    dialog->FileListBox3->Update();
    ASSERT_EQ(dialog->FileListBox3->count(), 1);
    const QRect row = dialog->FileListBox3->visualItemRect(dialog->FileListBox3->item(0));
    QTest::mouseClick(dialog->FileListBox3->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(dialog->Edit6->text(), QStringLiteral("two_days.TRY"));
    dialog->Edit6->setText(QStringLiteral("other.TRY"));
    QTest::mouseClick(dialog->FileListBox3->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(dialog->Edit6->text(), QStringLiteral("two_days.TRY"));
    // A filter chosen in the list shows its mask in the edit.
    Choose(dialog->FilterComboBox3, QStringLiteral("Todos os arquivos (*.*)"));
    EXPECT_EQ(dialog->FileListBox3->Mask(), QStringLiteral("*.*"));
    EXPECT_EQ(dialog->Edit6->text(), QStringLiteral("*.*"));
}

TEST_F(TForm2Test, WeatherFileGroupOffersThePressureSourcesAndHumidityColumns)
{
    EXPECT_EQ(dialog->GroupBox6->title(), QStringLiteral("Arquivo EPW:"));
    EXPECT_EQ(dialog->Label14->text(), QStringLiteral("Pressão barométrica:"));
    EXPECT_EQ(dialog->Label15->text(), QStringLiteral("Umidade do ar:"));
    const QStringList pressures = {QStringLiteral("Pressão ou altitude digitada"),
                                   QStringLiteral("Altitude do arquivo EPW"),
                                   QStringLiteral("Pressão horária da estação (EPW)")};
    ASSERT_EQ(dialog->ComboBox10->count(), pressures.size());
    for (int i = 0; i < pressures.size(); ++i) {
        EXPECT_EQ(dialog->ComboBox10->itemText(i), pressures[i]);
        // Each text is shown whole in its closed list.
        EXPECT_LE(dialog->ComboBox10->fontMetrics().horizontalAdvance(pressures[i]) + 30, dialog->ComboBox10->width())
            << pressures[i].toStdString();
    }
    ASSERT_EQ(dialog->ComboBox11->count(), 2);
    EXPECT_EQ(dialog->ComboBox11->itemText(0), QStringLiteral("Ponto de orvalho"));
    EXPECT_EQ(dialog->ComboBox11->itemText(1), QStringLiteral("Umidade relativa"));
    // The file's elevation, as on the command line, and the dew point unless
    // chosen otherwise.
    EXPECT_EQ(dialog->ComboBox10->currentIndex(), 1);
    EXPECT_EQ(dialog->ComboBox11->currentIndex(), 0);
    EXPECT_EQ(dialog->ChosenPressureSource(), PressureSource::FileElevation);
    EXPECT_EQ(dialog->ChosenHumidity(), HumiditySource::DewPoint);
    // The labels stand clear of the lists they name, inside the frame.
    for (QLabel* label : {dialog->Label14, dialog->Label15}) {
        EXPECT_LE(label->geometry().bottom(), dialog->ComboBox10->geometry().top());
        EXPECT_LE(label->geometry().right(), dialog->GroupBox6->width());
    }
}

TEST_F(TForm2Test, TypedValuesAreUsableOnlyWhenThePressureSourceIsTyped)
{
    CopyFixture(QStringLiteral("tiny.epw"));
    dialog->Edit6->setText(QStringLiteral("tiny.epw"));
    struct Case {
        int pressureIndex;
        PressureSource source;
        bool typedEnabled;
    };
    const Case cases[] = {
        {1, PressureSource::FileElevation, false},
        {2, PressureSource::StationHourly, false},
        {0, PressureSource::Entered, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressureIndex);
        ChooseWeatherSources(dialog.get(), c.pressureIndex, 0);
        EXPECT_EQ(dialog->ChosenPressureSource(), c.source);
        EXPECT_EQ(dialog->RadioButton1->isEnabled(), c.typedEnabled);
        EXPECT_EQ(dialog->RadioButton2->isEnabled(), c.typedEnabled);
        EXPECT_EQ(dialog->Edit5->isEnabled(), c.typedEnabled);
    }
}

TEST_F(TForm2Test, WeatherFileChoicesAreKeptToTheNextOpening)
{
    CopyFixture(QStringLiteral("tiny.epw"));
    dialog->Edit6->setText(QStringLiteral("tiny.epw"));
    ChooseWeatherSources(dialog.get(), 2, 1);
    dialog->close();
    Open(dialog.get());
    EXPECT_EQ(dialog->ChosenPressureSource(), PressureSource::StationHourly);
    EXPECT_EQ(dialog->ChosenHumidity(), HumiditySource::RelativeHumidity);
    EXPECT_FALSE(dialog->Edit5->isEnabled());
}

// The properties of an EPW file: every pressure source and humidity column
// gives, to the byte, the file that hygrovia-cli makes with the same
// options, and the OK box says what the command line says.
TEST_F(TForm2Test, EpwFileWithEachPressureSourceAndHumidityColumnMakesTheCommandLinesFile)
{
    struct Case {
        const char* what;
        int pressureIndex;  // ComboBox10
        int humidityIndex;  // ComboBox11
        bool typedPressure;
        const char* typed;
        QStringList cliOptions;
        const char* pressureLine;  // of the OK box, the pressure and where it came from
    };
    // The pressures of the altitudes: the engine's altitude fit.
    const auto atAltitude = [](float metres) {
        TFuncoes site;
        site.SetPressureFromAltitude(metres);
        return DecimalComma(site.Pressure, "%.3f");
    };
    const std::string typed850 = "Pressão: " + atAltitude(850) + " kPa (altitude digitada, 850 m)";
    // LOCATION field 10 of the fixture: 760.5 m.
    const std::string fromFile = "Pressão: " + atAltitude(760.5f) + " kPa (altitude do arquivo EPW, 760,5 m)";
    const Case cases[] = {
        {"typed pressure, dew point", 0, 0, true, "92,5", {"--pressure", "92.5"},
         "Pressão: 92,500 kPa (pressão digitada)"},
        {"typed pressure, relative humidity", 0, 1, true, "92.5", {"--pressure", "92.5", "--humidity", "rh"},
         "Pressão: 92,500 kPa (pressão digitada)"},
        {"typed altitude, dew point", 0, 0, false, "850", {"--altitude", "850", "--humidity", "dp"},
         typed850.c_str()},
        {"file elevation, dew point", 1, 0, false, "0", {}, fromFile.c_str()},
        {"file elevation, relative humidity", 1, 1, true, "101.125", {"--humidity", "rh"}, fromFile.c_str()},
        {"station pressure, dew point", 2, 0, false, "0", {"--station-pressure"},
         "Pressão: a da estação, hora a hora (campo 10)"},
        {"station pressure, relative humidity", 2, 1, false, "0", {"--station-pressure", "--humidity", "rh"},
         "Pressão: a da estação, hora a hora (campo 10)"},
    };
    const QString input = CopyFixture(QStringLiteral("tiny.epw"));
    QMap<QString, QByteArray> made;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!dialog->isVisible())
            Open(dialog.get());
        messages.boxes.clear();
        QFile::remove(Path(QStringLiteral("out.txt")));
        dialog->Edit6->setText(QStringLiteral("tiny.epw"));
        dialog->Edit4->setText(QStringLiteral("out.txt"));
        // Up to 31 January 23 h: the reader checks the record after the
        // interval too, and the one after that lacks its relative humidity
        // and station pressure.
        Choose(dialog->ComboBox5, QStringLiteral("01"));
        Choose(dialog->ComboBox4, QStringLiteral("31"));
        Choose(dialog->ComboBox6, QStringLiteral("23"));
        ChooseWeatherSources(dialog.get(), c.pressureIndex, c.humidityIndex);
        (c.typedPressure ? dialog->RadioButton1 : dialog->RadioButton2)->setChecked(true);
        dialog->Edit5->setText(QString::fromLatin1(c.typed));
        dialog->Button1Click();
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].caption, QStringLiteral("OK"));
        const QByteArray fromDialog = Contents(Path(QStringLiteral("out.txt")));
        EXPECT_EQ(fromDialog.count('\n'), 4);  // header and 31 January 21 h to 23 h
        EXPECT_TRUE(fromDialog.endsWith(" 1 31 23\n"));

        const QString cliOut = Path(QStringLiteral("cli.txt"));
        QFile::remove(cliOut);
        const CliRun cli = RunCli(QStringList{QStringLiteral("props"), input, cliOut, QStringLiteral("--end"),
                                              QStringLiteral("31/1/23")} +
                                  c.cliOptions);
        ASSERT_EQ(cli.exitCode, 0) << cli.err;
        EXPECT_EQ(fromDialog, Contents(cliOut));
        // The OK box: the command line's words.
        EXPECT_EQ(messages.boxes[0].text + u'\n', QString::fromStdString(cli.err));
        EXPECT_TRUE(messages.boxes[0].text.startsWith(
            QStringLiteral("Arquivo psicrométrico gerado\n3 horas gravadas\nEstação: Estação Teste Hygrovia\n")));
        EXPECT_TRUE(messages.boxes[0].text.contains(QString::fromUtf8(c.pressureLine) + u'\n'))
            << messages.boxes[0].text.toStdString();
        EXPECT_TRUE(messages.boxes[0].text.endsWith(c.humidityIndex == 0
                                                        ? QStringLiteral("Umidade: do ponto de orvalho (campo 8)")
                                                        : QStringLiteral("Umidade: da umidade relativa (campo 9)")));
        made[QString::fromUtf8(c.what)] = fromDialog;
    }
    // The sources differ where they should: the file's elevation (760.5 m)
    // is the altitude typed, and neither the column nor the pressure is
    // ignored.
    EXPECT_NE(made["file elevation, dew point"], made["typed altitude, dew point"]);
    EXPECT_NE(made["file elevation, dew point"], made["file elevation, relative humidity"]);
    EXPECT_NE(made["station pressure, dew point"], made["file elevation, dew point"]);
    EXPECT_NE(made["typed pressure, dew point"], made["typed pressure, relative humidity"]);
}

TEST_F(TForm2Test, FileElevationIsTheAltitudeOfTheEpwFileTyped)
{
    CopyFixture(QStringLiteral("tiny.epw"));
    const auto run = [&](int pressureIndex, const char* altitude) {
        if (!dialog->isVisible())
            Open(dialog.get());
        messages.boxes.clear();
        QFile::remove(Path(QStringLiteral("out.txt")));
        dialog->Edit6->setText(QStringLiteral("tiny.epw"));
        dialog->Edit4->setText(QStringLiteral("out.txt"));
        ChooseWeatherSources(dialog.get(), pressureIndex, 0);
        dialog->RadioButton2->setChecked(true);
        dialog->Edit5->setText(QString::fromLatin1(altitude));
        dialog->Button1Click();
        EXPECT_EQ(messages.boxes.size(), 1u);
        return Contents(Path(QStringLiteral("out.txt")));
    };
    // LOCATION field 10 of the fixture: 760.5 m.
    const QByteArray fromFile = run(1, "0");
    EXPECT_EQ(fromFile.count('\n'), 7);  // the header and the six records
    EXPECT_EQ(fromFile, run(0, "760.5"));
    EXPECT_NE(fromFile, run(0, "0"));
}

// The weather-file lists apply to EPW files alone: on a TRY file they are
// disabled and whatever they show, the typed pressure or altitude is used.
TEST_F(TForm2Test, EpwOnlyChoicesOnATryFile)
{
    for (int pressureIndex : {1, 2}) {
        SCOPED_TRACE(pressureIndex);
        if (!dialog->isVisible())
            Open(dialog.get());
        messages.boxes.clear();
        QFile::remove(Path(QStringLiteral("out.txt")));
        // Chosen while an EPW file was named.
        CopyFixture(QStringLiteral("tiny.epw"));
        dialog->Edit6->setText(QStringLiteral("tiny.epw"));
        ChooseWeatherSources(dialog.get(), pressureIndex, 1);
        Ready();
        EXPECT_FALSE(dialog->ComboBox10->isEnabled());
        EXPECT_FALSE(dialog->ComboBox11->isEnabled());
        EXPECT_TRUE(dialog->Edit5->isEnabled());
        dialog->RadioButton1->setChecked(true);
        dialog->Edit5->setText(QStringLiteral("95"));
        const int before = OpenDescriptors();
        dialog->Button1Click();
        EXPECT_EQ(OpenDescriptors(), before);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(FirstLine(messages.boxes[0].text), QStringLiteral("Arquivo psicrométrico gerado"));
        EXPECT_EQ(Contents(Path(QStringLiteral("out.txt"))), EngineOutput(1, 1, 0, 31, 12, 23, true, 95));
    }
}

TEST_F(TForm2Test, EpwRunStoppedByAMissingValueNamesItsLineAndKeepsTheHoursBefore)
{
    // Record 5 of the fixture (line 13) holds 999, the missing relative
    // humidity.
    CopyFixture(QStringLiteral("tiny.epw"));
    dialog->Edit6->setText(QStringLiteral("tiny.epw"));
    dialog->Edit4->setText(QStringLiteral("out.txt"));
    ChooseWeatherSources(dialog.get(), 1, 1);
    dialog->Button1Click();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              QStringLiteral("Valor ausente na linha 13 do arquivo de entrada, campo 9 (umidade relativa): \"999\""));
    EXPECT_EQ(messages.boxes[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(Contents(Path(QStringLiteral("out.txt"))).count('\n'), 5);  // the header and four hours
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(TForm2Test, InputListShowsTryAndEpwFiles)
{
    for (const char* name : {"a.TRY", "b.epw", "c.EPW", "d.txt", "e.epw.bak"})
        QFile(Path(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
    ASSERT_TRUE(dialog->DirectoryListBox3->SetDirectory(root));
    struct Case {
        const char* filter;
        QStringList names;
    };
    const Case cases[] = {
        {"Arquivos TRY e EPW (*.TRY;*.epw)", {"a.TRY", "b.epw", "c.EPW"}},
        {"Arquivos TRY (*.TRY)", {"a.TRY"}},
        {"Arquivos EPW (*.epw)", {"b.epw", "c.EPW"}},
        {"Todos os arquivos (*.*)", {"a.TRY", "b.epw", "c.EPW", "d.txt", "e.epw.bak"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        Choose(dialog->FilterComboBox3, QString::fromUtf8(c.filter));
        QStringList shown;
        for (int i = 0; i < dialog->FileListBox3->count(); ++i)
            shown << dialog->FileListBox3->item(i)->text();
        EXPECT_EQ(shown, c.names);
    }
}

TEST_F(TForm2Test, VisualizarShowsAnEpwFileWithItsStation)
{
    CopyFixture(QStringLiteral("tiny.epw"));
    ASSERT_TRUE(dialog->DirectoryListBox3->SetDirectory(root));
    dialog->Edit6->setText(QStringLiteral("tiny.epw"));
    dialog->BitBtn1Click();
    ASSERT_TRUE(chartWindow->isVisible());
    EXPECT_EQ(chartWindow->windowTitle(), QStringLiteral("tiny.epw \u2014 Estação Teste Hygrovia"));
    EXPECT_EQ(chartWindow->LastHourIndex, 5);
    EXPECT_FALSE(dialog->isEnabled());
    chartWindow->close();
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_TRUE(messages.boxes.empty());
}

// An EPW file named and nothing else chosen: the pressure of the file's own
// elevation (760.5 m in the fixture), as the command line without options,
// and the OK box says so. The dialog once used the typed altitude, 0 m.
TEST_F(TForm2Test, EpwFileDefaultsToItsElevationLikeTheCommandLineWithoutOptions)
{
    const QString input = CopyFixture(QStringLiteral("tiny.epw"));
    dialog->Edit6->setText(QStringLiteral("tiny.epw"));
    dialog->Edit4->setText(QStringLiteral("out.txt"));
    EXPECT_TRUE(dialog->InputIsEpw());
    EXPECT_EQ(dialog->ChosenPressureSource(), PressureSource::FileElevation);
    EXPECT_FALSE(dialog->Edit5->isEnabled());
    dialog->Button1Click();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].caption, QStringLiteral("OK"));

    const CliRun cli = RunCli({QStringLiteral("props"), input, Path(QStringLiteral("cli.txt"))});
    ASSERT_EQ(cli.exitCode, 0) << cli.err;
    const QByteArray fromDialog = Contents(Path(QStringLiteral("out.txt")));
    EXPECT_EQ(fromDialog.count('\n'), 7);  // the header and the six records
    EXPECT_EQ(fromDialog, Contents(Path(QStringLiteral("cli.txt"))));
    EXPECT_EQ(messages.boxes[0].text + u'\n', QString::fromStdString(cli.err));
    EXPECT_TRUE(messages.boxes[0].text.contains(QStringLiteral(" kPa (altitude do arquivo EPW, 760,5 m)\n")))
        << messages.boxes[0].text.toStdString();

    const CliRun atSeaLevel = RunCli({QStringLiteral("props"), input, Path(QStringLiteral("zero.txt")),
                                      QStringLiteral("--altitude"), QStringLiteral("0")});
    ASSERT_EQ(atSeaLevel.exitCode, 0) << atSeaLevel.err;
    EXPECT_NE(fromDialog, Contents(Path(QStringLiteral("zero.txt"))));
}

// The regression: the keyboard focus entering a file list made its first
// file current and copied its name into the edit, so Enter then converted
// bad1.epw into bad1_props.txt. Tab goes round every control, twice, and
// Enter in the output list converts the files typed.
TEST_F(TForm2Test, TabbingThroughTheDialogKeepsBothNamesAsTyped)
{
    CopyFixture(QStringLiteral("tiny.epw"), QStringLiteral("bad1.epw"));
    CopyFixture(QStringLiteral("tiny.epw"), QStringLiteral("good.epw"));
    {
        QFile existing(Path(QStringLiteral("bad1_props.txt")));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("old contents\n");
    }
    dialog->FileListBox3->Update();
    dialog->FileListBox2->Update();
    dialog->Edit6->setText(QStringLiteral("good.epw"));
    dialog->Edit4->setText(QStringLiteral("good_props.txt"));

    const QSet<QWidget*> visited = TabThrough(dialog.get(), 60);
    EXPECT_TRUE(visited.contains(dialog->FileListBox3));
    EXPECT_TRUE(visited.contains(dialog->FileListBox2));
    EXPECT_TRUE(visited.contains(dialog->Button2));
    EXPECT_EQ(dialog->Edit6->text(), QStringLiteral("good.epw"));
    EXPECT_EQ(dialog->Edit4->text(), QStringLiteral("good_props.txt"));

    while (QApplication::focusWidget() != dialog->FileListBox2 && QApplication::focusWidget())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(dialog->FileListBox2, Qt::Key_Return);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_FALSE(messages.boxes[0].question);
    EXPECT_EQ(FirstLine(messages.boxes[0].text), QStringLiteral("Arquivo psicrométrico gerado"));
    EXPECT_EQ(Contents(Path(QStringLiteral("good_props.txt"))).count('\n'), 7);
    EXPECT_EQ(Contents(Path(QStringLiteral("bad1_props.txt"))), QByteArray("old contents\n"));

    // An arrow key on the list still chooses a file.
    Open(dialog.get());
    dialog->Edit6->setText(QStringLiteral("typed.epw"));
    dialog->FileListBox3->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(dialog->Edit6->text(), QStringLiteral("typed.epw"));
    QTest::keyClick(dialog->FileListBox3, Qt::Key_Down);
    EXPECT_EQ(dialog->Edit6->text(), dialog->FileListBox3->currentItem()->text());
    EXPECT_NE(dialog->Edit6->text(), QStringLiteral("typed.epw"));
}

// The question before a file is replaced, in the real box: Enter answers
// Não, which keeps the file.
TEST_F(TForm2Test, OverwriteQuestionHasNaoAsItsDefaultButton)
{
    Ready();
    {
        QFile old(Path(QStringLiteral("out.txt")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents\n");
    }
    SetMessages(nullptr);
    bool defaultIsNo = false;
    QString text;
    QTimer::singleShot(0, dialog.get(), [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
        // Any box after this one is the test's, answered at once.
        SetMessages(&messages);
        QTest::keyClick(box, Qt::Key_Return);
    });
    dialog->Button1Click();
    SetMessages(&messages);
    EXPECT_EQ(text, QStringLiteral("Arquivo psicrométrico já existente.\nSubstituir?"));
    EXPECT_TRUE(defaultIsNo);
    EXPECT_EQ(Contents(Path(QStringLiteral("out.txt"))), QByteArray("old contents\n"));
    EXPECT_TRUE(dialog->isVisible());
}

// The bar stands full when the OK box shows, whatever part of the year the
// run read (it stood at 97 %, 80 % or 58 % of a whole year); it starts
// from zero on each run, and a failed run leaves it empty.
TEST_F(TForm2Test, ProgressBarIsFullAfterARunAndEmptyAfterAFailure)
{
    BarWatchingMessages watching(dialog->ProgressBar1, messages);
    struct Case {
        const char* what;
        const char* input;
        const char* output;
        bool ok;
    };
    const Case cases[] = {
        {"two days of a TRY file", "two_days.TRY", "a.txt", true},
        {"an EPW file", "tiny.epw", "b.txt", true},
        {"an EPW file stopped by a missing humidity", "tiny.epw", "c.txt", false},
    };
    CopyFixture(QStringLiteral("two_days.TRY"));
    CopyFixture(QStringLiteral("tiny.epw"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!dialog->isVisible())
            Open(dialog.get());
        messages.boxes.clear();
        watching.percents.clear();
        dialog->Edit6->setText(QString::fromLatin1(c.input));
        dialog->Edit4->setText(QString::fromLatin1(c.output));
        // Record 5 of the EPW fixture lacks its relative humidity.
        ChooseWeatherSources(dialog.get(), 1, c.ok ? 0 : 1);
        const int lowest = LowestBarValueOfARun(dialog.get());
        ASSERT_EQ(watching.percents.size(), 1u);
        EXPECT_EQ(messages.boxes[0].caption, c.ok ? QStringLiteral("OK") : QStringLiteral("Erro"));
        EXPECT_EQ(watching.percents[0], c.ok ? 100 : 0);
        EXPECT_LE(lowest, 1);  // the first step from an empty bar
        if (!c.ok) {
            EXPECT_EQ(dialog->ProgressBar1->value(), dialog->ProgressBar1->minimum());
            EXPECT_TRUE(dialog->isVisible());
        }
    }
}

// The weather-file lists apply to an EPW input alone: the controls follow
// the file named, read by its first line.
TEST_F(TForm2Test, ControlsFollowTheKindOfTheInput)
{
    CopyFixture(QStringLiteral("two_days.TRY"));
    CopyFixture(QStringLiteral("tiny.epw"));
    CopyFixture(QStringLiteral("tiny.epw"), QStringLiteral("weather.TRY"));  // an EPW file by its content
    struct Case {
        const char* input;
        bool epw;
    };
    for (const Case& c : {Case{"tiny.epw", true}, Case{"two_days.TRY", false}, Case{"weather.TRY", true},
                          Case{"missing.epw", false}, Case{"*.epw", false}}) {
        SCOPED_TRACE(c.input);
        dialog->Edit6->setText(QString::fromLatin1(c.input));
        EXPECT_EQ(dialog->InputIsEpw(), c.epw);
        EXPECT_EQ(dialog->GroupBox6->isEnabled(), c.epw);
        EXPECT_EQ(dialog->ComboBox10->isEnabled(), c.epw);
        EXPECT_EQ(dialog->ComboBox11->isEnabled(), c.epw);
        // The file's elevation stands in for the typed value of an EPW file.
        EXPECT_EQ(dialog->Edit5->isEnabled(), !c.epw);
        EXPECT_EQ(dialog->RadioButton1->isEnabled(), !c.epw);
    }
    // A folder entered changes the file the name stands for.
    QDir(root).mkdir(QStringLiteral("sub"));
    dialog->Edit6->setText(QStringLiteral("tiny.epw"));
    ASSERT_TRUE(dialog->InputIsEpw());
    ASSERT_TRUE(dialog->DirectoryListBox3->SetDirectory(Path(QStringLiteral("sub"))));
    EXPECT_FALSE(dialog->InputIsEpw());
    EXPECT_FALSE(dialog->ComboBox10->isEnabled());
}

// What the user set comes back after the dialog is destroyed and made
// again, as after a new start of the program: saved when the dialog closes
// and when a run starts.
TEST_F(TForm2Test, EverythingSetIsRememberedAcrossRestarts)
{
    QDir(root).mkpath(QStringLiteral("in"));
    QDir(root).mkpath(QStringLiteral("out"));
    const auto set = [&] {
        ASSERT_TRUE(dialog->DirectoryListBox2->SetDirectory(Path(QStringLiteral("out"))));
        ASSERT_TRUE(dialog->DirectoryListBox3->SetDirectory(Path(QStringLiteral("in"))));
        Choose(dialog->FilterComboBox3, QStringLiteral("Arquivos EPW (*.epw)"));
        dialog->Edit6->setText(QStringLiteral("clima.epw"));
        dialog->Edit4->setText(QStringLiteral("clima_props.txt"));
        QTest::mouseClick(dialog->RadioButton1, Qt::LeftButton);
        dialog->Edit5->setText(QStringLiteral("92,5"));
        ChooseWeatherSources(dialog.get(), 2, 1);
        Choose(dialog->ComboBox2, QStringLiteral("02"));
        Choose(dialog->ComboBox1, QStringLiteral("28"));
        Choose(dialog->ComboBox3, QStringLiteral("06"));
        Choose(dialog->ComboBox5, QStringLiteral("11"));
        Choose(dialog->ComboBox4, QStringLiteral("20"));
        Choose(dialog->ComboBox6, QStringLiteral("18"));
    };
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(dialog->DirectoryListBox3->Directory(), Path(QStringLiteral("in")));
        EXPECT_EQ(dialog->DirectoryListBox2->Directory(), Path(QStringLiteral("out")));
        EXPECT_EQ(dialog->FileListBox3->Directory(), Path(QStringLiteral("in")));
        EXPECT_EQ(dialog->FileListBox2->Directory(), Path(QStringLiteral("out")));
        EXPECT_EQ(dialog->FilterComboBox3->currentText(), QStringLiteral("Arquivos EPW (*.epw)"));
        EXPECT_EQ(dialog->FileListBox3->Mask(), QStringLiteral("*.epw"));
        EXPECT_EQ(dialog->Edit6->text(), QStringLiteral("clima.epw"));
        EXPECT_EQ(dialog->Edit4->text(), QStringLiteral("clima_props.txt"));
        EXPECT_TRUE(dialog->RadioButton1->isChecked());
        EXPECT_EQ(dialog->Edit5->text(), QStringLiteral("92,5"));
        EXPECT_EQ(dialog->ChosenPressureSource(), PressureSource::StationHourly);
        EXPECT_EQ(dialog->ChosenHumidity(), HumiditySource::RelativeHumidity);
        const QComboBox* lists[] = {dialog->ComboBox1, dialog->ComboBox2, dialog->ComboBox3,
                                    dialog->ComboBox4, dialog->ComboBox5, dialog->ComboBox6};
        const char* expected[] = {"28", "02", "06", "20", "11", "18"};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(lists[i]->currentText(), QString::fromLatin1(expected[i])) << "ComboBox" << i + 1;
        EXPECT_EQ(Days(dialog->ComboBox1), DayList(28));
        EXPECT_EQ(Days(dialog->ComboBox4), DayList(30));
    };

    // Closed: saved.
    set();
    dialog->close();
    dialog = std::make_unique<TForm2>(mainForm.get());
    check("made again after closing");
    Open(dialog.get());
    check("opened after closing");

    // A run started (and refused: the input is missing), the dialog never
    // closed: saved all the same.
    QSettings().clear();
    dialog = std::make_unique<TForm2>(mainForm.get());
    Open(dialog.get());
    set();
    dialog->Button1Click();
    ASSERT_FALSE(messages.boxes.empty());
    EXPECT_EQ(messages.boxes.back().caption, QStringLiteral("Erro"));
    dialog.reset();
    dialog = std::make_unique<TForm2>(mainForm.get());
    Open(dialog.get());
    check("opened after a run");
}

}  // namespace
