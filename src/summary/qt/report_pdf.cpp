#include "report_pdf.h"

#include "engine/qt/save_file.h"

#include <algorithm>
#include <cmath>

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace {

// The report's words, each in one place.
const char* const kContinued = " (continuação)";
const char* const kPageOf = "Página %1 de %2";

// Sizes in points and millimetres; every text at least 9 points.
constexpr double kBodyPt = 9, kTablePt = 9, kTableTitlePt = 10, kHeadingPt = 12.5, kTitlePt = 17;
constexpr double kMarginMm = 18, kFootMm = 10;
constexpr double kResolutionDpi = 300;
// Pictures are drawn in pixels of 96 an inch, their texts never below 9 pt.
constexpr double kPictureDpi = 96;

const QColor kRule(150, 150, 150);
const QColor kHeaderFill(232, 232, 232);
const QColor kStationFill(236, 242, 250);
const QColor kZebraFill(248, 248, 248);
const QColor kHeadingColour(31, 73, 125);
const QColor kTextColour(0, 0, 0);
const QColor kGreyText(90, 90, 90);

double MmToDots(double mm, double dpi) { return mm / 25.4 * dpi; }
double PtToDots(double pt, double dpi) { return pt / 72.0 * dpi; }

QFont FontOf(double points, bool bold = false, bool italic = false)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QString Text(const std::string& s) { return QString::fromStdString(s); }

bool IsStation(const std::string& column) { return column.rfind("Estação", 0) == 0; }

// The table's first column and its columns of the range, every row cut alike.
ReportTable ColumnsOf(const ReportTable& t, ColumnRange range)
{
    const int n = static_cast<int>(t.columns.size());
    if (range.first <= 1 && (range.end < 0 || range.end >= n))
        return t;
    ReportTable part{t.title, {}, {}, t.note};
    const auto cut = [&](const std::vector<std::string>& cells) {
        std::vector<std::string> kept;
        for (int c = 0; c < static_cast<int>(cells.size()); ++c)
            if (c == 0 || (c >= range.first && (range.end < 0 || c < range.end)))
                kept.push_back(cells[c]);
        return kept;
    };
    part.columns = cut(t.columns);
    for (const std::vector<std::string>& row : t.rows)
        part.rows.push_back(cut(row));
    return part;
}

// The fonts and measures of one device.
struct Measures {
    explicit Measures(const QPaintDevice& device)
        : device(const_cast<QPaintDevice*>(&device)),
          dpi(device.logicalDpiY() > 0 ? device.logicalDpiY() : 72),
          body(FontOf(kBodyPt)),
          note(FontOf(kBodyPt, false, true)),
          cell(FontOf(kTablePt)),
          cellBold(FontOf(kTablePt, true)),
          tableTitle(FontOf(kTableTitlePt, true)),
          heading(FontOf(kHeadingPt, true)),
          title(FontOf(kTitlePt, true))
    {
    }
    QFontMetricsF Metrics(const QFont& font) const { return QFontMetricsF(font, device); }
    // Height of text wrapped to width.
    double WrappedHeight(const QFont& font, const QString& text, double width) const
    {
        return Metrics(font)
            .boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text)
            .height();
    }
    double Pt(double points) const { return PtToDots(points, dpi); }

    QPaintDevice* device;
    double dpi;
    QFont body, note, cell, cellBold, tableTitle, heading, title;
};

// A table's columns as drawn: widths, the header's lines and heights.
struct TableGeometry {
    std::vector<double> widths;
    std::vector<QStringList> headerLines;
    double width = 0;
    double headerHeight = 0;
    double rowHeight = 0;
    double titleHeight = 0;
    double noteHeight = 0;
};

// Words of text put on lines no wider than width (a word wider stays whole).
QStringList WrapWords(const QString& text, double width, const QFontMetricsF& fm)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && fm.horizontalAdvance(joined) > width) {
            lines << line;
            line = word;
        } else {
            line = joined;
        }
    }
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

