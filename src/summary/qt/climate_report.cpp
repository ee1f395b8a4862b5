#include "climate_report.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QPainter>
#include <QPalette>

#include "monthly_plot_paint.h"
#include "plot/draw_plot.h"
#include "plot/heatmap_figure.h"
#include "plot/plot_model.h"
#include "summary/average_day_figure.h"
#include "solar/solar_report.h"
#include "summary/comfort_report.h"
#include "summary/degree_days_figure.h"
#include "summary/design_day_figure.h"
#include "draw/qt/qt_plot_painter.h"
#include "summary/daily_report.h"

namespace {

// The report's words, each in one place.
const char* const kChartHeading = "Carta psicrométrica";
const char* const kDesignHeading = "Condições de projeto";
const char* const kMonthsHeading = "Meses e faixas de temperatura";
const char* const kHeatmapHeading = "Mapa anual";
const char* const kStrategiesHeading = "Estratégias bioclimáticas";
const char* const kDaysHeading = "Graus-dia, amplitude diária e dia de projeto";
const char* const kAverageDayHeading = "Dia médio de cada mês";
const char* const kGlossaryHeading = "Abreviaturas";
const char* const kPeriod = "Período: %1 a %2";
const char* const kPressure = "Pressão barométrica: %1";
const char* const kHumidityDewPoint = "Umidade das horas: ponto de orvalho do arquivo";
const char* const kHumidityRelative = "Umidade das horas: umidade relativa do arquivo";
const char* const kBases = "Bases dos graus-dia e graus-hora: aquecimento %1 °C; resfriamento %2 °C";

constexpr double kMonthlyPlotAspect = 260.0 / 760.0;
// The monthly plot's texts (pixels of 96 an inch: 9 points).
constexpr int kMonthlyPlotFontPx = 12;

std::string DateText(const ConversionDate& d)
{
    return std::to_string(d.day) + "/" + std::to_string(d.month) + " " + std::to_string(d.hour) + " h";
}

std::string BasesText(const std::vector<double>& bases)
{
    std::string s;
    for (std::size_t i = 0; i < bases.size(); ++i) {
        if (i)
            s += i + 1 == bases.size() ? " e " : ", ";
        // As typed: 18 or 20,5.
        const double whole = static_cast<double>(static_cast<long long>(bases[i]));
        s += PlotNumber(bases[i], bases[i] == whole ? 0 : 1);
    }
    return s;
}

std::string Arg(std::string pattern, const std::string& value)
{
    const std::size_t at = pattern.find("%1") != std::string::npos ? pattern.find("%1") : pattern.find("%2");
    if (at != std::string::npos)
        pattern.replace(at, 2, value);
    return pattern;
}

ReportBlock Heading(const char* text)
{
    ReportBlock b;
    b.kind = ReportBlock::Kind::Heading;
    b.text = QString::fromUtf8(text);
    return b;
}

// A figure as a picture of the report, without a title of the report's
// own: the figure draws its own.
ReportBlock Figure(std::shared_ptr<const PlotFigure> figure, double aspect)
{
    ReportBlock b;
    b.kind = ReportBlock::Kind::Picture;
    b.aspect = aspect;
    b.picture = [figure](QPainter& painter, QSizeF size, double textFloorPx) {
        QtPlotPainter plot(painter);
        figure->Draw(plot, size.width(), size.height(), textFloorPx);
    };
    return b;
}

}  // namespace

ReportBlock MonthlyPlotReportBlock(const std::array<SummaryStats, 12>& months)
{
    ReportBlock plot;
    plot.kind = ReportBlock::Kind::Picture;
    plot.text = QString::fromUtf8(kMonthlyPlotTitle);
    plot.aspect = kMonthlyPlotAspect;
    plot.picture = [months](QPainter& painter, QSizeF size, double textFloorPx) {
        QPalette palette;
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        palette.setColor(QPalette::Mid, QColor(160, 160, 160));
        QFont font;
        font.setPixelSize(std::max(kMonthlyPlotFontPx, static_cast<int>(std::ceil(textFloorPx))));
        PaintMonthlyPlot(painter, size, font, palette, months);
    };
    return plot;
}

std::vector<ReportTable> ClimateReportTables(const ClimateSummary& summary)
{
    std::vector<ReportTable> tables = ClimateTables(summary);
    for (ReportTable& t : StrategySummaryTables(summary))
        tables.push_back(std::move(t));
    for (ReportTable& t : DailyTables(summary))
        tables.push_back(std::move(t));
    return tables;
}

int ClimateReportFirstDailyTable(const ClimateSummary& summary)
{
    return static_cast<int>(ClimateTables(summary).size() + StrategySummaryTables(summary).size());
}

int ClimateReportDesignDayTable(const ClimateSummary& summary)
{
    // DailyTables: degree-days, degree-hours, daily ranges, the design day.
    return ClimateReportFirstDailyTable(summary) + 3;
}

bool ClimateReportEndsInTotal(const ClimateSummary& summary, int index)
{
    const int daily = ClimateReportFirstDailyTable(summary);
    return index == kClimateReportMonthlyTable || index == daily || index == daily + 1;
}

