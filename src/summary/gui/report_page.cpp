#include "report_page.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include "convert/conversion_messages.h"
#include "monthly_plot.h"
#include "summary/file_summary.h"

namespace {

// The page's own words, each in one place.
const char* const kSaveCsv = "Salvar CSV...";
const char* const kCopy = "Copiar";
const char* const kPlotTitle = "TBS e razão de umidade por mês";
const char* const kSaved = "Relatório salvo em %1";
const char* const kNotSaved = "Não foi possível criar o arquivo %1";
const char* const kCopied = "Relatório copiado (cole numa planilha)";
const char* const kNotCopied = "Ops! Não deu...";
const char* const kStationPrefix = "Estação: ";
const char* const kFileFilter = "Arquivos CSV (*.csv)";
const char* const kAllFiles = "Todos os arquivos (*.*)";
const char* const kReportSuffix = "-resumo.csv";

// Where the monthly table is among the report's tables (SummaryTables order).
constexpr std::size_t kMonthlyTable = 5;

// Background of the station's own columns, set apart from the file's values.
const QColor kStationBackground(236, 242, 250);

QString Text(const std::string& s)
{
    return QString::fromStdString(s);
}

// A column header in narrow lines, so that the numbers set the column widths:
// words joined up to kHeaderLine characters a line, the station on a line of
// its own: "TBU coinc. médio (°C)" -> "TBU coinc.\nmédio (°C)",
// "Estação: TBS (°C)" -> "Estação\nTBS (°C)".
constexpr qsizetype kHeaderLine = 11;
QString HeaderText(const std::string& column)
{
    QString s = Text(column);
    QStringList lines;
    const QString station = QString::fromUtf8(kStationPrefix);
    if (s.startsWith(station)) {
        lines << station.trimmed().chopped(1);  // "Estação"
        s = s.mid(station.size());
    }
    QString line;
    for (const QString& word : s.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > kHeaderLine) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines.join(QLatin1Char('\n'));
}

// The font of a heading: the page's, bold and a pixel larger.
QFont HeadingFont(QFont font)
{
    font.setBold(true);
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() + 1);
    else
        font.setPointSizeF(font.pointSizeF() + 0.75);
    return font;
}

}  // namespace

ReportPage::ReportPage(QWidget* parent) : QWidget(parent), runSaveDialog_(RunSaveDialog)
{
    // The buttons in the top row, as the chart page's (25 pixels high, 8
    // from the page's corner); the file's line under them; the report below.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 6);
    layout->setSpacing(4);

    ButtonRow = new QHBoxLayout;
    ButtonRow->setSpacing(6);
    StatusLabel = new QLabel(this);
    StatusLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ButtonRow->addWidget(StatusLabel, 1);
    SaveCsvButton = new QPushButton(QString::fromUtf8(kSaveCsv), this);
    CopyButton = new QPushButton(QString::fromUtf8(kCopy), this);
    SaveCsvButton->setFixedHeight(25);
    CopyButton->setFixedSize(75, 25);
    ButtonRow->addWidget(SaveCsvButton);
    ButtonRow->addWidget(CopyButton);
    layout->addLayout(ButtonRow);

    HeaderLabel = new QLabel(this);
    HeaderLabel->setTextFormat(Qt::RichText);
    HeaderLabel->setWordWrap(true);
    HeaderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(HeaderLabel);

    MessageLabel = new QLabel(this);
    MessageLabel->setWordWrap(true);
    MessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MessageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    MessageLabel->hide();
    layout->addWidget(MessageLabel, 1);

    ScrollArea = new QScrollArea(this);
    ScrollArea->setWidgetResizable(true);
    layout->addWidget(ScrollArea, 1);

    SaveDialog = new QFileDialog(this);
    SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog->setFileMode(QFileDialog::AnyFile);
    SaveDialog->setNameFilters({QString::fromUtf8(kFileFilter), QString::fromUtf8(kAllFiles)});
    SaveDialog->setDefaultSuffix(QStringLiteral("csv"));
    // Qt's own dialog, in the program's language (as the chart's).
    SaveDialog->setOption(QFileDialog::DontUseNativeDialog, true);

    connect(SaveCsvButton, &QPushButton::clicked, this, &ReportPage::SaveCsvClick);
    connect(CopyButton, &QPushButton::clicked, this, &ReportPage::CopyClick);
    ClearReport();
}

ReportPage::~ReportPage() = default;