// Each column as wide as its widest cell or header word, with padding; the
// headers wrap by words within them. When the natural widths leave room
// within `available` (0: none), the headers may widen a column to take
// fewer lines; with fill, the table takes the whole of `available`.
TableGeometry MeasureTable(const ReportTable& t, const Measures& m, double available, bool fill = false)
{
    TableGeometry g;
    const QFontMetricsF cell = m.Metrics(m.cell), bold = m.Metrics(m.cellBold);
    const double pad = m.Pt(4.5);
    const std::size_t n = t.columns.size();
    g.widths.assign(n, 0);
    std::vector<double> headerWide(n, 0);
    for (std::size_t c = 0; c < n; ++c) {
        const QString header = Text(t.columns[c]);
        for (const QString& word : header.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            g.widths[c] = std::max(g.widths[c], bold.horizontalAdvance(word));
        headerWide[c] = bold.horizontalAdvance(header);
        for (const std::vector<std::string>& row : t.rows)
            if (c < row.size())
                g.widths[c] = std::max(g.widths[c], bold.horizontalAdvance(Text(row[c])));
        g.widths[c] += 2 * pad;
        headerWide[c] += 2 * pad;
    }
    // Room left goes to the headers that would take the most lines.
    double total = 0;
    for (double w : g.widths)
        total += w;
    for (int round = 0; round < 8 && total < available; ++round) {
        double wantMore = 0;
        for (std::size_t c = 0; c < n; ++c)
            wantMore += std::max(0.0, headerWide[c] - g.widths[c]);
        if (wantMore <= 0)
            break;
        const double share = std::min(1.0, (available - total) / wantMore);
        for (std::size_t c = 0; c < n; ++c) {
            // A header of two lines or fewer stays as it is: numbers set the columns.
            const double more = std::max(0.0, headerWide[c] - g.widths[c]);
            const double added = std::floor(more * share * 0.5);
            g.widths[c] += added;
            total += added;
        }
    }
    // A table beside others fills its share: the room left goes to the numbers' columns.
    if (fill && total < available && n > 1) {
        const double added = std::floor((available - total) / static_cast<double>(n - 1));
        for (std::size_t c = 1; c < n; ++c)
            g.widths[c] += added;
        total += added * static_cast<double>(n - 1);
    }
    g.width = total;
    int lines = 1;
    g.headerLines.resize(n);
    for (std::size_t c = 0; c < n; ++c) {
        g.headerLines[c] = WrapWords(Text(t.columns[c]), g.widths[c] - 2 * pad, bold);
        lines = std::max(lines, static_cast<int>(g.headerLines[c].size()));
    }
    const double vpad = m.Pt(2.2);
    g.headerHeight = lines * bold.lineSpacing() + 2 * vpad;
    g.rowHeight = cell.lineSpacing() + 2 * vpad;
    // Title and note wrap within the text's width, or the table's own when it has none.
    const double textWidth = available > 0 ? available : g.width;
    g.titleHeight = m.WrappedHeight(m.tableTitle, Text(t.title), textWidth) + m.Pt(4);
    g.noteHeight = t.note.empty() ? 0 : m.WrappedHeight(m.note, Text(t.note), textWidth) + m.Pt(3);
    return g;
}

// The space between blocks, and between tables side by side.
double Gap(const Measures& m) { return m.Pt(11); }
double SideBySideGap(const Measures& m) { return m.Pt(18); }

// Tables of at most this many rows may stand side by side.
constexpr std::size_t kSideBySideRows = 12;

// The end of the run of tables from block `first` that stand side by side:
// tables one after the other, short, whose natural widths (headers not
// widened) fit the text's width together; first + 1 when none joins it.
// The parts of a table's columns that fit the text's width one under the
// other (the first column stands in each): the whole table when it fits;
// at least one more column a part.
std::vector<ColumnRange> ColumnParts(const ReportTable& t, const Measures& m, double width)
{
    const TableGeometry natural = MeasureTable(t, m, 0);
    const int n = static_cast<int>(natural.widths.size());
    if (natural.width <= width || n < 2)
        return {{1, n}};
    std::vector<ColumnRange> parts;
    int first = 1;
    while (first < n) {
        double used = natural.widths[0];
        int end = first;
        while (end < n && (end == first || used + natural.widths[end] <= width))
            used += natural.widths[end++];
        parts.push_back({first, end});
        first = end;
    }
    // As many columns in each part as the same number of parts allows, so
    // that the last is not left with one.
    const int per = (n - 1 + static_cast<int>(parts.size()) - 1) / static_cast<int>(parts.size());
    std::vector<ColumnRange> even;
    for (int from = 1; from < n; from += per) {
        const int to = std::min(n, from + per);
        double used = natural.widths[0];
        for (int c = from; c < to; ++c)
            used += natural.widths[c];
        if (used > width)
            return parts;
        even.push_back({from, to});
    }
    return even.size() == parts.size() ? even : parts;
}

std::size_t SideBySideEnd(const ReportDocument& report, std::size_t first, const Measures& m, double width)
{
    double used = 0;
    std::size_t end = first;
    for (; end < report.blocks.size(); ++end) {
        const ReportBlock& b = report.blocks[end];
        if (b.kind != ReportBlock::Kind::Table || b.table.rows.size() > kSideBySideRows || (end > first && b.newPage))
            break;
        const double w = MeasureTable(b.table, m, 0).width;
        if (used + w > width)
            break;
        used += w + SideBySideGap(m);
    }
    return std::max(end, first + 1);
}

// A row of tables side by side: where it ends among the blocks, each
// table's width and geometry, the row's common title and header heights and
// its whole height.
struct SideBySideRow {
    std::size_t end = 0;
    std::vector<double> widths;
    std::vector<TableGeometry> tables;
    double titleHeight = 0, headerHeight = 0, height = 0;
};

// The row of short narrow tables side by side from block i (end: one past
// its last; i + 1 for a table alone), each as wide as its title asks, as far
// as the row's room allows.
SideBySideRow MeasureSideBySideRow(const ReportDocument& report, std::size_t i, const Measures& m, double width)
{
    SideBySideRow row;
    row.end = SideBySideEnd(report, i, m, width);
    if (row.end <= i + 1)
        return row;
    std::vector<double> natural, want;
    double room = width - SideBySideGap(m) * static_cast<double>(row.end - i - 1), wanted = 0;
    for (std::size_t k = i; k < row.end; ++k) {
        natural.push_back(MeasureTable(report.blocks[k].table, m, 0).width);
        room -= natural.back();
        want.push_back(std::max(0.0, m.Metrics(m.tableTitle).horizontalAdvance(Text(report.blocks[k].table.title)) +
                                         m.Pt(2) - natural.back()));
        wanted += want.back();
    }
    const double share = wanted > 0 ? std::min(1.0, std::max(0.0, room) / wanted) : 0;
    for (std::size_t k = i; k < row.end; ++k) {
        row.widths.push_back(std::floor(natural[k - i] + want[k - i] * share));
        row.tables.push_back(MeasureTable(report.blocks[k].table, m, row.widths.back(), true));
        row.titleHeight = std::max(row.titleHeight, row.tables.back().titleHeight);
        row.headerHeight = std::max(row.headerHeight, row.tables.back().headerHeight);
    }
    for (std::size_t k = i; k < row.end; ++k) {
        const TableGeometry& t = row.tables[k - i];
        row.height = std::max(row.height, row.titleHeight + row.headerHeight +
                                              static_cast<double>(report.blocks[k].table.rows.size()) * t.rowHeight +
                                              (t.noteHeight > 0 ? m.Pt(2) + t.noteHeight : 0));
    }
    return row;
}

// Lays the report's blocks out page after page, top down: the page and the
// height used so far, and the placements made.
class ReportLayouter {
public:
    ReportLayouter(const ReportDocument& report, const ReportPage& page, const QPaintDevice& device)
        : report_(report), m_(device), box_(page.text), width_(box_.width()), y_(box_.top())
    {
        const std::size_t blocks = report.blocks.size();
        layout_.firstPage.assign(blocks, -1);
        layout_.headerPage.assign(blocks, -1);
        layout_.firstRowPage.assign(blocks, -1);
    }

    // The title and its lines, then every block.
    ReportLayout Run()
    {
        PlaceTitle();
        for (std::size_t i = 0; i < report_.blocks.size(); ++i)
            i = PlaceBlock(i);
        layout_.pageCount = pageIndex_ + 1;
        return layout_;
    }

private:
    // A placement of the text's width and this height at y; y moves under it.
    std::size_t Place(ReportPlacement::Part part, int block, double height)
    {
        ReportPlacement p;
        p.part = part;
        p.block = block;
        p.page = pageIndex_;
        p.rect = QRectF(box_.left(), y_, width_, height);
        y_ += height;
        layout_.placements.push_back(p);
        return layout_.placements.size() - 1;
    }
    void NewPage()
    {
        ++pageIndex_;
        y_ = box_.top();
    }
    bool AtTop() const { return y_ <= box_.top() + 0.5; }
    // A new page when height does not fit under y (never on an empty page).
    void Keep(double height)
    {
        if (!AtTop() && y_ + height > box_.bottom())
            NewPage();
    }

    void PlaceTitle()
    {
        Place(ReportPlacement::Part::Title, -1, m_.WrappedHeight(m_.title, report_.title, width_) + m_.Pt(6));
        for (int i = 0; i < report_.lines.size(); ++i) {
            const std::size_t at =
                Place(ReportPlacement::Part::Line, -1, m_.WrappedHeight(m_.body, report_.lines[i], width_) + m_.Pt(1.5));
            layout_.placements[at].firstRow = i;
        }
        y_ += Gap(m_);
    }

    // The height a block needs on one page before anything of it is placed:
    // a table's title, header and first row (a row of tables side by side
    // whole), a picture with its title, a paragraph whole (short as they are
    // here).
    double FirstPiece(std::size_t i) const
    {
        const ReportBlock& b = report_.blocks[i];
        if (b.kind == ReportBlock::Kind::Table) {
            const SideBySideRow row = MeasureSideBySideRow(report_, i, m_, width_);
            if (row.end > i + 1)
                return row.height;
        }
        switch (b.kind) {
        case ReportBlock::Kind::Heading:
            return m_.WrappedHeight(m_.heading, b.text, width_) + m_.Pt(5);
        case ReportBlock::Kind::Paragraph:
            return m_.WrappedHeight(m_.body, b.text, width_);
        case ReportBlock::Kind::Table: {
            const TableGeometry g = MeasureTable(b.table, m_, width_);
            return g.titleHeight + g.headerHeight + (b.table.rows.empty() ? 0 : g.rowHeight);
        }
        case ReportBlock::Kind::Picture:
            return (b.text.isEmpty() ? 0 : m_.WrappedHeight(m_.tableTitle, b.text, width_) + m_.Pt(4)) +
                   width_ * b.aspect;
        }
        return 0;
    }

    // Block i and what stands beside it; returns the last block placed.
    std::size_t PlaceBlock(std::size_t i)
    {
        const ReportBlock& b = report_.blocks[i];
        const int index = static_cast<int>(i);
        if (b.newPage && !AtTop())
            NewPage();
        // Short narrow tables in a row side by side, the row whole on a page.
        const SideBySideRow row = MeasureSideBySideRow(report_, i, m_, width_);
        if (row.end > i + 1) {
            PlaceSideBySide(i, row);
            return row.end - 1;
        }
        switch (b.kind) {
        case ReportBlock::Kind::Heading: {
            // With the first piece of what follows.
            double need = FirstPiece(i);
            if (i + 1 < report_.blocks.size())
                need += FirstPiece(i + 1);
            Keep(need);
            layout_.firstPage[i] = pageIndex_;
            Place(ReportPlacement::Part::Heading, index, m_.WrappedHeight(m_.heading, b.text, width_) + m_.Pt(5));
            return i;  // no gap under a heading
        }
        case ReportBlock::Kind::Paragraph:
            Keep(FirstPiece(i));
            layout_.firstPage[i] = pageIndex_;
            Place(ReportPlacement::Part::Paragraph, index, FirstPiece(i));
            break;
        case ReportBlock::Kind::Picture: {
            Keep(FirstPiece(i));
            layout_.firstPage[i] = pageIndex_;
            if (!b.text.isEmpty())
                Place(ReportPlacement::Part::PictureTitle, index,
                      m_.WrappedHeight(m_.tableTitle, b.text, width_) + m_.Pt(4));
            // A picture taller than a page is drawn smaller, its shape kept.
            const double height = std::min(width_ * b.aspect, box_.bottom() - y_);
            Place(ReportPlacement::Part::Picture, index, height);
            break;
        }
        case ReportBlock::Kind::Table:
            PlaceTable(i);
            break;
        }
        y_ += Gap(m_);
        return i;
    }

    // The tables of blocks i to row.end - 1 side by side.
    void PlaceSideBySide(std::size_t i, const SideBySideRow& row)
    {
        const std::vector<double>& widths = row.widths;
        const std::vector<TableGeometry>& g = row.tables;
        const double titleHeight = row.titleHeight, headerHeight = row.headerHeight, height = row.height;
        Keep(height);
        double x = box_.left();
        for (std::size_t k = i; k < row.end; ++k) {
            const TableGeometry& t = g[k - i];
            const int rows = static_cast<int>(report_.blocks[k].table.rows.size());
            const auto put = [&](ReportPlacement::Part part, double top, double h) {
                ReportPlacement p;
                p.part = part;
                p.block = static_cast<int>(k);
                p.page = pageIndex_;
                p.rect = QRectF(x, top, widths[k - i], h);
                layout_.placements.push_back(p);
                return layout_.placements.size() - 1;
            };
            layout_.firstPage[k] = layout_.headerPage[k] = pageIndex_;
            put(ReportPlacement::Part::TableTitle, y_, titleHeight);
            put(ReportPlacement::Part::TableHeader, y_ + titleHeight, headerHeight);
            if (rows > 0) {
                layout_.firstRowPage[k] = pageIndex_;
                const std::size_t at =
                    put(ReportPlacement::Part::TableRows, y_ + titleHeight + headerHeight, rows * t.rowHeight);
                layout_.placements[at].rowCount = rows;
            }
            if (t.noteHeight > 0)
                put(ReportPlacement::Part::TableNote, y_ + titleHeight + headerHeight + rows * t.rowHeight + m_.Pt(2),
                    t.noteHeight);
            x += widths[k - i] + SideBySideGap(m_);
        }
        y_ += height + Gap(m_);
    }

    // A table alone: wider than the text it goes on in parts of its
    // columns, each with the first column again; its rows go on over pages
    // under the title and header again; then its note.
    void PlaceTable(std::size_t i)
    {
        const ReportBlock& b = report_.blocks[i];
        const int index = static_cast<int>(i);
        const std::vector<ColumnRange> parts = ColumnParts(b.table, m_, width_);
        for (std::size_t part = 0; part < parts.size(); ++part) {
            const ReportTable t = ColumnsOf(b.table, parts[part]);
            const TableGeometry g = MeasureTable(t, m_, width_);
            const auto mark = [&](std::size_t at, bool continued) {
                layout_.placements[at].columns = parts[part];
                layout_.placements[at].tableWidth = g.width;
                layout_.placements[at].continued = continued;
            };
            if (part > 0)
                y_ += Gap(m_);
            Keep(g.titleHeight + g.headerHeight + (t.rows.empty() ? 0 : g.rowHeight));
            if (part == 0) {
                layout_.firstPage[i] = pageIndex_;
                layout_.headerPage[i] = pageIndex_;
            }
            mark(Place(ReportPlacement::Part::TableTitle, index, g.titleHeight), part > 0);
            mark(Place(ReportPlacement::Part::TableHeader, index, g.headerHeight), part > 0);
            const int rows = static_cast<int>(t.rows.size());
            int row = 0;
            while (row < rows) {
                // As many rows as fit here, at least one (a page holds one row).
                const int fit = std::max(1, static_cast<int>(std::floor((box_.bottom() - y_ + 1e-6) / g.rowHeight)));
                const int count = std::min(rows - row, fit);
                if (row == 0 && part == 0)
                    layout_.firstRowPage[i] = pageIndex_;
                const std::size_t at = Place(ReportPlacement::Part::TableRows, index, count * g.rowHeight);
                mark(at, false);
                layout_.placements[at].firstRow = row;
                layout_.placements[at].rowCount = count;
                row += count;
                if (row < rows) {
                    NewPage();
                    mark(Place(ReportPlacement::Part::TableTitle, index, g.titleHeight), true);
                    mark(Place(ReportPlacement::Part::TableHeader, index, g.headerHeight), true);
                }
            }
        }
        const TableGeometry g = MeasureTable(b.table, m_, width_);
        if (g.noteHeight > 0) {
            y_ += m_.Pt(2);
            Keep(g.noteHeight);
            Place(ReportPlacement::Part::TableNote, index, g.noteHeight);
        }
    }

    const ReportDocument& report_;
    const Measures m_;
    const QRectF box_;
    const double width_;
    ReportLayout layout_;
    int pageIndex_ = 0;
    double y_;
};

}  // namespace

