#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli_options.h"
#include "comfort/comfort_hours.h"
#include "convert/conversion_job.h"
#include "plot/heatmap_figure.h"
#include "plot/plot_model.h"
#include "solar/file_solar.h"
#include "solar/shading_mask.h"
#include "solar/sun_path_figure.h"
#include "strategies/strategies.h"
#include "summary/daily_climate.h"
#include "wind/file_wind.h"

// The options of every hygrovia-cli command, each command's table read by
// ParseOptions. Nothing here opens a file or draws, so that the tests and
// the fuzzer read any command's arguments without running it. Each Parse
// function returns false with the usage message in error; with --help it
// returns true with help set and the rest unread.

// The options every command that reads weather files shares: pressure
// source, humidity column and interval.
// The most files summary and strategies read at the same time (--jobs); never
// more than there are files.
inline constexpr unsigned MaxJobs = 64;

struct WeatherOptions {
    ConversionEntries entries;
    bool sawPressure = false;
    bool sawAltitude = false;
    bool sawStation = false;
};

// --pressure, --altitude, --station-pressure, --humidity and, withInterval,
// --start and --end.
OptionTable WeatherOptionTable(WeatherOptions& options, bool withInterval);

// After the last argument: at most one pressure source, and the one that
// applies when none is given (an EPW file's own elevation).
bool FinishWeatherOptions(WeatherOptions& options, std::string& error);

// --model, --met, --clo and --air-speed. The numbers are read as typed and
// kept in `typed`; FinishComfortSettings checks them against the ranges of
// the model chosen (ISO 7730 in comfort/pmv.h, ASHRAE 55 in
// comfort/ashrae_pmv.h), whichever order the options came in.
struct TypedComfortSettings {
    std::string met;
    std::string clo;
    std::string airSpeed;
    bool any() const { return !met.empty() || !clo.empty() || !airSpeed.empty(); }
};
OptionTable ComfortSettingTable(ComfortSettings& settings, TypedComfortSettings& typed);
bool FinishComfortSettings(const ComfortSettings& settings, const TypedComfortSettings& typed, std::string& error);

// --latitude, --longitude and --time-zone: the site of a TRY or raw file,
// or parts of an EPW file's own replaced; each within its range
// (solar/solar_inputs.h): "valor inválido em --latitude: 100 (use de -90 a 90)".
OptionTable SolarSiteOptionTable(SolarSiteGiven& site);

// --facade, --overhang, --fin-cw and --fin-ccw: a window's shading mask,
// each angle within its range; the cut-off angles need --facade.
struct ShadingMaskOptions {
    std::optional<double> facadeAzimuthDeg;
    double overhangDeg = NoShadingDeviceDeg;
    double finClockwiseDeg = NoShadingDeviceDeg;
    double finCounterclockwiseDeg = NoShadingDeviceDeg;
    std::string deviceOption;  // the first cut-off option given, "" for none
};
OptionTable ShadingMaskOptionTable(ShadingMaskOptions& mask);
// After the last argument: the mask when --facade was given; a cut-off
// angle without it is refused ("--overhang pede --facade").
bool FinishShadingMaskOptions(const ShadingMaskOptions& options, std::optional<ShadingMask>& mask,
                              std::string& error);

// props and try: files, pressure or altitude, interval, overwrite permission.
// The options only "try" knows are taken when kind is ConversionKind::Try.
struct ConversionOptions : WeatherOptions {
    bool force = false;
    bool help = false;
};
bool ParseConversionOptions(const std::vector<std::string>& args, ConversionKind kind, ConversionOptions& options,
                            std::string& error);

// chart: the chart window's picture, larger on request.
inline constexpr int ChartDefaultWidth = 497;
inline constexpr int ChartDefaultHeight = 273;
inline constexpr int ChartMaxSide = 4000;
struct ChartOptions {
    std::string input;
    std::string output;
    int width = ChartDefaultWidth;
    int height = ChartDefaultHeight;
    bool force = false;
    bool help = false;
};
bool ParseChartOptions(const std::vector<std::string>& args, ChartOptions& options, std::string& error);

// plot: the interactive chart's filters, colourings and comfort zone.
inline constexpr int PlotDefaultWidth = 1600;
inline constexpr int PlotDefaultHeight = 1000;
inline constexpr int PlotMinSide = 200;
inline constexpr int PlotMaxSide = 8000;
// What plot draws: the psychrometric chart, the heatmap of a quantity over
// the year, the twelve average days, or the sun path with the file's hours.
enum class PlotKind { Chart, Heatmap, AverageDay, SunPath };
struct PlotCommandOptions {
    std::string input;
    std::string output;
    int width = PlotDefaultWidth;
    int height = PlotDefaultHeight;
    PlotKind kind = PlotKind::Chart;
    HeatmapQuantity quantity = HeatmapQuantity::DryBulb;  // of the heatmap
    SunPathQuantity sunQuantity = SunPathQuantity::DryBulb;  // of the sun path's dots
    bool quantityGiven = false;
    bool fixedScale = false;  // the heatmap's fixed colour scale (--fixed-scale)
    std::string chartOption;  // the first option given that only the chart takes, "" for none
    // --months or --hours: the chart's filters, which the sun path takes too.
    std::string filterOption;
    // The sun path's site (each part replacing an EPW file's own) and the
    // window's mask drawn over it; solarOption the first of their options given.
    SolarSiteGiven site;
    std::optional<ShadingMask> mask;
    std::string solarOption;
    PlotOptions plot;
    WeatherOptions weather;         // pressure source and humidity column
    // --model, --met, --clo or --air-speed: with the chart's --comfort-zone,
    // or for the heatmap by PMV class (--kind heatmap --quantity pmv).
    bool zoneSettingGiven = false;
    std::string zoneOption;  // the first of them given
    bool force = false;
    bool help = false;
};
bool ParsePlotOptions(const std::vector<std::string>& args, PlotCommandOptions& options, std::string& error);

