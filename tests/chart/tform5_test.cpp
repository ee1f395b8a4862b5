#include <unistd.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "gui_common/message_boxes.h"
#include "chart/gui/tform5.h"
#include "formats/try_record.h"
#include "cli_run.h"
#include "summary/gui/report_page.h"

// The chart window under the offscreen platform, its message boxes answered
// by the test.

namespace {

namespace fs = std::filesystem;

struct Box {
    QString text;
    QString caption;
};

class RecordedBoxes final : public MessageBoxes {
public:
    std::vector<Box> shown;
    void Show(QWidget*, const QString& text, const QString& caption) override { shown.push_back({text, caption}); }
    bool AskYesNo(QWidget*, const QString& text, const QString& caption) override
    {
        shown.push_back({text, caption});
        return true;
    }
};

QImage Rgb32(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

class TForm5Test : public ::testing::Test {
protected:
    fs::path dir;
    RecordedBoxes boxes;
    QWidget caller;
    TForm5 form;

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("hygrovia_tform5_" + std::to_string(::getpid()) + "_" + std::string(info->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        SetMessages(&boxes);
        QApplication::setApplicationDisplayName(QStringLiteral("Hygrovia"));
        caller.show();
    }
    void TearDown() override
    {
        form.close();
        SetMessages(nullptr);
        fs::remove_all(dir);
    }

    QString Path(const std::string& name) const { return QString::fromStdString((dir / name).string()); }

    // A TRY file of n hours at the given dry and wet bulb.
    QString WriteTry(const std::string& name, int n, float dryBulb = 25.0f, float wetBulb = 18.0f)
    {
        const std::string path = (dir / name).string();
        std::FILE* out = std::fopen(path.c_str(), "w");
        int day = 1, month = 1, hour = 0;
        for (int k = 0; k < n; ++k) {
            WriteTryRecord(out, dryBulb, wetBulb, month, day, hour);
            TFuncoes::NextHour(day, month, hour);
        }
        std::fclose(out);
        return QString::fromStdString(path);
    }
};

}  // namespace

TEST_F(TForm5Test, LayoutAsDesigned)
{
    EXPECT_EQ(form.windowTitle(), "Form5");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.size(), QSize(536, 369));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());  // fixed border
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form.font().pixelSize(), 11);
    const QString family = QFontInfo(form.font()).family();
    EXPECT_TRUE(family == "Liberation Sans" || family == "DejaVu Sans") << family.toStdString();

    EXPECT_EQ(form.PageControl1->geometry(), QRect(8, 8, 521, 353));
    ASSERT_EQ(form.PageControl1->count(), 2);
    EXPECT_EQ(form.PageControl1->tabText(0), "Carta Psicrométrica");
    EXPECT_EQ(form.PageControl1->tabText(1), "Relatórios");
    EXPECT_EQ(form.PageControl1->currentIndex(), 0);
    // The Relatórios page holds the short account of the file, and in its
    // top row the buttons of the interactive chart (where it stood before)
    // and of the climate analysis.
    ASSERT_NE(form.ReportPage1, nullptr);
    EXPECT_EQ(form.ReportPage1->parentWidget(), form.TabSheet2);
    EXPECT_EQ(form.Button2->text(), "Carta interativa...");
    EXPECT_TRUE(form.ReportPage1->isAncestorOf(form.Button2));
    EXPECT_EQ(form.Button3->text(), "Análise climática...");
    EXPECT_TRUE(form.ReportPage1->isAncestorOf(form.Button3));
    EXPECT_EQ(form.Bevel1->geometry(), QRect(0, 0, 513, 289));
    EXPECT_EQ(form.Image1->geometry(), QRect(8, 8, 497, 273));
    EXPECT_EQ(form.Image1->contentsRect().size(), QSize(497, 273));
    EXPECT_EQ(form.Image1->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(form.Button1->geometry(), QRect(432, 296, 75, 25));
    EXPECT_EQ(form.Button1->text(), "Salvar...");
    ASSERT_EQ(form.PopupMenu1->actions().size(), 2);
    EXPECT_EQ(form.PopupMenu1->actions()[0]->text(), "Copiar");
    EXPECT_EQ(form.PopupMenu1->actions()[1]->text(), "Salvar...");
    EXPECT_EQ(form.Chart, nullptr);
    EXPECT_EQ(form.Bitmap, nullptr);
}