ReportPage ReportPageOf(const QPaintDevice& device)
{
    ReportPage page;
    page.dotsPerInch = device.logicalDpiY() > 0 ? device.logicalDpiY() : 72;
    const double dpi = page.dotsPerInch;
    page.size = QSizeF(MmToDots(210, dpi), MmToDots(297, dpi));
    const double margin = MmToDots(kMarginMm, dpi);
    page.text = QRectF(margin, margin, page.size.width() - 2 * margin,
                       page.size.height() - 2 * margin - MmToDots(kFootMm, dpi));
    return page;
}

ReportLayout LayOutReport(const ReportDocument& report, const ReportPage& page, const QPaintDevice& device)
{
    return ReportLayouter(report, page, device).Run();
}

namespace {

void DrawTablePart(QPainter& p, const Measures& m, const ReportPlacement& at, const ReportBlock& b, double width)
{
    const ReportTable t = ColumnsOf(b.table, at.columns);
    // Measured in its rectangle's width, as LayOutReport placed it: a table
    // narrower than the text stands beside others and fills its rectangle.
    const TableGeometry g = MeasureTable(t, m, at.rect.width(), at.rect.width() < width - 0.5);
    const double pad = m.Pt(4.5), vpad = m.Pt(2.2);
    const QRectF r = at.rect;
    const double left = r.left();
    const QPen rule(kRule, m.Pt(0.5));
    switch (at.part) {
    case ReportPlacement::Part::TableTitle: {
        p.setFont(m.tableTitle);
        p.setPen(kTextColour);
        QString title = Text(t.title);
        if (at.continued)
            title += QString::fromUtf8(kContinued);
        p.drawText(r, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, title);
        break;
    }
    case ReportPlacement::Part::TableHeader: {
        const QRectF area(left, r.top(), g.width, r.height());
        p.fillRect(area, kHeaderFill);
        p.setFont(m.cellBold);
        p.setPen(kTextColour);
        double x = left;
        const double line = m.Metrics(m.cellBold).lineSpacing();
        for (std::size_t c = 0; c < g.widths.size(); ++c) {
            const Qt::Alignment align = (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
            // The header's lines sit at the bottom of the row, over the numbers.
            const QStringList& lines = g.headerLines[c];
            double ly = area.bottom() - vpad - lines.size() * line;
            for (const QString& text : lines) {
                p.drawText(QRectF(x + pad, ly, g.widths[c] - 2 * pad, line), align, text);
                ly += line;
            }
            x += g.widths[c];
        }
        p.setPen(rule);
        p.drawLine(QPointF(left, area.top()), QPointF(left + g.width, area.top()));
        p.drawLine(QPointF(left, area.bottom()), QPointF(left + g.width, area.bottom()));
        break;
    }
    case ReportPlacement::Part::TableRows: {
        double y = r.top();
        for (int i = at.firstRow; i < at.firstRow + at.rowCount; ++i) {
            const std::vector<std::string>& row = t.rows[i];
            const bool total = b.lastRowTotal && i + 1 == static_cast<int>(t.rows.size());
            double x = left;
            if (i % 2 == 1)
                p.fillRect(QRectF(left, y, g.width, g.rowHeight), kZebraFill);
            for (std::size_t c = 0; c < g.widths.size(); ++c) {
                if (IsStation(t.columns[c]))
                    p.fillRect(QRectF(x, y, g.widths[c], g.rowHeight), kStationFill);
                x += g.widths[c];
            }
            x = left;
            p.setFont(total ? m.cellBold : m.cell);
            p.setPen(kTextColour);
            for (std::size_t c = 0; c < g.widths.size() && c < row.size(); ++c) {
                const Qt::Alignment align = (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
                p.drawText(QRectF(x + pad, y, g.widths[c] - 2 * pad, g.rowHeight), align, Text(row[c]));
                x += g.widths[c];
            }
            if (total) {
                p.setPen(rule);
                p.drawLine(QPointF(left, y), QPointF(left + g.width, y));
            }
            y += g.rowHeight;
        }
        p.setPen(rule);
        p.drawLine(QPointF(left, y), QPointF(left + g.width, y));
        break;
    }
    case ReportPlacement::Part::TableNote:
        p.setFont(m.note);
        p.setPen(kGreyText);
        p.drawText(r, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, Text(t.note));
        break;
    default:
        break;
    }
}

void DrawPlacement(QPainter& p, const Measures& m, const ReportDocument& report, const ReportPlacement& at,
                   double width)
{
    const ReportBlock* b = at.block >= 0 ? &report.blocks[at.block] : nullptr;
    const auto text = [&](const QFont& font, const QColor& colour, const QString& s) {
        p.setFont(font);
        p.setPen(colour);
        p.drawText(at.rect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, s);
    };
    switch (at.part) {
    case ReportPlacement::Part::Title:
        text(m.title, kHeadingColour, report.title);
        break;
    case ReportPlacement::Part::Line:
        text(m.body, kGreyText, report.lines.value(at.firstRow));
        break;
    case ReportPlacement::Part::Heading: {
        text(m.heading, kHeadingColour, b->text);
        p.setPen(QPen(kHeadingColour, m.Pt(0.6)));
        const double y = at.rect.bottom() - m.Pt(2.5);
        p.drawLine(QPointF(at.rect.left(), y), QPointF(at.rect.right(), y));
        break;
    }
    case ReportPlacement::Part::Paragraph:
        text(m.body, kTextColour, b->text);
        break;
    case ReportPlacement::Part::PictureTitle:
        text(m.tableTitle, kTextColour, b->text);
        break;
    case ReportPlacement::Part::Picture: {
        // In pixels of 96 an inch, centred when drawn smaller than the width.
        const double scale = m.dpi / kPictureDpi;
        const double h = at.rect.height(), w = std::min(width, h / b->aspect);
        p.save();
        p.translate(at.rect.left() + (width - w) / 2, at.rect.top());
        p.scale(scale, scale);
        p.setClipRect(QRectF(0, 0, w / scale, h / scale));
        b->picture(p, QSizeF(w / scale, h / scale), kBodyPt * kPictureDpi / 72.0);
        p.restore();
        break;
    }
    default:
        DrawTablePart(p, m, at, *b, width);
    }
}

}  // namespace

bool WriteReportPdf(const QString& fileName, const ReportDocument& report, int* error)
{
    return SaveFileWhole(fileName, [&](QIODevice& file) { return WriteReportPdf(file, report); }, error);
}

bool WriteReportPdf(QIODevice& file, const ReportDocument& report)
{
    {
        QPdfWriter writer(&file);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("Hygrovia"));
        writer.setResolution(static_cast<int>(kResolutionDpi));
        // The page is the report's own, margins included.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                                         QPageLayout::Millimeter));
        const ReportPage page = ReportPageOf(writer);
        const ReportLayout layout = LayOutReport(report, page, writer);
        const Measures m(writer);
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        painter.setRenderHint(QPainter::Antialiasing);
        std::size_t next = 0;
        for (int pageIndex = 0; pageIndex < layout.pageCount; ++pageIndex) {
            if (pageIndex > 0)
                writer.newPage();
            for (; next < layout.placements.size() && layout.placements[next].page == pageIndex; ++next) {
                DrawPlacement(painter, m, report, layout.placements[next], page.text.width());
            }
            // The foot: the title at the left, the page's number at the right.
            const QRectF foot(page.text.left(), page.text.bottom() + MmToDots(kFootMm, m.dpi) - m.Pt(12),
                              page.text.width(), m.Pt(12));
            painter.setPen(QPen(kRule, m.Pt(0.5)));
            painter.drawLine(foot.topLeft(), foot.topRight());
            painter.setFont(m.body);
            painter.setPen(kGreyText);
            painter.drawText(foot, Qt::AlignLeft | Qt::AlignBottom, report.title);
            painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom,
                             QString::fromUtf8(kPageOf).arg(pageIndex + 1).arg(layout.pageCount));
        }
        if (!painter.end())
            return false;
    }  // the file is complete once the writer is gone
    return true;
}
