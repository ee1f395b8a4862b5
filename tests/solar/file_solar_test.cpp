// The sun of a weather file: its site and year as the readers give them,
// the positions against an independent implementation on real stations,
// the façade sums of a small clear-day file against hand-worked values, and
// the report's tables.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "solar/file_solar.h"
#include "solar/solar_report.h"

namespace fs = std::filesystem;

namespace {

ConversionEntries EntriesOf(const fs::path& file)
{
    ConversionEntries e;
    e.kind = ConversionKind::Properties;
    e.inputPath = file.string();
    return e;
}

const SunHour* FindHour(const FileSolar& s, int month, int day, int hour)
{
    for (const SunHour& h : s.positions)
        if (h.month == month && h.day == day && h.hour == hour)
            return &h;
    return nullptr;
}

// The smaller difference of two azimuths (deg).
double AzimuthDifference(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

}  // namespace

TEST(FileSolar, AnEpwFileGivesItsSiteAndItsYear)
{
    SolarRequest request;
    request.positions = true;
    const FileSolar s = SolarOfFile(EntriesOf(fs::path(HYGROVIA_EXAMPLES) / "synthetic.epw"), request);
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.problem, SolarProblem::None);
    EXPECT_TRUE(s.site.fromFile);
    EXPECT_FALSE(s.site.missing.any());
    // LOCATION,...,-23.00,-47.00,-3.0,760.0
    EXPECT_DOUBLE_EQ(s.site.location.latitudeDeg, -23.0);
    EXPECT_DOUBLE_EQ(s.site.location.longitudeDeg, -47.0);
    EXPECT_DOUBLE_EQ(s.site.location.timeZoneHours, -3.0);
    EXPECT_DOUBLE_EQ(s.site.location.elevationM, 760.0);
    ASSERT_TRUE(s.radiation.has_value());
    EXPECT_EQ(s.hours, 8760U);
    ASSERT_EQ(s.positions.size(), 8760U);
    // The records say 2026: the sun of 1 March at noon is taken in 2026, not
    // in the year of undated hours (its declination differs by about 0.1 deg
    // a year in the leap cycle).
    const SunHour* noon = FindHour(s, 3, 1, 12);
    ASSERT_NE(noon, nullptr);
    const SunPosition in2026 = SunPositionOfEpwHour(s.site.location, 2026, 3, 1, 12);
    const SunPosition undated = SunPositionOfEpwHour(s.site.location, YearOfUndatedHours, 3, 1, 12);
    EXPECT_NEAR(noon->altitudeDeg, in2026.altitudeDeg, 1e-4);
    EXPECT_GT(std::fabs(noon->altitudeDeg - undated.altitudeDeg), 0.01);
}

TEST(FileSolar, ATryFileNeedsItsSiteAndHasNoRadiation)
{
    const ConversionEntries entries = EntriesOf(fs::path(HYGROVIA_EXAMPLES) / "synthetic.TRY");
    SolarRequest request;
    request.positions = true;
    request.mask = ShadingMask{0, 45, 90, 90};
    const FileSolar without = SolarOfFile(entries, request);
    EXPECT_TRUE(without.result.ok());
    EXPECT_FALSE(without.ok());
    EXPECT_EQ(without.problem, SolarProblem::NoSite);
    EXPECT_TRUE(without.site.missing.latitude && without.site.missing.longitude && without.site.missing.timeZone);
    EXPECT_TRUE(SolarTables(without).empty());

    request.site.latitudeDeg = -23;
    request.site.longitudeDeg = -47;
    const FileSolar partial = SolarOfFile(entries, request);
    EXPECT_EQ(partial.problem, SolarProblem::NoSite);
    EXPECT_FALSE(partial.site.missing.latitude);
    EXPECT_TRUE(partial.site.missing.timeZone);

    request.site.timeZoneHours = -3;
    const FileSolar with = SolarOfFile(entries, request);
    ASSERT_TRUE(with.ok());
    EXPECT_EQ(with.problem, SolarProblem::NoRadiation);
    EXPECT_FALSE(with.site.fromFile);
    EXPECT_FALSE(with.radiation.has_value());
    ASSERT_TRUE(with.shading.has_value());
    EXPECT_GT(with.shading->sunHours, 0U);
    EXPECT_EQ(with.positions.size(), with.hours);
    // TRY hours keep their own numbering, 0-23.
    EXPECT_EQ(with.positions.front().hour, 0);
    const nlohmann::json j = SolarJson(with);
    EXPECT_TRUE(j["radiation"].is_null());
    EXPECT_TRUE(j["shading"]["beam_kWh_m2"].is_null());
    EXPECT_NE(SolarText(with).find(kSolarNoRadiation), std::string::npos);
}

