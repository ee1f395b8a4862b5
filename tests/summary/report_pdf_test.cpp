#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>

#include "cli_run.h"
#include "convert/conversion_job.h"
#include "plot/plot_loader.h"
#include "summary/comfort_report.h"
#include "summary/file_summary.h"
#include "summary/qt/climate_report.h"
#include "summary/qt/report_pdf.h"

// The report's own page layout and its PDF.

namespace {

namespace fs = std::filesystem;

// A PDF writer at the report's resolution, writing to memory, for measuring.
struct Device {
    QBuffer buffer;
    QPdfWriter writer{&buffer};
    Device()
    {
        buffer.open(QIODevice::WriteOnly);
        writer.setResolution(300);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
    }
};

ReportTable Numbered(const std::string& title, int rows, const std::string& note = {})
{
    ReportTable t{title, {"Linha", "TBS (°C)", "TBU coincidente médio (°C)"}, {}, note};
    for (int r = 0; r < rows; ++r)
        t.rows.push_back({"linha " + std::to_string(r + 1), std::to_string(20 + r % 10) + ",5", "18,25"});
    return t;
}

ReportBlock TableBlock(ReportTable t)
{
    ReportBlock b;
    b.kind = ReportBlock::Kind::Table;
    b.table = std::move(t);
    return b;
}

// The number of page objects of a PDF ("/Type /Page", not the "/Pages" tree).
qsizetype PdfPages(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()))
        .count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")));
}

}  // namespace

// A4 at 300 dots an inch: 2480 x 3508 dots; margins of 18 mm (212.6 dots)
// and 10 mm for the page's foot under the text.
TEST(ReportLayout, PageIsA4WithItsMargins)
{
    Device d;
    const ReportPage page = ReportPageOf(d.writer);
    EXPECT_NEAR(page.size.width(), 2480.3, 0.5);
    EXPECT_NEAR(page.size.height(), 3507.9, 0.5);
    EXPECT_NEAR(page.text.left(), 212.6, 0.5);
    EXPECT_NEAR(page.text.width(), 2055.1, 0.5);
    EXPECT_NEAR(page.text.bottom(), 3507.9 - 212.6 - 118.1, 0.5);
}

// A long table after a first table of 0 to 90 rows: wherever the page ends,
// its title, header and first row share a page; every following page it
// reaches starts with its title marked continued and its header; nothing
// goes below the text's box; the rows are all placed once, in order.
TEST(ReportLayout, TableTitleHeaderAndFirstRowNeverSplit)
{
    Device d;
    const ReportPage page = ReportPageOf(d.writer);
    int movedWhole = 0;
    for (int filler = 0; filler <= 90; ++filler) {
        SCOPED_TRACE("primeira tabela de " + std::to_string(filler) + " linhas");
        ReportDocument report;
        report.title = QStringLiteral("Relatório");
        report.lines << QStringLiteral("Arquivo: x.epw");
        report.blocks.push_back(TableBlock(Numbered("Primeira", filler)));
        report.blocks.push_back(TableBlock(Numbered("Longa", 150, "Nota da tabela longa.")));
        const ReportLayout layout = LayOutReport(report, page, d.writer);

        ASSERT_EQ(layout.headerPage.size(), 2u);
        EXPECT_EQ(layout.firstPage[1], layout.headerPage[1]);
        EXPECT_EQ(layout.headerPage[1], layout.firstRowPage[1]);
        // Where the long table starts on a new page: was there room for its title alone?
        double firstEnd = page.text.top(), titleHeight = 0;
        for (const ReportPlacement& p : layout.placements) {
            if (p.block == 0 && p.page == layout.firstPage[1] - 1)
                firstEnd = std::max(firstEnd, p.rect.bottom());
            if (p.block == 1 && p.part == ReportPlacement::Part::TableTitle && !p.continued)
                titleHeight = p.rect.height();
        }
        // 46 dots: the gap between blocks (11 pt at 300 dots an inch).
        if (filler > 0 && layout.firstPage[1] > layout.firstRowPage[0] &&
            page.text.bottom() - firstEnd > titleHeight + 46)
            ++movedWhole;

        int nextRow = 0;
        int lastPage = -1;
        const ReportPlacement* previous = nullptr;
        for (const ReportPlacement& p : layout.placements) {
            EXPECT_LE(p.rect.bottom(), page.text.bottom() + 1e-6);
            EXPECT_GE(p.rect.top(), page.text.top() - 1e-6);
            if (p.block != 1)
                continue;
            if (p.part == ReportPlacement::Part::TableRows) {
                EXPECT_EQ(p.firstRow, nextRow);
                nextRow += p.rowCount;
                ASSERT_NE(previous, nullptr);
                // Rows on a page follow that page's header.
                EXPECT_EQ(previous->part, ReportPlacement::Part::TableHeader);
                EXPECT_EQ(previous->page, p.page);
                EXPECT_EQ(previous->continued, p.firstRow > 0);
                if (p.firstRow > 0) {
                    EXPECT_EQ(p.page, lastPage + 1);
                }
                lastPage = p.page;
            }
            previous = &p;
        }
        EXPECT_EQ(nextRow, 150);
        EXPECT_LT(lastPage, layout.pageCount);
    }
    // Some positions left room for the title but not for header and row.
    EXPECT_GT(movedWhole, 0);
}

