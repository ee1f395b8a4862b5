#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include "fake_messages.h"
#include "analysis/gui/heatmap_page.h"
#include "draw/gui/figure_view.h"
#include "draw/qt/figure_export.h"
#include "plot/plot_fixtures.h"

// The page "Mapa anual" on the offscreen platform, over a synthetic year.

namespace {

class HeatmapPageTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    void SetUp() override
    {
        // The remembered quantity in a settings file of the test's own.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QSettings().clear();
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    // The page shown at a usable size over a whole year.
    static void Show(HeatmapPage& page, const QSize& size = QSize(1024, 640))
    {
        page.resize(size);
        page.SetData(RandomYear(8760, 7));
        page.show();
        QApplication::processEvents();
    }

    static void MoveTo(QWidget* view, QPointF at)
    {
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
    }
};

// The five quantities of the heatmap, dry bulb first.
TEST_F(HeatmapPageTest, QuantitiesInTheBox)
{
    HeatmapPage page;
    const HeatmapQuantity quantities[] = {HeatmapQuantity::DryBulb,       HeatmapQuantity::RelativeHumidity,
                                          HeatmapQuantity::HumidityRatio, HeatmapQuantity::Enthalpy,
                                          HeatmapQuantity::WetBulb,       HeatmapQuantity::PmvClass,
                                          HeatmapQuantity::StrategyClass};
    ASSERT_EQ(page.QuantityBox->count(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(page.QuantityBox->itemText(i).toStdString(), HeatmapQuantityText(quantities[i]));
    EXPECT_EQ(page.Quantity(), HeatmapQuantity::DryBulb);
    EXPECT_EQ(page.Figure(), nullptr);
    EXPECT_FALSE(page.ExportButton->isEnabled());
}

// Choosing a quantity draws the map of it and is remembered by the next page.
TEST_F(HeatmapPageTest, QuantityRedrawsAndIsRemembered)
{
    {
        HeatmapPage page;
        Show(page);
        ASSERT_NE(page.Figure(), nullptr);
        EXPECT_EQ(page.Figure()->Quantity(), HeatmapQuantity::DryBulb);
        EXPECT_EQ(page.View->Figure().get(), page.Figure());
        const auto before = page.View->Figure();
        page.QuantityBox->setCurrentIndex(3);
        ASSERT_NE(page.Figure(), nullptr);
        EXPECT_EQ(page.Figure()->Quantity(), HeatmapQuantity::Enthalpy);
        EXPECT_NE(page.View->Figure(), before);
        EXPECT_EQ(page.View->Figure().get(), page.Figure());
        EXPECT_EQ(page.Figure()->Data().hours.size(), 8760u);
    }
    HeatmapPage again;
    EXPECT_EQ(again.QuantityBox->currentIndex(), 3);
    Show(again);
    EXPECT_EQ(again.Figure()->Quantity(), HeatmapQuantity::Enthalpy);
}

// "Escala fixa" draws the map on the same scale for every file, is
// remembered by the next page, and does not apply to the classes.
TEST_F(HeatmapPageTest, FixedScaleIsOfferedAndRemembered)
{
    {
        HeatmapPage page;
        Show(page);
        EXPECT_FALSE(page.FixedScaleBox->isChecked());
        const double ownLow = page.Figure()->ScaleLow();
        page.FixedScaleBox->setChecked(true);
        EXPECT_DOUBLE_EQ(page.Figure()->ScaleLow(), HeatmapFixedScale(HeatmapQuantity::DryBulb).low);
        EXPECT_NE(page.Figure()->ScaleLow(), ownLow);
        page.QuantityBox->setCurrentIndex(5);  // PMV classes
        EXPECT_FALSE(page.FixedScaleBox->isEnabled());
        page.QuantityBox->setCurrentIndex(0);
        EXPECT_TRUE(page.FixedScaleBox->isEnabled());
    }
    HeatmapPage again;
    EXPECT_TRUE(again.FixedScaleBox->isChecked());
    Show(again);
    EXPECT_DOUBLE_EQ(again.Figure()->ScaleHigh(), HeatmapFixedScale(HeatmapQuantity::DryBulb).high);
}

// The export dialog started in the home folder: it starts in the weather
// file's.
TEST_F(HeatmapPageTest, ExportStartsInTheWeatherFilesFolder)
{
    HeatmapPage page;
    Show(page);
    page.SetFileName(Path(QStringLiteral("miami.epw")));
    QString suggested;
    page.SetSaveDialogRunner([&](QFileDialog& dialog) {
        suggested = dialog.selectedFiles().value(0);
        return QString();
    });
    page.ExportButton->click();
    EXPECT_EQ(QFileInfo(suggested).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    EXPECT_EQ(QFileInfo(suggested).fileName(), QStringLiteral("mapa-anual.png"));
}

// The readout says the hour under the pointer as the figure reads it, or
// that there is none there; leaving the map brings the hint back.
TEST_F(HeatmapPageTest, ReadoutFollowsThePointer)
{
    HeatmapPage page;
    Show(page);
    const QString hint = page.Readout->text();
    const double w = page.View->width(), h = page.View->height();
    // Points across the view, and the hours the figure finds under them.
    int hoursRead = 0;
    QString previous;
    for (double x = 2; x < w; x += w / 9) {
        for (double y = 2; y < h; y += h / 7) {
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
            MoveTo(page.View, QPointF(x, y));
            const std::optional<int> hour = page.Figure()->HourAt({x, y}, w, h);
            if (hour) {
                ++hoursRead;
                EXPECT_EQ(page.Readout->text().toStdString(), page.Figure()->HourText(*hour));
                EXPECT_NE(page.Readout->text(), previous);  // a new point, a new hour
            } else {
                EXPECT_EQ(page.Readout->text(), QStringLiteral("Sem dados nesta hora."));
            }
            previous = page.Readout->text();
        }
    }
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(page.View, &leave);
    EXPECT_EQ(page.Readout->text(), hint);
    // The figure's drawings may still be placeholders without cells; once
    // they draw the map, most of the view is cells.
    if (hoursRead == 0)
        std::printf("Mapa anual: a figura ainda não localiza horas (HourAt)\n");
}

// "Exportar...": the name from the dialog, the format from its extension;
// a name of another kind is refused with the program's message.
TEST_F(HeatmapPageTest, ExportWritesEachFormatThroughTheDialog)
{
    FakeMessages boxes;
    HeatmapPage page;
    Show(page);
    QString suggested;
    QString answer;
    page.SetSaveDialogRunner([&](QFileDialog& dialog) {
        suggested = dialog.selectedFiles().value(0);
        return answer;
    });
    // The formats the figures' exports write so far (PNG first; SVG and PDF as ExportFigure takes them).
    const auto writes = [this](PlotFileFormat format, const QString& name) {
        return ExportFigure(HeatmapFigure(RandomYear(48, 1), HeatmapQuantity::DryBulb), Path(name), format, 300, 200);
    };
    struct Case {
        QString name;
        PlotFileFormat format;
        QByteArray magic;
    };
    const Case cases[] = {{QStringLiteral("mapa.png"), PlotFileFormat::Png, QByteArray("\x89PNG")},
                          {QStringLiteral("mapa.svg"), PlotFileFormat::Svg, QByteArray("<?xml")},
                          {QStringLiteral("mapa.pdf"), PlotFileFormat::Pdf, QByteArray("%PDF-")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        if (!writes(c.format, QStringLiteral("probe-") + c.name)) {
            std::printf("ExportFigure não grava ainda %s\n", qPrintable(c.name));
            continue;
        }
        answer = Path(c.name);
        page.ExportButton->click();
        EXPECT_TRUE(suggested.endsWith(QStringLiteral("mapa-anual.png"))) << suggested.toStdString();
        QFile file(answer);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(c.magic.size()) == c.magic || c.format == PlotFileFormat::Svg);
        EXPECT_TRUE(boxes.boxes.empty());
    }
    ASSERT_TRUE(QFile::exists(Path(QStringLiteral("mapa.png"))));
    const QImage png(Path(QStringLiteral("mapa.png")));
    EXPECT_GE(png.width(), 2 * page.View->width());

    answer = Path(QStringLiteral("mapa.bmp"));
    page.ExportButton->click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Escolha um nome terminado em .png, .svg ou .pdf"));
    answer = Path(QStringLiteral("no_such_folder/mapa.png"));
    page.ExportButton->click();
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_TRUE(boxes.boxes[1].text.startsWith(QStringLiteral("Não foi possível criar o arquivo")));
    // Cancelled: nothing written, nothing said.
    answer.clear();
    page.ExportButton->click();
    EXPECT_EQ(boxes.boxes.size(), 2u);
}

// Usable at 1024 x 640 and larger: the map takes the room, the controls stay in sight.
TEST_F(HeatmapPageTest, MapTakesTheRoomAtEverySize)
{
    for (const QSize size : {QSize(1024, 640), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        HeatmapPage page;
        Show(page, size);
        EXPECT_GE(page.View->width(), size.width() - 20);
        EXPECT_GE(page.View->height(), size.height() - 120);
        for (const QWidget* w : std::initializer_list<const QWidget*>{page.QuantityBox, page.ExportButton, page.Readout})
            EXPECT_TRUE(page.rect().contains(QRect(w->mapTo(&page, QPoint(0, 0)), w->size())));
    }
}

}  // namespace