// Reference positions from an independent implementation: the npm package
// astronomy-engine 2.1.19 (Don Cross; VSOP87 for the earth, IAU 2006
// precession, IAU 2000B nutation), in Node.js: for the LOCATION line's
// latitude, longitude and elevation, at the middle of the EPW hour
// (hour - 0.5 - time zone, UT) of the record's own year,
//   eq = Equator(Body.Sun, date, new Observer(lat, lon, elevation), true, true)
//   hor = Horizon(date, observer, eq.ra, eq.dec)   // no refraction
// altitude and azimuth (clockwise from north) to 0.0001 deg.
// denver.epw: 39.83, -104.65, UTC-7, 1650 m; miami.epw: 25.82, -80.30, UTC-5, 11 m.
struct ReferenceSun {
    const char* file;
    int year;  // the record's
    int month, day, hour;
    double altitudeDeg, azimuthDeg;
};
constexpr ReferenceSun kReferenceSun[] = {
    {"denver.epw", 1995, 1, 15, 9, 10.6684, 129.4030},  {"denver.epw", 1991, 3, 21, 12, 49.5872, 166.0950},
    {"denver.epw", 1994, 6, 21, 7, 20.2294, 75.8410},   {"denver.epw", 1994, 6, 21, 13, 72.4519, 203.1116},
    {"denver.epw", 2005, 9, 22, 17, 15.4161, 256.6762}, {"denver.epw", 1994, 12, 21, 15, 17.3481, 216.5615},
    {"miami.epw", 1981, 2, 10, 8, 5.6306, 108.8427},    {"miami.epw", 2001, 4, 5, 11, 56.5298, 120.8163},
    {"miami.epw", 1978, 6, 21, 12, 77.7607, 98.3982},   {"miami.epw", 1990, 7, 30, 19, 7.3801, 286.9000},
    {"miami.epw", 1994, 10, 14, 14, 50.4166, 213.2970}, {"miami.epw", 2004, 12, 1, 16, 22.0407, 229.9151},
};

TEST(FileSolar, PositionsAgreeWithAnIndependentImplementationOnRealStations)
{
    const fs::path data = HYGROVIA_SHARED_DATA;
    if (!fs::exists(data / "denver.epw") || !fs::exists(data / "miami.epw"))
        GTEST_SKIP() << "the real weather years are not beside the project";
    SolarRequest request;
    request.positions = true;
    for (const char* name : {"denver.epw", "miami.epw"}) {
        const FileSolar s = SolarOfFile(EntriesOf(data / name), request);
        ASSERT_TRUE(s.ok()) << name;
        for (const ReferenceSun& r : kReferenceSun) {
            if (std::string(r.file) != name)
                continue;
            SCOPED_TRACE(std::string(name) + " " + std::to_string(r.month) + "/" + std::to_string(r.day) + " " +
                         std::to_string(r.hour) + " h");
            const SunHour* h = FindHour(s, r.month, r.day, r.hour);
            ASSERT_NE(h, nullptr);
            // 0.01 deg: astronomy-engine states its positions within an
            // arcminute of NOVAS in general; for the sun they agree with the
            // SPA to a few thousandths of a degree.
            EXPECT_NEAR(h->altitudeDeg, r.altitudeDeg, 0.01);
            EXPECT_LT(AzimuthDifference(h->azimuthDeg, r.azimuthDeg), 0.01);
        }
    }
}

namespace {

// A clear day at Denver's site, 21 June 1994: two hours with radiation,
// every other hour none. EPW fields 14-16: GHI, DNI, DHI (Wh/m2).
std::string ClearDayEpw()
{
    std::string text =
        "LOCATION,Dia claro,CO,USA,Teste,000001,39.83,-104.65,-7.0,1650.0\n"
        "DESIGN CONDITIONS,0\nTYPICAL/EXTREME PERIODS,0\nGROUND TEMPERATURES,0\n"
        "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\nCOMMENTS 1,feito para os testes\nCOMMENTS 2,\n"
        "DATA PERIODS,1,1,Data,Tuesday, 6/21, 6/21\n";
    for (int h = 1; h <= 24; ++h) {
        int ghi = 0, dni = 0, dhi = 0;
        if (h == 7) {
            ghi = 250;
            dni = 500;
            dhi = 80;
        } else if (h == 13) {
            ghi = 860;
            dni = 800;
            dhi = 100;
        }
        std::ostringstream r;
        r << "1994,6,21," << h << ",0,A7A7,20,5,38,83000,0,0,300," << ghi << "," << dni << "," << dhi
          << ",0,0,0,0,180,2.5,0,0,20,77777,9,999999999,0,0,0,88,0.2,0,1\n";
        text += r.str();
    }
    return text;
}

}  // namespace

