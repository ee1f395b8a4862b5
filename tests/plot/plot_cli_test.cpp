#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <QImage>

#include "cli_run.h"

// hygrovia-cli plot, run as a program.

namespace {

namespace fs = std::filesystem;

class PlotCliTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override
    {
        dir = MakeScratchDir("plot_cli");
        fs::copy_file(fs::path(HYGROVIA_TEST_DATA) / "two_days.TRY", dir / "two_days.TRY");
    }
    void TearDown() override { fs::remove_all(dir); }

    CliRun Cli(const std::string& args) { return RunCliIn(dir, "plot " + args); }
};

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

TEST_F(PlotCliTest, WritesEachFormat)
{
    struct Case {
        std::string args;
        std::string file;
        std::string shown;
    };
    const Case cases[] = {
        {"two_days.TRY carta.png --size 900x600", "carta.png", "48 de 48 horas mostradas"},
        {"two_days.TRY carta.svg --hours 8-18 --colour hour", "carta.svg", "22 de 48 horas mostradas"},
        {"two_days.TRY carta.pdf --density --pressure 95,5", "carta.pdf", "48 de 48 horas mostradas"},
        {"two_days.TRY c.png --months 2-12", "c.png", "0 de 48 horas mostradas"},
        {"two_days.TRY d.png --start 2/1/0 --end 2/1/5 --altitude 850 --enthalpy", "d.png", "6 de 48 horas mostradas"},
        {"two_days.TRY e.png --months 12,1 --hours 20-3", "e.png", "16 de 48 horas mostradas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "Carta psicrométrica gravada em " + c.file + "\n" + c.shown + "\n");
        EXPECT_TRUE(run.out.empty());
        const std::string bytes = Slurp(dir / c.file);
        if (c.file.ends_with(".png"))
            EXPECT_EQ(bytes.substr(1, 3), "PNG");
        else if (c.file.ends_with(".svg"))
            EXPECT_NE(bytes.find("<svg"), std::string::npos);
        else
            EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    }
    EXPECT_EQ(QImage(QString::fromStdString((dir / "carta.png").string())).size(), QSize(900, 600));
}

TEST_F(PlotCliTest, ComfortZoneShare)
{
    // The hours of two_days.TRY (relative humidity from dry and wet bulb,
    // ASHRAE relations) through an independent transcription of the ISO 7730
    // annex D program: at 1.1 met, 0.5 clo, 0.1 m/s 6 hours a day have
    // |PMV| <= 0.5 (the nearest 0.07 from the edge), 4 of them between 8 and
    // 18 h; at 1.0 clo 8 hours a day, 2 of them between 8 and 18 h.
    struct Case {
        std::string args;
        std::string shown;
        std::string zone;
    };
    const Case cases[] = {
        {"--comfort-zone", "48 de 48", "25,0 % das horas mostradas (ISO 7730 · 1,1 met · 0,5 clo · 0,1 m/s)"},
        {"--comfort-zone --hours 8-18", "22 de 48", "36,4 % das horas mostradas (ISO 7730 · 1,1 met · 0,5 clo · 0,1 m/s)"},
        {"--comfort-zone --clo 1,0", "48 de 48", "33,3 % das horas mostradas (ISO 7730 · 1,1 met · 1,0 clo · 0,1 m/s)"},
        {"--hours 8-18 --clo 1 --met 1.1 --air-speed 0.1 --comfort-zone", "22 de 48",
         "18,2 % das horas mostradas (ISO 7730 · 1,1 met · 1,0 clo · 0,1 m/s)"},
        {"--comfort-zone --months 3", "0 de 48", "nenhuma hora mostrada (ISO 7730 · 1,1 met · 0,5 clo · 0,1 m/s)"},
        {"--comfort-zone --met 0,8 --clo 0 --air-speed 0,05", "48 de 48",
         "0,0 % das horas mostradas (ISO 7730 · 0,8 met · 0,0 clo · 0,05 m/s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = Cli("two_days.TRY z.png --force --size 800x500 --model iso " + c.args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "Carta psicrométrica gravada em z.png\n" + c.shown +
                               " horas mostradas\nZona de conforto (PMV ±0,5): " + c.zone + "\n");
    }
}

TEST_F(PlotCliTest, ComfortZoneByTheAshraeModel)
{
    // ASHRAE 55 is the model without --model; its name leads the settings.
    for (const std::string model : {"", "--model ashrae "}) {
        SCOPED_TRACE(model);
        const CliRun run = Cli("two_days.TRY z.png --force --size 800x500 " + model + "--comfort-zone --air-speed 0,8");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find("das horas mostradas (ASHRAE 55 · 1,1 met · 0,5 clo · 0,8 m/s)\n"), std::string::npos)
            << run.err;
    }
}

