#include "startup.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>
#include <QUrl>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QPointer>
#include <QTranslator>

#include <clocale>
#include <exception>
#include <memory>

#include "gui_common/settings_value.h"
#include "chart/gui/tform5.h"
#include "convert/gui/tform2.h"
#include "convert/gui/tform4.h"
#include "help_window.h"
#include "plot/gui/plot_window.h"
#include "hygrovia_application.h"
#include "thygrovia.h"

namespace {

ProgramWindows windows;

// Opens a conversion dialog over the main window.
void ShowDialog(ConversionDialog* dialog)
{
    dialog->Open();
    dialog->raise();
    dialog->activateWindow();
}

// The window "Carta interativa" with the hours of a file, at the pressure of
// the chart window it is asked from.
void ShowInteractiveChart(const QString& fileName)
{
    if (!windows.InteractiveChart) {
        windows.InteractiveChart = new PlotWindow;
        windows.InteractiveChart->setAttribute(Qt::WA_QuitOnClose, false);
    }
    if (windows.InteractiveChart->LoadFile(windows.Chart, fileName)) {
        windows.InteractiveChart->show();
        windows.InteractiveChart->raise();
        windows.InteractiveChart->activateWindow();
    }
}

}  // namespace

const ProgramWindows& Windows() { return windows; }

AnalysisWindow* OpenAnalysis(const QString& fileName, bool processes)
{
    windows.Analyses.removeAll(nullptr);
    const QString path = fileName.isEmpty() ? QString() : QFileInfo(fileName).absoluteFilePath();
    for (AnalysisWindow* open : std::as_const(windows.Analyses))
        if (!path.isEmpty() && open->FileName() == path) {
            open->show();
            open->raise();
            open->activateWindow();
            return open;
        }
    auto* window = new AnalysisWindow;
    window->setAttribute(Qt::WA_QuitOnClose, false);
    QObject::connect(window, &AnalysisWindow::OpenRequested, window, [](const QString& f) { OpenAnalysis(f); });
    QObject::connect(window, &AnalysisWindow::HelpRequested, window, &ShowHelp);
    if (!path.isEmpty() && !window->OpenFile(path)) {
        delete window;
        return nullptr;
    }
    windows.Analyses.append(window);
    window->show();
    window->raise();
    window->activateWindow();
    if (path.isEmpty() && processes)
        window->ShowProcesses();
    else if (path.isEmpty())
        QTimer::singleShot(0, window, &AnalysisWindow::OpenClick);
    return window;
}

bool UseQtPortuguese()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Owned by the application object: a new one installs its own.
    static QPointer<QTranslator> installed;
    if (installed)
        return true;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // qtbase holds the widgets' texts; qt_pt_BR is the catalogue that
    // gathers it with the other modules' where only that one is present.
    for (const QString& name : {QStringLiteral("qtbase_pt_BR"), QStringLiteral("qt_pt_BR")}) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(name, folder) && QCoreApplication::installTranslator(translator)) {
            installed = translator;
            return true;
        }
        delete translator;
    }
    return false;
}

