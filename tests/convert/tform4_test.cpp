#include <gtest/gtest.h>

#include <optional>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include <limits>

#include "convert/conversion_messages.h"
#include "report/report_number.h"
#include "convert/gui/bit_btn.h"
#include "convert/gui/file_list_box.h"
#include "convert/gui/filter_combo_box.h"
#include "convert/gui/radio_group.h"
#include "convert/gui/tform4.h"
#include "dialog_fixture.h"
#include "open_descriptors.h"

namespace {

class TForm4Test : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        dialog = std::make_unique<TForm4>(mainForm.get());
        Open(dialog.get());
    }

    void TearDown() override
    {
        dialog.reset();
        DialogFixture::TearDown();
    }

    // A raw file in the scratch folder and names that pass every check.
    void Ready(const QByteArray& raw, const QString& output = QStringLiteral("out.TRY"))
    {
        QFile file(Path(QStringLiteral("data.raw")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(raw);
        file.close();
        dialog->Edit6->setText(QStringLiteral("data.raw"));
        dialog->Edit4->setText(output);
    }

    QList<QByteArray> Records() const
    {
        QList<QByteArray> lines = Contents(Path(QStringLiteral("out.TRY"))).split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // The interval as the six lists show it.
    QString Interval() const
    {
        return QStringLiteral("%1/%2 %3 - %4/%5 %6")
            .arg(dialog->ComboBox1->currentText(), dialog->ComboBox2->currentText(), dialog->ComboBox3->currentText(),
                 dialog->ComboBox4->currentText(), dialog->ComboBox5->currentText(),
                 dialog->ComboBox6->currentText());
    }

    std::unique_ptr<TForm4> dialog;
};

TEST_F(TForm4Test, WindowHasItsDesignedCaptionSizeAndControls)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Geração de arquivo TRY"));
    // Outer 690 x 525 less a sizeable frame and the caption.
    EXPECT_EQ(dialog->size(), QSize(682, 498));
    EXPECT_NE(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_EQ(dialog->HelpContext(), 2);

    // Each control at its place in the dialog's designed layout; where the
    // program departs from the design, the place it has instead and why. A
    // control the design does not have is designed where it stands.
    struct Place {
        QWidget* control;
        QWidget* parent;
        QRect designed;
        std::optional<QRect> instead;
    };
    const Place places[] = {
        {dialog->GroupBox5, dialog.get(), {8, 8, 329, 233}, {}},
        {dialog->GroupBox4, dialog.get(), {344, 8, 329, 233}, {}},
        {dialog->BitBtn1, dialog->GroupBox4, {264, 136, 59, 25}, {}},
        {dialog->GroupBox2, dialog.get(), {16, 248, 201, 121}, {}},
        {dialog->GroupBox1, dialog.get(), {240, 248, 201, 121}, {}},
        {dialog->RadioButton1, dialog->GroupBox1, {16, 32, 153, 17}, {}},
        {dialog->RadioButton2, dialog->GroupBox1, {16, 64, 137, 17}, {}},
        {dialog->Edit5, dialog->GroupBox1, {32, 88, 121, 21}, {}},
        // Widened so that its right edge is under the output group's.
        {dialog->RadioGroup1, dialog.get(), {464, 248, 201, 121}, QRect{464, 248, 209, 121}},
        {dialog->GroupBox3, dialog.get(), {16, 376, 201, 81}, {}},
        {dialog->ComboBox7, dialog->GroupBox3, {48, 44, 41, 21}, {}},
        {dialog->ComboBox8, dialog->GroupBox3, {88, 44, 41, 21}, {}},
        {dialog->ComboBox9, dialog->GroupBox3, {136, 44, 41, 21}, {}},
        // The EPW row beside the data start, to the right edge of the output
        // group, takes the place of the bar and the buttons ...
        {dialog->GroupBox6, dialog.get(), {240, 376, 433, 81}, {}},
        {dialog->ComboBox10, dialog->GroupBox6, {8, 44, 229, 21}, {}},
        {dialog->ComboBox11, dialog->GroupBox6, {245, 44, 180, 21}, {}},
        // ... which form a last row under it: the bar under the data start,
        // the buttons at the right edge.
        {dialog->ProgressBar1, dialog.get(), {232, 440, 217, 17}, QRect{16, 469, 201, 17}},
        {dialog->Label5, dialog.get(), {320, 424, 49, 13}, QRect{232, 471, 49, 13}},
        {dialog->Button3, dialog.get(), {536, 400, 57, 25}, QRect{456, 465, 57, 25}},
        {dialog->Button1, dialog.get(), {488, 432, 75, 25}, QRect{518, 465, 75, 25}},
        {dialog->Button2, dialog.get(), {568, 432, 75, 25}, QRect{598, 465, 75, 25}},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.control->objectName().isEmpty() ? p.control->metaObject()->className()
                                                        : qPrintable(p.control->objectName()));
        EXPECT_EQ(p.control->parentWidget(), p.parent);
        EXPECT_EQ(p.control->geometry(), p.instead.value_or(p.designed));
    }
    EXPECT_EQ(dialog->GroupBox5->title(), QStringLiteral("Arquivo a ser lido:"));
    EXPECT_EQ(dialog->GroupBox4->title(), QStringLiteral("Arquivo TRY a ser gerado:"));
    EXPECT_EQ(dialog->GroupBox2->title(), QStringLiteral("Intervalo desejado:"));
    EXPECT_EQ(dialog->GroupBox3->title(), QStringLiteral("Início dos dados no arquivo:"));
    EXPECT_EQ(dialog->RadioGroup1->title(), QStringLiteral("Dado de entrada:"));
    EXPECT_EQ(dialog->RadioGroup1->Button(0)->text(), QStringLiteral("TBU (Temperatura de Bulbo Úmido)"));
    EXPECT_EQ(dialog->RadioGroup1->Button(1)->text(), QStringLiteral("UR (Umidade Relativa do ar)"));
    EXPECT_EQ(dialog->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(dialog->Edit6->text(), QStringLiteral("*.*"));
    EXPECT_EQ(dialog->Edit4->text(), QStringLiteral("*.TRY"));
    EXPECT_EQ(dialog->FileListBox3->Mask(), QStringLiteral("*.*"));
    EXPECT_EQ(dialog->FileListBox2->Mask(), QStringLiteral("*.TRY"));
    ASSERT_EQ(dialog->FilterComboBox3->count(), 2);
    EXPECT_EQ(dialog->FilterComboBox3->itemText(0), QStringLiteral("Todos os arquivos (*.*)"));
    EXPECT_EQ(dialog->FilterComboBox3->itemText(1), QStringLiteral("Arquivos EPW (*.epw)"));
    EXPECT_EQ(dialog->GroupBox6->title(), QStringLiteral("Arquivo EPW:"));
    // The command line's default: the file's own elevation.
    EXPECT_EQ(dialog->ComboBox10->currentText(), QStringLiteral("Altitude do arquivo EPW"));
    EXPECT_EQ(dialog->ComboBox11->currentText(), QStringLiteral("Ponto de orvalho"));
    ASSERT_EQ(dialog->FilterComboBox2->count(), 1);
    EXPECT_EQ(dialog->FilterComboBox2->itemText(0), QStringLiteral("Arquivos TRY (*.TRY)"));
    EXPECT_EQ(dialog->ComboBox7->currentText(), QStringLiteral("01"));
    EXPECT_EQ(dialog->ComboBox8->currentText(), QStringLiteral("01"));
    EXPECT_EQ(dialog->ComboBox9->currentText(), QStringLiteral("00"));
    EXPECT_EQ(Days(dialog->ComboBox7), DayList(31));
}

TEST_F(TForm4Test, InitialNamesOnlySetTheMasks)
{
    dialog->Button1Click();
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(dialog->FileListBox3->Mask(), QStringLiteral("*.*"));
    EXPECT_EQ(dialog->FileListBox2->Mask(), QStringLiteral("*.TRY"));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(TForm4Test, ChecksComeInTheirOrderIntervalBeforeDataStart)
{
    Ready("234 180\n");
    struct Case {
        const char* what;
        const char* value;
        bool intervalBad;
        const char* dataDay;
        const char* output;
        const char* message;
        QWidget* focus;
    };
    const Case cases[] = {
        {"value below the lowest site first", "-401", true, "02", "out.TRY", "Valor inválido em dados de entrada", dialog->Edit5},
        {"interval before data start", "0", true, "02", "out.TRY", "Intervalo de tempo nao adequado",
         dialog->ComboBox1},
        {"data start after interval start", "0", false, "02", "out.TRY", "Inicio dos dados no arquivo nao adequado",
         dialog->ComboBox7},
        {"data start before same file", "0", false, "02", "data.raw", "Inicio dos dados no arquivo nao adequado",
         dialog->ComboBox7},
        {"same file", "0", false, "01", "data.raw", "Arquivos iguais em entrada e saída", dialog->DirectoryListBox2},
        {"output in a missing folder", "0", false, "01", "nowhere/out.TRY", "Arquivo de saida não pode ser aberto",
         dialog->DirectoryListBox2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.boxes.clear();
        dialog->ApplyOpeningSettings();
        dialog->Edit5->setText(QString::fromLatin1(c.value));
        if (c.intervalBad)
            Choose(dialog->ComboBox5, QStringLiteral("01")), Choose(dialog->ComboBox2, QStringLiteral("02"));
        Choose(dialog->ComboBox7, QString::fromLatin1(c.dataDay));
        dialog->Edit4->setText(QString::fromLatin1(c.output));
        dialog->Button3->setFocus();

        dialog->Button1Click();

        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.boxes[0].caption, QStringLiteral("Erro"));
        EXPECT_EQ(dialog->focusWidget(), c.focus);
        EXPECT_TRUE(dialog->isVisible());
        // The raw file is not held open after a refusal.
        EXPECT_EQ(Funcoes->RawFile, nullptr);
        EXPECT_EQ(Funcoes->TryOutFile, nullptr);
    }

    messages.boxes.clear();
    dialog->Edit6->setText(QStringLiteral("missing.raw"));
    dialog->Edit4->setText(QStringLiteral("out.TRY"));
    Choose(dialog->ComboBox7, QStringLiteral("01"));
    dialog->Button1Click();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, QStringLiteral("Arquivo Arq de entrada não pode ser aberto"));
    EXPECT_EQ(dialog->focusWidget(), dialog->DirectoryListBox3);
}

TEST_F(TForm4Test, RefusedDataStartKeepsTheNewIntervalAndTheOldDataStart)
{
    Ready("234 180\n");
    Choose(dialog->ComboBox1, QStringLiteral("05"));
    Choose(dialog->ComboBox7, QStringLiteral("06"));
    dialog->Button1Click();
    EXPECT_EQ(Funcoes->StartDay, 5);
    EXPECT_EQ(Funcoes->DataDay, 1);
}

TEST_F(TForm4Test, DataStartMonthMovesTheInterval)
{
    struct Case {
        const char* endMonth;  // chosen before the data-start month
        const char* dataMonth;
        const char* interval;  // as the lists show it afterwards
        int dataDays;
        int startDays;
    };
    const Case cases[] = {
        {"12", "03", "01/03 00 - 31/12 23", 31, 31},
        {"04", "07", "01/07 00 - 31/07 23", 31, 31},
        {"12", "01", "01/01 00 - 31/12 23", 31, 31},
        {"05", "02", "01/02 00 - 31/05 23", 28, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataMonth);
        dialog->ApplyOpeningSettings();
        Choose(dialog->ComboBox5, QString::fromLatin1(c.endMonth));
        Choose(dialog->ComboBox8, QString::fromLatin1(c.dataMonth));
        EXPECT_EQ(Interval(), QString::fromLatin1(c.interval));
        EXPECT_EQ(Days(dialog->ComboBox7), DayList(c.dataDays));
        EXPECT_EQ(Days(dialog->ComboBox1), DayList(c.startDays));
    }
}

TEST_F(TForm4Test, IntervalStartIsNotMovedToTheDataStartDay)
{
    Ready("234 180\n");
    Choose(dialog->ComboBox8, QStringLiteral("03"));
    Choose(dialog->ComboBox7, QStringLiteral("15"));
    dialog->Button1Click();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, QStringLiteral("Inicio dos dados no arquivo nao adequado"));

    messages.boxes.clear();
    Choose(dialog->ComboBox1, QStringLiteral("15"));
    dialog->Button1Click();
    ASSERT_FALSE(messages.boxes.empty());
    EXPECT_EQ(FirstLine(messages.boxes.back().text), QStringLiteral("Arquivo TRY gerado"));
}

TEST_F(TForm4Test, DataStartDay31BecomesDay28InFebruary)
{
    Choose(dialog->ComboBox7, QStringLiteral("31"));
    Choose(dialog->ComboBox8, QStringLiteral("02"));
    EXPECT_EQ(dialog->ComboBox7->currentText(), QStringLiteral("28"));
    EXPECT_EQ(Days(dialog->ComboBox7), DayList(28));
}

// The interval and the data start too, since they are remembered with the
// rest of the settings.
TEST_F(TForm4Test, InputKindEntriesAndNamesSurviveReopening)
{
    dialog->RadioGroup1->SetItemIndex(1);
    QTest::mouseClick(dialog->RadioButton1, Qt::LeftButton);
    dialog->Edit4->setText(QStringLiteral("year.TRY"));
    Choose(dialog->ComboBox8, QStringLiteral("03"));
    dialog->close();
    EXPECT_EQ(Funcoes, nullptr);
    Open(dialog.get());
    EXPECT_EQ(dialog->RadioGroup1->ItemIndex(), 1);
    EXPECT_TRUE(dialog->RadioButton1->isChecked());
    EXPECT_EQ(dialog->Edit5->text(), QStringLiteral("101.125"));
    EXPECT_EQ(dialog->Edit4->text(), QStringLiteral("year.TRY"));
    // The data-start month moved the interval's start into March.
    EXPECT_EQ(Interval(), QStringLiteral("01/03 00 - 31/12 23"));
    EXPECT_EQ(dialog->ComboBox8->currentText(), QStringLiteral("03"));
    EXPECT_EQ(Days(dialog->ComboBox7), DayList(31));
}

TEST_F(TForm4Test, RunOnEachInputKind)
{
    struct Case {
        const char* what;
        int kind;
        QByteArray raw;
        QByteArray fields;  // columns 1-11 of the first record
    };
    const Case cases[] = {
        {"wet bulb", 0, "234 180\n", "82599234180"},
        {"wet bulb above dry bulb", 0, "234 240\n", "82599234234"},
        {"relative humidity 100 %", 1, "234 100\n", "82599234234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!Funcoes)
            Open(dialog.get());
        messages.boxes.clear();
        messages.answers = {true};
        Ready(c.raw);
        dialog->RadioGroup1->SetItemIndex(c.kind);
        dialog->Button1Click();
        ASSERT_FALSE(messages.boxes.empty());
        EXPECT_EQ(FirstLine(messages.boxes.back().text), QStringLiteral("Arquivo TRY gerado"));
        EXPECT_EQ(messages.boxes.back().caption, QStringLiteral("OK"));
        const QList<QByteArray> records = Records();
        ASSERT_EQ(records.size(), 1);
        EXPECT_EQ(records[0].left(11), c.fields);
        EXPECT_EQ(records[0].size(), 79);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(mainForm->isEnabled());
    }
}

// The regression: the lists still showed the folder as it was when the
// dialog opened, without the file just written.
TEST_F(TForm4Test, FileListsShowTheNewFileAfterARun)
{
    struct Case {
        const char* what;
        QString outputFolder;  // under the scratch folder; empty for the input's
        QString output;
        bool inInputList;  // the input list (mask *.*) shows it too
    };
    const Case cases[] = {
        {"beside the input", QString(), QStringLiteral("year.TRY"), true},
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
        Ready("234 180\n", c.output);
        dialog->Button1Click();
        ASSERT_EQ(messages.boxes.size(), 1u);
        ASSERT_EQ(FirstLine(messages.boxes[0].text), QStringLiteral("Arquivo TRY gerado"));
        EXPECT_EQ(dialog->FileListBox2->findItems(c.output, Qt::MatchExactly).size(), 1);
        EXPECT_EQ(dialog->FileListBox3->findItems(c.output, Qt::MatchExactly).size(), c.inInputList ? 1 : 0);
    }
}

// Every radio button's caption, drawn beside its indicator, ends inside its
// group with room to spare: no caption touches or crosses the group's frame.
TEST_F(TForm4Test, RadioCaptionsFitInsideTheirGroupsWithAMargin)
{
    constexpr int Margin = 6;  // pixels between the caption's end and the group's outer edge
    const QRadioButton* buttons[] = {dialog->RadioGroup1->Button(0), dialog->RadioGroup1->Button(1),
                                     dialog->RadioButton1, dialog->RadioButton2};
    for (const QRadioButton* button : buttons) {
        SCOPED_TRACE(button->text().toStdString());
        const QStyle* style = button->style();
        const int needed = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
                           style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button) +
                           button->fontMetrics().horizontalAdvance(button->text());
        // The button is wide enough to draw the whole caption ...
        EXPECT_LE(needed, button->width());
        // ... and the caption ends inside the group.
        const QWidget* group = button->parentWidget();
        EXPECT_LE(button->x() + needed + Margin, group->width())
            << "caption ends at " << button->x() + needed << " in a group " << group->width() << " wide";
    }
}

TEST_F(TForm4Test, RunSkipsTheHoursBeforeTheInterval)
{
    CopyFixture(QStringLiteral("two_days.rh.raw"));
    dialog->Edit6->setText(QStringLiteral("two_days.rh.raw"));
    dialog->Edit4->setText(QStringLiteral("out.TRY"));
    dialog->RadioGroup1->SetItemIndex(1);
    Choose(dialog->ComboBox3, QStringLiteral("05"));
    Choose(dialog->ComboBox5, QStringLiteral("01"));
    Choose(dialog->ComboBox4, QStringLiteral("01"));
    Choose(dialog->ComboBox6, QStringLiteral("09"));
    // The steps of the run, while it holds the event loop.
    int highest = 0;
    QObject::connect(dialog->ProgressBar1, &QProgressBar::valueChanged, dialog.get(), [&](int value) {
        if (dialog->Label5->isVisible())
            highest = std::max(highest, value);
    });
    dialog->Button1Click();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(FirstLine(messages.boxes[0].text), QStringLiteral("Arquivo TRY gerado"));
    const QList<QByteArray> records = Records();
    ASSERT_EQ(records.size(), 5);
    EXPECT_TRUE(records[0].endsWith("59 1 1 5"));
    EXPECT_TRUE(records[4].endsWith("59 1 1 9"));
    EXPECT_EQ(highest, 10);
}

TEST_F(TForm4Test, BadLineStopsTheRunWithItsReason)
{
    CopyFixture(QStringLiteral("bad_value.wb.raw"));
    dialog->Edit6->setText(QStringLiteral("bad_value.wb.raw"));
    dialog->Edit4->setText(QStringLiteral("out.TRY"));
    dialog->RadioGroup1->SetItemIndex(0);
    const int before = OpenDescriptors();
    dialog->Button1Click();
    EXPECT_EQ(OpenDescriptors(), before);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, QStringLiteral("Valor inválido na linha 3 do arquivo de entrada: \"abc 170\""));
    EXPECT_EQ(messages.boxes[0].caption, QStringLiteral("Erro"));
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_NE(Funcoes, nullptr);
    EXPECT_EQ(Funcoes->RawFile, nullptr);
    EXPECT_EQ(Funcoes->TryOutFile, nullptr);
    EXPECT_FALSE(dialog->Label5->isVisible());
    EXPECT_TRUE(dialog->Button2->isEnabled());
    EXPECT_EQ(Records().size(), 2);
}

