// The page "Processos" of the analysis window: states and processes entered
// through its dialogs, project files, refusals on the page, a click on the
// chart, and the window opened without a weather file. The numbers are the
// library's (tested with it); these tests see that the page shows them.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <deque>
#include <functional>

#include "epw_text.h"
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
    // The rest keeps its numbers and goes out as CSV.
    EXPECT_TRUE(page.CsvButton->isEnabled());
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

// A plain click once added a state wherever the user clicked to look at
// the chart. Now a plain click picks the state nearest; a Ctrl+click, or a
// click while "Adicionar estados na carta" is on, adds one.
TEST_F(ProcessesPageTest, APlainClickOnTheChartPicksAndCtrlClickAddsAState)
{
    ProcessesPage page;
    page.resize(1024, 600);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QSignalSpy clicked(page.View, &PlotView::Clicked);
    const auto clickAt = [&](PlotValue v, Qt::KeyboardModifiers keys) {
        const PlotPoint p = page.ChartModel().ToPicture(v);
        QTest::mouseClick(page.View, Qt::LeftButton, keys, QPoint(qRound(p.x), qRound(p.y)));
        return clicked.wait(2000);
    };
    // A plain click on an empty chart adds nothing and says how to add.
    ASSERT_TRUE(clickAt({25, 10}, {}));
    EXPECT_TRUE(page.Project().states.empty());
    EXPECT_EQ(page.StatusLabel->text(), QStringLiteral("Nenhum estado perto do clique. Ctrl+clique cria um estado ali."));

    ASSERT_TRUE(clickAt({25, 10}, Qt::ControlModifier));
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

    // With the mode on, a plain click adds.
    page.AddOnChartButton->click();
    ASSERT_TRUE(page.AddOnChartButton->isChecked());
    ASSERT_TRUE(clickAt({10, 5}, {}));
    ASSERT_EQ(page.Project().states.size(), 2u);
    EXPECT_EQ(page.Project().states[1].name, "P2");
    ASSERT_TRUE(page.Layer());
    EXPECT_EQ(page.Layer()->points.size(), 2u);
    // Beyond saturation: no state, the reason under the page.
    ASSERT_TRUE(clickAt({10, 25}, {}));
    EXPECT_EQ(page.Project().states.size(), 2u);
    EXPECT_TRUE(page.StatusLabel->text().startsWith(QStringLiteral("Nenhum estado no ponto clicado")));

    // The mode off, a plain click beside P1 picks it and adds nothing.
    page.AddOnChartButton->click();
    page.StatesTable->clearSelection();
    const PlotPoint p1 = page.ChartModel().ToPicture({page.Layer()->points[0].dryBulbC, page.Layer()->points[0].humidityGPerKg});
    QTest::mouseClick(page.View, Qt::LeftButton, {}, QPoint(qRound(p1.x) + 4, qRound(p1.y) - 3));
    ASSERT_TRUE(clicked.wait(2000));
    EXPECT_EQ(page.Project().states.size(), 2u);
    ASSERT_EQ(page.StatesTable->selectedItems().size(), page.StatesTable->columnCount());
    EXPECT_EQ(page.StatesTable->selectedItems().front()->row(), 0);
    EXPECT_EQ(page.Layer()->highlighted, 0);

    // A double click goes back to the fitted axes and adds nothing; a drag
    // pans and adds nothing.
    const PlotPoint p = page.ChartModel().ToPicture({20, 8});
    QTest::mouseDClick(page.View, Qt::LeftButton, Qt::ControlModifier, QPoint(qRound(p.x), qRound(p.y)));
    QTest::mousePress(page.View, Qt::LeftButton, Qt::ControlModifier, QPoint(qRound(p.x), qRound(p.y)));
    QTest::mouseMove(page.View, QPoint(qRound(p.x) + 40, qRound(p.y) + 30));
    QTest::mouseRelease(page.View, Qt::LeftButton, Qt::ControlModifier, QPoint(qRound(p.x) + 40, qRound(p.y) + 30));
    EXPECT_FALSE(clicked.wait(QApplication::doubleClickInterval() + 300));
    EXPECT_EQ(page.Project().states.size(), 2u);
}