TEST_F(TForm5Test, ShowChartDisablesTheCallerUntilTheWindowCloses)
{
    const QString name = WriteTry("a.TRY", 3);
    form.ShowChart(&caller, name);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(caller.isEnabled());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("a.TRY"));  // the file's name, without its folder
    EXPECT_EQ(form.LoadFailed, 0);
    EXPECT_EQ(form.LastHourIndex, 2);
    ASSERT_NE(form.Chart, nullptr);
    ASSERT_NE(form.Bitmap, nullptr);
    EXPECT_EQ(form.Bitmap->size(), QSize(497, 273));
    EXPECT_EQ(form.Chart->Width, 497);
    EXPECT_EQ(static_cast<double>(form.Chart->PressurePa), 101125.0);
    // Image1 shows the bitmap.
    EXPECT_EQ(Rgb32(form.Image1->pixmap().toImage()), *form.Bitmap);
    // The hour (25.0, 10.05 g/kg) in the box (303, 147) to (307, 151).
    EXPECT_EQ(form.Bitmap->pixel(304, 147), qRgb(0, 0, 0));
    EXPECT_EQ(form.Bitmap->pixel(304, 148), qRgb(240, 240, 240));
    // The surface around the chart in the button face.
    EXPECT_EQ(form.Bitmap->pixel(0, 272), qRgb(240, 240, 240));

    const QImage shown = form.Image1->pixmap().toImage();
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(caller.isEnabled());
    EXPECT_EQ(form.Chart, nullptr);
    EXPECT_EQ(form.Bitmap, nullptr);
    EXPECT_EQ(form.Image1->pixmap().toImage(), shown);  // the last picture stays
}

TEST_F(TForm5Test, FileThatCannotBeOpenedIsReportedAndTheWindowStaysHidden)
{
    for (const QString& name : {Path("missing.TRY"), Path("*.TRY")}) {
        SCOPED_TRACE(name.toStdString());
        boxes.shown.clear();
        form.ShowChart(&caller, name);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Arquivo TRY não pôde ser aberto para leitura");
        EXPECT_EQ(boxes.shown[0].caption, "Erro!");
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(caller.isEnabled());  // usable again at once
        EXPECT_EQ(form.LoadFailed, 1);
        EXPECT_EQ(form.Chart, nullptr);
    }
}

// The real box, not the recorded one: it must stand over the dialog that
// asked, not in the corner where the hidden chart window would be.
TEST_F(TForm5Test, MissingFileBoxStandsOverTheCallerAndCanBeAnswered)
{
    caller.setGeometry(400, 300, 300, 200);
    QApplication::processEvents();
    SetMessages(nullptr);
    QRect box;
    bool enabled = false;
    QString text;
    QTimer::singleShot(0, &caller, [&] {
        if (auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box = shown->frameGeometry();
            enabled = shown->isEnabled();
            text = shown->text();
            shown->reject();
        }
    });
    form.ShowChart(&caller, Path("missing.TRY"));
    SetMessages(&boxes);
    EXPECT_EQ(text, "Arquivo TRY não pôde ser aberto para leitura");
    ASSERT_TRUE(box.isValid());
    EXPECT_TRUE(caller.frameGeometry().contains(box.center()))
        << "box at " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(caller.isEnabled());
}

TEST_F(TForm5Test, EachShowingOpensOnTheChartPage)
{
    const QString name = WriteTry("a.TRY", 3);
    for (int lastPage : {0, 1}) {
        SCOPED_TRACE(lastPage);
        form.ShowChart(&caller, name);
        form.PageControl1->setCurrentIndex(lastPage);
        form.close();
        form.ShowChart(&caller, name);
        EXPECT_EQ(form.PageControl1->currentIndex(), 0);
        EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet1);
        form.close();
    }
}

TEST_F(TForm5Test, SaveDialogIsQtsOwnWhoseTextsAreTranslated)
{
    EXPECT_TRUE(form.SaveDialog1->testOption(QFileDialog::DontUseNativeDialog));
}

