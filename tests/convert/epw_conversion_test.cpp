// EPW files through the conversion job: properties and TRY files, the
// humidity columns, the pressure sources, every refusal with its line and
// field, leap years, and the real stations against an independent
// formulation of the moist-air relations.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "convert/conversion_job.h"
#include "convert/conversion_messages.h"
#include "temp_file.h"

namespace fs = std::filesystem;

namespace {

const char* const Header =
    "LOCATION,Teste,SP,BRA,Teste,000001,-23.5,-46.6,-3.0,760.5\n"
    "DESIGN CONDITIONS,0\n"
    "TYPICAL/EXTREME PERIODS,0\n"
    "GROUND TEMPERATURES,0\n"
    "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\n"
    "COMMENTS 1,teste\n"
    "COMMENTS 2,teste\n"
    "DATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31\n";

// One record: month, day, EPW hour 1-24, dry bulb, dew point, relative
// humidity and station pressure as the file holds them.
std::string Record(int month, int day, int hour, const std::string& db, const std::string& dp,
                   const std::string& rh = "50", const std::string& pa = "101325")
{
    return "2001," + std::to_string(month) + "," + std::to_string(day) + "," + std::to_string(hour) + ",0,A7A7," + db +
           "," + dp + "," + rh + "," + pa + ",0,0,310\n";
}

class EpwConversion : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("hygrovia_epw_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    static std::string Slurp(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Runs one conversion of the input; output lands in out.
    ConversionResult Convert(const std::string& input, ConversionEntries e = {})
    {
        e.inputPath = input;
        e.outputPath = (dir / "out").string();
        fs::remove(e.outputPath);
        TFuncoes engine;
        ConversionJob job(engine, e);
        ConversionResult r = job.Check([] { return true; });
        if (r.ok())
            r = job.Run();
        out = Slurp(e.outputPath);
        return r;
    }

    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // The numbers of a properties line.
    static std::vector<double> Fields(const std::string& line)
    {
        std::vector<double> v;
        std::istringstream in(line);
        for (double x; in >> x;)
            v.push_back(x);
        return v;
    }

    static ConversionEntries Entries(ConversionKind kind, PressureSource source, HumiditySource humidity)
    {
        ConversionEntries e;
        e.kind = kind;
        e.pressureSource = source;
        e.humidity = humidity;
        return e;
    }

    fs::path dir;
    std::string out;
};

TEST_F(EpwConversion, LineEndsAndIntegerTemperaturesReadAlike)
{
    const ConversionResult lf = Convert(HYGROVIA_TEST_DATA "/tiny.epw", Entries(ConversionKind::Properties,
                                        PressureSource::Entered, HumiditySource::DewPoint));
    const std::string fromLf = out;
    const ConversionResult crlf = Convert(HYGROVIA_TEST_DATA "/tiny_crlf.epw", Entries(ConversionKind::Properties,
                                          PressureSource::Entered, HumiditySource::DewPoint));
    ASSERT_TRUE(lf.ok()) << DescribeConversion(lf, ConversionKind::Properties);
    ASSERT_TRUE(crlf.ok());
    EXPECT_EQ(fromLf, out);
    EXPECT_TRUE(lf.epw);
    EXPECT_EQ(lf.station, "Estação Teste Hygrovia");
    const std::vector<std::string> lines = Lines(out);
    ASSERT_GE(lines.size(), 4u);
    // "24" and "-3" have no decimal point; EPW hour 24 is hour 23 of the same day.
    EXPECT_EQ(lines[2].substr(0, 6), "24.00 ");
    EXPECT_EQ(lines[3].substr(0, 6), "-3.00 ");
    EXPECT_EQ(lines[3].substr(lines[3].size() - 8), " 1 31 23");
}

TEST_F(EpwConversion, RefusalsNameTheLineAndTheFieldAndKeepTheLinesBefore)
{
    struct Case {
        std::string second;  // the record on line 10
        HumiditySource humidity;
        PressureSource pressure;
        const char* message;
    };
    const Case cases[] = {
        {Record(1, 1, 2, "99.9", "5"), HumiditySource::DewPoint, PressureSource::FileElevation,
         "Valor ausente na linha 10 do arquivo de entrada, campo 7 (temperatura de bulbo seco): \"99.9\""},
        {Record(1, 1, 2, "10", "99.9"), HumiditySource::DewPoint, PressureSource::FileElevation,
         "Valor ausente na linha 10 do arquivo de entrada, campo 8 (temperatura de ponto de orvalho): \"99.9\""},
        {Record(1, 1, 2, "10", "5", "999"), HumiditySource::RelativeHumidity, PressureSource::FileElevation,
         "Valor ausente na linha 10 do arquivo de entrada, campo 9 (umidade relativa): \"999\""},
        {Record(1, 1, 2, "10", "5", "50", "999999"), HumiditySource::DewPoint, PressureSource::StationHourly,
         "Valor ausente na linha 10 do arquivo de entrada, campo 10 (pressão atmosférica): \"999999\""},
        {Record(1, 1, 2, "1O.5", "5"), HumiditySource::DewPoint, PressureSource::FileElevation,
         "Valor inválido na linha 10 do arquivo de entrada, campo 7 (temperatura de bulbo seco): \"1O.5\""},
        {"2001,1,1,2,0,A7A7,10,5\n", HumiditySource::DewPoint, PressureSource::FileElevation,
         "Registro incompleto na linha 10 do arquivo de entrada: falta o campo 9 (umidade relativa)"},
        {Record(13, 1, 2, "10", "5"), HumiditySource::DewPoint, PressureSource::FileElevation,
         "Data inválida na linha 10 do arquivo de entrada, campo 2 (mês): \"13\""},
        {Record(1, 1, 25, "10", "5"), HumiditySource::DewPoint, PressureSource::FileElevation,
         "Data inválida na linha 10 do arquivo de entrada, campo 4 (hora): \"25\""},
        {Record(1, 1, 3, "10", "5"), HumiditySource::DewPoint, PressureSource::FileElevation,
         "Registro fora de sequência na linha 10 do arquivo de entrada, campo 4 (hora): a data \"1,1,3\" não segue "
         "a do registro anterior por uma hora"},
        {Record(1, 1, 2, "10", "5", "0"), HumiditySource::RelativeHumidity, PressureSource::FileElevation,
         "Umidade relativa de 0 % na linha 10 do arquivo de entrada: não existe ponto de orvalho"},
        {Record(1, 1, 2, "10", "5", "50", "0"), HumiditySource::DewPoint, PressureSource::StationHourly,
         "Pressão atmosférica inválida na linha 10 do arquivo de entrada, campo 10 (pressão atmosférica): \"0\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string input = Write("bad.epw", Header + Record(1, 1, 1, "10", "5") + c.second);
        const ConversionResult r = Convert(input, Entries(ConversionKind::Properties, c.pressure, c.humidity));
        EXPECT_EQ(r.outcome, ConversionOutcome::Stopped);
        EXPECT_EQ(DescribeConversion(r, ConversionKind::Properties), c.message);
        EXPECT_EQ(Lines(out).size(), 2u) << out;  // the header and the good hour
    }
}

TEST_F(EpwConversion, RecordsAfterTheIntervalAreNotRead)
{
    // The third record is broken, but the interval ends with the second.
    const std::string input = Write("end.epw", std::string(Header) + Record(1, 1, 1, "10", "5") +
                                                   Record(1, 1, 2, "10", "5") + Record(1, 1, 3, "99.9", "5"));
    ConversionEntries e;
    e.pressureSource = PressureSource::FileElevation;
    e.end = {1, 1, 1};
    const ConversionResult r = Convert(input, e);
    EXPECT_TRUE(r.ok()) << DescribeConversion(r, ConversionKind::Properties);
    EXPECT_EQ(r.run.records, 2);
}

// A header without records was once "0 horas gravadas", a success.
TEST_F(EpwConversion, HeaderWithoutRecordsIsRefusedAndLeavesNoOutput)
{
    const ConversionResult r = Convert(Write("short.epw", "LOCATION,x,,,,,,,,10\nDESIGN CONDITIONS,0\n"));
    EXPECT_EQ(r.outcome, ConversionOutcome::NoHours);
    EXPECT_FALSE(fs::exists(dir / "out"));
    EXPECT_EQ(DescribeConversion(r, ConversionKind::Properties), "Nenhuma hora do intervalo no arquivo de entrada");
    const ConversionResult bad = Convert(Write("bad.epw", "LOCATION,x,,,,,,,,alto\nDESIGN CONDITIONS,0\n"));
    EXPECT_EQ(bad.outcome, ConversionOutcome::Stopped);
    EXPECT_EQ(bad.run.stop, RunStop::BadHeader);
    EXPECT_EQ(bad.run.line, 1);
    EXPECT_EQ(DescribeConversion(bad, ConversionKind::Properties),
              "Cabeçalho EPW inválido na linha 1 do arquivo de entrada, campo 10: \"alto\" (a primeira linha é "
              "LOCATION, com a altitude no campo 10)");
}

// A whole year of records: 8784 hours when leap.
std::string Year(bool leap)
{
    std::string text = Header;
    const int days[13] = {0, 31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= days[m]; ++d)
            for (int h = 1; h <= 24; ++h)
                text += Record(m, d, h, std::to_string(10 + m), std::to_string(m));
    return text;
}

TEST_F(EpwConversion, LeapYearKeeps29FebruaryInPropertiesAndDropsItFromTry)
{
    const std::string input = Write("leap.epw", Year(true));
    ConversionResult r = Convert(input);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.run.records, 8784);
    EXPECT_NE(out.find(" 2 29 23\n"), std::string::npos);

    ConversionEntries e;
    e.kind = ConversionKind::Try;
    e.pressureSource = PressureSource::FileElevation;
    r = Convert(input, e);
    ASSERT_TRUE(r.ok()) << DescribeConversion(r, ConversionKind::Try);
    EXPECT_EQ(r.run.records, 8760);
    EXPECT_EQ(r.run.dropped, 24);
    EXPECT_EQ(DescribeWritten(r, ConversionKind::Try),
              "8760 registros gravados\n24 horas de 29 de fevereiro omitidas (o ano TRY tem 365 dias)");
    const std::vector<std::string> records = Lines(out);
    ASSERT_EQ(records.size(), 8760u);
    // 28 February 23 h is followed by 1 March 0 h.
    EXPECT_EQ(records[58 * 24 + 23].substr(73), " 22823");
    EXPECT_EQ(records[59 * 24].substr(73), " 3 1 0");
}

TEST_F(EpwConversion, HumidityColumnsAndPressureSources)
{
    // The two columns disagree: a dew point of 10 degC at 20 degC is 52.6 %,
    // the file says 70 %. The second hour has another station pressure.
    const std::string input = Write("two.epw", std::string(Header) + Record(7, 1, 1, "20", "10", "70", "90000") +
                                                   Record(7, 1, 2, "20", "10", "70", "80000"));
    ConversionEntries e;
    e.pressureSource = PressureSource::FileElevation;
    ConversionResult r = Convert(input, e);
    ASSERT_TRUE(r.ok());
    std::vector<double> f = Fields(Lines(out)[1]);
    EXPECT_NEAR(f[3], 10.0, 0.005);  // dew point column: the file's
    EXPECT_NEAR(f[2], 52.6, 0.1);
    TFuncoes site;
    site.SetPressureFromAltitude(760.5f);
    ASSERT_TRUE(r.pressureKPa);
    EXPECT_EQ(*r.pressureKPa, site.Pressure);
    EXPECT_EQ(Lines(out)[1].substr(0, 60), Lines(out)[2].substr(0, 60));  // one pressure for every hour

    e.humidity = HumiditySource::RelativeHumidity;
    r = Convert(input, e);
    ASSERT_TRUE(r.ok());
    f = Fields(Lines(out)[1]);
    EXPECT_NEAR(f[2], 70.0, 0.005);
    EXPECT_NEAR(f[3], 14.4, 0.1);
    EXPECT_EQ(DescribeWeatherFile(r), "Estação: Teste\nPressão: " +
                                          std::string(std::to_string(site.Pressure).substr(0, 6)).replace(2, 1, ",") +
                                          " kPa (altitude do arquivo EPW, 760,5 m)\n"
                                          "Umidade: da umidade relativa (campo 9)");

    e.humidity = HumiditySource::DewPoint;
    e.pressureSource = PressureSource::Entered;
    e.pressureGiven = true;
    e.valueText = "95";
    r = Convert(input, e);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(*r.pressureKPa, 95.0f);
    // W = 0.62198 pv / (p - pv), pv = 1.2276 kPa at a 10 degC dew point.
    EXPECT_NEAR(Fields(Lines(out)[1])[4], 8.14, 0.02);

    e.pressureSource = PressureSource::StationHourly;
    r = Convert(input, e);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.pressureKPa);
    const double w90 = Fields(Lines(out)[1])[4];
    const double w80 = Fields(Lines(out)[2])[4];
    EXPECT_NEAR(w90, 8.60, 0.02);
    EXPECT_NEAR(w80, 9.69, 0.02);
}