TEST_F(TForm4Test, AjudaAsksForHelpContext2)
{
    QSignalSpy help(dialog.get(), &ConversionDialog::HelpRequested);
    QTest::mouseClick(dialog->Button3, Qt::LeftButton);
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help[0][0].toInt(), 2);
}

TEST_F(TForm4Test, VisualizarTakesTheOutputName)
{
    dialog->Edit6->setText(QStringLiteral("missing.raw"));
    dialog->Edit4->setText(QStringLiteral("*.TRY"));
    dialog->BitBtn1Click();
    EXPECT_FALSE(chartWindow->isVisible());
    EXPECT_TRUE(dialog->isEnabled());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, QStringLiteral("Arquivo TRY não pôde ser aberto para leitura"));

    CopyFixture(QStringLiteral("two_days.TRY"), QStringLiteral("year.TRY"));
    dialog->Edit6->setText(QStringLiteral("two_days.TRY"));
    dialog->Edit4->setText(QStringLiteral("year.TRY"));
    dialog->BitBtn1Click();
    ASSERT_TRUE(chartWindow->isVisible());
    EXPECT_EQ(chartWindow->windowTitle(), QStringLiteral("year.TRY"));
    EXPECT_FALSE(dialog->isEnabled());
    chartWindow->close();
    EXPECT_TRUE(dialog->isEnabled());
}

