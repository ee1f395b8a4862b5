// The table of cases of `hygrovia-cli comfort --cases`, read in process.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/comfort_cases.h"
#include "engine/text_utf8.h"

namespace {

// The defaults every row starts from: the command's options.
ComfortCase Defaults()
{
    // Radiant temperature, running mean and wind are left unset here. The values that are set
    // differ from the cells of the full row in the override test, so a kept default can be told
    // from a value that was read.
    ComfortCase c;
    c.settings.airSpeedMS = 0.2;
    c.settings.met = 1.2;
    c.settings.clo = 0.6;
    c.tpmaC = 21;
    c.settings.model = PmvModel::Iso7730;
    return c;
}

// A literal's bytes, NUL bytes included.
template <size_t N>
std::string Bytes(const char (&text)[N])
{
    // N counts the literal's closing NUL, which N - 1 drops. Without the explicit length, the
    // string would end at the first NUL inside the text.
    return std::string(text, N - 1);
}

// A row as the test expects it: its line and either a reason or the main
// figures read.
struct Row {
    int line;
    std::string reason;
    double tdb = 0, rh = 0;
};

}  // namespace

TEST(ComfortCases, HeaderRefusals)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // A header error refuses the whole table. The first line that is not blank is taken as the
    // header, so a table that starts with figures fails on the name 25. A trailing comma makes a
    // nameless column, and names are compared without regard to case, so TDB repeats tdb.
    const Case cases[] = {
        {"", "falta o cabeçalho com os nomes das colunas (use tdb, rh, tr, air_speed, met, clo, t_pma, t_rm ou wind10)"},
        {"\n  \r\n", "falta o cabeçalho com os nomes das colunas (use tdb, rh, tr, air_speed, met, clo, t_pma, t_rm ou wind10)"},
        {"tdb,rh,speed\n25,50,1\n",
         "coluna desconhecida no cabeçalho: speed (use tdb, rh, tr, air_speed, met, clo, t_pma, t_rm ou wind10)"},
        {"25,50\n", "coluna desconhecida no cabeçalho: 25 (use tdb, rh, tr, air_speed, met, clo, t_pma, t_rm ou wind10)"},
        {"tdb,rh,\n", "coluna sem nome no cabeçalho"},
        {"tdb;rh;TDB\n", "coluna repetida no cabeçalho: tdb"},
        {"tdb,met\n25,1\n", "falta a coluna rh no cabeçalho"},
        {"rh\n50\n", "falta a coluna tdb no cabeçalho"},
        {"met,clo\n", "faltam as colunas tdb e rh no cabeçalho"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ComfortCaseTable table = ReadComfortCases(c.text, Defaults());
        EXPECT_FALSE(table.ok());
        EXPECT_EQ(table.error, c.error);
        // No rows are handed over, even where the text has data lines below the bad header.
        EXPECT_TRUE(table.rows.empty());
    }
}

