// Pictures of the program's windows for looking at them and for the README:
//   xvfb-run -a -s "-screen 0 1024x768x24" ./hygrovia_screenshots OUTDIR
// Each window is grabbed by itself (QWidget::grab); on an X display the
// whole screen is grabbed as well, as the windowing system shows it.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QStackedWidget>
#include <QDoubleSpinBox>

#include "plot/gui/plot_window.h"
#include "summary/gui/climate_report_page.h"
#include "summary/gui/comfort_report_page.h"
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "analysis/gui/analysis_window.h"
#include "gui_common/range_spin_box.h"
#include "solar/gui/sun_page.h"
#include "processes/gui/processes_page.h"
#include "processes/process_report.h"
#include "app/help_window.h"
#include "app/startup.h"
#include "app/thygrovia.h"
#include "gui_common/message_boxes.h"
#include "chart/gui/tform5.h"
#include "convert/gui/directory_list_box.h"
#include "convert/gui/file_list_box.h"
#include "convert/gui/funcoes_instance.h"
#include "convert/gui/tform2.h"
#include "convert/gui/radio_group.h"
#include "convert/gui/tform4.h"
#include "summary/gui/monthly_plot.h"
#include "summary/gui/report_page.h"

namespace {

QString outDir;

// Message boxes that answer by themselves, so that a run does not wait.
class QuietMessages final : public MessageBoxes {
public:
    QuietMessages() { SetMessages(this); }
    ~QuietMessages() override { SetMessages(nullptr); }
    void Show(QWidget*, const QString& text, const QString&) override { last = text; }
    bool AskYesNo(QWidget*, const QString& text, const QString&) override
    {
        last = text;
        return true;
    }
    QString last;
};

void Save(QWidget* window, const QString& name)
{
    QApplication::processEvents();
    QTest::qWait(300);
    const QString path = QDir(outDir).filePath(name + ".png");
    if (!window->grab().save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const QString screen = QDir(outDir).filePath(name + "-screen.png");
        QGuiApplication::primaryScreen()->grabWindow(0).save(screen);
    }
}

// The window's picture under a strip that shows its caption, as a window
// manager would draw it (offscreen and on a bare X display none does).
void SaveWithCaption(QWidget* window, const QString& name)
{
    QApplication::processEvents();
    QTest::qWait(300);
    const QPixmap body = window->grab();
    constexpr int Strip = 24;
    QImage framed(body.width(), body.height() + Strip, QImage::Format_RGB32);
    framed.fill(QColor(0x3c, 0x3f, 0x44));
    {
        QPainter painter(&framed);
        QFont font = window->font();
        font.setPixelSize(13);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, body.width(), Strip), Qt::AlignCenter, window->windowTitle());
        painter.drawPixmap(0, Strip, body);
    }
    const QString path = QDir(outDir).filePath(name + ".png");
    if (!framed.save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}

// The chart window's report page: the short account of the file.
void ReportShots()
{
    Windows().Chart->PageControl1->setCurrentIndex(1);
    SaveWithCaption(Windows().Chart, QStringLiteral("reports-page"));
    Windows().Chart->PageControl1->setCurrentIndex(0);
}

}  // namespace

// Miami's EPW year when the shared data are there, else the example year.
QString MiamiOrExampleYear()
{
    const QString miami = QStringLiteral(HYGROVIA_SHARED_DATA "/miami.epw");
    return QFile::exists(miami) ? miami : QStringLiteral(HYGROVIA_EXAMPLES "/synthetic.epw");
}