TEST_F(EpwConversion, DewPointAboveTheDryBulbIsSaturatedAir)
{
    const ConversionResult r = Convert(Write("fog.epw", std::string(Header) + Record(3, 1, 1, "12", "12.6")));
    ASSERT_TRUE(r.ok());
    const std::vector<double> f = Fields(Lines(out)[1]);
    EXPECT_EQ(f[0], 12.0);
    EXPECT_EQ(f[1], 12.0);
    EXPECT_NEAR(f[2], 100.0, 0.01);
    EXPECT_NEAR(f[3], 12.0, 0.01);
}

TEST_F(EpwConversion, StationPressureNeedsAnEpwFile)
{
    const ConversionResult r = Convert(HYGROVIA_TEST_DATA "/hours.TRY",
                                       Entries(ConversionKind::Properties, PressureSource::StationHourly,
                                               HumiditySource::DewPoint));
    EXPECT_EQ(r.outcome, ConversionOutcome::StationPressureNeedsEpw);
    EXPECT_EQ(DescribeConversion(r, ConversionKind::Properties),
              "A pressão horária da estação só existe em arquivos EPW");
}

TEST_F(EpwConversion, CsvHoldsTheSameValuesAsThePropertiesFile)
{
    for (const char* input : {HYGROVIA_TEST_DATA "/tiny.epw", HYGROVIA_TEST_DATA "/two_days.TRY"}) {
        SCOPED_TRACE(input);
        ConversionEntries e;
        e.pressureSource = PressureSource::FileElevation;
        ASSERT_TRUE(Convert(input, e).ok());
        const std::vector<std::string> text = Lines(out);
        e.format = PropertiesFormat::Csv;
        ASSERT_TRUE(Convert(input, e).ok());
        const std::vector<std::string> csv = Lines(out);
        ASSERT_EQ(csv.size(), text.size());
        EXPECT_EQ(csv[0], "TBS_C,TBU_C,UR_pct,TO_C,W_g_kg,P_SAT_kPa,P_vapor_kPa,Entalpia_kJ_kg,Vol_esp_m3_kg,Mes,Dia,"
                          "Hora");
        for (size_t i = 1; i < csv.size(); ++i) {
            std::string spaced = csv[i];
            for (char& c : spaced)
                if (c == ',')
                    c = ' ';
            EXPECT_EQ(Fields(spaced), Fields(text[i])) << csv[i];
        }
    }
}