// TRY generation from an EPW file: every pressure source and humidity
// column gives, to the byte, the TRY file of hygrovia-cli with the same
// options; the raw file's second column (RadioGroup1) plays no part.
TEST_F(TForm4Test, EpwFileWithEachPressureSourceAndHumidityColumnMakesTheCommandLinesTry)
{
    struct Case {
        const char* what;
        int pressureIndex;  // ComboBox10
        int humidityIndex;  // ComboBox11
        bool typedPressure;
        const char* typed;
        int rawColumn;  // RadioGroup1, ignored for an EPW file
        QStringList cliOptions;
    };
    const Case cases[] = {
        {"typed pressure, dew point", 0, 0, true, "80", 0, {"--pressure", "80"}},
        {"typed altitude, relative humidity", 0, 1, false, "1650", 1, {"--altitude", "1650", "--humidity", "rh"}},
        {"file elevation, dew point", 1, 0, false, "0", 1, {}},
        {"file elevation, relative humidity", 1, 1, false, "0", 0, {"--humidity", "rh"}},
        {"station pressure, dew point", 2, 0, false, "0", 0, {"--station-pressure"}},
        {"station pressure, relative humidity", 2, 1, true, "101.125", 1,
         {"--humidity", "rh", "--station-pressure"}},
    };
    const QString input = CopyFixture(QStringLiteral("tiny.epw"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!dialog->isVisible())
            Open(dialog.get());
        messages.boxes.clear();
        QFile::remove(Path(QStringLiteral("out.TRY")));
        dialog->Edit6->setText(QStringLiteral("tiny.epw"));
        dialog->Edit4->setText(QStringLiteral("out.TRY"));
        // To 31 January 23 h: the record after the next lacks its relative
        // humidity and station pressure.
        Choose(dialog->ComboBox5, QStringLiteral("01"));
        Choose(dialog->ComboBox4, QStringLiteral("31"));
        ChooseWeatherSources(dialog.get(), c.pressureIndex, c.humidityIndex);
        (c.typedPressure ? dialog->RadioButton1 : dialog->RadioButton2)->setChecked(true);
        dialog->Edit5->setText(QString::fromLatin1(c.typed));
        dialog->RadioGroup1->SetItemIndex(c.rawColumn);
        dialog->Button1Click();
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].caption, QStringLiteral("OK"));
        const QList<QByteArray> records = Records();
        ASSERT_EQ(records.size(), 3);  // 31 January 21 h to 23 h, with their own dates
        EXPECT_TRUE(records[0].endsWith("59 13121"));
        EXPECT_TRUE(records[2].endsWith("59 13123"));

        const QString cliOut = Path(QStringLiteral("cli.TRY"));
        QFile::remove(cliOut);
        const CliRun cli = RunCli(QStringList{QStringLiteral("try"), input, cliOut, QStringLiteral("--end"),
                                              QStringLiteral("31/1/23")} +
                                  c.cliOptions);
        ASSERT_EQ(cli.exitCode, 0) << cli.err;
        EXPECT_EQ(Contents(Path(QStringLiteral("out.TRY"))), Contents(cliOut));
        EXPECT_EQ(messages.boxes[0].text + u'\n', QString::fromStdString(cli.err));
        EXPECT_TRUE(messages.boxes[0].text.startsWith(
            QStringLiteral("Arquivo TRY gerado\n3 registros gravados\nEstação: Estação Teste Hygrovia\n")));
    }
}

