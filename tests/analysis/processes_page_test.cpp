// The page "Processos" of the analysis window: states and processes entered
// through its dialogs, project files, refusals on the page, a click on the
// chart, and the window opened without a weather file. The numbers are the
// library's (tested with it); these tests see that the page shows them.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <functional>

#include "mix_project.h"
#include "analysis/gui/analysis_window.h"
#include "fake_messages.h"
#include "plot/gui/plot_view.h"
#include "plot/gui/plot_window.h"
#include "processes/gui/process_dialog.h"
#include "processes/gui/processes_page.h"
#include "processes/gui/state_dialog.h"
#include "processes/process_report.h"
#include "summary/gui/climate_report_page.h"

namespace {

const QString SyntheticEpw = QStringLiteral(HYGROVIA_EXAMPLES "/synthetic.epw");  // 760 m

// Answers the page's dialogs in turn, as a person would fill them.
class DialogAnswers {
public:
    std::deque<std::function<int(QDialog&)>> answers;
    int asked = 0;

    ProcessesPage::DialogRunner Runner()
    {
        return [this](QDialog& dialog) {
            ++asked;
            if (answers.empty())
                return static_cast<int>(QDialog::Rejected);
            const auto answer = answers.front();
            answers.pop_front();
            return answer(dialog);
        };
    }
};

int SetKey(QComboBox* box, StateKey key) { return box->findData(static_cast<int>(key)); }

// A state typed in its dialog.
std::function<int(QDialog&)> TypeState(const char* name, StateKey a, double va, StateKey b, double vb)
{
    return [=](QDialog& dialog) {
        auto* d = dynamic_cast<StateDialog*>(&dialog);
        EXPECT_TRUE(d);
        if (!d)
            return static_cast<int>(QDialog::Rejected);
        d->NameEdit->setText(QString::fromUtf8(name));
        d->KeyABox->setCurrentIndex(SetKey(d->KeyABox, a));
        d->ValueASpin->setValue(va);
        d->KeyBBox->setCurrentIndex(SetKey(d->KeyBBox, b));
        d->ValueBSpin->setValue(vb);
        return static_cast<int>(QDialog::Accepted);
    };
}

// A process typed in its dialog: type, name and inputs, then its own fields.
std::function<int(QDialog&)> TypeProcess(ProcessType type, const char* name, QStringList inputs,
                                         std::function<void(ProcessDialog&)> fill)
{
    return [=](QDialog& dialog) {
        auto* d = dynamic_cast<ProcessDialog*>(&dialog);
        EXPECT_TRUE(d);
        if (!d)
            return static_cast<int>(QDialog::Rejected);
        d->TypeBox->setCurrentIndex(static_cast<int>(type));
        d->NameEdit->setText(QString::fromUtf8(name));
        d->SetInputRows(static_cast<int>(inputs.size()));
        for (int i = 0; i < inputs.size(); ++i)
            d->InputBoxes[static_cast<size_t>(i)]->setCurrentText(inputs[i]);
        fill(*d);
        return static_cast<int>(QDialog::Accepted);
    };
}

// Outdoor and return air, mixed 1000 + 3000 m3/h, through a coil of ADP
// 12 degC and bypass factor 0.1.
void EnterMixAndCoil(ProcessesPage& page, DialogAnswers& answers)
{
    answers.answers = {
        TypeState("EXT", StateKey::DryBulb, 32, StateKey::WetBulb, 24),
        TypeState("RET", StateKey::DryBulb, 24, StateKey::RelativeHumidity, 50),
        TypeProcess(ProcessType::Mix, "MIS", {QStringLiteral("EXT"), QStringLiteral("RET")},
                    [](ProcessDialog& d) {
                        d.FlowSpins[0]->setValue(1000);
                        d.FlowSpins[1]->setValue(3000);
                    }),
        TypeProcess(ProcessType::Coil, "SERP", {QStringLiteral("MIS")},
                    [](ProcessDialog& d) {
                        d.CoilModeBox->setCurrentIndex(0);
                        d.AdpSpin->setValue(12);
                        d.BypassSpin->setValue(0.1);
                    }),
    };
    page.AddStateButton->click();
    page.AddStateButton->click();
    page.AddProcessButton->click();
    page.AddProcessButton->click();
}

// The row of a table whose column holds text; -1 when none.
int RowOf(const QTableWidget* table, int column, const QString& text)
{
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, column) && table->item(r, column)->text() == text)
            return r;
    return -1;
}

