#include "comfort_cases.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "cli_options.h"
#include "convert/conversion_job.h"
#include "engine/text_utf8.h"

namespace {

enum class Column { Tdb, Rh, Tr, AirSpeed, Met, Clo, Tpma, Trm, Wind10 };
constexpr int ColumnCount = 9;

// The text's lines without their ends (LF, CRLF or a lone CR), each with its
// number.
std::vector<std::pair<int, std::string_view>> Lines(std::string_view text)
{
    std::vector<std::pair<int, std::string_view>> lines;
    int number = 1;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n' && text[i] != '\r')
            continue;
        lines.emplace_back(number++, text.substr(start, i - start));
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    return lines;
}

std::string_view Trim(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        s = Trim(s.substr(1, s.size() - 2));
    return s;
}

bool Blank(std::string_view line)
{
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::vector<std::string_view> Cells(std::string_view line, char separator)
{
    std::vector<std::string_view> cells;
    size_t start = 0;
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == separator) {
            cells.push_back(Trim(line.substr(start, i - start)));
            start = i + 1;
        }
    }
    return cells;
}

// A cell as typed, for a message: as UTF-8 (read as Windows-1252 when it is
// not), a NUL or another control byte as U+FFFD, cut short after 40
// characters, never inside one.
std::string Shown(std::string_view cell)
{
    constexpr size_t MaxShown = 40;
    const std::string text = TextAsUtf8(cell);
    std::string shown;
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool starts = (c & 0xC0) != 0x80;
        if (starts && ++characters > MaxShown)
            return shown + "...";
        if (c < 0x20 && c != '\t')
            shown += "\xEF\xBF\xBD";  // U+FFFD
        else
            shown += text[i];
    }
    return shown;
}

}  // namespace

const std::vector<std::string>& ComfortCaseColumns()
{
    static const std::vector<std::string> names{"tdb", "rh", "tr", "air_speed", "met", "clo", "t_pma", "t_rm", "wind10"};
    return names;
}

ComfortCaseTable ReadComfortCases(std::string_view text, const ComfortCase& defaults)
{
    ComfortCaseTable table;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    const auto lines = Lines(text);
    auto line = lines.begin();
    while (line != lines.end() && Blank(line->second))
        ++line;
    if (line == lines.end()) {
        table.error = "falta o cabeçalho com os nomes das colunas (use " + ChoiceList(ComfortCaseColumns()) + ")";
        return table;
    }

    // The header: which setting each cell fills.
    const char separator = line->second.find(';') != std::string_view::npos ? ';' : ',';
    const std::vector<std::string>& names = ComfortCaseColumns();
    std::vector<Column> columns;
    bool seen[ColumnCount] = {};
    for (std::string_view cell : Cells(line->second, separator)) {
        std::string name(cell);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const auto found = std::find(names.begin(), names.end(), name);
        if (cell.empty()) {
            table.error = "coluna sem nome no cabeçalho";
            return table;
        }
        if (found == names.end()) {
            table.error = "coluna desconhecida no cabeçalho: " + Shown(cell) + " (use " + ChoiceList(names) + ")";
            return table;
        }
        const auto index = static_cast<size_t>(found - names.begin());
        if (seen[index]) {
            table.error = "coluna repetida no cabeçalho: " + name;
            return table;
        }
        seen[index] = true;
        columns.push_back(static_cast<Column>(index));
    }
    if (!seen[0] || !seen[1]) {
        table.error = !seen[0] && !seen[1] ? "faltam as colunas tdb e rh no cabeçalho"
                                           : std::string("falta a coluna ") + (seen[0] ? "rh" : "tdb") + " no cabeçalho";
        return table;
    }

    for (++line; line != lines.end(); ++line) {
        const std::vector<std::string_view> cells = Cells(line->second, separator);
        // A spreadsheet writes its empty rows as separators alone.
        if (std::all_of(cells.begin(), cells.end(), [](std::string_view cell) { return cell.empty(); }))
            continue;
        ComfortCaseRow row;
        row.line = line->first;
        row.values = defaults;
        if (cells.size() != columns.size()) {
            row.reason = std::to_string(cells.size()) + (cells.size() == 1 ? " campo" : " campos") +
                         ", o cabeçalho tem " + std::to_string(columns.size());
            table.rows.push_back(std::move(row));
            continue;
        }
        for (size_t i = 0; i < cells.size() && row.ok(); ++i) {
            const Column column = columns[i];
            const std::string& name = names[static_cast<size_t>(column)];
            if (cells[i].empty()) {
                if (column == Column::Tdb || column == Column::Rh)
                    row.reason = "falta o valor de " + name;
                continue;
            }
            double value = 0;
            if (!ParseDecimal(std::string(cells[i]), value)) {
                row.reason = "número inválido em " + name + ": " + Shown(cells[i]);
                continue;
            }
            ComfortCase& c = row.values;
            switch (column) {
            case Column::Tdb: c.tdbC = value; break;
            case Column::Rh: c.rhPercent = value; break;
            case Column::Tr: c.trC = value; break;
            case Column::AirSpeed: c.settings.airSpeedMS = value; break;
            case Column::Met: c.settings.met = value; break;
            case Column::Clo: c.settings.clo = value; break;
            case Column::Tpma: c.tpmaC = value; break;
            case Column::Trm: c.trmC = value; break;
            case Column::Wind10: c.wind10MS = value; break;
            }
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}