void StartUp()
{
    // Qt takes the machine's locale into the C library; the files the
    // program writes keep the point as the decimal separator whatever it is.
    std::setlocale(LC_NUMERIC, "C");
    UseQtPortuguese();
    QCoreApplication::setApplicationName(QStringLiteral("Hygrovia"));
    // Where the windows remember their settings (QSettings): ~/.config/Hygrovia.
    QCoreApplication::setOrganizationName(QStringLiteral("Hygrovia"));
    {
        // Settings an earlier version wrote under Portuguese names are read under the new ones.
        QSettings settings;
        MoveRenamedSettings(settings);
    }
    QGuiApplication::setDesktopFileName(QStringLiteral("hygrovia"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/hygrovia/hygrovia.png")));
    HelpFile = DefaultHelpFile();

    windows.Main = new THygrovia;
    windows.Properties = new TForm2(windows.Main);
    windows.TryGeneration = new TForm4(windows.Main);
    windows.Chart = new TForm5;
    windows.Chart->setAttribute(Qt::WA_QuitOnClose, false);

    QObject::connect(windows.Main, &THygrovia::PropertiesDialogRequested, windows.Properties,
                     [dialog = windows.Properties] { ShowDialog(dialog); });
    QObject::connect(windows.Main, &THygrovia::TryDialogRequested, windows.TryGeneration,
                     [dialog = windows.TryGeneration] { ShowDialog(dialog); });
    for (ConversionDialog* dialog : {static_cast<ConversionDialog*>(windows.Properties),
                                     static_cast<ConversionDialog*>(windows.TryGeneration)}) {
        QObject::connect(dialog, &ConversionDialog::HelpRequested, dialog, &ShowHelp);
        QObject::connect(dialog, &ConversionDialog::ChartRequested, windows.Chart, &TForm5::ShowChart);
    }
    QObject::connect(windows.Chart, &TForm5::InteractiveChartRequested, windows.Chart, &ShowInteractiveChart);
    QObject::connect(windows.Main, &THygrovia::AnalysisRequested, windows.Main,
                     [](const QString& fileName) { OpenAnalysis(fileName); });
    QObject::connect(windows.Main, &THygrovia::ProcessesRequested, windows.Main,
                     [] { OpenAnalysis(QString(), true); });
    QObject::connect(windows.Chart, &TForm5::AnalysisRequested, windows.Chart,
                     [](const QString& fileName) { OpenAnalysis(fileName); });
    // Ending the program closes the analysis windows first: one with unsaved
    // changes of its processes' project asks, and may keep the program open.
    windows.Main->MayClose = [] {
        for (const QPointer<AnalysisWindow>& analysis : std::as_const(windows.Analyses))
            if (analysis && analysis->isVisible() && !analysis->close())
                return false;
        return true;
    };

    windows.Main->show();
}

QString FileArgument(const QStringList& arguments)
{
    bool options = true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (options && a == QLatin1String("--")) {
            options = false;
            continue;
        }
        if (options && a.startsWith(u'-'))
            continue;
        if (a.isEmpty())
            continue;
        // Desktops that pass URLs pass local files as file: URLs.
        const QString path = a.startsWith(QLatin1String("file:")) ? QUrl(a).toLocalFile() : a;
        if (path.isEmpty())
            continue;
        return QFileInfo(QDir::current(), path).absoluteFilePath();
    }
    return QString();
}

void ShowFileArgument(const QString& fileName)
{
    if (windows.Main)
        OpenAnalysis(fileName);
}

bool ShowFileArgumentOnceOpen(const QStringList& arguments)
{
    const QString file = FileArgument(arguments);
    if (file.isEmpty() || !windows.Main)
        return false;
    QTimer::singleShot(0, windows.Main, [file] { ShowFileArgument(file); });
    return true;
}

void ShutDown()
{
    CloseHelp();
    for (const QPointer<AnalysisWindow>& analysis : std::as_const(windows.Analyses))
        delete analysis.data();
    windows.Analyses.clear();
    delete windows.InteractiveChart;
    windows.InteractiveChart = nullptr;
    delete windows.Chart;
    windows.Chart = nullptr;
    delete windows.TryGeneration;
    windows.TryGeneration = nullptr;
    delete windows.Properties;
    windows.Properties = nullptr;
    delete windows.Main;
    windows.Main = nullptr;
}

int RunHygrovia(int argc, char** argv)
{
    std::unique_ptr<HygroviaApplication> app;
    try {
        app = std::make_unique<HygroviaApplication>(argc, argv);
        StartUp();
        ShowFileArgumentOnceOpen(QCoreApplication::arguments());
        HygroviaApplication::exec();
    } catch (...) {
        if (app)
            HygroviaApplication::ShowException(std::current_exception());
    }
    if (app)
        ShutDown();
    return 0;
}