// The weather-file lists apply to EPW files alone: on a raw file they are
// disabled and, whatever they show, the typed altitude (0 m unless typed)
// is used, as the command line's default is for a file without elevation.
TEST_F(TForm4Test, EpwOnlyChoicesOnARawFile)
{
    for (int pressureIndex : {1, 2}) {
        SCOPED_TRACE(pressureIndex);
        if (!dialog->isVisible())
            Open(dialog.get());
        messages.boxes.clear();
        QFile::remove(Path(QStringLiteral("out.TRY")));
        // Chosen while an EPW file was named.
        CopyFixture(QStringLiteral("tiny.epw"));
        dialog->Edit6->setText(QStringLiteral("tiny.epw"));
        ChooseWeatherSources(dialog.get(), pressureIndex, 1);
        Ready("234 180\n250 200\n");
        EXPECT_FALSE(dialog->ComboBox10->isEnabled());
        EXPECT_TRUE(dialog->Edit5->isEnabled());
        const int before = OpenDescriptors();
        dialog->Button1Click();
        EXPECT_EQ(OpenDescriptors(), before);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(FirstLine(messages.boxes[0].text), QStringLiteral("Arquivo TRY gerado"));
        const CliRun cli =
            RunCli({QStringLiteral("try"), Path(QStringLiteral("data.raw")), Path(QStringLiteral("cli.TRY")),
                    QStringLiteral("--force")});
        ASSERT_EQ(cli.exitCode, 0) << cli.err;
        EXPECT_EQ(Contents(Path(QStringLiteral("out.TRY"))), Contents(Path(QStringLiteral("cli.TRY"))));
        EXPECT_EQ(Records().size(), 2);
    }
}