// The page "Sol" on Denver's year (the example year without the shared
// data): the south façade under an overhang of 45°, its mask over the sun
// path, then the radiation's table and rose, at each size.
void SunShots()
{
    const QString denver = QStringLiteral(HYGROVIA_SHARED_DATA "/denver.epw");
    const QString file = QFile::exists(denver) ? denver : QStringLiteral(HYGROVIA_EXAMPLES "/synthetic.epw");
    const QSize sizes[] = {{1024, 640}, {1366, 768}, {1920, 1080}};
    for (const QSize& size : sizes) {
        auto* w = new AnalysisWindow;
        w->resize(size);
        w->move(0, 0);
        w->show();
        if (!w->OpenFile(file)) {
            std::fprintf(stderr, "could not open %s\n", qPrintable(file));
            delete w;
            return;
        }
        w->Pages->setCurrentWidget(w->SolarPage);
        SunPage* sun = w->SolarPage;
        sun->Views->setCurrentIndex(0);
        sun->FacadeSpin->setValue(180);
        sun->OverhangSpin->setValue(45);
        sun->ShowMaskBox->setChecked(true);
        sun->Recompute();
        const QString at = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        SaveWithCaption(w, QStringLiteral("analysis-sol-") + at);
        sun->Side->verticalScrollBar()->setValue(sun->Side->verticalScrollBar()->maximum());
        SaveWithCaption(w, QStringLiteral("analysis-sol-mask-") + at);
        sun->Side->verticalScrollBar()->setValue(0);
        sun->Views->setCurrentIndex(1);
        SaveWithCaption(w, QStringLiteral("analysis-sol-table-") + at);
        sun->Views->setCurrentIndex(2);
        SaveWithCaption(w, QStringLiteral("analysis-sol-rose-") + at);
        sun->Views->setCurrentIndex(0);
        delete w;
    }
}