TEST_F(TForm5Test, FailedOpeningAfterAShowingFreesNothingAndKeepsThePicture)
{
    form.ShowChart(&caller, WriteTry("a.TRY", 5));
    const QImage first = *form.Bitmap;
    form.close();
    form.ShowChart(&caller, Path("missing.TRY"));
    EXPECT_EQ(form.LoadFailed, 1);
    EXPECT_EQ(form.Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32), first);
    // Showing again makes a fresh chart and the same picture.
    form.ShowChart(&caller, WriteTry("a.TRY", 5));
    ASSERT_NE(form.Bitmap, nullptr);
    EXPECT_EQ(*form.Bitmap, first);
    EXPECT_FALSE(caller.isEnabled());
}

TEST_F(TForm5Test, HourCountsAndTheBareChart)
{
    struct Case {
        int records, lastIndex;
    };
    for (const Case c : {Case{3, 2}, Case{9000, 8759}}) {
        SCOPED_TRACE(c.records);
        form.ShowChart(&caller, WriteTry("n.TRY", c.records));
        EXPECT_EQ(form.LastHourIndex, c.lastIndex);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.Bitmap->pixel(305, 147), qRgb(0, 0, 0));
        form.close();
    }
    // An empty file was once shown as a bare chart, as if it were a year
    // without hours: it is refused with the reason.
    form.ShowChart(&caller, WriteTry("n.TRY", 0));
    EXPECT_EQ(form.LoadFailed, 1);
    EXPECT_FALSE(form.isVisible());
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, QStringLiteral("Nenhuma hora do intervalo no arquivo de entrada"));
}

// The chart and its report page take the hours of one reading of the file:
// the report of a file gone since the chart was drawn is still the report of
// what the chart shows.
TEST_F(TForm5Test, ReportPageSummarisesTheHoursTheChartRead)
{
    const QString name = WriteTry("once.TRY", 48, 22.5f, 17.1f);
    form.ShowChart(&caller, name);
    ASSERT_TRUE(form.isVisible());
    ASSERT_TRUE(QFile::remove(name));
    form.PageControl1->setCurrentIndex(1);
    ASSERT_TRUE(form.ReportPage1->IsComputed());
    ASSERT_TRUE(form.ReportPage1->Summary().has_value());
    EXPECT_EQ(form.ReportPage1->Summary()->hours, 48);
    EXPECT_TRUE(boxes.shown.empty());
    form.close();
}

TEST_F(TForm5Test, PictureIsTheCommandLinePicture)
{
    const QString name = WriteTry("year.TRY", 48, 22.5f, 17.1f);
    form.ShowChart(&caller, name);
    const std::string png = (dir / "cli.png").string();
    const CliRun run = RunCliIn(dir, "chart " + ShellWord(name.toStdString()) + " " + ShellWord(png));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage cli(QString::fromStdString(png), "PNG");
    EXPECT_EQ(Rgb32(cli), *form.Bitmap);
}

TEST_F(TForm5Test, EpwFileIsChartedWithItsStationInTheCaption)
{
    form.ShowChart(&caller, QStringLiteral(HYGROVIA_TEST_DATA "/tiny.epw"));
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("tiny.epw \u2014 Estação Teste Hygrovia"));
    EXPECT_EQ(form.LastHourIndex, 5);
    EXPECT_TRUE(form.FileInfo.epw);
    // The second hour, 24 degC at the dew point 20 degC (14.71 g/kg), is
    // marked where the chart puts that point: the top edge of its box.
    const int x = static_cast<int>(form.Chart->TempToX(24.0));
    const int y = static_cast<int>(form.Chart->HumidityToY(14.7112));
    EXPECT_EQ(form.Bitmap->pixel(x, y - 2), qRgb(0, 0, 0)) << x << "," << y;
    form.close();

    // A TRY file afterwards: its caption is its name alone again.
    form.ShowChart(&caller, WriteTry("a.TRY", 3));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("a.TRY"));
    EXPECT_FALSE(form.FileInfo.epw);
}