// summary: one or more files, one output format. The PDF (the climate
// report of one file, drawn by hygrovia-cli-pictures) needs --output; the
// others go to standard output unless --output names a file.
enum class SummaryFormat { Text, Csv, Json, Pdf };
// Bases of the degree-days: --hdd-base and --cdd-base, each up to
// DegreeDayBaseMaxCount of them within DegreeDayBaseLimitC.
inline constexpr double DegreeDayBaseLimitC = 50;
inline constexpr size_t DegreeDayBaseMaxCount = 8;
struct SummaryOptions : WeatherOptions {
    std::vector<std::string> inputs;
    SummaryFormat format = SummaryFormat::Text;
    unsigned jobs = 0;  // 0: one per core
    DegreeDayBases bases;
    ComfortSettings comfort;
    std::string output;  // empty: standard output
    bool force = false;
    bool help = false;
};
// Refuses --format pdf without --output or with more than one file.
bool ParseSummaryOptions(const std::vector<std::string>& args, SummaryOptions& options, std::string& error);

// comfort: one state of the air (which may lie outside the models: the
// command says so) and the personal settings (which may not), or a table of
// cases read from a file (--cases; "-" is standard input) whose rows take
// the options' values where they have no column.
enum class ComfortFormat { Text, Json, Csv };
struct ComfortOptions {
    std::optional<double> tdb;     // degC
    std::optional<double> rh;      // %
    std::optional<double> tr;      // degC, the air's when not given
    std::optional<double> tpma;    // degC, ASHRAE 55 prevailing mean outdoor temperature
    std::optional<double> trm;     // degC, EN 16798-1 running mean outdoor temperature
    std::optional<double> wind10;  // m/s, wind 10 m above ground (UTCI)
    std::optional<std::string> cases;  // file of cases, "-" for standard input
    ComfortSettings settings;  // model, met, clo, air speed
    ComfortFormat format = ComfortFormat::Text;
    bool help = false;
};
// Refuses --tdb or --rh with --cases (the file gives them), neither without
// it, and --format csv without --cases.
bool ParseComfortOptions(const std::vector<std::string>& args, ComfortOptions& options, std::string& error);

// strategies: one or more files, the passive strategies' parameters (each
// within StrategySettings' limits, strategies/strategies.h).
struct StrategiesOptions : WeatherOptions {
    std::vector<std::string> inputs;
    SummaryFormat format = SummaryFormat::Text;
    unsigned jobs = 0;  // 0: one per core
    StrategySettings settings;
    bool help = false;
};
bool ParseStrategiesOptions(const std::vector<std::string>& args, StrategiesOptions& options, std::string& error);

// process: one or more project files ("-" is standard input).
enum class ProcessFormat { Text, Json, Csv };
struct ProcessOptions {
    std::vector<std::string> inputs;
    ProcessFormat format = ProcessFormat::Text;
    bool help = false;
};
bool ParseProcessOptions(const std::vector<std::string>& args, ProcessOptions& options, std::string& error);

// sun: one or more files, the sky and ground of the façade sums, a window's
// shading mask with its hot and cold thresholds, the site of a TRY or raw
// file, the sun of every hour on request.
inline constexpr std::size_t MaxTypedSurfaces = 8;  // --surface given at most this often
struct SunOptions : WeatherOptions {
    std::vector<std::string> inputs;
    SummaryFormat format = SummaryFormat::Text;
    unsigned jobs = 0;  // 0: one per core
    SolarRequest request;  // site, sky, albedo, surfaces, mask, thresholds, positions
    bool help = false;
};
// Refuses --hot or --cold without --facade, --hot not above --cold, and
// --positions with --format text.
bool ParseSunOptions(const std::vector<std::string>& args, SunOptions& options, std::string& error);

// wind: one or more EPW files, the rose's sectors and speed edges, which
// hours it counts (all of them, those the strategies class as ventilation,
// warm or cold, or the dry bulbs within --db-min and --db-max), and the
// months and hours of the day.
struct WindOptions : WeatherOptions {
    std::vector<std::string> inputs;
    SummaryFormat format = SummaryFormat::Text;
    unsigned jobs = 0;   // 0: one per core
    WindRequest request;  // sectors, speed edges, choice of hours, filters
    bool help = false;
};
// Refuses sectors other than 8, 12 or 16, speeds not increasing or not above
// 0, --db-min or --db-max with --when, and --db-min above --db-max.
bool ParseWindOptions(const std::vector<std::string>& args, WindOptions& options, std::string& error);