// Every change of the project is a step that Ctrl+Z undoes and
// Ctrl+Shift+Z redoes: a removal (Delete asks nothing; it can be undone),
// an edit, the pressure.
TEST_F(ProcessesPageTest, ChangesAreUndoneAndRedoneWithTheKeys)
{
    ProcessesPage page;
    page.SetDialogRunner(answers.Runner());
    page.resize(1024, 640);
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    EnterMixAndCoil(page, answers);
    const ProcessProject entered = page.Project();
    EXPECT_FALSE(page.UndoStack->isClean());
    EXPECT_TRUE(page.IsModified());

    // Delete on the states: the outdoor air goes, the mix and the coil
    // lose their input.
    page.StatesTable->setFocus();
    page.StatesTable->selectRow(0);
    QTest::keyClick(page.StatesTable, Qt::Key_Delete);
    ASSERT_EQ(page.Project().states.size(), 1u);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(page.StatusLabel->text(), QStringLiteral("Estado EXT removido · Ctrl+Z desfaz"));
    QTest::keyClick(page.StatesTable, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(page.Project(), entered);
    ASSERT_TRUE(page.Result().ok()) << ProjectRefusalText(page.Result().refusal);
    QTest::keyClick(page.StatesTable, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(page.Project().states.size(), 1u);
    QTest::keyClick(page.StatesTable, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(page.Project(), entered);

    // The pressure's steps in a row are one step.
    const double before = ProjectPressureKPa(page.Project().pressure);
    page.PressureSpin->setValue(95);
    page.PressureSpin->setValue(90);
    EXPECT_DOUBLE_EQ(ProjectPressureKPa(page.Project().pressure), 90);
    page.UndoAction->trigger();
    EXPECT_DOUBLE_EQ(ProjectPressureKPa(page.Project().pressure), before);
    EXPECT_DOUBLE_EQ(page.PressureSpin->value(), before);
    EXPECT_EQ(page.Project(), entered);
    // Back to what was entered, then everything undone: the empty project.
    while (page.UndoStack->canUndo())
        page.UndoAction->trigger();
    EXPECT_TRUE(page.Project().states.empty());
    EXPECT_FALSE(page.IsModified());
    EXPECT_EQ(page.UndoAction->shortcut(), QKeySequence(QKeySequence::Undo));
}

// Closing the window with unsaved changes of the project asks: Cancel keeps
// the window open and the project, Discard closes and goes back to what was
// saved, Save writes the file.
TEST_F(ProcessesPageTest, ClosingWithUnsavedChangesAsks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("fechar.json"));
    StateDefinition outdoor{"EXT", StateKey::DryBulb, 32, StateKey::WetBulb, 24};
    {
        AnalysisWindow w;
        w.ProcessesButton->click();
        w.show();
        // Nothing changed: it closes without a question.
        EXPECT_TRUE(w.close());
        EXPECT_TRUE(messages.boxes.empty());
    }
    {
        AnalysisWindow w;
        w.ProcessesButton->click();
        w.show();
        w.ProcessPage->AddState(outdoor);
        messages.saveAnswers = {MessageBoxes::SaveAnswer::Cancel};
        EXPECT_FALSE(w.close());
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text,
                  QStringLiteral("O projeto de processos tem alterações que não foram salvas. Salvar as alterações?"));
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.ProcessPage->Project().states.size(), 1u);

        messages.saveAnswers = {MessageBoxes::SaveAnswer::Discard};
        EXPECT_TRUE(w.close());
        EXPECT_TRUE(w.ProcessPage->Project().states.empty());
    }
    {
        AnalysisWindow w;
        w.ProcessesButton->click();
        w.show();
        w.ProcessPage->AddState(outdoor);
        int asked = 0;
        w.SetFileDialogRunner([&](QFileDialog&) {
            ++asked;
            return path;
        });
        messages.saveAnswers = {MessageBoxes::SaveAnswer::Save};
        EXPECT_TRUE(w.close());
        EXPECT_EQ(asked, 1);
        QFile saved(path);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const ProjectReading back = ReadProjectJson(saved.readAll().toStdString());
        ASSERT_TRUE(back.ok) << back.reason;
        EXPECT_EQ(back.project.states, std::vector<StateDefinition>{outdoor});
        // Saved, nothing more to ask.
        EXPECT_FALSE(w.ProcessPage->IsModified());

        // Opening another project over unsaved changes asks the same;
        // Cancel keeps them and opens nothing.
        w.ProcessPage->AddState({"RET", StateKey::DryBulb, 24, StateKey::RelativeHumidity, 50});
        const size_t boxes = messages.boxes.size();
        messages.saveAnswers = {MessageBoxes::SaveAnswer::Cancel};
        w.OpenProjectAction->trigger();
        EXPECT_EQ(messages.boxes.size(), boxes + 1);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(w.ProcessPage->Project().states.size(), 2u);
        w.ProcessPage->SetProject(w.ProcessPage->Project());  // nothing left to ask
    }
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

// With a weather file a project with nothing in it yet takes the analysis'
// pressure until the user types another.
TEST_F(ProcessesPageTest, TheProjectTakesTheAnalysisPressureByDefault)
{
    AnalysisWindow w;
    ASSERT_TRUE(w.OpenFile(SyntheticEpw));
    ASSERT_TRUE(w.Hours()->result.pressureKPa);
    const double analysis = *w.Hours()->result.pressureKPa;
    EXPECT_EQ(w.ProcessPage->PressureBox->currentIndex(), 0);
    // To 0.001 kPa, as the project's file keeps it.
    EXPECT_NEAR(ProjectPressureKPa(w.ProcessPage->Project().pressure), analysis, 5e-4);
    EXPECT_NEAR(w.ProcessPage->Result().pressureKPa, analysis, 5e-4);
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

namespace {

// A year of hours at a station's elevation (m): the analysis' pressure
// comes from it.
QString YearAt(const QTemporaryDir& dir, const char* name, int elevationM)
{
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QByteArray::fromStdString(
        EpwHeaderText("LOCATION," + std::string(name) + ",XX,USA,Teste,000001,30.0,-90.0,-5.0," +
                      std::to_string(elevationM)) +
        EpwRecordsText(8760)));
    return path;
}

}  // namespace

// A project built at one weather file's pressure was computed again at the
// next file's (83 kPa once Denver was opened after Miami), and the window
// opened from the main window's "Processos..." took it as a typed pressure.
// The pressure is the project's: another file, in the same window or in a
// new one, leaves it and the coil's load as they were; a new project
// without a file starts at sea level and says so.
TEST_F(ProcessesPageTest, AProjectKeepsItsPressureWhenAnotherWeatherFileIsOpened)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString coast = YearAt(dir, "Costa", 2);
    const QString mountain = YearAt(dir, "Serra", 1609);
    double pressure = 0, coil = 0;
    {
        AnalysisWindow w;
        w.ProcessPage->SetDialogRunner(answers.Runner());
        ASSERT_TRUE(w.OpenFile(coast));
        ASSERT_TRUE(w.Hours()->result.pressureKPa);
        EnterMixAndCoil(*w.ProcessPage, answers);
        ASSERT_TRUE(w.ProcessPage->Result().ok());
        pressure = ProjectPressureKPa(w.ProcessPage->Project().pressure);
        EXPECT_NEAR(pressure, *w.Hours()->result.pressureKPa, 5e-4);
        coil = *w.ProcessPage->Result().processes[1].totalKW;
        EXPECT_EQ(w.ProcessPage->PressureLabel->text(),
                  QStringLiteral("Pressão da análise climática: %1 kPa").arg(Number(pressure, 3)));

        // The mountain's year in the same window: its hours, not its pressure.
        ASSERT_TRUE(w.OpenFile(mountain));
        ASSERT_TRUE(w.Hours()->result.pressureKPa);
        EXPECT_LT(*w.Hours()->result.pressureKPa, 85.0);
        EXPECT_DOUBLE_EQ(ProjectPressureKPa(w.ProcessPage->Project().pressure), pressure);
        EXPECT_DOUBLE_EQ(*w.ProcessPage->Result().processes[1].totalKW, coil);
        EXPECT_EQ(w.ProcessPage->PressureLabel->text(),
                  QStringLiteral("Pressão do projeto: %1 kPa · linhas da carta a %2 kPa")
                      .arg(Number(pressure, 3), Number(*w.Hours()->result.pressureKPa, 3)));
        // Nothing to ask on closing: the project counts as saved.
        w.ProcessPage->SetProject(w.ProcessPage->Project());
        w.close();
    }
    {
        // A window of its own on the mountain's year: the project remembered.
        AnalysisWindow w;
        ASSERT_TRUE(w.OpenFile(mountain));
        EXPECT_DOUBLE_EQ(ProjectPressureKPa(w.ProcessPage->Project().pressure), pressure);
        ASSERT_EQ(w.ProcessPage->Result().processes.size(), 2u);
        EXPECT_NEAR(*w.ProcessPage->Result().processes[1].totalKW, coil, 1e-9);
        w.close();
    }
    {
        // The main window's "Processos...": no weather file, the same project.
        AnalysisWindow w;
        w.ProcessesButton->click();
        EXPECT_DOUBLE_EQ(ProjectPressureKPa(w.ProcessPage->Project().pressure), pressure);
        EXPECT_EQ(w.ProcessPage->PressureBox->currentIndex(), 1);
        EXPECT_EQ(w.ProcessPage->PressureLabel->text(),
                  QStringLiteral("Pressão do projeto: %1 kPa").arg(Number(pressure, 3)));
        EXPECT_NEAR(*w.ProcessPage->Result().processes[1].totalKW, coil, 1e-9);
        EXPECT_DOUBLE_EQ(w.ChartPage->Model().Data().chartPressureKPa, pressure);

        // A new project there starts at sea level.
        messages.answers = {true};
        w.ProcessPage->NewButton->click();
        EXPECT_TRUE(w.ProcessPage->Project().states.empty());
        EXPECT_DOUBLE_EQ(ProjectPressureKPa(w.ProcessPage->Project().pressure), 101.325);
        EXPECT_EQ(w.ProcessPage->PressureLabel->text(), QStringLiteral("Pressão ao nível do mar: 101,325 kPa"));
        // An altitude typed is said as such.
        w.ProcessPage->PressureBox->setCurrentIndex(2);
        w.ProcessPage->AltitudeSpin->setValue(1000);
        EXPECT_TRUE(w.ProcessPage->Project().pressure.fromAltitude);
        EXPECT_TRUE(w.ProcessPage->PressureLabel->text().startsWith(QStringLiteral("Pressão pela altitude digitada: ")));
    }
}