TEST_F(PlotCliTest, RefusesBadArguments)
{
    struct Case {
        std::string args;
        int exitCode;
        std::string message;  // first line of standard error
    };
    const Case cases[] = {
        {"two_days.TRY carta.bmp", 2, "hygrovia-cli: a saída deve terminar em .png, .svg ou .pdf: carta.bmp"},
        {"two_days.TRY", 2, "hygrovia-cli: faltam os arquivos de entrada e de saída"},
        {"two_days.TRY c.png --months 13", 2,
         "hygrovia-cli: meses inválidos em --months: 13 (use por exemplo 6-8 ou 1,2,12)"},
        {"two_days.TRY c.png --hours 8-24", 2,
         "hygrovia-cli: horas inválidas em --hours: 8-24 (use por exemplo 8-18 ou 0,6,12)"},
        {"two_days.TRY c.png --colour red", 2, "hygrovia-cli: cor inválida em --colour: red (use month ou hour)"},
        {"two_days.TRY c.png --size 100x100", 2,
         "hygrovia-cli: tamanho inválido em --size: 100x100 (use LARGURAxALTURA, de 200x200 até 8000x8000)"},
        {"two_days.TRY c.png --pressure 90 --altitude 10", 2,
         "hygrovia-cli: use só uma de --pressure, --altitude e --station-pressure"},
        {"two_days.TRY c.png --pressure abc", 2,
         "hygrovia-cli: valor inválido em --pressure: abc (use de 50 a 110 kPa)"},
        {"two_days.TRY c.png --start 30/2/0", 2, "hygrovia-cli: data inválida em --start: 30/2/0 (use DIA/MES/HORA)"},
        {"two_days.TRY c.png --bogus", 2, "hygrovia-cli: opção desconhecida: --bogus"},
        {"two_days.TRY c.png --comfort-zone --met 5", 2,
         "hygrovia-cli: valor inválido em --met: 5 (use de 1 a 4 com o modelo ASHRAE 55)"},
        {"two_days.TRY c.png --comfort-zone --clo -0,1 --model iso", 2,
         "hygrovia-cli: valor inválido em --clo: -0,1 (use de 0 a 2 com o modelo ISO 7730)"},
        {"two_days.TRY c.png --comfort-zone --air-speed 0.1m", 2, "hygrovia-cli: número inválido em --air-speed: 0.1m"},
        {"two_days.TRY c.png --comfort-zone --met", 2, "hygrovia-cli: falta o valor de --met"},
        {"two_days.TRY c.png --clo 1", 2, "hygrovia-cli: --model, --met, --clo e --air-speed valem só com --comfort-zone"},
        {"nada.TRY c.png", 1, "Arquivo TRY de entrada não pode ser aberto: nada.TRY (arquivo inexistente)"},
        {"two_days.TRY c.png --station-pressure", 1,
         "A pressão horária da estação só existe em arquivos EPW"},
        {"two_days.TRY sem/pasta/c.png", 1, "Arquivo da carta não pôde ser gravado: sem/pasta/c.png (pasta inexistente)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(FirstLine(run.err), c.message);
    }
    EXPECT_FALSE(fs::exists(dir / "c.png"));
}

TEST_F(PlotCliTest, HelpAndUsage)
{
    const CliRun help = Cli("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(FirstLine(help.out), "Uso: hygrovia-cli plot ENTRADA SAIDA.png|SAIDA.svg|SAIDA.pdf [opções]");
    EXPECT_NE(help.out.find("--months LISTA"), std::string::npos);
    // The zone follows the model; each setting's range is the model's.
    for (const char* option : {"  --comfort-zone          zona de conforto (|PMV| ≤ 0,5 pelo modelo escolhido",
                               "  --model ashrae|iso      modelo do PMV: ASHRAE 55 (padrão;",
                               "  --met M                 atividade metabólica em met: ASHRAE 55 de 1 a 4, ISO 7730 de 0,8",
                               "  --clo C                 isolamento da vestimenta em clo: ASHRAE 55 de 0 a 1,5, ISO 7730",
                               "  --air-speed V           velocidade do ar em m/s: ASHRAE 55 de 0 a 2, ISO 7730 de 0 a 1"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_TRUE(help.err.empty());

    const std::string command = "'" HYGROVIA_CLI "' --help";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    std::string usage;
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        usage.append(buffer, n);
    pclose(pipe);
    EXPECT_NE(usage.find("  plot   ENTRADA SAIDA.png|SAIDA.svg|SAIDA.pdf"), std::string::npos);
}

namespace {

// The figures of the year on the project's own example files.
class PlotFiguresCliTest : public PlotCliTest {
protected:
    void SetUp() override
    {
        PlotCliTest::SetUp();
        for (const char* name : {"synthetic.TRY", "synthetic.epw"})
            fs::copy_file(fs::path(HYGROVIA_EXAMPLES) / name, dir / name);
    }
};

void ExpectFormat(const std::string& bytes, const std::string& file)
{
    if (file.ends_with(".png"))
        EXPECT_EQ(bytes.substr(1, 3), "PNG");
    else if (file.ends_with(".svg"))
        EXPECT_NE(bytes.find("<svg"), std::string::npos);
    else
        EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
}

}  // namespace

TEST_F(PlotFiguresCliTest, EachKindInEachFormat)
{
    struct Case {
        std::string args;
        std::string file;
        std::string said;
    };
    const Case cases[] = {
        {"synthetic.epw mapa.png --kind heatmap --size 1200x700", "mapa.png", "Mapa anual gravado em mapa.png"},
        {"synthetic.TRY mapa.svg --kind=heatmap --quantity rh", "mapa.svg", "Mapa anual gravado em mapa.svg"},
        {"synthetic.epw mapa.pdf --kind heatmap --quantity=w --station-pressure", "mapa.pdf",
         "Mapa anual gravado em mapa.pdf"},
        {"synthetic.epw h.png --kind heatmap --quantity h --altitude 800", "h.png", "Mapa anual gravado em h.png"},
        {"synthetic.TRY wb.png --kind heatmap --quantity wb --pressure 92", "wb.png", "Mapa anual gravado em wb.png"},
        {"synthetic.epw pmv.png --kind heatmap --quantity pmv --model iso --met 1,2 --clo=0.6 --air-speed 0.3",
         "pmv.png", "Mapa anual gravado em pmv.png"},
        {"synthetic.TRY pmv.svg --kind heatmap --quantity=pmv", "pmv.svg", "Mapa anual gravado em pmv.svg"},
        {"synthetic.epw estrategia.png --kind heatmap --quantity strategy --altitude 500", "estrategia.png",
         "Mapa anual gravado em estrategia.png"},
        {"synthetic.TRY estrategia.pdf --kind heatmap --quantity strategy", "estrategia.pdf",
         "Mapa anual gravado em estrategia.pdf"},
        {"synthetic.epw dias.png --kind average-day", "dias.png", "Dias médios gravados em dias.png"},
        {"synthetic.TRY dias.svg --kind=average-day --size 800x600", "dias.svg", "Dias médios gravados em dias.svg"},
        {"synthetic.epw dias.pdf --kind average-day --humidity rh", "dias.pdf", "Dias médios gravados em dias.pdf"},
        {"synthetic.epw carta.svg --kind chart --months 1-3", "carta.svg", "Carta psicrométrica gravada em carta.svg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(FirstLine(run.err), c.said);
        EXPECT_TRUE(run.out.empty());
        ExpectFormat(Slurp(dir / c.file), c.file);
    }
    EXPECT_EQ(QImage(QString::fromStdString((dir / "mapa.png").string())).size(), QSize(1200, 700));
    EXPECT_NE(Slurp(dir / "mapa.svg").find("<title>synthetic: Umidade relativa (%)</title>"),
              std::string::npos);
    EXPECT_NE(Slurp(dir / "pmv.svg").find("<title>synthetic: Conforto pelo PMV</title>"), std::string::npos);
    // The classes' legend with the settings given, in place of the colour bar.
    const std::string pmv = Slurp(dir / "pmv.svg");
    for (const char* text : {"Confortável", "Quente", "Frio", "ASHRAE 55 · 1,1 met · 0,5 clo · 0,1 m/s"})
        EXPECT_NE(pmv.find(text), std::string::npos) << text;
}

TEST_F(PlotFiguresCliTest, ChartByDefaultAsBefore)
{
    ASSERT_EQ(Cli("synthetic.epw a.svg --size 700x500").exitCode, 0);
    ASSERT_EQ(Cli("synthetic.epw b.svg --size 700x500 --kind chart").exitCode, 0);
    EXPECT_EQ(Slurp(dir / "a.svg"), Slurp(dir / "b.svg"));
}

TEST_F(PlotFiguresCliTest, RefusesOptionsOfAnotherKind)
{
    struct Case {
        std::string args;
        int exitCode;
        std::string message;  // first line of standard error
    };
    const Case cases[] = {
        {"synthetic.epw m.png --kind map", 2,
         "hygrovia-cli: tipo de figura inválido em --kind: map (use chart, heatmap, average-day ou sunpath)"},
        {"synthetic.epw m.png --kind heatmap --quantity t", 2,
         "hygrovia-cli: grandeza inválida em --quantity: t (use db, rh, w, h, wb, pmv ou strategy)"},
        {"synthetic.epw m.png --kind heatmap --quantity db --met 1,2", 2,
         "hygrovia-cli: --met vale só para a carta (--kind chart) e o mapa anual do PMV (--quantity pmv)"},
        {"synthetic.epw m.png --kind heatmap --model iso", 2,
         "hygrovia-cli: --model vale só para a carta (--kind chart) e o mapa anual do PMV (--quantity pmv)"},
        {"synthetic.epw m.png --kind heatmap --quantity strategy --air-speed 0,3", 2,
         "hygrovia-cli: --air-speed vale só para a carta (--kind chart) e o mapa anual do PMV (--quantity pmv)"},
        {"synthetic.epw m.png --kind heatmap --quantity pmv --model iso --air-speed 1,5", 2,
         "hygrovia-cli: valor inválido em --air-speed: 1,5 (use de 0 a 1 com o modelo ISO 7730)"},
        {"synthetic.epw m.png --kind heatmap --quantity pmv --comfort-zone", 2,
         "hygrovia-cli: --comfort-zone vale só para a carta (--kind chart)"},
        {"synthetic.epw m.png --met 1,2", 2,
         "hygrovia-cli: --model, --met, --clo e --air-speed valem só com --comfort-zone"},
        {"synthetic.epw m.png --quantity rh", 2,
         "hygrovia-cli: --quantity vale só para o mapa anual e a trajetória solar (--kind heatmap ou sunpath)"},
        {"synthetic.epw m.png --kind average-day --quantity db", 2,
         "hygrovia-cli: --quantity vale só para o mapa anual e a trajetória solar (--kind heatmap ou sunpath)"},
        {"synthetic.epw m.png --kind heatmap --density", 2, "hygrovia-cli: --density vale só para a carta (--kind chart)"},
        {"synthetic.epw m.png --months 1-3 --kind heatmap", 2,
         "hygrovia-cli: --months vale só para a carta e a trajetória solar (--kind chart ou sunpath)"},
        {"synthetic.epw m.png --kind average-day --clo 1", 2,
         "hygrovia-cli: --clo vale só para a carta (--kind chart) e o mapa anual do PMV (--quantity pmv)"},
        {"synthetic.epw m.png --kind=heatmap --start 1/6/0", 2, "hygrovia-cli: --start vale só para a carta (--kind chart)"},
        {"synthetic.epw m.bmp --kind heatmap", 2, "hygrovia-cli: a saída deve terminar em .png, .svg ou .pdf: m.bmp"},
        {"nada.epw m.png --kind heatmap", 1, "Arquivo EPW de entrada não pode ser aberto: nada.epw (arquivo inexistente)"},
        {"synthetic.TRY m.png --kind average-day --station-pressure", 1,
         "A pressão horária da estação só existe em arquivos EPW"},
        {"synthetic.epw sem/pasta/m.png --kind heatmap", 1, "Arquivo da figura não pôde ser gravado: sem/pasta/m.png (pasta inexistente)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(FirstLine(run.err), c.message);
    }
    EXPECT_FALSE(fs::exists(dir / "m.png"));
}

TEST_F(PlotFiguresCliTest, SunPathOfTheFilesSite)
{
    struct Case {
        std::string args;
        std::string file;
    };
    const Case cases[] = {
        {"synthetic.epw sol.png --kind sunpath", "sol.png"},
        {"synthetic.epw mascara.png --kind sunpath --facade 0 --overhang 45 --size 700x500", "mascara.png"},
        {"synthetic.epw ghr.svg --kind sunpath --quantity ghr --months 6-8 --hours 8-16", "ghr.svg"},
        {"synthetic.epw pmv.pdf --kind sunpath --quantity pmv --model iso --facade 180 --fin-cw 30", "pmv.pdf"},
        {"synthetic.epw estrategia.png --kind sunpath --quantity strategy", "estrategia.png"},
        {"synthetic.TRY try.png --kind sunpath --latitude -23,5 --longitude -46,6 --time-zone -3", "try.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(FirstLine(run.err), "Trajetória solar gravada em " + c.file);
        ExpectFormat(Slurp(dir / c.file), c.file);
    }
    EXPECT_EQ(QImage(QString::fromStdString((dir / "mascara.png").string())).size(), QSize(700, 500));
    EXPECT_NE(Slurp(dir / "ghr.svg").find("<title>Trajetória solar — "), std::string::npos);
    // The same sky with and without the mask differs.
    ASSERT_EQ(Cli("synthetic.epw limpo.png --kind sunpath --size 700x500").exitCode, 0);
    EXPECT_NE(Slurp(dir / "limpo.png"), Slurp(dir / "mascara.png"));

    const Case refused[] = {
        {"synthetic.epw m.png --kind sunpath --quantity w",
         "hygrovia-cli: grandeza inválida em --quantity: w (use db, rh, ghr, pmv ou strategy)"},
        {"synthetic.epw m.png --kind sunpath --latitude 100",
         "hygrovia-cli: valor inválido em --latitude: 100 (use de -90 a 90)"},
        {"synthetic.epw m.png --kind sunpath --overhang 45", "hygrovia-cli: --overhang pede --facade"},
        {"synthetic.epw m.png --kind heatmap --facade 180",
         "hygrovia-cli: --facade vale só para a trajetória solar (--kind sunpath)"},
        {"synthetic.epw m.png --latitude 10", "hygrovia-cli: --latitude vale só para a trajetória solar (--kind sunpath)"},
        {"synthetic.epw m.png --kind sunpath --density", "hygrovia-cli: --density vale só para a carta (--kind chart)"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.args);
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(FirstLine(run.err), c.file);
    }
    // A TRY file says nothing of its site.
    const CliRun noSite = Cli("synthetic.TRY m.png --kind sunpath --latitude -23");
    EXPECT_EQ(noSite.exitCode, 1);
    EXPECT_EQ(FirstLine(noSite.err),
              "O arquivo não diz onde fica o local: dê --longitude e --time-zone (synthetic.TRY)");
    const CliRun none = Cli("synthetic.TRY m.png --kind sunpath");
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(FirstLine(none.err),
              "O arquivo não diz onde fica o local: dê --latitude, --longitude e --time-zone (synthetic.TRY)");
    EXPECT_FALSE(fs::exists(dir / "m.png"));
}

TEST_F(PlotFiguresCliTest, ExistingOutputNeedsForce)
{
    for (const std::string kind : {"heatmap", "average-day"}) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(Cli("synthetic.epw f.png --force --size 400x300 --kind " + kind).exitCode, 0);
        const CliRun again = Cli("synthetic.epw f.png --size 400x300 --kind " + kind);
        EXPECT_EQ(again.exitCode, 1);
        EXPECT_EQ(FirstLine(again.err), "Arquivo da figura já existente.");
    }
}

TEST_F(PlotFiguresCliTest, HeatmapOfARealYear)
{
    // Miami's typical year, read where it lies, when it is present.
    const fs::path miami = fs::path(HYGROVIA_SHARED_DATA) / "miami.epw";
    if (!fs::exists(miami))
        GTEST_SKIP() << miami << " absent";
    const CliRun run = Cli("'" + miami.string() + "' miami.png --kind heatmap");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const QImage image(QString::fromStdString((dir / "miami.png").string()));
    ASSERT_EQ(image.size(), QSize(1600, 1000));
    // Every hour is there: across the middle of the cells no pixel is left white.
    int white = 0;
    for (int x = 200; x < 1300; ++x)
        white += image.pixel(x, 500) == qRgb(255, 255, 255);
    EXPECT_EQ(white, 0);
}