QString Number(double v, int decimals) { return QString::fromStdString(PlotNumber(v, decimals)); }

class ProcessesPageTest : public ::testing::Test {
protected:
    FakeMessages messages;
    DialogAnswers answers;
};

}  // namespace

TEST_F(ProcessesPageTest, AStateAMixAndACoilEnteredThroughTheDialogs)
{
    ProcessesPage page;
    page.SetDialogRunner(answers.Runner());
    QSignalSpy layers(&page, &ProcessesPage::LayerChanged);
    EnterMixAndCoil(page, answers);
    EXPECT_EQ(answers.asked, 4);
    ASSERT_TRUE(page.Result().ok()) << ProjectRefusalText(page.Result().refusal);

    // What the dialogs gave.
    const ProcessProject& project = page.Project();
    ASSERT_EQ(project.states.size(), 2u);
    EXPECT_EQ(project.states[0], (StateDefinition{"EXT", StateKey::DryBulb, 32, StateKey::WetBulb, 24}));
    ASSERT_EQ(project.processes.size(), 2u);
    EXPECT_EQ(project.processes[0].type, ProcessType::Mix);
    EXPECT_EQ(project.processes[0].inputs, (std::vector<std::string>{"EXT", "RET"}));
    EXPECT_EQ(project.processes[0].flowsM3h, (std::vector<double>{1000, 3000}));
    EXPECT_EQ(project.processes[1].type, ProcessType::Coil);
    EXPECT_EQ(project.processes[1].adpC, 12.0);
    EXPECT_EQ(project.processes[1].bypassFactor, 0.1);
    EXPECT_FALSE(project.processes[1].leaving);

    // Every state with its properties: the two defined, the two leaving.
    const ProjectResult& r = page.Result();
    ASSERT_EQ(page.StatesTable->rowCount(), 4);
    for (const ResultState& s : r.states) {
        SCOPED_TRACE(s.name);
        const int row = RowOf(page.StatesTable, 0, QString::fromStdString(s.name));
        ASSERT_GE(row, 0);
        EXPECT_EQ(page.StatesTable->item(row, 2)->text(), Number(s.air.dryBulbC, 1));
        EXPECT_EQ(page.StatesTable->item(row, 6)->text(), Number(s.air.humidityGPerKg, 2));
        EXPECT_EQ(page.StatesTable->item(row, 7)->text(), Number(s.air.enthalpyKJPerKg, 1));
    }
    // The coil's loads as the library gives them.
    ASSERT_EQ(page.ProcessesTable->rowCount(), 2);
    const int coil = RowOf(page.ProcessesTable, 0, QStringLiteral("SERP"));
    ASSERT_GE(coil, 0);
    const ProcessResult& c = r.processes[1];
    ASSERT_TRUE(c.totalKW);
    EXPECT_EQ(page.ProcessesTable->item(coil, 4)->text(), Number(*c.totalKW, 2));
    EXPECT_EQ(page.ProcessesTable->item(coil, 5)->text(), Number(*c.sensibleKW, 2));
    EXPECT_EQ(page.ProcessesTable->item(coil, 8)->text(), Number(*c.waterKgH, 2));
    EXPECT_EQ(page.ProcessesTable->item(coil, 1)->text(), QString::fromUtf8(ProcessTypeName(ProcessType::Coil)));
    EXPECT_TRUE(page.MessageLabel->isHidden());

    // The layer: four points, the mix's two arrows and the coil's one.
    ASSERT_TRUE(page.Layer());
    const PlotProcessLayer& layer = *page.Layer();
    ASSERT_EQ(layer.points.size(), 4u);
    EXPECT_EQ(layer.points[2].name, "MIS");
    EXPECT_DOUBLE_EQ(layer.points[3].dryBulbC, r.states[3].air.dryBulbC);
    ASSERT_EQ(layer.arrows.size(), 3u);
    EXPECT_EQ(layer.arrows[0].from, 0);
    EXPECT_EQ(layer.arrows[0].to, 2);
    EXPECT_EQ(layer.arrows[1].from, 1);
    EXPECT_EQ(layer.arrows[2].from, 2);
    EXPECT_EQ(layer.arrows[2].to, 3);
    EXPECT_EQ(page.ChartModel().ProcessLayer(), page.Layer().get());
    EXPECT_GT(layers.count(), 0);
    // The process just added is marked on the chart.
    EXPECT_EQ(layer.highlighted, 3);

    // Editing a state through its dialog computes again.
    answers.answers = {TypeState("EXT", StateKey::DryBulb, 35, StateKey::WetBulb, 24)};
    page.StatesTable->selectRow(0);
    page.EditStateButton->click();
    EXPECT_EQ(page.Project().states[0].valueA, 35);
    EXPECT_DOUBLE_EQ(page.Layer()->points[0].dryBulbC, page.Result().states[0].air.dryBulbC);
    EXPECT_NEAR(page.Layer()->points[0].dryBulbC, 35, 1e-9);

    // Copy: both tables, tab-separated.
    page.CopyButton->click();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("SERP\t")));
    EXPECT_TRUE(copied.contains(QStringLiteral("EXT\t")));
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(ProcessesPageTest, ARefusalIsSaidOnThePageAndTheChartKeepsTheLastProject)
{
    ProcessesPage page;
    page.SetDialogRunner(answers.Runner());
    EnterMixAndCoil(page, answers);
    ASSERT_TRUE(page.Result().ok());
    const auto good = page.Layer();
    // Heating air that no state or process names.
    ProcessDefinition heat;
    heat.type = ProcessType::Heat;
    heat.name = "AQ";
    heat.inputs = {"NINGUEM"};
    heat.dryBulbC = 18;
    page.AddProcess(heat);
    ASSERT_FALSE(page.Result().ok());
    EXPECT_FALSE(page.MessageLabel->isHidden());
    EXPECT_EQ(page.MessageLabel->text(), QString::fromStdString(ProjectRefusalText(page.Result().refusal)));
    EXPECT_TRUE(messages.boxes.empty());  // no box
    // The chart keeps the last project computed, the refused row is marked.
    ASSERT_TRUE(page.Layer());
    EXPECT_EQ(page.Layer()->points.size(), good->points.size());
    EXPECT_EQ(page.ChartModel().ProcessLayer()->points.size(), good->points.size());
    const int row = RowOf(page.ProcessesTable, 0, QStringLiteral("AQ"));
    ASSERT_GE(row, 0);
    EXPECT_NE(page.ProcessesTable->item(row, 0)->background(), QBrush());
    EXPECT_FALSE(page.CsvButton->isEnabled());
    // Mended, the refusal goes.
    heat.inputs = {"SERP"};
    page.ReplaceProcess(2, heat);
    EXPECT_TRUE(page.Result().ok());
    EXPECT_TRUE(page.MessageLabel->isHidden());
    EXPECT_EQ(page.Layer()->points.size(), good->points.size() + 1);
}