TEST_F(TForm5Test, CaptionOfEachKindOfFile)
{
    struct Case {
        const char* what;
        const char* path;
        bool epw;
        const char* station;
        const char* caption;
    };
    const Case cases[] = {
        {"TRY", "/dados/miami.TRY", false, "", "miami.TRY"},
        {"EPW", "/dados/denver.epw", true, "Denver Intl Ap", "denver.epw \u2014 Denver Intl Ap"},
        {"EPW without a station", "/dados/x.epw", true, "", "x.epw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChartFileInfo info;
        info.epw = c.epw;
        info.station = c.station;
        EXPECT_EQ(TForm5::ChartCaption(QString::fromUtf8(c.path), info), QString::fromUtf8(c.caption));
    }
}

TEST_F(TForm5Test, EpwPictureIsTheCommandLinePicture)
{
    const QString name = QStringLiteral(HYGROVIA_TEST_DATA "/tiny.epw");
    form.ShowChart(&caller, name);
    const std::string png = (dir / "cli.png").string();
    const CliRun run = RunCliIn(dir, "chart " + ShellWord(name.toStdString()) + " " + ShellWord(png));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage cli(QString::fromStdString(png), "PNG");
    EXPECT_EQ(Rgb32(cli), *form.Bitmap);
}

// A real typical year (TMY3 of Denver): 8760 hours, the station from its
// LOCATION line.
TEST_F(TForm5Test, RealEpwYearOnTheChart)
{
    const QString name = QStringLiteral(HYGROVIA_SHARED_DATA "/denver.epw");
    if (!QFile::exists(name))
        GTEST_SKIP() << "no shared data";
    form.ShowChart(&caller, name);
    ASSERT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("denver.epw \u2014 Denver Intl Ap"));
    EXPECT_EQ(form.LastHourIndex, 8759);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TForm5Test, SaveOffersCartaBmpAndWritesABitmapUnderTheChosenName)
{
    form.ShowChart(&caller, WriteTry("a.TRY", 3));
    const QString target = Path("figura");  // no extension: none is added
    int runs = 0;
    form.SetSaveDialogRunner([&](QFileDialog& dialog) {
        ++runs;
        EXPECT_EQ(QFileInfo(dialog.selectedFiles().value(0)).fileName(), "carta.bmp");
        EXPECT_EQ(dialog.nameFilters(), QStringList({"Bitmaps (*.bmp)", "Todos os arquivos (*.*)"}));
        EXPECT_EQ(dialog.selectedNameFilter(), "Bitmaps (*.bmp)");
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_TRUE(dialog.defaultSuffix().isEmpty());
        // The user had picked the other filter last time.
        dialog.selectNameFilter("Todos os arquivos (*.*)");
        return target;
    });
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    form.Salvar1->trigger();  // the menu item does the same
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_TRUE(fs::exists(dir / "figura"));
    EXPECT_FALSE(fs::exists(dir / "figura.bmp"));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(2), "BM");
    file.close();
    const QImage saved(target, "BMP");
    EXPECT_EQ(saved.size(), QSize(497, 273));
    EXPECT_EQ(Rgb32(saved), *form.Bitmap);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(TForm5Test, SaveCancelledWritesNothing)
{
    form.ShowChart(&caller, WriteTry("a.TRY", 3));
    form.SetSaveDialogRunner([](QFileDialog&) { return QString(); });
    form.Button1Click();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(fs::exists(dir / "carta.bmp"));
}

TEST_F(TForm5Test, SaveThatFailsIsReportedAndTheWindowStaysOpen)
{
    form.ShowChart(&caller, WriteTry("a.TRY", 3));
    const QString target = Path("no/such/folder/carta.bmp");
    form.SetSaveDialogRunner([&](QFileDialog&) { return target; });
    form.Button1Click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Não foi possível criar o arquivo " + target);
    EXPECT_EQ(boxes.shown[0].caption, "Hygrovia");
    EXPECT_TRUE(form.isVisible());
    EXPECT_NE(form.Bitmap, nullptr);
}

TEST_F(TForm5Test, CopyPutsThePictureOnTheClipboard)
{
    form.ShowChart(&caller, WriteTry("a.TRY", 3));
    QGuiApplication::clipboard()->clear();
    form.Copiar1->trigger();
    EXPECT_TRUE(boxes.shown.empty());
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(Rgb32(copied), *form.Bitmap);
}

TEST_F(TForm5Test, CopyWithoutAPictureSaysOps)
{
    form.Copiar1Click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Ops! Não deu...");
    EXPECT_EQ(boxes.shown[0].caption, "Hygrovia");
}

TEST_F(TForm5Test, ContextMenuOfThePicture)
{
    form.ShowChart(&caller, WriteTry("a.TRY", 3));
    emit form.Image1->customContextMenuRequested(QPoint(100, 100));
    EXPECT_TRUE(form.PopupMenu1->isVisible());
    form.PopupMenu1->hide();
}