TEST(ComfortCases, RowsInOrderEachWithItsLineOrItsReason)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {"comma", "tdb,rh\n25,50\n26.5,40\n", {{2, "", 25, 50}, {3, "", 26.5, 40}}},
        {"no final line end", "tdb,rh\n25,50", {{2, "", 25, 50}}},
        {"semicolon and decimal comma", "tdb;rh\n25,5;50\n26.5;40,25\n", {{2, "", 25.5, 50}, {3, "", 26.5, 40.25}}},
        {"columns in any order, any case", "RH , Tdb\n50, 25\n", {{2, "", 25, 50}}},
        {"byte order mark and CRLF", "\xEF\xBB\xBFtdb,rh\r\n25,50\r\n26,40\r\n", {{2, "", 25, 50}, {3, "", 26, 40}}},
        {"lone CR line ends", "tdb,rh\r25,50\r26,40\r", {{2, "", 25, 50}, {3, "", 26, 40}}},
        {"blank lines and empty spreadsheet rows skipped, numbers kept",
         "\n tdb;rh\n\n25;50\n  \n;\n26;40\n\n",
         {{4, "", 25, 50}, {7, "", 26, 40}}},
        {"quoted names and cells", "\"tdb\",\"rh\"\n\"25\",\" 50 \"\n", {{2, "", 25, 50}}},
        {"a bad row between good rows", "tdb,rh\n25,50\n25,abc\n26,40\n",
         {{2, "", 25, 50}, {3, "número inválido em rh: abc"}, {4, "", 26, 40}}},
        {"decimal comma in a comma table: one cell too many", "tdb,rh\n25,5,50\n", {{2, "3 campos, o cabeçalho tem 2"}}},
        {"too few cells", "tdb;rh;met\n25;50\n", {{2, "2 campos, o cabeçalho tem 3"}}},
        {"one cell", "tdb,rh\n25\n", {{2, "1 campo, o cabeçalho tem 2"}}},
        {"blank tdb", "tdb,rh\n,50\n", {{2, "falta o valor de tdb"}}},
        {"blank rh", "tdb;rh;tr\n25;;30\n", {{2, "falta o valor de rh"}}},
        {"exponent refused", "tdb,rh\n2.5e1,50\n", {{2, "número inválido em tdb: 2.5e1"}}},
        {"long cell cut short", "tdb,rh\n25," + std::string(60, 'x') + "\n",
         {{2, "número inválido em rh: " + std::string(40, 'x') + "..."}}},
        {"too many digits", "tdb,rh\n1" + std::string(400, '0') + ",50\n",
         {{2, "número inválido em tdb: 1" + std::string(39, '0') + "..."}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ComfortCaseTable table = ReadComfortCases(c.text, Defaults());
        // Bad rows do not make the table fail; each carries its own reason and the table stays ok.
        ASSERT_TRUE(table.ok()) << table.error;
        // Must stop on a mismatch, since the loop indexes both lists by the same i.
        ASSERT_EQ(table.rows.size(), c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i) {
            SCOPED_TRACE(i);
            const ComfortCaseRow& got = table.rows[i];
            const Row& want = c.rows[i];
            EXPECT_EQ(got.line, want.line);
            EXPECT_EQ(got.reason, want.reason);
            if (want.reason.empty()) {
                // Exact comparison works because figures such as 26.5 and 40.25 have exact binary
                // forms.
                EXPECT_EQ(got.values.tdbC, want.tdb);
                EXPECT_EQ(got.values.rhPercent, want.rh);
            }
        }
    }
}

TEST(ComfortCases, ColumnsOverrideTheOptionsAndBlankCellsKeepThem)
{
    // The second row has eight separators and so the full nine cells; its blanks are empty values,
    // not missing cells, which would be refused.
    const ComfortCaseTable table = ReadComfortCases(
        "tdb;rh;tr;air_speed;met;clo;t_pma;t_rm;wind10\n"
        "25;50;30;0,5;1,5;1;18;19;3\n"
        "25;50;;;;;;;\n",
        Defaults());
    ASSERT_TRUE(table.ok()) << table.error;
    ASSERT_EQ(table.rows.size(), 2u);
    const ComfortCase& full = table.rows[0].values;
    EXPECT_EQ(full.trC, 30);
    EXPECT_EQ(full.settings.airSpeedMS, 0.5);
    EXPECT_EQ(full.settings.met, 1.5);
    EXPECT_EQ(full.settings.clo, 1);
    EXPECT_EQ(full.tpmaC, 18);
    EXPECT_EQ(full.trmC, 19);
    EXPECT_EQ(full.wind10MS, 3);
    // The model has no column, so it can only come from the options.
    EXPECT_EQ(full.settings.model, PmvModel::Iso7730);

    const ComfortCase& blank = table.rows[1].values;
    // A blank cell with no default stays unset rather than becoming 0, which would be a real
    // temperature.
    EXPECT_FALSE(blank.trC.has_value());
    // Each row starts again from the defaults: the 0.5 read in the row above must not carry over.
    EXPECT_EQ(blank.settings.airSpeedMS, 0.2);
    EXPECT_EQ(blank.settings.met, 1.2);
    EXPECT_EQ(blank.settings.clo, 0.6);
    EXPECT_EQ(blank.tpmaC, 21);
    EXPECT_FALSE(blank.trmC.has_value());  // no option gave one: the model is not asked for
    EXPECT_FALSE(blank.wind10MS.has_value());
}