TEST_F(ProcessesPageTest, OpensSavesAndExportsAProjectThroughTheFileDialogs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ProcessProject project = MixProject();
    const QString path = dir.filePath(QStringLiteral("projeto.json"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(ProjectJson(project)));
    }
    ProcessesPage page;
    QString answer = path;
    page.SetFileDialogRunner([&answer](QFileDialog&) { return answer; });
    page.OpenButton->click();
    EXPECT_EQ(page.Project(), project);
    EXPECT_EQ(page.ProjectFile(), path);
    EXPECT_EQ(page.PressureBox->currentIndex(), 1);  // typed
    EXPECT_DOUBLE_EQ(page.PressureSpin->value(), 95.0);
    EXPECT_EQ(page.StatesTable->rowCount(), 3);
    EXPECT_EQ(page.ProcessesTable->rowCount(), 1);
    EXPECT_TRUE(page.StatusLabel->text().contains(QStringLiteral("projeto.json")));
    // Without a weather file the chart is at the project's pressure.
    EXPECT_DOUBLE_EQ(page.ChartModel().Data().chartPressureKPa, 95.0);

    // Saved under another name and read back the same.
    answer = dir.filePath(QStringLiteral("copia.json"));
    page.SaveAsClick();
    QFile saved(answer);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const ProjectReading back = ReadProjectJson(saved.readAll().toStdString());
    ASSERT_TRUE(back.ok) << back.reason;
    EXPECT_EQ(back.project, project);

    // The results as CSV, the library's own tables in the style offered
    // first (semicolons, decimal comma; an absent value an empty field).
    answer = dir.filePath(QStringLiteral("resultados.csv"));
    page.CsvButton->click();
    QFile csv(answer);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll().toStdString(), ReportTablesCsv(ProjectResultTables(page.Result()), CsvStyle{';', ','}));

    // A file that is no project: said on the page, the project kept.
    answer = dir.filePath(QStringLiteral("ruim.json"));
    {
        QFile bad(answer);
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("{ isto não é JSON");
    }
    page.OpenButton->click();
    EXPECT_FALSE(page.MessageLabel->isHidden());
    EXPECT_TRUE(page.MessageLabel->text().startsWith(QStringLiteral("Não foi possível ler o projeto ruim.json")));
    EXPECT_EQ(page.Project(), project);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(ProcessesPageTest, AClickOnTheChartAddsAStateThere)
{
    ProcessesPage page;
    page.resize(1024, 600);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QSignalSpy clicked(page.View, &PlotView::Clicked);
    const auto clickAt = [&](PlotValue v) {
        const PlotPoint p = page.ChartModel().ToPicture(v);
        QTest::mouseClick(page.View, Qt::LeftButton, {}, QPoint(qRound(p.x), qRound(p.y)));
        return clicked.wait(2000);
    };
    ASSERT_TRUE(clickAt({25, 10}));
    ASSERT_EQ(page.Project().states.size(), 1u);
    const StateDefinition& s = page.Project().states[0];
    EXPECT_EQ(s.name, "P1");
    EXPECT_EQ(s.keyA, StateKey::DryBulb);
    EXPECT_EQ(s.keyB, StateKey::HumidityRatio);
    // Within a pixel of the point clicked.
    const PlotAxes& a = page.ChartModel().Axes();
    const PlotRect& area = page.ChartModel().Area();
    EXPECT_NEAR(s.valueA, 25, (a.dryBulbMaxC - a.dryBulbMinC) / area.width + 0.05);
    EXPECT_NEAR(s.valueB, 10, (a.humidityMaxGPerKg - a.humidityMinGPerKg) / area.height + 0.005);
    ASSERT_TRUE(clickAt({10, 5}));
    ASSERT_EQ(page.Project().states.size(), 2u);
    EXPECT_EQ(page.Project().states[1].name, "P2");
    ASSERT_TRUE(page.Layer());
    EXPECT_EQ(page.Layer()->points.size(), 2u);
    // Beyond saturation: no state, the reason under the page.
    ASSERT_TRUE(clickAt({10, 25}));
    EXPECT_EQ(page.Project().states.size(), 2u);
    EXPECT_TRUE(page.StatusLabel->text().startsWith(QStringLiteral("Nenhum estado no ponto clicado")));
    // A double click goes back to the fitted axes and adds nothing; a drag
    // pans and adds nothing.
    const PlotPoint p = page.ChartModel().ToPicture({20, 8});
    QTest::mouseDClick(page.View, Qt::LeftButton, {}, QPoint(qRound(p.x), qRound(p.y)));
    QTest::mousePress(page.View, Qt::LeftButton, {}, QPoint(qRound(p.x), qRound(p.y)));
    QTest::mouseMove(page.View, QPoint(qRound(p.x) + 40, qRound(p.y) + 30));
    QTest::mouseRelease(page.View, Qt::LeftButton, {}, QPoint(qRound(p.x) + 40, qRound(p.y) + 30));
    EXPECT_FALSE(clicked.wait(QApplication::doubleClickInterval() + 300));
    EXPECT_EQ(page.Project().states.size(), 2u);
}

