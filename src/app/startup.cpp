#include "startup.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>
#include <QUrl>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <clocale>
#include <exception>
#include <memory>

#include "chart/tform5.h"
#include "convert/gui/tform2.h"
#include "convert/gui/tform4.h"
#include "help_window.h"
#include "plot/gui/plot_window.h"
#include "hygrovia_application.h"
#include "thygrovia.h"

PlotWindow* InteractiveChart = nullptr;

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
    QGuiApplication::setDesktopFileName(QStringLiteral("hygrovia"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/hygrovia/hygrovia.png")));
    HelpFile = DefaultHelpFile();

    Hygrovia = new THygrovia;
    Form2 = new TForm2(Hygrovia);
    Form4 = new TForm4(Hygrovia);
    Form5 = new TForm5;
    Form5->setAttribute(Qt::WA_QuitOnClose, false);
    QObject::connect(Form5, &TForm5::InteractiveChartRequested, Form5, [](const QString& fileName) {
        if (!InteractiveChart) {
            InteractiveChart = new PlotWindow;
            InteractiveChart->setAttribute(Qt::WA_QuitOnClose, false);
        }
        // At the pressure of the chart window it is opened from.
        if (InteractiveChart->LoadFile(Form5, fileName)) {
            InteractiveChart->show();
            InteractiveChart->raise();
            InteractiveChart->activateWindow();
        }
    });
    for (ConversionDialog* dialog : {static_cast<ConversionDialog*>(Form2), static_cast<ConversionDialog*>(Form4)})
        QObject::connect(dialog, &ConversionDialog::HelpRequested, dialog, &ShowHelp);

    Hygrovia->show();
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
    if (Form5 && Hygrovia)
        Form5->ShowChart(Hygrovia, fileName);
}

bool ShowFileArgumentOnceOpen(const QStringList& arguments)
{
    const QString file = FileArgument(arguments);
    if (file.isEmpty() || !Hygrovia)
        return false;
    QTimer::singleShot(0, Hygrovia, [file] { ShowFileArgument(file); });
    return true;
}

void ShutDown()
{
    CloseHelp();
    delete InteractiveChart;
    InteractiveChart = nullptr;
    delete Form5;
    Form5 = nullptr;
    delete Form4;
    Form4 = nullptr;
    delete Form2;
    Form2 = nullptr;
    delete Hygrovia;
    Hygrovia = nullptr;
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