void ReportPage::AddButton(QPushButton* button)
{
    button->setParent(this);
    button->setFixedSize(button->size());
    ButtonRow->insertWidget(addedButtons_++, button);
}

ReportPage* ReportPage::Fill(QWidget* tab)
{
    auto* page = new ReportPage(tab);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    return page;
}

void ReportPage::SetSaveDialogRunner(SaveDialogRunner runner)
{
    runSaveDialog_ = SaveDialogRunnerOrDefault(std::move(runner));
}

void ReportPage::SetFile(const QString& fileName, std::shared_ptr<const WeatherHours> hours)
{
    fileName_ = fileName;
    hours_ = std::move(hours);
    ClearReport();
    if (!fileName_.isEmpty()) {
        HeaderLabel->setText(QStringLiteral("<b>%1</b>").arg(QFileInfo(fileName_).fileName().toHtmlEscaped()));
        HeaderLabel->setToolTip(QDir::toNativeSeparators(fileName_));
    }
    if (isVisible())
        Compute();
}

void ReportPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!computed_ && !fileName_.isEmpty())
        Compute();
}

void ReportPage::Compute()
{
    ClearReport();
    computed_ = true;
    ConversionEntries entries;
    entries.kind = ConversionKind::Properties;
    entries.inputPath = QFile::encodeName(fileName_).toStdString();
    entries.pressureSource = PressureSource::FileElevation;  // an EPW file's elevation, else altitude 0 m
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    FileSummary result = hours_ ? SummariseHours(*hours_, entries) : SummariseFile(entries);
    QGuiApplication::restoreOverrideCursor();
    if (!result.summary) {
        ShowMessage(Text(DescribeConversion(result.result, ConversionKind::Properties)));
        return;
    }
    result.summary->file = QFileInfo(fileName_).fileName().toStdString();
    summary_ = std::move(result.summary);
    tables_.push_back(SummaryHeaderTable(*summary_));
    for (SummaryTable& t : SummaryTables(*summary_))
        tables_.push_back(std::move(t));
    ShowSummary();
}

void ReportPage::ClearReport()
{
    computed_ = false;
    summary_.reset();
    tables_.clear();
    TableTitles.clear();
    TableWidgets.clear();
    Plot = nullptr;
    HeaderLabel->clear();
    HeaderLabel->setToolTip(QString());
    StatusLabel->clear();
    MessageLabel->clear();
    MessageLabel->hide();
    ScrollArea->setWidget(new QWidget);  // deletes the previous report
    ScrollArea->show();
    SaveCsvButton->setEnabled(false);
    CopyButton->setEnabled(false);
}

void ReportPage::ShowMessage(const QString& message)
{
    HeaderLabel->setText(QStringLiteral("<b>%1</b>").arg(QFileInfo(fileName_).fileName().toHtmlEscaped()));
    HeaderLabel->setToolTip(QDir::toNativeSeparators(fileName_));
    MessageLabel->setText(message);
    MessageLabel->show();
    ScrollArea->hide();
}