TEST_F(ProcessesPageTest, TheProjectAndItsPressureAreRemembered)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.conf")), QSettings::IniFormat);
    ProcessProject project;
    project.pressure = {true, 101.325, 1200};
    project.states = {{"X", StateKey::HumidityRatio, 8, StateKey::Enthalpy, 45}};
    {
        ProcessesPage page;
        page.SetProject(project);
        page.SaveSettings(settings);
    }
    ProcessesPage again;
    again.RestoreSettings(settings);
    EXPECT_EQ(again.Project(), project);
    EXPECT_EQ(again.PressureBox->currentIndex(), 2);  // altitude
    EXPECT_DOUBLE_EQ(again.AltitudeSpin->value(), 1200);
}

// The window opens on the processes without a weather file: a chart of no
// hours at the project's pressure, the pages of the hours disabled. A file
// opened afterwards brings its hours and its pressure; the states stay.
TEST_F(ProcessesPageTest, TheAnalysisWindowOpensOnTheProcessesWithoutAWeatherFile)
{
    AnalysisWindow w;
    w.ProcessPage->SetDialogRunner(answers.Runner());
    w.ProcessesButton->click();
    EXPECT_EQ(w.Stack->currentIndex(), 1);
    EXPECT_EQ(w.Pages->currentWidget(), w.ProcessPage);
    EXPECT_TRUE(w.Pages->isEnabled());
    EXPECT_FALSE(w.Pages->isTabEnabled(w.Pages->indexOf(w.ReportPage1)));
    EXPECT_TRUE(w.Pages->isTabEnabled(w.Pages->indexOf(w.ChartPage)));
    const PlotModel& chart = w.ChartPage->Model();
    EXPECT_TRUE(chart.Data().hours.empty());
    EXPECT_EQ(chart.Axes().dryBulbMinC, -10);
    EXPECT_EQ(chart.Axes().dryBulbMaxC, 50);
    EXPECT_EQ(chart.Axes().humidityMaxGPerKg, 30);
    EXPECT_DOUBLE_EQ(chart.Data().chartPressureKPa, 101.325);

    // The chart follows the project's pressure and shows its states.
    w.ProcessPage->PressureBox->setCurrentIndex(1);
    w.ProcessPage->PressureSpin->setValue(90);
    EXPECT_DOUBLE_EQ(w.ChartPage->Model().Data().chartPressureKPa, 90);
    answers.answers = {TypeState("EXT", StateKey::DryBulb, 32, StateKey::WetBulb, 24)};
    w.ProcessPage->AddStateButton->click();
    ASSERT_TRUE(w.ChartPage->Model().ProcessLayer());
    EXPECT_EQ(w.ChartPage->Model().ProcessLayer()->points.size(), 1u);

    // A weather file afterwards: its hours under the same states.
    ASSERT_TRUE(w.OpenFile(SyntheticEpw));
    EXPECT_TRUE(w.Pages->isTabEnabled(w.Pages->indexOf(w.ReportPage1)));
    EXPECT_EQ(w.ChartPage->Model().Data().hours.size(), 8760u);
    ASSERT_TRUE(w.ChartPage->Model().ProcessLayer());
    EXPECT_EQ(w.ChartPage->Model().ProcessLayer()->points.size(), 1u);
    EXPECT_EQ(w.ProcessPage->ChartModel().Data().hours.size(), 8760u);
    // The pressure typed stays the project's.
    EXPECT_DOUBLE_EQ(ProjectPressureKPa(w.ProcessPage->Project().pressure), 90);
    EXPECT_TRUE(messages.boxes.empty());
}