// The moist-air relations of the ASHRAE Handbook - Fundamentals (2017, SI):
// Hyland-Wexler saturation over water, W = 0.621945 pw / (p - pw), the
// wet-bulb relation with 2.326, 1.86 and 1.006, h = 1.006 t + W (2501 +
// 1.86 t), v = 0.287042 (t + 273.15)(1 + 1.607858 W) / p. Written here
// independently of the program's own.
namespace ashrae {

double SaturationKPa(double tC)
{
    const double T = tC + 273.15;
    const double ln = -5.8002206e3 / T + 1.3914993 - 4.8640239e-2 * T + 4.1764768e-5 * T * T -
                      1.4452093e-8 * T * T * T + 6.5459673 * std::log(T);
    return std::exp(ln) / 1000;
}

double HumidityRatio(double pwKPa, double pKPa) { return 0.621945 * pwKPa / (pKPa - pwKPa); }

double WetBulb(double tC, double w, double pKPa)
{
    double lo = -20;
    double hi = tC;
    for (int i = 0; i < 100; ++i) {
        const double t = (lo + hi) / 2;
        const double ws = HumidityRatio(SaturationKPa(t), pKPa);
        const double wt = ((2501 - 2.326 * t) * ws - 1.006 * (tC - t)) / (2501 + 1.86 * tC - 4.186 * t);
        (wt > w ? hi : lo) = t;
    }
    return (lo + hi) / 2;
}

double Enthalpy(double tC, double w) { return 1.006 * tC + w * (2501 + 1.86 * tC); }

double Volume(double tC, double w, double pKPa) { return 0.287042 * (tC + 273.15) * (1 + 1.607858 * w) / pKPa; }

}  // namespace ashrae

