// The report table's writers: CSV in both styles, tab text and readable text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/report_table.h"

namespace {

// Two small tables: a quote, a comma, a separator and a line break in cells,
// a decimal comma between digits and one that is not.
std::vector<ReportTable> Tables()
{
    return {{"Médias", {"Mês", "TBS (°C)"}, {{"Jan", "23,40"}, {"a, b", "say \"x\""}}, "Nota; fim"},
            {"Faixas", {"Faixa", "%"}, {{"0,4 %", "1,5"}, {"x\ty", "linha\nnova"}}, ""}};
}

}  // namespace

TEST(ReportTable, CsvInEachStyle)
{
    EXPECT_EQ(ReportTablesCsv(Tables()),
              "Médias\nMês,TBS (°C)\nJan,\"23,40\"\n\"a, b\",\"say \"\"x\"\"\"\nNota; fim\n\n"
              "Faixas\nFaixa,%\n\"0,4 %\",\"1,5\"\nx\ty,\"linha\nnova\"\n");
    EXPECT_EQ(ReportTablesCsv(Tables(), CsvStyle{';', ','}),
              "Médias\nMês;TBS (°C)\nJan;23,40\na, b;\"say \"\"x\"\"\"\n\"Nota; fim\"\n\n"
              "Faixas\nFaixa;%\n0,4 %;1,5\nx\ty;\"linha\nnova\"\n");
    // Only a comma between two digits is a decimal mark.
    EXPECT_EQ(ReportTablesCsv(Tables(), CsvStyle{',', '.'}),
              "Médias\nMês,TBS (°C)\nJan,23.40\n\"a, b\",\"say \"\"x\"\"\"\nNota; fim\n\n"
              "Faixas\nFaixa,%\n0.4 %,1.5\nx\ty,\"linha\nnova\"\n");
}

TEST(ReportTable, TabTextHasNoTabOrBreakInsideACell)
{
    EXPECT_EQ(ReportTablesTabText(Tables()),
              "Médias\nMês\tTBS (°C)\nJan\t23,40\na, b\tsay \"x\"\nNota; fim\n\n"
              "Faixas\nFaixa\t%\n0,4 %\t1,5\nx y\tlinha nova\n");
}

// Widths count characters, not bytes: "Mês" and "°C" are as wide as they look.
TEST(ReportTable, ReadableTextAlignsByCharacters)
{
    const ReportTable t{"Médias", {"Mês", "TBS (°C)"}, {{"Jan", "23,40"}, {"Fevereiro", "-1,00"}}, "Nota."};
    EXPECT_EQ(ReportTableText(t),
              "Médias\n\n"
              "Mês        TBS (°C)\n"
              "---------  --------\n"
              "Jan           23,40\n"
              "Fevereiro     -1,00\n"
              "Nota.\n");
}

// An absent value is a dash in the tables and on the clipboard, and an empty
// field in every CSV (before, the Processos page's CSV held "—").
TEST(ReportTable, AbsentValuesAreEmptyFieldsInCsv)
{
    const std::vector<ReportTable> tables{{"P", {"Nome", "Total (kW)"}, {{"MIS", "—"}, {"SERP", "22,51"}}, ""}};
    EXPECT_EQ(ReportTablesCsv(tables, CsvStyle{';', ','}), "P\nNome;Total (kW)\nMIS;\nSERP;22,51\n");
    EXPECT_EQ(ReportTablesCsv(tables, CsvStyle{',', '.'}), "P\nNome,Total (kW)\nMIS,\nSERP,22.51\n");
    EXPECT_EQ(ReportTablesCsv(tables), "P\nNome,Total (kW)\nMIS,\nSERP,\"22,51\"\n");
    EXPECT_EQ(ReportTablesTabText(tables), "P\nNome\tTotal (kW)\nMIS\t—\nSERP\t22,51\n");
}