// With a weather file the project takes the analysis' pressure until the
// user types another.
TEST_F(ProcessesPageTest, TheProjectTakesTheAnalysisPressureByDefault)
{
    AnalysisWindow w;
    ASSERT_TRUE(w.OpenFile(SyntheticEpw));
    ASSERT_TRUE(w.Hours()->result.pressureKPa);
    const double analysis = *w.Hours()->result.pressureKPa;
    EXPECT_EQ(w.ProcessPage->PressureBox->currentIndex(), 0);
    EXPECT_DOUBLE_EQ(ProjectPressureKPa(w.ProcessPage->Project().pressure), analysis);
    EXPECT_DOUBLE_EQ(w.ProcessPage->Result().pressureKPa, analysis);
    // Another pressure read from the file is followed.
    w.PressureBox->setCurrentIndex(1);  // Pressão digitada of the bar
    w.PressureSpin->setValue(100);
    ASSERT_TRUE(w.ApplyNow());
    EXPECT_NEAR(ProjectPressureKPa(w.ProcessPage->Project().pressure), 100, 1e-4);
    // Typed on the page, it stays through a new reading.
    w.ProcessPage->PressureBox->setCurrentIndex(1);
    w.ProcessPage->PressureSpin->setValue(97.5);
    w.PressureSpin->setValue(99);
    ASSERT_TRUE(w.ApplyNow());
    EXPECT_DOUBLE_EQ(ProjectPressureKPa(w.ProcessPage->Project().pressure), 97.5);
}