TEST_F(EpwConversion, RealStationsAgreeWithTheAshraeRelations)
{
    for (const char* station : {"miami", "chicago", "denver"}) {
        SCOPED_TRACE(station);
        const std::string path = std::string(HYGROVIA_SHARED_DATA) + "/" + station + ".epw";
        if (!fs::exists(path))
            GTEST_SKIP() << "no " << path;
        ConversionEntries e;
        e.pressureSource = PressureSource::FileElevation;
        const ConversionResult r = Convert(path, e);
        ASSERT_TRUE(r.ok()) << DescribeConversion(r, ConversionKind::Properties);
        ASSERT_TRUE(r.pressureKPa);
        const double p = *r.pressureKPa;

        // The file's own dew points, record by record.
        std::ifstream epw(path);
        std::vector<double> fileDewPoint;
        int n = 0;
        for (std::string line; std::getline(epw, line);) {
            if (++n <= 8)
                continue;
            std::istringstream fields(line);
            std::string f;
            for (int k = 1; k <= 8 && std::getline(fields, f, ','); ++k)
                if (k == 8)
                    fileDewPoint.push_back(std::stod(f));
        }
        const std::vector<std::string> lines = Lines(out);
        ASSERT_EQ(lines.size(), fileDewPoint.size() + 1);
        double dW = 0, dWb = 0, dH = 0, dV = 0, dTd = 0;
        int warm = 0;
        for (size_t i = 1; i < lines.size(); ++i) {
            const std::vector<double> f = Fields(lines[i]);
            ASSERT_EQ(f.size(), 12u) << lines[i];
            for (double x : f)
                ASSERT_TRUE(std::isfinite(x)) << lines[i];
            const double t = f[0];
            const double td = std::min(fileDewPoint[i - 1], t);
            dTd = std::max(dTd, std::fabs(f[3] - td));
            if (t <= 0 || td <= 0)
                continue;  // the relations differ over ice
            ++warm;
            const double w = ashrae::HumidityRatio(ashrae::SaturationKPa(td), p);
            dW = std::max(dW, std::fabs(f[4] / 1000 - w) / w);
            dWb = std::max(dWb, std::fabs(f[1] - ashrae::WetBulb(t, w, p)));
            dH = std::max(dH, std::fabs(f[7] - ashrae::Enthalpy(t, w)));
            dV = std::max(dV, std::fabs(f[8] - ashrae::Volume(t, w, p)));
        }
        std::printf("%s: %d hours above 0 degC; largest differences: W %.3f %%, wet bulb %.3f degC, "
                    "enthalpy %.3f kJ/kg, volume %.5f m3/kg; dew point column %.4f degC\n",
                    station, warm, 100 * dW, dWb, dH, dV, dTd);
        // IFC-67 against Hyland-Wexler: under 0.2 % in the vapour pressure.
        EXPECT_LT(dW, 0.002);
        // Older wet-bulb coefficients (2.381, 1.805, 1) and a 0.001 degC
        // march on two-decimal output.
        EXPECT_LT(dWb, 0.06);
        // 1.006 against 1 per degree: up to 0.22 kJ/kg at 37 degC.
        EXPECT_LT(dH, 0.3);
        EXPECT_LT(dV, 0.0005);
        // Two decimals of the column and Newton's tolerance.
        EXPECT_LT(dTd, 0.05);
    }
}

}  // namespace

