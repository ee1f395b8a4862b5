#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "summary/gui/report_page.h"

// The chart window's short account of a file on the small fixtures under
// the offscreen platform: two_days.TRY repeats one day of 24 hours from
// 18.5 to 27.5 degC (mean 23.0 degC); tiny.epw holds six hours at -3, 22.0
// ... 24.5 degC and its station's name. Expected values by hand.

namespace {

QString Data(const char* name)
{
    return QString::fromUtf8(HYGROVIA_TEST_DATA) + QLatin1Char('/') + QString::fromUtf8(name);
}

std::vector<std::pair<std::string, std::string>> Shown(const ReportPage& page)
{
    std::vector<std::pair<std::string, std::string>> rows;
    for (std::size_t i = 0; i < page.NameLabels.size(); ++i)
        rows.emplace_back(page.NameLabels[i]->text().toStdString(), page.ValueLabels[i]->text().toStdString());
    return rows;
}

class ReportPageTest : public ::testing::Test {
protected:
    // The chart window's report tab: 513 x 325 pixels in its small font.
    QWidget tab;
    ReportPage* page = nullptr;

    void SetUp() override
    {
        QFont small = tab.font();
        small.setPixelSize(11);
        tab.setFont(small);
        tab.resize(513, 325);
        page = ReportPage::Fill(&tab);
    }

    void ShowFile(const QString& file)
    {
        page->SetFile(file);
        tab.show();
        QApplication::processEvents();
    }
};

}  // namespace

TEST_F(ReportPageTest, ComputedWhenFirstShownNotWhenTheFileIsSet)
{
    page->SetFile(Data("two_days.TRY"));
    EXPECT_FALSE(page->IsComputed());
    EXPECT_TRUE(page->NameLabels.empty());
    tab.show();
    EXPECT_TRUE(page->IsComputed());
    ASSERT_TRUE(page->Summary());
    EXPECT_EQ(page->Summary()->hours, 48);

    // A new file while the page is shown: computed right away.
    page->SetFile(Data("tiny.epw"));
    EXPECT_TRUE(page->IsComputed());
    ASSERT_TRUE(page->Summary());
    EXPECT_EQ(page->Summary()->hours, 6);
}

TEST_F(ReportPageTest, StationPressureHoursAndDesignDryBulbs)
{
    struct Case {
        const char* file;
        std::vector<std::pair<std::string, std::string>> rows;
    };
    // Design values by hand from the sorted hours: two_days.TRY's two
    // lowest and two highest hours are 18.5 and 27.5 degC; tiny.epw's six
    // hours give -3 + 0.02 * 25 at 99.6 %.
    const Case cases[] = {
        {"two_days.TRY",
         {{"Pressão", "101,864 kPa"},
          {"Horas", "48"},
          {"TBS média", "23,00 °C"},
          {"TBS de projeto, aquecimento 99,6 %", "18,50 °C"},
          {"TBS de projeto, resfriamento 0,4 %", "27,50 °C"}}},
        {"tiny.epw",
         {{"Estação", "Estação Teste Hygrovia"},
          {"Pressão", ""},
          {"Horas", "6"},
          {"TBS média", ""},
          {"TBS de projeto, aquecimento 99,6 %", "-2,50 °C"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ShowFile(Data(c.file));
        EXPECT_EQ(page->TitleLabel->text(), QString::fromUtf8(c.file));
        const auto shown = Shown(*page);
        ASSERT_EQ(shown.size(), page->Brief().rows.size());
        ASSERT_GE(shown.size(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(shown[i].first, c.rows[i].first);
            if (!c.rows[i].second.empty()) {  // those not worked out by hand
                EXPECT_EQ(shown[i].second, c.rows[i].second);
            }
        }
    }
}

TEST_F(ReportPageTest, FitsTheChartWindowsPageWithoutScrollingInNinePoints)
{
    auto* chart = new QPushButton(QStringLiteral("Carta interativa..."));
    chart->resize(121, 25);
    auto* analysis = new QPushButton(QStringLiteral("Análise climática..."));
    analysis->resize(121, 25);
    page->AddButton(chart);
    page->AddButton(analysis);
    ShowFile(Data("tiny.epw"));
    EXPECT_TRUE(page->findChildren<QScrollArea*>().isEmpty());
    EXPECT_EQ(chart->geometry(), QRect(8, 8, 121, 25));
    EXPECT_EQ(analysis->y(), 8);
    EXPECT_GT(analysis->x(), chart->geometry().right());
    EXPECT_GT(page->TitleLabel->y(), chart->geometry().bottom());
    ASSERT_FALSE(page->ValueLabels.empty());
    for (const QLabel* label : page->findChildren<QLabel*>()) {
        SCOPED_TRACE(label->text().toStdString());
        if (label->isHidden())
            continue;
        const QRect r(label->mapTo(page, QPoint(0, 0)), label->size());
        EXPECT_TRUE(page->rect().contains(r));
        EXPECT_GE(label->width(), label->wordWrap() ? 0 : label->sizeHint().width());
        const QFont f = label->font();
        EXPECT_GE(f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 0.75, 9.0);
    }
    // Room left under the last row: nothing pushed off the page.
    EXPECT_LT(page->ValueLabels.back()->geometry().bottom(), page->height() - 8);
}

TEST_F(ReportPageTest, FileThatCannotBeSummarisedShowsTheProgramsMessage)
{
    ShowFile(Data("no_such_file.TRY"));
    EXPECT_TRUE(page->IsComputed());
    EXPECT_FALSE(page->Summary());
    EXPECT_TRUE(page->MessageLabel->isVisible());
    // The file named, with the reason.
    EXPECT_EQ(page->MessageLabel->text(), QStringLiteral("Arquivo TRY de entrada não pode ser aberto: ") +
                                              Data("no_such_file.TRY") + QStringLiteral(" (arquivo inexistente)"));
    EXPECT_TRUE(page->NameLabels.empty());
    ShowFile(Data("two_days.TRY"));
    EXPECT_FALSE(page->MessageLabel->isVisible());
    EXPECT_FALSE(page->NameLabels.empty());
}