TEST_F(TForm4Test, InputFilterOffersEpwFiles)
{
    for (const char* name : {"a.raw", "b.epw", "c.EPW"})
        QFile(Path(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
    ASSERT_TRUE(dialog->DirectoryListBox3->SetDirectory(root));
    Choose(dialog->FilterComboBox3, QStringLiteral("Arquivos EPW (*.epw)"));
    EXPECT_EQ(dialog->FileListBox3->Mask(), QStringLiteral("*.epw"));
    EXPECT_EQ(dialog->Edit6->text(), QStringLiteral("*.epw"));
    ASSERT_EQ(dialog->FileListBox3->count(), 2);
    EXPECT_EQ(dialog->FileListBox3->item(0)->text(), QStringLiteral("b.epw"));
    EXPECT_EQ(dialog->FileListBox3->item(1)->text(), QStringLiteral("c.EPW"));
}

// An EPW file named and nothing else chosen: the pressure of the file's own
// elevation, as the command line without options, and the OK box says so.
TEST_F(TForm4Test, EpwFileDefaultsToItsElevationLikeTheCommandLineWithoutOptions)
{
    const QString input = CopyFixture(QStringLiteral("tiny.epw"));
    dialog->Edit6->setText(QStringLiteral("tiny.epw"));
    dialog->Edit4->setText(QStringLiteral("out.TRY"));
    EXPECT_EQ(dialog->ChosenPressureSource(), PressureSource::FileElevation);
    dialog->Button1Click();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].caption, QStringLiteral("OK"));

    const CliRun cli = RunCli({QStringLiteral("try"), input, Path(QStringLiteral("cli.TRY"))});
    ASSERT_EQ(cli.exitCode, 0) << cli.err;
    EXPECT_EQ(Records().size(), 6);
    EXPECT_EQ(Contents(Path(QStringLiteral("out.TRY"))), Contents(Path(QStringLiteral("cli.TRY"))));
    EXPECT_EQ(messages.boxes[0].text + u'\n', QString::fromStdString(cli.err));
    EXPECT_TRUE(messages.boxes[0].text.contains(QStringLiteral(" kPa (altitude do arquivo EPW, 760,5 m)\n")))
        << messages.boxes[0].text.toStdString();

    const CliRun atSeaLevel = RunCli({QStringLiteral("try"), input, Path(QStringLiteral("zero.TRY")),
                                      QStringLiteral("--altitude"), QStringLiteral("0")});
    ASSERT_EQ(atSeaLevel.exitCode, 0) << atSeaLevel.err;
    EXPECT_NE(Contents(Path(QStringLiteral("out.TRY"))), Contents(Path(QStringLiteral("zero.TRY"))));
}