// "Análise climática" on each page at the smallest size it is made for and
// at full HD, on a real EPW year when the shared data are there.
void AnalysisShots()
{
    const QString file = MiamiOrExampleYear();
    const QSize sizes[] = {{1024, 640}, {1366, 768}, {1920, 1080}};
    for (const QSize& size : sizes) {
        auto* w = new AnalysisWindow;
        w->resize(size);
        w->move(0, 0);
        w->show();
        if (!w->OpenFile(file)) {
            std::fprintf(stderr, "could not open %s\n", qPrintable(file));
            delete w;
            return;
        }
        for (int page = 0; page < w->Pages->count(); ++page) {
            w->Pages->setCurrentIndex(page);
            const QString name = QStringLiteral("analysis-%1-%2x%3")
                                     .arg(page)
                                     .arg(size.width())
                                     .arg(size.height());
            SaveWithCaption(w, name);
        }
        // The chart coloured by each hour's first strategy, with the limits.
        w->Pages->setCurrentWidget(w->ChartPage);
        w->ChartPage->ColouringBox->setCurrentIndex(static_cast<int>(PlotColouring::Strategy));
        QApplication::processEvents();
        QApplication::processEvents();
        SaveWithCaption(w, QStringLiteral("analysis-chart-strategies-%1x%2").arg(size.width()).arg(size.height()));
        // The same with the comfort zone and an air handler's chain of
        // states: the legend, the states' names and every hour in sight.
        {
            auto chain = std::make_shared<PlotProcessLayer>();
            chain->points = {{"Externo", 32.0, 20.0},
                             {"Retorno", 24.0, 10.0},
                             {"Mistura", 26.4, 13.0},
                             {"Serpentina", 13.0, 9.0},
                             {"Insuflamento", 16.0, 9.0}};
            chain->arrows = {{0, 2}, {1, 2}, {2, 3}, {3, 4}};
            w->ChartPage->ComfortBox->setChecked(true);
            w->ChartPage->SetProcessLayer(chain);
            SaveWithCaption(w, QStringLiteral("analysis-chart-crowded-%1x%2").arg(size.width()).arg(size.height()));
            w->ChartPage->SetProcessLayer(nullptr);
            w->ChartPage->ComfortBox->setChecked(false);
        }
        w->ChartPage->ColouringBox->setCurrentIndex(0);
        // The comfort page scrolled down to its UTCI tables.
        w->Pages->setCurrentWidget(w->ComfortPage);
        QApplication::processEvents();
        if (!w->ComfortPage->TableWidgets.empty()) {
            w->ComfortPage->ScrollArea->ensureWidgetVisible(w->ComfortPage->TableWidgets.back(), 0, 0);
            SaveWithCaption(w, QStringLiteral("analysis-conforto-utci-%1x%2").arg(size.width()).arg(size.height()));
        }
        delete w;
    }
    // The chart page with ASHRAE 55's comfort zone at 0.8 m/s (the cooling
    // effect widens it to the warm side), and the chart in a window of its
    // own with the comfort controls (model, met, clo, air speed) open.
    for (const QSize& size : sizes) {
        auto* w = new AnalysisWindow;
        w->resize(size);
        w->move(0, 0);
        w->show();
        if (w->OpenFile(file)) {
            w->Pages->setCurrentWidget(w->ChartPage);
            w->ChartPage->ComfortBox->setChecked(true);
            w->AirSpeedSpin->setValue(0.8);
            w->ApplyNow();
            SaveWithCaption(w, QStringLiteral("analysis-chart-ashrae-0.8-%1x%2").arg(size.width()).arg(size.height()));
        }
        delete w;

        auto* chart = new PlotWindow;
        chart->setWindowTitle(QStringLiteral("Carta interativa"));
        chart->resize(size);
        chart->move(0, 0);
        chart->show();
        if (chart->LoadFile(chart, file)) {
            chart->ComfortBox->setChecked(true);
            chart->SetComfortSettings(PmvModel::Ashrae55, 1.1, 0.5, 0.8);
            // The side column scrolled down to the comfort controls.
            for (QWidget* p = chart->ModelBox->parentWidget(); p; p = p->parentWidget())
                if (auto* scroll = qobject_cast<QScrollArea*>(p)) {
                    QApplication::processEvents();
                    scroll->ensureWidgetVisible(chart->ComfortLabel, 0, 10);
                    scroll->horizontalScrollBar()->setValue(0);
                    break;
                }
            SaveWithCaption(chart, QStringLiteral("plot-window-comfort-%1x%2").arg(size.width()).arg(size.height()));
        }
        delete chart;
    }
    // Denver's winter: the sub-zero corner zoomed, with the saturation over
    // water (the hours' reference) and over ice beside it.
    const QString denver = QStringLiteral(HYGROVIA_SHARED_DATA "/denver.epw");
    if (QFile::exists(denver)) {
        auto* w = new AnalysisWindow;
        w->resize(1280, 800);
        w->show();
        if (w->OpenFile(denver)) {
            w->Pages->setCurrentWidget(w->ChartPage);
            w->ChartPage->DryBulbMinSpin->setValue(-25);
            w->ChartPage->DryBulbMaxSpin->setValue(5);
            w->ChartPage->HumidityMinSpin->setValue(0);
            w->ChartPage->HumidityMaxSpin->setValue(6);
            SaveWithCaption(w, QStringLiteral("analysis-denver-subzero"));
            // The report as a client gets it.
            w->ReportPage1->Compute();
            w->ReportPage1->SavePdf(QDir(outDir).filePath(QStringLiteral("analysis-report.pdf")));
        }
        delete w;
    }
    // Opened without a file: the recent files.
    auto* start = new AnalysisWindow;
    start->resize(1024, 640);
    start->show();
    SaveWithCaption(start, QStringLiteral("analysis-start"));
    delete start;
}