TEST_F(TForm5Test, ReportOfTheFileOnTheChartComputedWhenItsPageIsShown)
{
    const QString name = WriteTry("a.TRY", 30, 25.0f, 18.0f);
    form.ShowChart(&caller, name);
    // The chart opens as before: the account waits for its page.
    EXPECT_EQ(form.ReportPage1->FileName(), name);
    EXPECT_FALSE(form.ReportPage1->IsComputed());
    form.PageControl1->setCurrentIndex(1);
    ASSERT_TRUE(form.ReportPage1->IsComputed());
    ASSERT_TRUE(form.ReportPage1->Summary());
    EXPECT_EQ(form.ReportPage1->Summary()->hours, 30);
    EXPECT_TRUE(form.ReportPage1->isVisible());
    EXPECT_EQ(form.ReportPage1->width(), form.TabSheet2->width());  // the whole page
    // "Carta interativa..." where it stood on the page before the report,
    // "Análise climática..." beside it.
    EXPECT_EQ(QRect(form.Button2->mapTo(form.TabSheet2, QPoint(0, 0)), form.Button2->size()), QRect(8, 8, 121, 25));
    EXPECT_TRUE(form.Button2->isVisible());
    EXPECT_TRUE(form.Button3->isVisible());
    EXPECT_EQ(form.Button3->mapTo(form.TabSheet2, QPoint(0, 0)).y(), 8);
    EXPECT_GT(form.Button3->mapTo(form.TabSheet2, QPoint(0, 0)).x(), 8 + 121);

    // Readable at the window's fixed size: no scroll bar, every text on the page.
    EXPECT_TRUE(form.TabSheet2->findChildren<QScrollBar*>().isEmpty() ||
                !form.TabSheet2->findChildren<QScrollBar*>().first()->isVisible());
    ASSERT_FALSE(form.ReportPage1->ValueLabels.empty());
    for (const QLabel* label : form.ReportPage1->findChildren<QLabel*>()) {
        if (label->isHidden())
            continue;
        SCOPED_TRACE(label->text().toStdString());
        const QRect r(label->mapTo(form.TabSheet2, QPoint(0, 0)), label->size());
        EXPECT_TRUE(form.TabSheet2->rect().contains(r));
    }
    EXPECT_EQ(form.ReportPage1->ValueLabels[1]->text(), QStringLiteral("30"));  // the hours

    // Another file: back on the chart, its account again waits for the page.
    const QString other = WriteTry("b.TRY", 10, 20.0f, 15.0f);
    form.close();
    form.ShowChart(&caller, other);
    EXPECT_EQ(form.PageControl1->currentIndex(), 0);
    EXPECT_FALSE(form.ReportPage1->IsComputed());
    form.PageControl1->setCurrentIndex(1);
    ASSERT_TRUE(form.ReportPage1->Summary());
    EXPECT_EQ(form.ReportPage1->Summary()->hours, 10);
    EXPECT_EQ(form.ReportPage1->ValueLabels[2]->text(), QStringLiteral("20,00 °C"));  // the mean dry bulb
}

TEST_F(TForm5Test, AnalysisButtonAsksForTheAnalysisOfTheFileShown)
{
    const QString name = WriteTry("a.TRY", 30);
    form.ShowChart(&caller, name);
    QSignalSpy analysis(&form, &TForm5::AnalysisRequested);
    QSignalSpy chart(&form, &TForm5::InteractiveChartRequested);
    form.PageControl1->setCurrentIndex(1);
    form.Button3->click();
    ASSERT_EQ(analysis.count(), 1);
    EXPECT_EQ(analysis.at(0).at(0).toString(), name);
    EXPECT_EQ(chart.count(), 0);
    form.Button2->click();
    ASSERT_EQ(chart.count(), 1);
    EXPECT_EQ(chart.at(0).at(0).toString(), name);
}

TEST_F(TForm5Test, EscapeAndControlWCloseTheWindow)
{
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {{"Esc", Qt::Key_Escape, Qt::NoModifier}, {"Ctrl+W", Qt::Key_W, Qt::ControlModifier}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.ShowChart(&caller, WriteTry("a.TRY", 3));
        ASSERT_TRUE(form.isVisible());
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        QTest::keyClick(&form, c.key, c.modifiers);
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(caller.isEnabled());  // closed the usual way
    }
}