// The hours of a real year with their radiation and wind when asked for
// (Miami's typical year, 1 January 13 h: 503, 324 and 290 Wh/m2, wind from
// 120 degrees at 3.1 m/s), none when not.
TEST(WeatherHoursOfAFile, RadiationAndWindWhenAskedFor)
{
    const std::string miami = HYGROVIA_SHARED_DATA "/miami.epw";
    if (!std::filesystem::exists(miami))
        GTEST_SKIP() << "no real weather years beside the project";
    ConversionEntries entries;
    entries.inputPath = miami;
    entries.pressureSource = PressureSource::FileElevation;
    WeatherHoursLimits limits;
    limits.solarAndWind = true;
    const WeatherHours w = LoadWeatherHours(entries, limits);
    ASSERT_TRUE(w.result.ok()) << DescribeConversion(w.result, ConversionKind::Properties);
    ASSERT_EQ(w.hours.size(), 8760u);
    const HourState h = FullState(w.hours[12]);
    EXPECT_EQ(h.hour, 12);
    EXPECT_EQ(h.globalHorizontalWhM2, 503);
    EXPECT_EQ(h.directNormalWhM2, 324);
    EXPECT_EQ(h.diffuseHorizontalWhM2, 290);
    EXPECT_EQ(h.windDirectionDeg, 120);
    EXPECT_FLOAT_EQ(h.windSpeedMS, 3.1);
    const WeatherHours plain = LoadWeatherHours(entries);
    ASSERT_TRUE(plain.result.ok());
    EXPECT_TRUE(std::isnan(FullState(plain.hours[12]).globalHorizontalWhM2));
    EXPECT_EQ(plain.hours[12].air.humidityRatio, w.hours[12].air.humidityRatio);
}