// The kind of a raw file's second column and the date of its first line
// mean nothing to an EPW file, whose records carry both humidities and
// their dates; the weather-file lists mean nothing to a raw file.
TEST_F(TForm4Test, ControlsThatDoNotApplyToTheInputAreDisabled)
{
    CopyFixture(QStringLiteral("tiny.epw"));
    CopyFixture(QStringLiteral("two_days.wb.raw"));
    for (const char* input : {"two_days.wb.raw", "tiny.epw", "two_days.wb.raw"}) {
        SCOPED_TRACE(input);
        dialog->Edit6->setText(QString::fromLatin1(input));
        const bool epw = QString::fromLatin1(input).endsWith(QLatin1String(".epw"));
        EXPECT_EQ(dialog->RadioGroup1->isEnabled(), !epw);
        EXPECT_EQ(dialog->RadioGroup1->Button(1)->isEnabled(), !epw);
        EXPECT_EQ(dialog->GroupBox3->isEnabled(), !epw);
        EXPECT_EQ(dialog->ComboBox7->isEnabled(), !epw);
        EXPECT_EQ(dialog->ComboBox10->isEnabled(), epw);
        EXPECT_EQ(dialog->ComboBox11->isEnabled(), epw);
        EXPECT_EQ(dialog->Edit5->isEnabled(), !epw);  // the file's elevation unless chosen otherwise
    }
    // Tab passes over what is disabled.
    dialog->Edit6->setText(QStringLiteral("tiny.epw"));
    const QSet<QWidget*> visited = TabThrough(dialog.get(), 60);
    EXPECT_FALSE(visited.contains(dialog->ComboBox7));
    EXPECT_FALSE(visited.contains(dialog->RadioGroup1->Button(0)));
    EXPECT_TRUE(visited.contains(dialog->ComboBox10));
    EXPECT_EQ(dialog->Edit6->text(), QStringLiteral("tiny.epw"));
}

