#include "report_table_section.h"

#include <algorithm>

#include <QHeaderView>
#include <QLabel>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

#include "report/report_table.h"

namespace {

const char* const kStationPrefix = "Estação: ";
constexpr double kMinimumPoints = 9;

// Background of the station's own columns, set apart from the file's values.
const QColor kStationBackground(236, 242, 250);

QString Text(const std::string& s)
{
    return QString::fromStdString(s);
}

}  // namespace

bool IsStationColumn(const std::string& column)
{
    return column.rfind(kStationPrefix, 0) == 0;
}

QString ReportHeaderText(const std::string& column, int lineChars)
{
    QString s = Text(column);
    QStringList lines;
    const QString station = QString::fromUtf8(kStationPrefix);
    if (s.startsWith(station)) {
        lines << station.trimmed().chopped(1);  // "Estação"
        s = s.mid(station.size());
    }
    // A comparison sign stays with the number it compares: "(PMV" / "< -0,5)".
    QStringList words;
    for (const QString& word : s.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool joined = !words.isEmpty() && words.back().size() == 1 && QStringLiteral("<>≤≥").contains(words.back());
        if (joined)
            words.back() += QLatin1Char(' ') + word;
        else
            words << word;
    }
    QString line;
    for (const QString& word : words) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > lineChars) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines.join(QLatin1Char('\n'));
}

QFont ReportHeadingFont(QFont font)
{
    font.setBold(true);
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() + 2);
    else
        font.setPointSizeF(font.pointSizeF() + 1.5);
    return font;
}

QFont ReportFont(QFont font)
{
    // A font given in pixels counts at 96 pixels an inch, as the screens the
    // program is drawn for.
    const double points = font.pixelSize() > 0 ? font.pixelSize() * 72.0 / 96.0 : font.pointSizeF();
    if (points < kMinimumPoints)
        font.setPointSizeF(kMinimumPoints);
    return font;
}

QWidget* NewReportTableSection(QWidget* parent, const ReportTable& t, bool lastRowTotal, QLabel*& title,
                               QTableWidget*& table, int headerLineChars)
{
    auto* section = new QWidget(parent);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);

    const int columns = static_cast<int>(t.columns.size());
    table = new QTableWidget(static_cast<int>(t.rows.size()), columns, section);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setAlternatingRowColors(t.rows.size() > 4);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    QFont bold = table->font();
    bold.setBold(true);
    table->horizontalHeader()->setFont(bold);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    std::vector<bool> station(t.columns.size(), false);
    for (int c = 0; c < columns; ++c) {
        station[c] = IsStationColumn(t.columns[c]);
        auto* item = new QTableWidgetItem(ReportHeaderText(t.columns[c], headerLineChars));
        item->setTextAlignment(c == 0 ? (Qt::AlignLeft | Qt::AlignVCenter) : (Qt::AlignRight | Qt::AlignVCenter));
        table->setHorizontalHeaderItem(c, item);
    }
    for (int r = 0; r < static_cast<int>(t.rows.size()); ++r) {
        const bool total = lastRowTotal && r + 1 == static_cast<int>(t.rows.size());
        for (int c = 0; c < columns && c < static_cast<int>(t.rows[r].size()); ++c) {
            auto* item = new QTableWidgetItem(Text(t.rows[r][c]));
            item->setTextAlignment(c == 0 ? (Qt::AlignLeft | Qt::AlignVCenter) : (Qt::AlignRight | Qt::AlignVCenter));
            if (station[c])
                item->setBackground(kStationBackground);
            if (total)
                item->setFont(bold);
            table->setItem(r, c, item);
        }
    }
    table->resizeColumnsToContents();
    for (int c = 0; c < columns; ++c)
        table->setColumnWidth(c, table->columnWidth(c) + 10);
    const int frame = 2 * table->frameWidth();
    const int tableWidth = table->horizontalHeader()->length() + frame;
    table->setFixedSize(tableWidth,
                        table->horizontalHeader()->sizeHint().height() + table->verticalHeader()->length() + frame);

    // The title and the note wrap at the table's width (or a line of reading
    // length for a narrow table), so that no word is cut.
    const int textWidth = std::max(tableWidth, 320);
    title = new QLabel(Text(t.title), section);
    title->setFont(ReportHeadingFont(title->font()));
    title->setWordWrap(true);
    title->setFixedWidth(textWidth);
    // The wrapped height fixed too: a section placed by its size hint (a wide
    // table on a row of its own) would otherwise get one line for each.
    title->setFixedHeight(title->heightForWidth(textWidth));
    title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(title);
    layout->addWidget(table);
    if (!t.note.empty()) {
        auto* note = new QLabel(Text(t.note), section);
        QFont f = note->font();
        f.setItalic(true);
        note->setFont(f);
        note->setWordWrap(true);
        note->setFixedWidth(textWidth);
        note->setFixedHeight(note->heightForWidth(textWidth));
        note->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(note);
    }
    layout->addStretch(1);
    return section;
}