// Short narrow tables one after the other stand side by side, tops level,
// the row of them whole on one page wherever the page ends.
TEST(ReportLayout, ShortTablesSideBySideOnOnePage)
{
    Device d;
    const ReportPage page = ReportPageOf(d.writer);
    for (int filler = 0; filler <= 90; ++filler) {
        SCOPED_TRACE(filler);
        ReportDocument report;
        report.title = QStringLiteral("Relatório");
        report.blocks.push_back(TableBlock(Numbered("Primeira", filler + 13)));  // more rows than stand beside others
        for (const char* title : {"Curta A", "Curta B"})
            report.blocks.push_back(TableBlock(Numbered(title, 4)));
        const ReportLayout layout = LayOutReport(report, page, d.writer);
        EXPECT_EQ(layout.firstPage[1], layout.firstRowPage[1]);
        EXPECT_EQ(layout.firstPage[2], layout.firstPage[1]);
        EXPECT_EQ(layout.firstRowPage[2], layout.firstPage[1]);
        QRectF a, b;
        for (const ReportPlacement& p : layout.placements) {
            EXPECT_LE(p.rect.bottom(), page.text.bottom() + 1e-6);
            if (p.part == ReportPlacement::Part::TableTitle && p.block == 1)
                a = p.rect;
            if (p.part == ReportPlacement::Part::TableTitle && p.block == 2)
                b = p.rect;
        }
        EXPECT_DOUBLE_EQ(a.top(), b.top());
        EXPECT_LT(a.right(), b.left());
    }
}

// A table wider than the text (a month and 24 columns of numbers) goes on
// under itself in parts of its columns, each part with the months again and
// no wider than the text, every column once.
TEST(ReportLayout, WideTableInPartsOfItsColumns)
{
    Device d;
    const ReportPage page = ReportPageOf(d.writer);
    ReportTable wide{"Larga", {"Mês"}, {}, "Nota."};
    for (int c = 0; c < 24; ++c)
        wide.columns.push_back("Aquecimento " + std::to_string(c) + " °C");
    for (int r = 0; r < 13; ++r) {
        wide.rows.push_back({"mês " + std::to_string(r)});
        for (int c = 0; c < 24; ++c)
            wide.rows.back().push_back("1234,5");
    }
    ReportDocument report;
    report.blocks.push_back(TableBlock(wide));
    const ReportLayout layout = LayOutReport(report, page, d.writer);
    int nextColumn = 1, parts = 0, partFirst = 0;
    for (const ReportPlacement& p : layout.placements) {
        EXPECT_LE(p.rect.bottom(), page.text.bottom() + 1e-6);
        if (p.part != ReportPlacement::Part::TableHeader)
            continue;
        EXPECT_LE(p.tableWidth, page.text.width());
        if (p.columns.first == partFirst) {
            EXPECT_TRUE(p.continued);  // the part's header again on a following page
            continue;
        }
        partFirst = p.columns.first;
        ++parts;
        EXPECT_EQ(p.columns.first, nextColumn);
        EXPECT_GT(p.columns.end, p.columns.first);
        EXPECT_EQ(p.continued, parts > 1);
        nextColumn = p.columns.end;
    }
    EXPECT_EQ(nextColumn, 25);
    EXPECT_GT(parts, 1);
    EXPECT_EQ(layout.headerPage[0], layout.firstRowPage[0]);
}

// A heading stays with the table after it, and with the whole row of a
// table standing beside another.
TEST(ReportLayout, HeadingStaysWithWhatFollows)
{
    Device d;
    const ReportPage page = ReportPageOf(d.writer);
    for (bool sideBySide : {false, true})
        for (int filler = 0; filler <= 90; ++filler) {
            SCOPED_TRACE(std::to_string(filler) + (sideBySide ? " beside" : ""));
            ReportDocument report;
            report.title = QStringLiteral("Relatório");
            report.blocks.push_back(TableBlock(Numbered("Primeira", filler)));
            ReportBlock heading;
            heading.kind = ReportBlock::Kind::Heading;
            heading.text = QStringLiteral("Seção");
            report.blocks.push_back(heading);
            report.blocks.push_back(TableBlock(Numbered("Depois", 5)));
            if (sideBySide)
                report.blocks.push_back(TableBlock(Numbered("Ao lado", 5)));
            const ReportLayout layout = LayOutReport(report, page, d.writer);
            EXPECT_EQ(layout.firstPage[1], layout.firstRowPage[2]);
            if (sideBySide) {
                EXPECT_EQ(layout.firstPage[1], layout.firstRowPage[3]);
            }
        }
}

class ClimateReportPdfTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override
    {
        dir = MakeScratchDir("report_pdf");
        fs::copy_file(fs::path(HYGROVIA_EXAMPLES) / "synthetic.epw", dir / "synthetic.epw");
    }
    void TearDown() override { fs::remove_all(dir); }
    CliRun Cli(const std::string& args) { return RunCliIn(dir, "summary " + args); }
};

// The whole report of a year: pages as laid out (more than one), each
// table's title, header and first row on one page.
TEST_F(ClimateReportPdfTest, WholeYearOnItsLaidOutPages)
{
    ConversionEntries entries;
    entries.kind = ConversionKind::Properties;
    entries.pressureSource = PressureSource::FileElevation;
    entries.inputPath = (dir / "synthetic.epw").string();
    const WeatherHours hours = LoadWeatherHours(entries);
    ASSERT_TRUE(hours.result.ok());
    FileSummary summary = SummariseHours(hours, entries);
    ASSERT_TRUE(summary.summary);
    const ReportDocument report =
        ClimateReportDocument(*summary.summary, PlotDataOf(hours, entries.inputPath), entries, true);

    Device d;
    const ReportLayout layout = LayOutReport(report, ReportPageOf(d.writer), d.writer);
    EXPECT_GT(layout.pageCount, 4);
    int tables = 0, pictures = 0;
    for (std::size_t i = 0; i < report.blocks.size(); ++i) {
        if (report.blocks[i].kind == ReportBlock::Kind::Picture)
            ++pictures;
        if (report.blocks[i].kind != ReportBlock::Kind::Table)
            continue;
        ++tables;
        SCOPED_TRACE(report.blocks[i].table.title);
        EXPECT_EQ(layout.firstPage[i], layout.headerPage[i]);
        EXPECT_EQ(layout.headerPage[i], layout.firstRowPage[i]);
    }
    // The climate tables, then the comfort ones under their heading, as
    // the page "Conforto" shows them (PMV, adaptive, EN 16798-1, UTCI), then
    // the sun's at the file's site (its site and the radiation by façade).
    ASSERT_TRUE(summary.summary->comfort);
    const std::vector<ReportTable> comfort = ComfortTables(*summary.summary->comfort);
    ASSERT_GE(comfort.size(), 4u);
    const std::vector<ReportTable> solar = SolarSummaryTables(*summary.summary);
    ASSERT_EQ(solar.size(), 2u);
    EXPECT_EQ(tables,
              static_cast<int>(ClimateReportTables(*summary.summary).size() + comfort.size() + solar.size()));
    std::vector<std::string> last, sun;
    std::size_t heading = report.blocks.size(), sunHeading = report.blocks.size();
    for (std::size_t i = 0; i < report.blocks.size(); ++i) {
        if (report.blocks[i].kind == ReportBlock::Kind::Heading && report.blocks[i].text == QStringLiteral("Conforto térmico"))
            heading = i;
        if (report.blocks[i].kind == ReportBlock::Kind::Heading && report.blocks[i].text == QStringLiteral("Radiação solar"))
            sunHeading = i;
        if (i > sunHeading && report.blocks[i].kind == ReportBlock::Kind::Table)
            sun.push_back(report.blocks[i].table.title);
        else if (i > heading && report.blocks[i].kind == ReportBlock::Kind::Table)
            last.push_back(report.blocks[i].table.title);
    }
    EXPECT_GT(sunHeading, heading);
    ASSERT_EQ(sun.size(), solar.size());
    EXPECT_EQ(sun[0], "Radiação solar: local");
    EXPECT_EQ(sun[1], "Radiação solar incidente (kWh/m²)");
    ASSERT_EQ(last.size(), comfort.size());
    for (std::size_t i = 0; i < comfort.size(); ++i)
        EXPECT_EQ(last[i], comfort[i].title);
    EXPECT_NE(last[0].find("PMV"), std::string::npos);
    EXPECT_NE(last.back().find("UTCI"), std::string::npos);
    // Chart, monthly plot, heatmap, degree-days, design day.
    EXPECT_EQ(pictures, 5);

    const fs::path pdf = dir / "r.pdf";
    ASSERT_TRUE(WriteReportPdf(QString::fromStdString(pdf.string()), report));
    const std::string bytes = Slurp(pdf);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    EXPECT_EQ(PdfPages(bytes), layout.pageCount);
    EXPECT_FALSE(WriteReportPdf(QString::fromStdString((dir / "no_such_folder" / "r.pdf").string()), report));
}