// An air-handling chain: outdoor and return air mixed, cooled by a coil,
// heated and humidified with steam.
ProcessProject AirHandlingChain(double pressureKPa)
{
    ProcessProject project;
    project.pressure.pressureKPa = pressureKPa;
    project.states = {{"EXT", StateKey::DryBulb, 32, StateKey::WetBulb, 24},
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
    project.processes = {mix, coil, heat, steam};
    return project;
}

// "Processos" with the chain over Miami's year (the example year without
// the shared data) at the smallest size and at full HD, the chart page with
// the same processes, and the page opened without a weather file.
void ProcessesShots()
{
    const QString file = MiamiOrExampleYear();
    const QSize sizes[] = {{1024, 640}, {1366, 768}, {1920, 1080}};
    for (const QSize& size : sizes) {
        auto* w = new AnalysisWindow;
        w->resize(size);
        w->move(0, 0);
        w->show();
        if (w->OpenFile(file) && w->Hours()->result.pressureKPa) {
            w->ProcessPage->SetProject(AirHandlingChain(*w->Hours()->result.pressureKPa));
            if (!w->ProcessPage->Result().ok())
                std::fprintf(stderr, "chain refused: %s\n", ProjectRefusalText(w->ProcessPage->Result().refusal).c_str());
            w->ProcessPage->ProcessesTable->selectRow(1);
            w->Pages->setCurrentWidget(w->ProcessPage);
            SaveWithCaption(w, QStringLiteral("analysis-processos-%1x%2").arg(size.width()).arg(size.height()));
            w->Pages->setCurrentWidget(w->ChartPage);
            SaveWithCaption(w, QStringLiteral("analysis-carta-processos-%1x%2").arg(size.width()).arg(size.height()));
            // The dialogs of a state and of the coil, as Editar... opens them.
            if (size.width() == 1024) {
                w->Pages->setCurrentWidget(w->ProcessPage);
                w->ProcessPage->SetDialogRunner([](QDialog& dialog) {
                    dialog.show();
                    SaveWithCaption(&dialog, dialog.findChild<QStackedWidget*>() ? QStringLiteral("processos-dialogo-processo")
                                                                                 : QStringLiteral("processos-dialogo-estado"));
                    return static_cast<int>(QDialog::Rejected);
                });
                w->ProcessPage->StatesTable->selectRow(0);
                w->ProcessPage->EditStateClick();
                w->ProcessPage->ProcessesTable->selectRow(1);
                w->ProcessPage->EditProcessClick();
                // A state beyond saturation at this pressure and the heating
                // that takes it: their rows marked, the chain's numbers kept.
                ProcessProject marked = AirHandlingChain(*w->Hours()->result.pressureKPa);
                marked.states.push_back({"UMIDO", StateKey::DryBulb, 26, StateKey::HumidityRatio, 24});
                ProcessDefinition heat;
                heat.type = ProcessType::Heat;
                heat.name = "AQ2";
                heat.inputs = {"UMIDO"};
                heat.flowM3h = 1000;
                heat.dryBulbC = 35;
                marked.processes.push_back(heat);
                w->ProcessPage->SetProject(marked);
                w->ProcessPage->ProcessesTable->clearSelection();
                SaveWithCaption(w, QStringLiteral("analysis-processos-recusado-1024x640"));
            }
        }
        delete w;
    }
    auto* alone = new AnalysisWindow;
    alone->resize(1024, 640);
    alone->move(0, 0);
    alone->show();
    alone->ShowProcesses();
    alone->ProcessPage->SetProject(AirHandlingChain(101.325));
    SaveWithCaption(alone, QStringLiteral("analysis-processos-sem-arquivo"));
    delete alone;
}

int main(int argc, char** argv)
{
    QTemporaryDir settings;  // the pictures start from nothing remembered
    if (settings.isValid())
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    QApplication app(argc, argv);
    // The windows as they first open: nothing remembered from the user's
    // settings or an earlier run, and nothing left behind.
    QStandardPaths::setTestModeEnabled(true);
    const QTemporaryDir settingsDir;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settingsDir.path());
    outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(outDir);
    StartUp();
    HelpFile = QStringLiteral(HYGROVIA_HELP_SOURCE);
    Windows().Main->move(20, 20);
    Save(Windows().Main, QStringLiteral("main-window"));

    Windows().Main->Button1Click();
    Windows().Properties->move(40, 60);
    Save(Windows().Properties, QStringLiteral("tform2"));
    Windows().Properties->Label5->show();
    Windows().Properties->ProgressBar1->setRange(1, 8760);
    Windows().Properties->ProgressBar1->setValue(3000);
    Save(Windows().Properties, QStringLiteral("tform2-busy"));
    Windows().Properties->Label5->hide();
    Windows().Properties->close();

    Windows().Main->Button2Click();
    Windows().TryGeneration->move(40, 60);
    Windows().TryGeneration->RadioGroup1->SetItemIndex(1);
    Save(Windows().TryGeneration, QStringLiteral("tform4"));

    // A year of relative humidities: the screen halfway through the run shows
    // whether the busy label and the bar are painted while the run holds the
    // event loop.
    QuietMessages quiet;
    QTemporaryDir scratch;
    Windows().TryGeneration->DirectoryListBox3->SetDirectory(QStringLiteral(HYGROVIA_EXAMPLES));
    Windows().TryGeneration->DirectoryListBox2->SetDirectory(scratch.path());
    Windows().TryGeneration->Edit6->setText(QStringLiteral("synthetic.rh.raw"));
    Windows().TryGeneration->Edit4->setText(QStringLiteral("year.TRY"));
    QApplication::processEvents();
    QTest::qWait(300);
    QObject::connect(Windows().TryGeneration->ProgressBar1, &QProgressBar::valueChanged, [](int value) {
        if (value == HoursPerYear / 2 && QGuiApplication::platformName() == QLatin1String("xcb"))
            QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(outDir).filePath("tform4-running-screen.png"));
    });
    Windows().TryGeneration->Button1Click();
    std::printf("%s\n", qPrintable(quiet.last));

    // The chart of the year just generated, asked for by Visualizar.
    Windows().Main->Button2Click();
    Windows().TryGeneration->BitBtn1Click();
    Windows().Chart->move(80, 100);
    Save(Windows().Chart, QStringLiteral("chart"));
    // Salvar...: Qt's own save dialog, in Portuguese, in a folder holding an
    // earlier picture; shown for the picture and cancelled.
    Windows().Chart->Bitmap->save(QDir(scratch.path()).filePath(QStringLiteral("carta.bmp")), "BMP");
    Windows().Chart->SetSaveDialogRunner([&scratch](QFileDialog& dialog) {
        dialog.setDirectory(scratch.path());
        dialog.move(120, 80);
        dialog.show();
        Save(&dialog, QStringLiteral("save-dialog"));
        dialog.hide();
        return QString();
    });
    Windows().Chart->Button1Click();
    Windows().Chart->SetSaveDialogRunner(nullptr);
    Windows().Chart->close();
    Windows().TryGeneration->close();

    // A question in the real box, over its dialog: Sim and Não.
    Windows().Main->Button1Click();
    SetMessages(nullptr);
    QTimer::singleShot(0, Windows().Properties, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            Save(box, QStringLiteral("question"));
            box->button(QMessageBox::No)->click();
        }
    });
    Messages().AskYesNo(Windows().Properties, QStringLiteral("Arquivo psicrométrico já existente.\nSubstituir?"),
                        QStringLiteral("Atenção!!!"));
    SetMessages(&quiet);
    Windows().Properties->close();

    // What the real boxes say of a short file and of a file the chart
    // refuses: a TRY file of two days converted over the whole year, then
    // a text that is no TRY file asked for by Visualizar.
    {
        const QDir shots(scratch.path());
        QFile::copy(QStringLiteral(HYGROVIA_TEST_DATA "/two_days.TRY"), shots.filePath(QStringLiteral("dois_dias.TRY")));
        QFile notes(shots.filePath(QStringLiteral("notas.TRY")));
        if (notes.open(QIODevice::WriteOnly))
            notes.write("Hygrovia turns hourly weather data into moist-air properties\n");
        notes.close();
        Windows().Main->Button1Click();
        Windows().Properties->move(40, 60);
        Windows().Properties->DirectoryListBox3->SetDirectory(scratch.path());
        Windows().Properties->DirectoryListBox2->SetDirectory(scratch.path());
        Windows().Properties->Edit6->setText(QStringLiteral("dois_dias.TRY"));
        Windows().Properties->Edit4->setText(QStringLiteral("dois_dias.txt"));
        SetMessages(nullptr);
        const auto grabBox = [](const QString& name) {
            QTimer::singleShot(0, [name] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    Save(box, name);
                    box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->accept();
                }
            });
        };
        grabBox(QStringLiteral("ended-early"));
        Windows().Properties->Button1Click();
        Windows().Main->Button1Click();
        Windows().Properties->DirectoryListBox3->SetDirectory(scratch.path());
        Windows().Properties->Edit6->setText(QStringLiteral("notas.TRY"));
        grabBox(QStringLiteral("chart-refused"));
        Windows().Properties->BitBtn1Click();
        SetMessages(&quiet);
        Windows().Properties->close();
    }

    // An EPW file in the properties dialog, its pressure from the file's own
    // elevation, then on the chart with its station in the caption. The
    // input folder holds a TRY and an EPW file, both listed by the first
    // filter.
    const QString denver = QDir(QStringLiteral(HYGROVIA_SHARED_DATA)).filePath(QStringLiteral("denver.epw"));
    const QDir work(scratch.path());
    work.mkpath(QStringLiteral("clima"));
    work.mkpath(QStringLiteral("resultados"));
    if (QFile::copy(denver, work.filePath(QStringLiteral("clima/denver.epw")))) {
        QFile::copy(QStringLiteral(HYGROVIA_EXAMPLES "/synthetic.TRY"), work.filePath(QStringLiteral("clima/synthetic.TRY")));
        Windows().Main->Button1Click();
        Windows().Properties->move(40, 60);
        Windows().Properties->DirectoryListBox3->SetDirectory(work.filePath(QStringLiteral("clima")));
        Windows().Properties->DirectoryListBox2->SetDirectory(work.filePath(QStringLiteral("resultados")));
        const QList<QListWidgetItem*> chosen =
            Windows().Properties->FileListBox3->findItems(QStringLiteral("denver.epw"), Qt::MatchExactly);
        if (!chosen.isEmpty())
            Windows().Properties->FileListBox3->setCurrentItem(chosen.first());
        Windows().Properties->Edit4->setText(QStringLiteral("denver.txt"));
        Windows().Properties->ComboBox10->setCurrentIndex(1);
        Windows().Properties->ComboBox11->setCurrentIndex(0);
        SaveWithCaption(Windows().Properties, QStringLiteral("tform2-epw"));
        Windows().Properties->BitBtn1Click();
        Windows().Chart->move(80, 100);
        SaveWithCaption(Windows().Chart, QStringLiteral("chart-epw"));
        ReportShots();
        Windows().Chart->close();
        Windows().Properties->Button1Click();
        std::printf("%s\n", qPrintable(quiet.last));
    } else {
        std::fprintf(stderr, "no shared data: the EPW pictures are not made\n");
        Windows().Chart->ShowChart(Windows().TryGeneration, QStringLiteral(HYGROVIA_EXAMPLES "/synthetic.TRY"));
        Windows().Chart->move(80, 100);
        ReportShots();
        Windows().Chart->close();
    }

    AnalysisShots();
    SunShots();
    ProcessesShots();
    Windows().Main->Button3Click();
    TheHelpWindow()->move(60, 40);
    Save(TheHelpWindow(), QStringLiteral("help"));
    ShowHelp(AnalysisWindow::HelpContext);
    Save(TheHelpWindow(), QStringLiteral("help-analysis"));
    ShutDown();
    return 0;
}