std::vector<std::string> ClimateReportSettingsLines(const ClimateSummary& summary, const ConversionEntries& entries,
                                                    bool epw)
{
    std::vector<std::string> lines;
    std::string period = kPeriod;
    period = Arg(Arg(period, DateText(entries.start)), DateText(entries.end));
    lines.push_back(period);
    std::string pressure;
    if (!summary.pressureKPa) {
        pressure = "a da estação, hora a hora";
    } else {
        pressure = PlotNumber(*summary.pressureKPa, 3) + " kPa";
        if (entries.pressureSource == PressureSource::FileElevation)
            pressure += epw ? " (da altitude do arquivo)" : " (altitude de 0 m)";
        else if (!entries.pressureGiven)
            pressure += " (da altitude digitada, " + entries.valueText + " m)";
        else
            pressure += " (digitada)";
    }
    lines.push_back(Arg(kPressure, pressure));
    if (epw)
        lines.push_back(entries.humidity == HumiditySource::RelativeHumidity ? kHumidityRelative : kHumidityDewPoint);
    lines.push_back(Arg(Arg(kBases, BasesText(summary.bases.heatingC)), BasesText(summary.bases.coolingC)));
    return lines;
}

ReportDocument ClimateReportDocument(const ClimateSummary& summary, const PlotData& hours,
                                     const ConversionEntries& entries, bool epw)
{
    ReportDocument report;
    const ReportTable head = SummaryHeaderTable(summary);
    report.title = QString::fromStdString(head.title);
    // The file's line: "Arquivo: x · Estação: y · Horas: n"; the pressure
    // has a line of its own among the settings.
    QStringList parts;
    for (std::size_t i = 0; i < head.columns.size() && i < head.rows.front().size(); ++i)
        if (!head.rows.front()[i].empty() && head.columns[i].rfind("Pressão", 0) != 0)
            parts << QString::fromStdString(head.columns[i] + ": " + head.rows.front()[i]);
    report.lines << parts.join(QStringLiteral(" · "));
    for (const std::string& line : ClimateReportSettingsLines(summary, entries, epw))
        report.lines << QString::fromStdString(line);

    const std::vector<ReportTable> tables = ClimateReportTables(summary);
    const int firstDaily = ClimateReportFirstDailyTable(summary);
    const int designDay = ClimateReportDesignDayTable(summary);
    const int strategies = static_cast<int>(ClimateTables(summary).size());
    const auto table = [&](int i) {
        ReportBlock b;
        b.kind = ReportBlock::Kind::Table;
        b.table = tables[i];
        b.lastRowTotal = ClimateReportEndsInTotal(summary, i);
        return b;
    };

    // The chart first, on the first page under the settings.
    report.blocks.push_back(Heading(kChartHeading));
    {
        ReportBlock chart;
        chart.kind = ReportBlock::Kind::Picture;
        chart.aspect = 0.95;
        auto model = std::make_shared<const PlotModel>(hours, PlotOptions{});
        chart.picture = [model](QPainter& painter, QSizeF size, double textFloorPx) {
            PlotModel m = *model;
            m.SetTextFloorPx(std::max(m.TextFloorPx(), textFloorPx));
            m.SetPictureSize(size.width(), size.height());
            QtPlotPainter plot(painter);
            DrawPlot(m, plot);
        };
        report.blocks.push_back(std::move(chart));
    }

    for (int i = 0; i < static_cast<int>(tables.size()); ++i) {
        if (i == 0)
            report.blocks.push_back(Heading(kDesignHeading));
        if (i == kClimateReportMonthlyTable) {
            report.blocks.push_back(Heading(kMonthsHeading));
            report.blocks.push_back(MonthlyPlotReportBlock(summary.months));
        }
        if (i == strategies && strategies < firstDaily)
            report.blocks.push_back(Heading(kStrategiesHeading));
        if (i == firstDaily) {
            // The year hour by hour before the days.
            report.blocks.push_back(Heading(kHeatmapHeading));
            auto heatmap = std::make_shared<const HeatmapFigure>(hours, HeatmapQuantity::DryBulb);
            report.blocks.push_back(Figure(heatmap, 0.6));
            report.blocks.push_back(Heading(kDaysHeading));
            auto degreeDays = std::make_shared<const DegreeDaysFigure>(summary.days);
            report.blocks.push_back(Figure(degreeDays, 0.55));
        }
        if (i == designDay) {
            auto profile = std::make_shared<const DesignDayFigure>(summary.days.designDay);
            report.blocks.push_back(Figure(profile, 0.62));
        }
        if (i == designDay + 1)
            report.blocks.push_back(Heading(kAverageDayHeading));
        report.blocks.push_back(table(i));
    }

    // The comfort of the hours, as the page "Conforto" gives it.
    if (summary.comfort) {
        report.blocks.push_back(Heading(kComfortReportTitle));
        for (ReportTable& t : ComfortTables(*summary.comfort)) {
            ReportBlock b;
            b.kind = ReportBlock::Kind::Table;
            b.lastRowTotal = ComfortTableEndsInTotal(t);
            b.table = std::move(t);
            report.blocks.push_back(std::move(b));
        }
    }

    // The sun at the file's site, as the command sun gives it.
    const std::vector<ReportTable> solar = SolarSummaryTables(summary);
    if (!solar.empty()) {
        report.blocks.push_back(Heading(kSolarReportTitle));
        for (std::size_t i = 0; i < solar.size(); ++i) {
            ReportBlock b;
            b.kind = ReportBlock::Kind::Table;
            b.lastRowTotal = i > 0;  // the radiation's year under its months; the site has none
            b.table = solar[i];
            report.blocks.push_back(std::move(b));
        }
    }

    report.blocks.push_back(Heading(kGlossaryHeading));
    ReportBlock legend;
    legend.kind = ReportBlock::Kind::Paragraph;
    legend.text = QString::fromStdString(SummaryLegend());
    report.blocks.push_back(std::move(legend));
    return report;
}