// OK of the state dialog accepted a pair that gives no state, and the
// project went blank. OK is disabled while the pair gives none.
TEST_F(ProcessesPageTest, TheStateDialogDoesNotAcceptAnImpossibleState)
{
    struct Case {
        const char* what;
        StateKey a;
        double va;
        StateKey b;
        double vb;
        bool possible;
    };
    const Case cases[] = {
        {"30 °C at 120 %", StateKey::DryBulb, 30, StateKey::RelativeHumidity, 120, false},
        {"wet bulb above the dry bulb", StateKey::DryBulb, 25, StateKey::WetBulb, 28, false},
        {"dew point above the dry bulb", StateKey::DryBulb, 25, StateKey::DewPoint, 27, false},
        {"more water than saturated air holds", StateKey::DryBulb, 20, StateKey::HumidityRatio, 30, false},
        {"25 °C at 50 %", StateKey::DryBulb, 25, StateKey::RelativeHumidity, 50, true},
        {"wet bulb equal to the dry bulb", StateKey::DryBulb, 25, StateKey::WetBulb, 25, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProcessesPage page;
        // Typed in the dialog, then OK clicked as a person would.
        page.SetDialogRunner([&](QDialog& dialog) {
            auto* d = dynamic_cast<StateDialog*>(&dialog);
            EXPECT_TRUE(d);
            if (!d)
                return static_cast<int>(QDialog::Rejected);
            d->KeyABox->setCurrentIndex(SetKey(d->KeyABox, c.a));
            d->ValueASpin->setValue(c.va);
            d->KeyBBox->setCurrentIndex(SetKey(d->KeyBBox, c.b));
            d->ValueBSpin->setValue(c.vb);
            QPushButton* ok = d->Buttons->button(QDialogButtonBox::Ok);
            EXPECT_EQ(ok->isEnabled(), c.possible);
            EXPECT_EQ(d->PreviewLabel->text().startsWith(QStringLiteral("Sem estado")), !c.possible);
            ok->click();
            return d->result();
        });
        page.AddStateButton->click();
        EXPECT_EQ(page.Project().states.size(), c.possible ? 1u : 0u);
        EXPECT_TRUE(page.MessageLabel->isHidden());
    }
}

// A state made impossible afterwards (here by a higher pressure, whose
// saturated air holds less water) marks its own row and the process that
// takes it; the others keep their numbers and the CSV holds every row, the
// impossible one with empty figures.
TEST_F(ProcessesPageTest, AStateMadeImpossibleMarksOnlyItsRowAndWhatTakesIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProcessesPage page;
    page.SetDialogRunner(answers.Runner());
    page.PressureSpin->setValue(83);
    EnterMixAndCoil(page, answers);
    // 24 g/kg at 26 degC: below saturation at 83 kPa (26.3 g/kg), above it at
    // sea level (21.4 g/kg in table 2 of the ASHRAE Handbook - Fundamentals,
    // chapter 1).
    page.AddState({"UMIDO", StateKey::DryBulb, 26, StateKey::HumidityRatio, 24});
    ProcessDefinition heat;
    heat.type = ProcessType::Heat;
    heat.name = "AQ";
    heat.inputs = {"UMIDO"};
    heat.flowM3h = 1000;
    heat.dryBulbC = 35;
    page.AddProcess(heat);
    ASSERT_TRUE(page.Result().ok()) << ProjectRefusalText(page.Result().refusal);

    page.PressureSpin->setValue(101.325);
    EXPECT_FALSE(page.Result().ok());
    EXPECT_FALSE(page.MessageLabel->isHidden());
    EXPECT_TRUE(page.MessageLabel->text().startsWith(QStringLiteral("Estado UMIDO, chave \"w\": além da saturação")));
    EXPECT_TRUE(page.MessageLabel->text().endsWith(
        QStringLiteral("\nMais um estado ou processo recusado: veja as linhas marcadas.")));
    const QBrush plain;
    // Marked: the state, the heating that takes it and its leaving state.
    const int wet = RowOf(page.StatesTable, 0, QStringLiteral("UMIDO"));
    const int heated = RowOf(page.StatesTable, 0, QStringLiteral("AQ"));
    const int heating = RowOf(page.ProcessesTable, 0, QStringLiteral("AQ"));
    ASSERT_GE(wet, 0);
    ASSERT_GE(heated, 0);
    ASSERT_GE(heating, 0);
    for (auto [table, row] : {std::pair{page.StatesTable, wet}, {page.StatesTable, heated}, {page.ProcessesTable, heating}}) {
        EXPECT_NE(table->item(row, 0)->background(), plain);
        EXPECT_TRUE(table->item(row, 4)->text().isEmpty());
    }
    // The rest keeps its numbers, unmarked.
    for (const char* name : {"EXT", "RET", "MIS", "SERP"}) {
        SCOPED_TRACE(name);
        const int row = RowOf(page.StatesTable, 0, QString::fromUtf8(name));
        ASSERT_GE(row, 0);
        EXPECT_EQ(page.StatesTable->item(row, 0)->background(), plain);
        EXPECT_FALSE(page.StatesTable->item(row, 2)->text().isEmpty());
    }
    const int coil = RowOf(page.ProcessesTable, 0, QStringLiteral("SERP"));
    ASSERT_GE(coil, 0);
    EXPECT_FALSE(page.ProcessesTable->item(coil, 4)->text().isEmpty());
    ASSERT_TRUE(page.Layer());
    EXPECT_EQ(page.Layer()->points.size(), 4u);

    // CSV: every row, the impossible ones empty.
    EXPECT_TRUE(page.CsvButton->isEnabled());
    const QString csvPath = dir.filePath(QStringLiteral("parcial.csv"));
    ASSERT_TRUE(page.SaveCsv(csvPath));
    QFile csv(csvPath);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(written.contains(QStringLiteral("\nUMIDO,,,,,,,,,\n"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("\nAQ,Aquecimento,UMIDO,,,,,,\n"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("\nSERP,Serpentina de resfriamento,MIS,"))) << written.toStdString();
    EXPECT_FALSE(written.contains(QStringLiteral("\nSERP,Serpentina de resfriamento,MIS,,"))) << written.toStdString();

    // Back at 83 kPa everything computes again.
    page.PressureSpin->setValue(83);
    EXPECT_TRUE(page.Result().ok());
    EXPECT_TRUE(page.MessageLabel->isHidden());
    EXPECT_EQ(page.StatesTable->item(wet, 0)->background(), plain);
}

// At 1024 x 640 and 1366 x 768 the process table hid Latente, FCS, Água and
// Nota, and the state table h, v, pv and the flow, behind a scroll bar. The
// columns now fit: no horizontal scroll bar, every number whole, and the
// controls above them at least as wide as they ask.
TEST_F(ProcessesPageTest, TheTablesFitTheirColumnsAt1024And1366)
{
    ProcessProject chain;
    chain.pressure.pressureKPa = 101.325;
    chain.states = {{"EXT", StateKey::DryBulb, 32, StateKey::WetBulb, 24},
                    {"RET", StateKey::DryBulb, 24, StateKey::RelativeHumidity, 50}};
    ProcessDefinition mix;
    mix.type = ProcessType::Mix;
    mix.name = "MIS";
    mix.inputs = {"EXT", "RET"};
    mix.flowsM3h = {1000, 3000};
    ProcessDefinition coil;
    coil.type = ProcessType::Coil;
    coil.name = "SERP";
    coil.inputs = {"MIS"};
    coil.adpC = 12;
    coil.bypassFactor = 0.1;
    ProcessDefinition heat;
    heat.type = ProcessType::Heat;
    heat.name = "AQ";
    heat.inputs = {"SERP"};
    heat.dryBulbC = 18;
    ProcessDefinition steam;
    steam.type = ProcessType::Steam;
    steam.name = "UMID";
    steam.inputs = {"AQ"};
    steam.relativeHumidityPercent = 50;
    chain.processes = {mix, coil, heat, steam};

    for (const QSize size : {QSize(1024, 640), QSize(1366, 768)}) {
        SCOPED_TRACE(size.width());
        AnalysisWindow w;
        w.resize(size);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_TRUE(w.OpenFile(SyntheticEpw));
        w.ProcessPage->SetProject(chain);
        ASSERT_TRUE(w.ProcessPage->Result().ok());
        w.Pages->setCurrentWidget(w.ProcessPage);
        QApplication::processEvents();
        for (QTableWidget* table : {w.ProcessPage->StatesTable, w.ProcessPage->ProcessesTable}) {
            SCOPED_TRACE(table->accessibleName().toStdString());
            EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0);
            const QFontMetrics fm(table->font());
            // The room a cell gives its text: the delegate's margins off.
            const int margins = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
            for (int c = 0; c < table->columnCount(); ++c) {
                EXPECT_LE(table->columnViewportPosition(c) + table->columnWidth(c), table->viewport()->width()) << c;
                const int room = table->columnWidth(c) - margins;
                for (int r = 0; r < table->rowCount(); ++r) {
                    const QTableWidgetItem* item = table->item(r, c);
                    if (!item || item->text().isEmpty())
                        continue;
                    // Numbers are not wrapped: each fits its column whole.
                    if (item->textAlignment() & Qt::AlignRight) {
                        EXPECT_LE(fm.horizontalAdvance(item->text()), room) << r << "," << c;
                    } else {
                        // Wrapped text fits its row.
                        const QRect need = fm.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, item->text());
                        EXPECT_LE(need.height(), table->rowHeight(r)) << r << "," << c;
                        EXPECT_LE(need.width(), room) << r << "," << c;
                    }
                }
            }
        }
        for (QWidget* control : std::initializer_list<QWidget*>{
                 w.ProcessPage->PressureBox, w.ProcessPage->PressureLabel, w.ProcessPage->NewButton,
                 w.ProcessPage->OpenButton, w.ProcessPage->SaveButton, w.ProcessPage->CsvButton,
                 w.ProcessPage->CopyButton, w.ProcessPage->AddOnChartButton})
            EXPECT_GE(control->width(), control->minimumSizeHint().width()) << control->metaObject()->className();
    }
}
