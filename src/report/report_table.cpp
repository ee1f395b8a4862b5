#include "report_table.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "report_number.h"

namespace {

// Width of UTF-8 text in characters (every byte that does not continue a character).
std::size_t TextWidth(std::string_view s)
{
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// text quoted (quotes doubled) when it holds one of the special characters.
std::string Quoted(const std::string& text, const std::string& special)
{
    if (text.find_first_of(special) == std::string::npos)
        return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

// Tables as blocks of lines, each cell written by `field` and the cells of a line joined by `separator`.
std::string TableBlocks(const std::vector<ReportTable>& tables, char separator,
                        const std::function<std::string(const std::string&)>& field)
{
    std::string out;
    const auto line = [&](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i)
                out += separator;
            out += field(cells[i]);
        }
        out += '\n';
    };
    for (std::size_t t = 0; t < tables.size(); ++t) {
        if (t)
            out += '\n';
        line({tables[t].title});
        line(tables[t].columns);
        for (const auto& row : tables[t].rows)
            line(row);
        if (!tables[t].note.empty())
            line({tables[t].note});
    }
    return out;
}

}  // namespace

std::string CsvField(const std::string& text) { return Quoted(text, ",\"\r\n"); }

namespace {

// An absent value is a dash in the tables and an empty field in CSV, as in
// every CSV the program writes.
bool IsAbsent(const std::string& cell) { return cell == kAbsentCell; }

}  // namespace

std::string ReportTablesCsv(const std::vector<ReportTable>& tables)
{
    return TableBlocks(tables, ',', [](const std::string& cell) { return IsAbsent(cell) ? std::string() : CsvField(cell); });
}

std::string ReportTablesCsv(const std::vector<ReportTable>& tables, const CsvStyle& style)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const std::string special{style.separator, '"', '\r', '\n'};
    return TableBlocks(tables, style.separator, [&](const std::string& cell) {
        if (IsAbsent(cell))
            return std::string();
        std::string s = cell;
        if (style.decimal != ',')
            for (std::size_t i = 1; i + 1 < s.size(); ++i)
                if (s[i] == ',' && isDigit(s[i - 1]) && isDigit(s[i + 1]))
                    s[i] = style.decimal;
        return Quoted(s, special);
    });
}

std::string ReportTablesTabText(const std::vector<ReportTable>& tables)
{
    return TableBlocks(tables, '\t', [](const std::string& cell) {
        std::string s = cell;
        for (char& c : s)
            if (c == '\t' || c == '\n' || c == '\r')
                c = ' ';
        return s;
    });
}

std::string ReportTableText(const ReportTable& t)
{
    std::vector<std::size_t> widths(t.columns.size());
    for (std::size_t c = 0; c < t.columns.size(); ++c)
        widths[c] = TextWidth(t.columns[c]);
    for (const auto& row : t.rows)
        for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], TextWidth(row[c]));

    const auto line = [&](const std::vector<std::string>& cells) {
        std::string out;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const std::string& cell = c < cells.size() ? cells[c] : std::string();
            const std::size_t gap = widths[c] - std::min(widths[c], TextWidth(cell));
            if (c > 0)
                out += "  ";
            if (c == 0) {
                out += cell;
                if (c + 1 < widths.size())
                    out.append(gap, ' ');
            } else {
                out.append(gap, ' ');
                out += cell;
            }
        }
        return out + "\n";
    };

    std::string out = t.title + "\n\n";
    out += line(t.columns);
    std::vector<std::string> rules;
    for (std::size_t w : widths)
        rules.push_back(std::string(w, '-'));
    out += line(rules);
    for (const auto& row : t.rows)
        out += line(row);
    if (!t.note.empty())
        out += t.note + "\n";
    return out;
}