TEST(FileSolar, IsotropicFacadeSumsOfAClearDayMatchTheirClosedForms)
{
    const fs::path dir = fs::temp_directory_path() / ("hygrovia_file_solar_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "dia.epw") << ClearDayEpw();
    SolarRequest request;
    request.radiation.sky = SkyModel::Isotropic;
    request.radiation.albedo = 0.2;
    const FileSolar s = SolarOfFile(EntriesOf(dir / "dia.epw"), request);
    fs::remove_all(dir);
    ASSERT_TRUE(s.ok());
    ASSERT_TRUE(s.radiation.has_value());
    // By hand, with the sun of the independent table above (7 h: altitude
    // 20.2294, azimuth 75.8410; 13 h: 72.4519, 203.1116) and
    // cos theta = cos Z cos beta + sin Z sin beta cos(sun az - surface az):
    //   beam DNI max(0, cos theta), sky DHI (1 + cos beta)/2, ground GHI 0.2 (1 - cos beta)/2.
    //   H:  7 h cos 0.34578: 172.89 + 80;  13 h cos 0.95346: 762.77 + 100      -> 1115.661 Wh/m2
    //   N:  7 h cos 0.22952: 114.76 + 40 + 25;  13 h behind: 50 + 86          ->  315.762
    //   E:  7 h cos 0.90981: 454.91 + 40 + 25;  13 h behind: 50 + 86          ->  655.905
    //   S:  7 h behind: 40 + 25;  13 h cos 0.27731: 221.85 + 50 + 86          ->  422.846
    //   W:  7 h behind: 40 + 25;  13 h cos 0.11835: 94.68 + 50 + 86           ->  295.679
    struct Case {
        const char* name;
        double kWhM2;
    };
    const Case cases[] = {{"H", 1.115661}, {"N", 0.315762}, {"E", 0.655905}, {"S", 0.422846}, {"W", 0.295679}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SurfaceRadiation* found = nullptr;
        for (const SurfaceRadiation& r : s.radiation->surfaces)
            if (std::string(r.surface.name) == c.name)
                found = &r;
        ASSERT_NE(found, nullptr);
        // 0.5 Wh/m2: the rounding of the hand values and the reference's
        // last digit (0.0001 deg moves 800 W/m2 by 0.0014 W/m2).
        EXPECT_NEAR(found->monthlyKWhM2[5], c.kWhM2, 5e-4);
        EXPECT_NEAR(found->yearlyKWhM2, c.kWhM2, 5e-4);
    }
    EXPECT_EQ(s.radiation->hoursUsed[5], 24U);
    EXPECT_EQ(s.radiation->TotalHoursMissing(), 0U);
}

TEST(SolarReport, TablesNameTheSurfacesInPortuguese)
{
    SolarRequest request;
    request.radiation.surfaces.push_back({"", {30, 180}});
    request.mask = ShadingMask{0, 45, 90, 90};
    const FileSolar s = SolarOfFile(EntriesOf(fs::path(HYGROVIA_EXAMPLES) / "synthetic.epw"), request);
    ASSERT_TRUE(s.ok());
    const ReportTable r = SolarRadiationTable(s);
    EXPECT_EQ(r.title, "Radiação solar incidente (kWh/m²)");
    const std::vector<std::string> columns{"Mês", "Horizontal", "N", "NE", "L", "SE", "S", "SO", "O", "NO", "180°/30°"};
    EXPECT_EQ(r.columns, columns);
    ASSERT_EQ(r.rows.size(), 13U);
    EXPECT_EQ(r.rows.front().front(), "Jan");
    EXPECT_EQ(r.rows[11].front(), "Dez");
    EXPECT_EQ(r.rows.back().front(), "Ano");
    EXPECT_NE(r.note.find("céu de Perez (1990)"), std::string::npos);
    EXPECT_NE(r.note.find("albedo do solo 0,2"), std::string::npos);

    const ReportTable site = SolarSiteTable(s);
    EXPECT_EQ(site.title, "Local");
    ASSERT_GE(site.rows.size(), 4U);
    EXPECT_EQ(site.rows[0][1], "23,00° S");
    EXPECT_EQ(site.rows[1][1], "47,00° O");
    EXPECT_EQ(site.rows[2][1], "UTC−3");
    EXPECT_EQ(site.rows[3][1], "linha LOCATION do arquivo EPW");

    const ReportTable shading = SolarShadingTable(s);
    EXPECT_EQ(shading.title, "Máscara de sombra");
    EXPECT_NE(shading.rows.back()[1].find("α = "), std::string::npos);

    const nlohmann::json j = SolarJson(s);
    for (const char* key : {"horizontal", "N", "NE", "E", "SE", "S", "SW", "W", "NW"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(j["radiation"].contains(key));
        EXPECT_EQ(j["radiation"][key]["months"].size(), 12U);
    }
    ASSERT_EQ(j["radiation"]["surfaces"].size(), 1U);
    EXPECT_EQ(j["radiation"]["surfaces"][0]["tilt"], 30);
}