// A cell quoted in a reason once went out byte for byte: a latin-1 cell, or
// one cut at 40 bytes inside a UTF-8 character, made text that is not
// UTF-8 (and the JSON writer aborted on it), and a NUL byte in a cell cut
// the CSV line short. Expected characters: the Windows-1252 code page
// (0xE3 is U+00E3 "ã", 0x80 is U+20AC "€"); U+FFFD is Unicode's
// replacement character.
TEST(ComfortCases, CellsQuotedInReasonsAreUtf8WithoutNulBytes)
{
    struct Case {
        const char* name;
        std::string text;
        std::string reason;  // of the row on line 2
    };
    // With one "ã" after it this makes 40 characters but 41 bytes in UTF-8, so a cut counted in
    // bytes would split that letter.
    const std::string cut(39, 'x');
    // Some literals are split in two because an escape takes in the digits that follow: "\0"
    // joined to "0" would be read as one octal escape, and "\xBD" joined to "0" as one longer hex
    // escape.
    const Case cases[] = {
        {"latin-1 cell", "tdb,rh\n25,S\xE3o\n", "número inválido em rh: São"},
        {"Windows-1252 euro sign", "tdb,rh\n\x80 25,50\n", "número inválido em tdb: € 25"},
        {"UTF-8 cell kept", "tdb,rh\n25,São\n", "número inválido em rh: São"},
        {"cut after 40 characters, not inside one", "tdb,rh\n25," + cut + "ããã\n",
         "número inválido em rh: " + cut + "ã..."},
        {"latin-1 cell cut after 40 characters", "tdb,rh\n25," + cut + "\xE3\xE3\xE3\n",
         "número inválido em rh: " + cut + "ã..."},
        {"NUL inside a number", Bytes("tdb,rh\n25,5\0" "0\n"), "número inválido em rh: 5\xEF\xBF\xBD" "0"},
        {"NUL alone is no blank cell", Bytes("tdb,rh\n\0,50\n"), "número inválido em tdb: \xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A good row is added after each case to show that the odd bytes, NUL included, do not end
        // the reading early.
        const ComfortCaseTable table = ReadComfortCases(c.text + "26,40\n", Defaults());
        ASSERT_TRUE(table.ok()) << table.error;
        ASSERT_EQ(table.rows.size(), 2u);
        EXPECT_EQ(table.rows[0].line, 2);
        EXPECT_EQ(table.rows[0].reason, c.reason);
        EXPECT_TRUE(IsUtf8(table.rows[0].reason));
        EXPECT_EQ(table.rows[0].reason.find('\0'), std::string::npos);
        // The next row is read on its own.
        EXPECT_EQ(table.rows[1].line, 3);
        EXPECT_TRUE(table.rows[1].ok()) << table.rows[1].reason;
    }

    // Column names quoted in a header error get the same treatment as cells: the Windows-1252 byte
    // becomes "ã", and below, the NUL becomes U+FFFD and does not cut the name short.
    const ComfortCaseTable header = ReadComfortCases("tdb,rh,press\xE3o\n25,50,1\n", Defaults());
    EXPECT_EQ(header.error,
              "coluna desconhecida no cabeçalho: pressão (use tdb, rh, tr, air_speed, met, clo, t_pma, t_rm ou wind10)");
    const ComfortCaseTable nul = ReadComfortCases(Bytes("tdb,r\0h\n"), Defaults());
    EXPECT_EQ(nul.error, "coluna desconhecida no cabeçalho: r\xEF\xBF\xBDh (use tdb, rh, tr, air_speed, met, clo, t_pma, "
                         "t_rm ou wind10)");
}