// The menu "Processos" opens and saves a project through the window's file
// dialog runner, showing the page first.
TEST_F(ProcessesPageTest, TheWindowsMenuOpensAndSavesAProject)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProcessProject project;
    project.states = {{"A", StateKey::DryBulb, 28, StateKey::RelativeHumidity, 60}};
    ProcessDefinition cool;
    cool.type = ProcessType::SensibleCool;
    cool.name = "B";
    cool.inputs = {"A"};
    cool.flowM3h = 2000;
    cool.dryBulbC = 26;
    project.processes = {cool};
    const QString path = dir.filePath(QStringLiteral("menu.json"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(ProjectJson(project)));
    }
    AnalysisWindow w;
    int asked = 0;
    w.SetFileDialogRunner([&](QFileDialog&) {
        ++asked;
        return path;
    });
    w.OpenProjectAction->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(w.Pages->currentWidget(), w.ProcessPage);
    EXPECT_EQ(w.ProcessPage->Project(), project);
    ASSERT_TRUE(w.ChartPage->Model().ProcessLayer());
    EXPECT_EQ(w.ChartPage->Model().ProcessLayer()->points.size(), 2u);
    // Saved to the same file without asking again.
    w.ProcessPage->RemoveProcess(0);
    w.SaveProjectAction->trigger();
    EXPECT_EQ(asked, 1);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const ProjectReading back = ReadProjectJson(saved.readAll().toStdString());
    ASSERT_TRUE(back.ok) << back.reason;
    EXPECT_TRUE(back.project.processes.empty());
    EXPECT_EQ(back.project.states, project.states);
}
