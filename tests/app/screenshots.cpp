// Pictures of the program's windows for looking at them and for the README:
//   xvfb-run -a -s "-screen 0 1024x768x24" ./hygrovia_screenshots OUTDIR
// Each window is grabbed by itself (QWidget::grab); on an X display the
// whole screen is grabbed as well, as the windowing system shows it.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

#include "app/help_window.h"
#include "app/startup.h"
#include "app/thygrovia.h"
#include "chart/message_boxes.h"
#include "chart/tform5.h"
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

// The chart window's report page: the top (design conditions) and,
// scrolled down, the monthly plot.
void ReportShots()
{
    Form5->PageControl1->setCurrentIndex(1);
    SaveWithCaption(Form5, QStringLiteral("reports-page"));
    Form5->ReportPage1->ScrollArea->ensureWidgetVisible(Form5->ReportPage1->Plot, 0, 0);
    SaveWithCaption(Form5, QStringLiteral("reports-page-plot"));
    Form5->PageControl1->setCurrentIndex(0);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(outDir);
    StartUp();
    HelpFile = QStringLiteral(HYGROVIA_HELP_SOURCE);
    Hygrovia->move(20, 20);
    Save(Hygrovia, QStringLiteral("main-window"));

    Hygrovia->Button1Click();
    Form2->move(40, 60);
    Save(Form2, QStringLiteral("tform2"));
    Form2->Label5->show();
    Form2->ProgressBar1->setRange(1, 8760);
    Form2->ProgressBar1->setValue(3000);
    Save(Form2, QStringLiteral("tform2-busy"));
    Form2->Label5->hide();
    Form2->close();

    Hygrovia->Button2Click();
    Form4->move(40, 60);
    Form4->RadioGroup1->SetItemIndex(1);
    Save(Form4, QStringLiteral("tform4"));

    // A year of relative humidities: the screen halfway through the run shows
    // whether the busy label and the bar are painted while the run holds the
    // event loop.
    QuietMessages quiet;
    QTemporaryDir scratch;
    Form4->DirectoryListBox3->SetDirectory(QStringLiteral(HYGROVIA_EXAMPLES));
    Form4->DirectoryListBox2->SetDirectory(scratch.path());
    Form4->Edit6->setText(QStringLiteral("synthetic.rh.raw"));
    Form4->Edit4->setText(QStringLiteral("year.TRY"));
    QApplication::processEvents();
    QTest::qWait(300);
    QObject::connect(Form4->ProgressBar1, &QProgressBar::valueChanged, [](int value) {
        if (value == HoursPerYear / 2 && QGuiApplication::platformName() == QLatin1String("xcb"))
            QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(outDir).filePath("tform4-running-screen.png"));
    });
    Form4->Button1Click();
    std::printf("%s\n", qPrintable(quiet.last));

    // The chart of the year just generated, asked for by Visualizar.
    Hygrovia->Button2Click();
    Form4->BitBtn1Click();
    Form5->move(80, 100);
    Save(Form5, QStringLiteral("chart"));
    // Salvar...: Qt's own save dialog, in Portuguese, in a folder holding an
    // earlier picture; shown for the picture and cancelled.
    Form5->Bitmap->save(QDir(scratch.path()).filePath(QStringLiteral("carta.bmp")), "BMP");
    Form5->SetSaveDialogRunner([&scratch](QFileDialog& dialog) {
        dialog.setDirectory(scratch.path());
        dialog.move(120, 80);
        dialog.show();
        Save(&dialog, QStringLiteral("save-dialog"));
        dialog.hide();
        return QString();
    });
    Form5->Button1Click();
    Form5->SetSaveDialogRunner(nullptr);
    Form5->close();
    Form4->close();

    // A question in the real box, over its dialog: Sim and Não.
    Hygrovia->Button1Click();
    SetMessages(nullptr);
    QTimer::singleShot(0, Form2, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            Save(box, QStringLiteral("question"));
            box->button(QMessageBox::No)->click();
        }
    });
    Messages().AskYesNo(Form2, QStringLiteral("Arquivo psicrométrico já existente.\nSubstituir?"),
                        QStringLiteral("Atenção!!!"));
    SetMessages(&quiet);
    Form2->close();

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
        Hygrovia->Button1Click();
        Form2->move(40, 60);
        Form2->DirectoryListBox3->SetDirectory(work.filePath(QStringLiteral("clima")));
        Form2->DirectoryListBox2->SetDirectory(work.filePath(QStringLiteral("resultados")));
        const QList<QListWidgetItem*> chosen =
            Form2->FileListBox3->findItems(QStringLiteral("denver.epw"), Qt::MatchExactly);
        if (!chosen.isEmpty())
            Form2->FileListBox3->setCurrentItem(chosen.first());
        Form2->Edit4->setText(QStringLiteral("denver.txt"));
        Form2->ComboBox10->setCurrentIndex(1);
        Form2->ComboBox11->setCurrentIndex(0);
        SaveWithCaption(Form2, QStringLiteral("tform2-epw"));
        Form2->BitBtn1Click();
        Form5->move(80, 100);
        SaveWithCaption(Form5, QStringLiteral("chart-epw"));
        ReportShots();
        Form5->close();
        Form2->Button1Click();
        std::printf("%s\n", qPrintable(quiet.last));
    } else {
        std::fprintf(stderr, "no shared data: the EPW pictures are not made\n");
        Form5->ShowChart(Form4, QStringLiteral(HYGROVIA_EXAMPLES "/synthetic.TRY"));
        Form5->move(80, 100);
        ReportShots();
        Form5->close();
    }

    Hygrovia->Button3Click();
    TheHelpWindow()->move(60, 40);
    Save(TheHelpWindow(), QStringLiteral("help"));
    ShutDown();
    return 0;
}
