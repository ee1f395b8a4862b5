#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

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

    struct Place {
        QWidget* control;
        QWidget* parent;
        QRect rect;
    };
    const Place places[] = {
        {dialog->GroupBox5, dialog.get(), {8, 8, 329, 233}},
        {dialog->GroupBox4, dialog.get(), {344, 8, 329, 233}},
        {dialog->BitBtn1, dialog->GroupBox4, {264, 136, 59, 25}},
        {dialog->GroupBox2, dialog.get(), {16, 248, 201, 121}},
        {dialog->GroupBox1, dialog.get(), {240, 248, 201, 121}},
        {dialog->RadioButton1, dialog->GroupBox1, {16, 32, 153, 17}},
        {dialog->RadioButton2, dialog->GroupBox1, {16, 64, 137, 17}},
        {dialog->Edit5, dialog->GroupBox1, {32, 88, 121, 21}},
        {dialog->RadioGroup1, dialog.get(), {464, 248, 209, 121}},  // right edge under GroupBox4's
        {dialog->GroupBox3, dialog.get(), {16, 376, 201, 81}},
        {dialog->ComboBox7, dialog->GroupBox3, {48, 44, 41, 21}},
        {dialog->ComboBox8, dialog->GroupBox3, {88, 44, 41, 21}},
        {dialog->ComboBox9, dialog->GroupBox3, {136, 44, 41, 21}},
        // Beside the data start, to the right edge of the output group.
        {dialog->GroupBox6, dialog.get(), {240, 376, 433, 81}},
        {dialog->ComboBox10, dialog->GroupBox6, {8, 44, 229, 21}},
        {dialog->ComboBox11, dialog->GroupBox6, {245, 44, 180, 21}},
        // The last row: the bar under the data start, the buttons at the
        // right edge.
        {dialog->ProgressBar1, dialog.get(), {16, 469, 201, 17}},
        {dialog->Label5, dialog.get(), {232, 471, 49, 13}},
        {dialog->Button3, dialog.get(), {456, 465, 57, 25}},
        {dialog->Button1, dialog.get(), {518, 465, 75, 25}},
        {dialog->Button2, dialog.get(), {598, 465, 75, 25}},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.control->metaObject()->className());
        EXPECT_EQ(p.control->parentWidget(), p.parent);
        EXPECT_EQ(p.control->geometry(), p.rect);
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
    EXPECT_EQ(dialog->ComboBox10->currentText(), QStringLiteral("Pressão ou altitude digitada"));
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
        {"negative value first", "-1", true, "02", "out.TRY", "Valor inválido em dados de entrada", dialog->Edit5},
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
    EXPECT_EQ(Interval(), QStringLiteral("01/01 00 - 31/12 23"));
    EXPECT_EQ(dialog->ComboBox8->currentText(), QStringLiteral("01"));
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
    int highest = 0;
    QObject::connect(dialog->ProgressBar1, &QProgressBar::valueChanged, dialog.get(),
            [&](int value) { highest = std::max(highest, value); });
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

TEST_F(TForm4Test, EpwOnlyChoicesOnARawFile)
{
    // The file's elevation of a raw file: altitude 0 m, the command line's
    // default.
    Ready("234 180\n250 200\n");
    ChooseWeatherSources(dialog.get(), 1, 1);
    dialog->Button1Click();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(FirstLine(messages.boxes[0].text), QStringLiteral("Arquivo TRY gerado"));
    const CliRun cli = RunCli({QStringLiteral("try"), Path(QStringLiteral("data.raw")), Path(QStringLiteral("cli.TRY"))});
    ASSERT_EQ(cli.exitCode, 0) << cli.err;
    EXPECT_EQ(Contents(Path(QStringLiteral("out.TRY"))), Contents(Path(QStringLiteral("cli.TRY"))));
    EXPECT_EQ(Records().size(), 2);

    // The hourly station pressure of a raw file: refused, the focus on the
    // list to correct, nothing written.
    Open(dialog.get());
    messages.boxes.clear();
    Ready("234 180\n", QStringLiteral("other.TRY"));
    ChooseWeatherSources(dialog.get(), 2, 0);
    dialog->Button3->setFocus();
    const int before = OpenDescriptors();
    dialog->Button1Click();
    EXPECT_EQ(OpenDescriptors(), before);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, QStringLiteral("A pressão horária da estação só existe em arquivos EPW"));
    EXPECT_EQ(messages.boxes[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(dialog->focusWidget(), dialog->ComboBox10);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("other.TRY"))));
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

}  // namespace