// The settings the hours were read with, in the report's words.
TEST(ClimateReportSettings, LinesOfTheEntries)
{
    ClimateSummary s;
    s.pressureKPa = 92.5;
    s.bases.heatingC = {18, 20.5};
    s.bases.coolingC = {24};
    ConversionEntries e;
    e.start = {1, 2, 0};
    e.end = {31, 3, 23};
    e.pressureSource = PressureSource::Entered;
    e.pressureGiven = false;
    e.valueText = "760";
    e.humidity = HumiditySource::RelativeHumidity;
    const std::vector<std::string> expected = {
        "Período: 1/2 0 h a 31/3 23 h",
        "Pressão barométrica: 92,500 kPa (da altitude digitada, 760 m)",
        "Umidade das horas: umidade relativa do arquivo",
        "Bases dos graus-dia e graus-hora: aquecimento 18 e 20,5 °C; resfriamento 24 °C",
    };
    EXPECT_EQ(ClimateReportSettingsLines(s, e, true), expected);
    s.pressureKPa.reset();
    const std::vector<std::string> hourly = ClimateReportSettingsLines(s, e, false);
    ASSERT_EQ(hourly.size(), 3u);  // no humidity column outside EPW
    EXPECT_EQ(hourly[1], "Pressão barométrica: a da estação, hora a hora");
}

// hygrovia-cli summary --format pdf, run as a program.
TEST_F(ClimateReportPdfTest, CommandLineWritesThePdfOrSaysWhyNot)
{
    struct Case {
        std::string args;
        int exitCode;
        std::string err;      // the start of standard error
        std::string written;  // the file written, if any
    };
    fs::create_directories(dir / "folder");
    const Case cases[] = {
        {"synthetic.epw --format pdf --output r.pdf", 0, "Relatório do clima gravado em r.pdf\n", "r.pdf"},
        {"synthetic.epw --format=pdf --output=s.pdf --hdd-base 16,18", 0, "Relatório do clima gravado em s.pdf\n",
         "s.pdf"},
        {"synthetic.epw --format pdf --output r.pdf", 1, "Arquivo do relatório já existente.\n", ""},
        {"synthetic.epw --format pdf --output r.pdf --force", 0, "Relatório do clima gravado em r.pdf\n", "r.pdf"},
        {"synthetic.epw --format pdf --output synthetic.epw --force", 1, "", ""},
        {"synthetic.epw --format pdf --output no_such_folder/r.pdf", 1,
         "Arquivo do relatório não pôde ser gravado: no_such_folder/r.pdf (pasta inexistente)\n", ""},
        {"synthetic.epw --format pdf --output folder", 1,
         "Arquivo do relatório não pôde ser gravado: folder (é uma pasta)\n", ""},
        {"missing.epw --format pdf --output m.pdf", 1, "missing.epw: ", ""},
        {"synthetic.epw --format pdf", 2, "hygrovia-cli: o PDF precisa de --output ARQUIVO.pdf\n", ""},
        {"synthetic.epw synthetic.epw --format pdf --output t.pdf", 2,
         "hygrovia-cli: o PDF é o relatório de um só arquivo\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
        EXPECT_TRUE(run.out.empty());
        if (!c.written.empty()) {
            const std::string bytes = Slurp(dir / c.written);
            EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
            EXPECT_GT(PdfPages(bytes), 1);
        }
    }
    EXPECT_FALSE(fs::exists(dir / "m.pdf"));
    EXPECT_FALSE(fs::exists(dir / "t.pdf"));
    // The input is never written over.
    EXPECT_EQ(Slurp(dir / "synthetic.epw"), Slurp(fs::path(HYGROVIA_EXAMPLES) / "synthetic.epw"));
}

// The other formats may go to a file too, under the same rules.
TEST_F(ClimateReportPdfTest, CommandLineWritesTextToOutput)
{
    const CliRun first = Cli("synthetic.epw --format csv --output r.csv");
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_TRUE(first.out.empty());
    const CliRun piped = Cli("synthetic.epw --format csv");
    EXPECT_EQ(Slurp(dir / "r.csv"), piped.out);
    const CliRun again = Cli("synthetic.epw --format csv --output r.csv");
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.err, "Arquivo do resumo já existente.\n");
}