void ReportPage::ShowSummary()
{
    // The header: file, then station, pressure and hours, from the header table.
    const std::vector<std::string>& head = tables_.front().rows.front();
    const std::vector<std::string>& names = tables_.front().columns;
    QStringList details;
    for (std::size_t i = 1; i < head.size(); ++i)
        if (!head[i].empty())
            details << QStringLiteral("%1: %2").arg(Text(names[i]), Text(head[i]).toHtmlEscaped());
    HeaderLabel->setText(QStringLiteral("<b>%1</b> — %2")
                             .arg(Text(head[0]).toHtmlEscaped(), details.join(QStringLiteral(" · "))));
    HeaderLabel->setToolTip(QDir::toNativeSeparators(fileName_));

    // Made inside the scroll area so that every table is sized in the page's font.
    auto* content = new QWidget(ScrollArea->viewport());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(3);
    // The design conditions two tables a row (a table with the station's
    // columns on a row of its own, to fit the page), then the plot, the
    // months and the bins.
    const auto hasStation = [this](std::size_t i) {
        for (const std::string& c : tables_[i].columns)
            if (c.rfind(kStationPrefix, 0) == 0)
                return true;
        return false;
    };
    QHBoxLayout* row = nullptr;
    for (std::size_t i = 1; i < tables_.size(); ++i) {
        const std::size_t index = i - 1;
        if (index == kMonthlyTable) {
            auto* title = new QLabel(QString::fromUtf8(kPlotTitle), content);
            title->setFont(HeadingFont(title->font()));
            layout->addSpacing(6);
            layout->addWidget(title, 0, Qt::AlignLeft);
            Plot = new MonthlyPlot(content);
            Plot->SetMonths(summary_->months);
            Plot->setFixedSize(Plot->sizeHint());
            layout->addWidget(Plot, 0, Qt::AlignLeft);
        }
        QWidget* section = NewTableSection(content, tables_[i], true, index == kMonthlyTable);
        if (index >= kMonthlyTable) {
            layout->addSpacing(6);
            layout->addWidget(section, 0, Qt::AlignLeft);
            continue;
        }
        if (!row) {
            row = new QHBoxLayout;
            row->setSpacing(14);
            layout->addSpacing(6);
            layout->addLayout(row);
        }
        row->addWidget(section, 0, Qt::AlignLeft | Qt::AlignTop);
        const bool alone = hasStation(i) || index + 1 == kMonthlyTable || hasStation(i + 1);
        if (alone || row->count() == 2) {
            row->addStretch(1);
            row = nullptr;
        }
    }
    auto* legend = new QLabel(Text(SummaryLegend()), content);
    legend->setWordWrap(true);
    legend->setMaximumWidth(470);
    layout->addSpacing(6);
    layout->addWidget(legend, 0, Qt::AlignLeft);
    layout->addStretch(1);
    ScrollArea->setWidget(content);
    SaveCsvButton->setEnabled(true);
    CopyButton->setEnabled(true);
}

// A table's title, the table sized to show every cell, and its note.
QWidget* ReportPage::NewTableSection(QWidget* parent, const SummaryTable& t, bool stationColumns, bool lastRowTotal)
{
    auto* section = new QWidget(parent);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* title = new QLabel(Text(t.title), section);
    title->setFont(HeadingFont(title->font()));
    layout->addWidget(title);
    TableTitles.push_back(title);

    const int columns = static_cast<int>(t.columns.size());
    auto* table = new QTableWidget(static_cast<int>(t.rows.size()), columns, section);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setAlternatingRowColors(t.rows.size() > 4);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    QFont bold = table->font();
    bold.setBold(true);
    table->horizontalHeader()->setFont(bold);
    table->horizontalHeader()->setHighlightSections(false);

    std::vector<bool> station(t.columns.size(), false);
    for (int c = 0; c < columns; ++c) {
        station[c] = stationColumns && t.columns[c].rfind(kStationPrefix, 0) == 0;
        auto* item = new QTableWidgetItem(HeaderText(t.columns[c]));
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
        table->setColumnWidth(c, table->columnWidth(c) + 6);
    const int frame = 2 * table->frameWidth();
    table->setFixedSize(table->horizontalHeader()->length() + frame,
                        table->horizontalHeader()->sizeHint().height() + table->verticalHeader()->length() + frame);
    layout->addWidget(table);
    TableWidgets.push_back(table);

    if (!t.note.empty()) {
        auto* note = new QLabel(Text(t.note), section);
        QFont f = note->font();
        f.setItalic(true);
        note->setFont(f);
        layout->addWidget(note);
    }
    return section;
}

QString ReportPage::ReportCsv() const
{
    return Text(SummaryTablesCsv(tables_));
}

QString ReportPage::ReportTabText() const
{
    return Text(SummaryTablesTabText(tables_));
}

void ReportPage::SaveCsvClick()
{
    if (tables_.empty())
        return;
    SaveDialog->selectFile(QFileInfo(fileName_).completeBaseName() + QString::fromUtf8(kReportSuffix));
    SaveDialog->selectNameFilter(SaveDialog->nameFilters().value(0));
    const QString target = runSaveDialog_(*SaveDialog);
    if (target.isEmpty())
        return;
    const QByteArray bytes = ReportCsv().toUtf8();
    QFile file(target);
    const bool saved =
        file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
    file.close();
    StatusLabel->setText(QString::fromUtf8(saved ? kSaved : kNotSaved)
                             .arg(saved ? QFileInfo(target).fileName() : QDir::toNativeSeparators(target)));
}

void ReportPage::CopyClick()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString text = ReportTabText();
    bool copied = false;
    if (clipboard && !text.isEmpty()) {
        clipboard->setText(text);
        copied = clipboard->text() == text;
    }
    StatusLabel->setText(QString::fromUtf8(copied ? kCopied : kNotCopied));
}