// The OK box of every input gives the records written and the pressure,
// in the words of an EPW file's box; it once said "Arquivo TRY gerado"
// alone for a raw file.
TEST_F(TForm4Test, CompletionBoxGivesTheRecordsAndThePressureOfEveryInput)
{
    // The pressures of the altitudes: the engine's altitude fit.
    const auto atAltitude = [](float metres) {
        TFuncoes site;
        site.SetPressureFromAltitude(metres);
        return DecimalComma(site.Pressure, "%.3f");
    };
    // Short files: each box says where the input ended.
    const auto ended = [](int hour) {
        return "O arquivo de entrada terminou em 1/1 às " + std::to_string(hour) + " h, antes do fim do intervalo\n";
    };
    struct Case {
        const char* what;
        QByteArray raw;
        int column;  // RadioGroup1
        bool typedPressure;
        const char* typed;
        std::string box;
    };
    const Case cases[] = {
        {"wet bulbs, typed altitude", "234 180\n250 200\n", 0, false, "850",
         "Arquivo TRY gerado\n2 registros gravados\n" + ended(1) + "Pressão: " + atAltitude(850) +
             " kPa (altitude digitada, 850 m)\nUmidade: da temperatura de bulbo úmido (2ª coluna)"},
        {"relative humidities, typed pressure", "234 80\n250 70\n260 60\n", 1, true, "92,5",
         "Arquivo TRY gerado\n3 registros gravados\n" + ended(2) + "Pressão: 92,500 kPa (pressão digitada)\nUmidade: da umidade relativa (2ª coluna)"},
        {"relative humidities, altitude 0 m", "234 80\n", 1, false, "0",
         "Arquivo TRY gerado\n1 registros gravados\n" + ended(0) + "Pressão: " + atAltitude(0) +
             " kPa (altitude digitada, 0 m)\nUmidade: da umidade relativa (2ª coluna)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!dialog->isVisible())
            Open(dialog.get());
        messages.boxes.clear();
        messages.answers = {true};
        Ready(c.raw);
        dialog->RadioGroup1->SetItemIndex(c.column);
        (c.typedPressure ? dialog->RadioButton1 : dialog->RadioButton2)->setChecked(true);
        dialog->Edit5->setText(QString::fromLatin1(c.typed));
        dialog->Button1Click();
        ASSERT_FALSE(messages.boxes.empty());
        EXPECT_EQ(messages.boxes.back().text.toStdString(), c.box);
        EXPECT_EQ(messages.boxes.back().caption, QStringLiteral("OK"));
    }
}

// A raw file named "site.rh.raw" holds relative humidities: the dialog
// proposes that column as the chart of the file does, the user may still
// choose the other, and the box says which column was read. (Read as wet
// bulbs, 90 % became a 9,0 °C wet bulb.)
TEST_F(TForm4Test, RawFileNameProposesItsColumnAndTheBoxNamesIt)
{
    struct Case {
        const char* name;
        int proposed;      // RadioGroup1 after naming the file
        int chosen;        // what the user leaves selected
        QByteArray first;  // columns 9-10 of the record: the wet bulb's tens and units
        const char* column;
    };
    const Case cases[] = {
        {"miami.rh.raw", 1, 1, "25", "Umidade: da umidade relativa (2ª coluna)"},
        {"MIAMI.RH.RAW", 1, 1, "25", "Umidade: da umidade relativa (2ª coluna)"},
        {"miami.wb.raw", 0, 0, " 9", "Umidade: da temperatura de bulbo úmido (2ª coluna)"},
        {"miami.rh.raw", 1, 0, " 9", "Umidade: da temperatura de bulbo úmido (2ª coluna)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!dialog->isVisible())
            Open(dialog.get());
        const QString name = QString::fromLatin1(c.name);
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 27,0 °C and 90 %: a wet bulb of about 25,8 °C (ASHRAE chart No. 1);
        // read as a wet bulb, 9,0 °C.
        file.write("270 90\n");
        file.close();
        dialog->Edit6->setText(QStringLiteral("other.raw"));  // a name before, as a user picks another
        dialog->RadioGroup1->SetItemIndex(1 - c.proposed);
        dialog->Edit6->setText(name);
        dialog->Edit4->setText(QStringLiteral("out.TRY"));
        EXPECT_EQ(dialog->RadioGroup1->ItemIndex(), c.proposed);
        dialog->RadioGroup1->SetItemIndex(c.chosen);
        messages.boxes.clear();
        messages.answers = {true};
        dialog->Button1Click();
        ASSERT_FALSE(messages.boxes.empty());
        EXPECT_TRUE(messages.boxes.back().text.endsWith(QString::fromUtf8(c.column))) << messages.boxes.back().text.toStdString();
        const QList<QByteArray> records = Records();
        ASSERT_EQ(records.size(), 1);
        EXPECT_EQ(records[0].mid(8, 2), c.first);
    }
}

// The bar stands full when the OK box shows and starts from zero on each
// run: the dialog keeps it full after a run, and a second run once went on
// from there. A failed run leaves it empty.
TEST_F(TForm4Test, ProgressBarIsFullAfterARunAndStartsFromZeroOnTheNext)
{
    BarWatchingMessages watching(dialog->ProgressBar1, messages);
    CopyFixture(QStringLiteral("two_days.wb.raw"));
    CopyFixture(QStringLiteral("bad_value.wb.raw"));
    struct Case {
        const char* input;
        bool ok;
    };
    for (const Case& c : {Case{"two_days.wb.raw", true}, Case{"two_days.wb.raw", true},
                          Case{"bad_value.wb.raw", false}}) {
        SCOPED_TRACE(c.input);
        if (!dialog->isVisible())
            Open(dialog.get());
        messages.boxes.clear();
        messages.answers = {true};
        watching.percents.clear();
        dialog->Edit6->setText(QString::fromLatin1(c.input));
        dialog->Edit4->setText(QStringLiteral("out.TRY"));
        const int lowest = LowestBarValueOfARun(dialog.get());
        ASSERT_EQ(watching.percents.size(), 1u);
        EXPECT_EQ(watching.percents[0], c.ok ? 100 : 0);
        EXPECT_LE(lowest, 1);
        if (!c.ok) {
            EXPECT_EQ(BarPercent(dialog->ProgressBar1), 0);
        }
    }
}

// What the user set comes back after the dialog is destroyed and made
// again, as after a new start of the program: what both dialogs keep, the
// kind of the raw file's second column and the date of its first line.
TEST_F(TForm4Test, EverythingSetIsRememberedAcrossRestarts)
{
    QDir(root).mkpath(QStringLiteral("dados"));
    ASSERT_TRUE(dialog->DirectoryListBox3->SetDirectory(Path(QStringLiteral("dados"))));
    dialog->Edit6->setText(QStringLiteral("ano.raw"));
    dialog->Edit4->setText(QStringLiteral("ano.TRY"));
    dialog->Edit5->setText(QStringLiteral("1650"));
    ChooseWeatherSources(dialog.get(), 0, 1);
    dialog->RadioGroup1->SetItemIndex(1);
    Choose(dialog->ComboBox8, QStringLiteral("02"));
    Choose(dialog->ComboBox7, QStringLiteral("15"));
    Choose(dialog->ComboBox9, QStringLiteral("07"));
    Choose(dialog->ComboBox2, QStringLiteral("03"));
    Choose(dialog->ComboBox5, QStringLiteral("09"));
    Choose(dialog->ComboBox4, QStringLiteral("30"));
    dialog->close();
    dialog = std::make_unique<TForm4>(mainForm.get());
    Open(dialog.get());
    EXPECT_EQ(dialog->DirectoryListBox3->Directory(), Path(QStringLiteral("dados")));
    EXPECT_EQ(dialog->DirectoryListBox2->Directory(), root);
    EXPECT_EQ(dialog->Edit6->text(), QStringLiteral("ano.raw"));
    EXPECT_EQ(dialog->Edit4->text(), QStringLiteral("ano.TRY"));
    EXPECT_TRUE(dialog->RadioButton2->isChecked());
    EXPECT_EQ(dialog->Edit5->text(), QStringLiteral("1650"));
    EXPECT_EQ(dialog->ChosenPressureSource(), PressureSource::Entered);
    EXPECT_EQ(dialog->ChosenHumidity(), HumiditySource::RelativeHumidity);
    EXPECT_EQ(dialog->RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(dialog->ComboBox7->currentText(), QStringLiteral("15"));
    EXPECT_EQ(dialog->ComboBox8->currentText(), QStringLiteral("02"));
    EXPECT_EQ(dialog->ComboBox9->currentText(), QStringLiteral("07"));
    EXPECT_EQ(Days(dialog->ComboBox7), DayList(28));
    EXPECT_EQ(Interval(), QStringLiteral("01/03 00 - 30/09 23"));
}

}  // namespace
