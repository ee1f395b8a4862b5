#include "summary_tables_page.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "convert/conversion_messages.h"
#include "flow_layout.h"
#include "monthly_plot.h"
#include "draw/gui/figure_view.h"
#include "summary/qt/climate_report.h"
#include "summary/qt/report_pdf.h"
#include "report/gui/report_table_section.h"
#include "report/gui/table_export.h"
#include "summary/file_summary.h"

namespace {

// The page's own words, each in one place.
const char* const kSaveCsv = "Salvar CSV...";
const char* const kSavePdf = "Salvar PDF...";
const char* const kCopy = "Copiar";
const char* const kPdfFilter = "Documentos PDF (*.pdf)";
const char* const kAllFiles = "Todos os arquivos (*.*)";
const char* const kCsvStyleKey = "report/csvStyle";

// Tables of at most this many columns stand side by side as the width allows.
// From this width of the page on, headers take longer lines.
constexpr int kWideHeadersFromPx = 1500;
// The page's figures, side by side where the width allows (pixels).
constexpr int kFigureWidth = 600, kFigureHeight = 380;

QString Text(const std::string& s)
{
    return QString::fromStdString(s);
}

// The header line of a summary from its header table: file, then "name: value" of the others.
QString HeaderLine(const ReportTable& head, bool html)
{
    const std::vector<std::string>& cells = head.rows.front();
    QStringList details;
    for (std::size_t i = 1; i < cells.size() && i < head.columns.size(); ++i)
        if (!cells[i].empty())
            details << QStringLiteral("%1: %2").arg(Text(head.columns[i]),
                                                    html ? Text(cells[i]).toHtmlEscaped() : Text(cells[i]));
    const QString file = html ? QStringLiteral("<b>%1</b>").arg(Text(cells[0]).toHtmlEscaped()) : Text(cells[0]);
    return file + QStringLiteral(" — ") + details.join(QStringLiteral(" · "));
}

}  // namespace

ConversionEntries DefaultReportEntries()
{
    ConversionEntries entries;
    entries.kind = ConversionKind::Properties;
    entries.pressureSource = PressureSource::FileElevation;
    return entries;
}

SummaryTablesPage::SummaryTablesPage(QWidget* parent)
    : QWidget(parent), entries_(DefaultReportEntries())
{
    setFont(ReportFont(font()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 6);
    layout->setSpacing(6);

    ButtonRow = new QHBoxLayout;
    ButtonRow->setSpacing(6);
    HeaderLabel = new QLabel(this);
    HeaderLabel->setTextFormat(Qt::RichText);
    HeaderLabel->setWordWrap(true);
    HeaderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ButtonRow->addWidget(HeaderLabel, 1);
    StatusLabel = new QLabel(this);
    StatusLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ButtonRow->addWidget(StatusLabel);
    SaveCsvButton = new QPushButton(QString::fromUtf8(kSaveCsv), this);
    SavePdfButton = new QPushButton(QString::fromUtf8(kSavePdf), this);
    CopyButton = new QPushButton(QString::fromUtf8(kCopy), this);
    for (QPushButton* b : {SaveCsvButton, SavePdfButton, CopyButton}) {
        b->setAutoDefault(false);
        ButtonRow->addWidget(b);
    }
    layout->addLayout(ButtonRow);

    MessageLabel = new QLabel(this);
    MessageLabel->setWordWrap(true);
    MessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MessageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    MessageLabel->hide();
    layout->addWidget(MessageLabel, 1);

    ScrollArea = new QScrollArea(this);
    ScrollArea->setWidgetResizable(true);
    ScrollArea->setFrameShape(QFrame::NoFrame);
    layout->addWidget(ScrollArea, 1);

    csvExport_ = std::make_unique<TableExport>(this, QString::fromUtf8(kCsvStyleKey));
    CsvDialog = csvExport_->Dialog();

    // Qt's own dialog, as the CSV's.
    PdfDialog = new QFileDialog(this);
    PdfDialog->setAcceptMode(QFileDialog::AcceptSave);
    PdfDialog->setFileMode(QFileDialog::AnyFile);
    PdfDialog->setNameFilters({QString::fromUtf8(kPdfFilter), QString::fromUtf8(kAllFiles)});
    PdfDialog->setDefaultSuffix(QStringLiteral("pdf"));
    PdfDialog->setOption(QFileDialog::DontUseNativeDialog, true);

    connect(SaveCsvButton, &QPushButton::clicked, this, &SummaryTablesPage::SaveCsvClick);
    connect(SavePdfButton, &QPushButton::clicked, this, &SummaryTablesPage::SavePdfClick);
    connect(CopyButton, &QPushButton::clicked, this, &SummaryTablesPage::CopyClick);
    ClearReport();
}

SummaryTablesPage::~SummaryTablesPage() = default;

const std::vector<CsvStyle>& SummaryTablesPage::CsvStyles()
{
    return TableExport::CsvStyles();
}

void SummaryTablesPage::SetSaveDialogRunner(SaveDialogRunner runner)
{
    csvExport_->SetSaveDialogRunner(std::move(runner));
}

void SummaryTablesPage::SetHours(const QString& fileName, std::shared_ptr<const WeatherHours> hours,
                                 const ConversionEntries& entries, const ComfortSettings& comfort)
{
    fileName_ = fileName;
    hours_ = std::move(hours);
    entries_ = entries;
    entries_.kind = ConversionKind::Properties;
    entries_.inputPath = QFile::encodeName(fileName_).toStdString();
    comfort_ = comfort;
    ClearReport();
    if (!fileName_.isEmpty()) {
        HeaderLabel->setText(QStringLiteral("<b>%1</b>").arg(QFileInfo(fileName_).fileName().toHtmlEscaped()));
        HeaderLabel->setToolTip(QDir::toNativeSeparators(fileName_));
    }
    if (isVisible())
        Compute();
}

void SummaryTablesPage::SetStrategySettings(const StrategySettings& settings)
{
    if (SameStrategySettings(settings, strategies_))
        return;
    strategies_ = settings;
    if (fileName_.isEmpty())
        return;
    computed_ = false;
    if (isVisible())
        Compute();
}

void SummaryTablesPage::SetDegreeDayBases(const DegreeDayBases& bases)
{
    if (bases == bases_)
        return;
    bases_ = bases;
    if (fileName_.isEmpty())
        return;
    computed_ = false;
    if (isVisible())
        Compute();
}

void SummaryTablesPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!computed_ && !fileName_.isEmpty())
        Compute();
}

void SummaryTablesPage::Compute()
{
    ClearReport();
    computed_ = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    FileSummary result = hours_ ? SummariseHours(*hours_, entries_, comfort_, strategies_, bases_)
                                : SummariseFile(entries_, comfort_, strategies_, bases_);
    QGuiApplication::restoreOverrideCursor();
    if (!result.summary) {
        ShowMessage(Text(DescribeConversionNamingFile(result.result, ConversionKind::Properties)));
        return;
    }
    result.summary->file = QFileInfo(fileName_).fileName().toStdString();
    summary_ = std::move(result.summary);
    tables_.push_back(SummaryHeaderTable(*summary_));
    for (ReportTable& t : PageTables(*summary_))
        tables_.push_back(std::move(t));
    ShowSummary();
}

int SummaryTablesPage::HeaderLineFor(int widthPx)
{
    return widthPx >= kWideHeadersFromPx ? kReportWideHeaderLine : kReportHeaderLine;
}

void SummaryTablesPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Across the width where headers change their lines, the tables are
    // made again at the new width.
    if (summary_ && !tables_.empty() && ScrollArea->isVisible() && HeaderLineFor(width()) != headerLine_) {
        TableTitles.clear();
        TableWidgets.clear();
        FigureViews.clear();
        Plot = nullptr;
        LegendLabel = nullptr;
        ShowSummary();
    }
}

void SummaryTablesPage::ClearReport()
{
    computed_ = false;
    summary_.reset();
    tables_.clear();
    TableTitles.clear();
    TableWidgets.clear();
    FigureViews.clear();
    Plot = nullptr;
    LegendLabel = nullptr;
    HeaderLabel->clear();
    HeaderLabel->setToolTip(QString());
    StatusLabel->clear();
    MessageLabel->clear();
    MessageLabel->hide();
    ScrollArea->setWidget(new QWidget);  // deletes the previous report
    ScrollArea->show();
    SaveCsvButton->setEnabled(false);
    SavePdfButton->setEnabled(false);
    CopyButton->setEnabled(false);
}

void SummaryTablesPage::ShowMessage(const QString& message)
{
    HeaderLabel->setText(QStringLiteral("<b>%1</b>").arg(QFileInfo(fileName_).fileName().toHtmlEscaped()));
    HeaderLabel->setToolTip(QDir::toNativeSeparators(fileName_));
    MessageLabel->setText(message);
    MessageLabel->show();
    ScrollArea->hide();
}

void SummaryTablesPage::ShowSummary()
{
    HeaderLabel->setText(HeaderLine(tables_.front(), true));
    HeaderLabel->setToolTip(QDir::toNativeSeparators(fileName_));

    // Made inside the scroll area so that every table is sized in the page's font.
    auto* content = new QWidget(ScrollArea->viewport());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(4, 2, 4, 8);
    layout->setSpacing(14);
    // Tables side by side in a flow that starts a new row where the width
    // ends; the plot, the figures and the glossary each on a row. A wide
    // page gives headers longer lines.
    headerLine_ = HeaderLineFor(width());
    FlowLayout* flow = nullptr;
    const std::vector<PageFigure> figures = PageFigures(*summary_);
    for (std::size_t i = 1; i < tables_.size(); ++i) {
        const int index = static_cast<int>(i) - 1;
        FlowLayout* figureFlow = nullptr;
        for (const PageFigure& f : figures) {
            if (f.before != index)
                continue;
            flow = nullptr;
            if (!figureFlow) {
                auto* holder = new QWidget(content);
                figureFlow = new FlowLayout(holder, 24, 14);
                layout->addWidget(holder);
            }
            auto* section = new QWidget(content);
            auto* sectionLayout = new QVBoxLayout(section);
            sectionLayout->setContentsMargins(0, 0, 0, 0);
            sectionLayout->setSpacing(3);
            // The figure draws its own title.
            auto* view = new FigureView(section);
            view->SetFigure(f.figure);
            view->setAccessibleName(f.title);
            view->setFixedSize(kFigureWidth, kFigureHeight);
            sectionLayout->addWidget(view);
            figureFlow->addWidget(section);
            FigureViews.push_back(view);
        }
        if (index == PlotBefore()) {
            flow = nullptr;
            auto* plotSection = new QWidget(content);
            auto* plotLayout = new QVBoxLayout(plotSection);
            plotLayout->setContentsMargins(0, 0, 0, 0);
            plotLayout->setSpacing(3);
            auto* title = new QLabel(QString::fromUtf8(kMonthlyPlotTitle), plotSection);
            title->setFont(ReportHeadingFont(title->font()));
            plotLayout->addWidget(title);
            Plot = new MonthlyPlot(plotSection);
            Plot->SetMonths(summary_->months);
            Plot->setFixedSize(760, 260);
            plotLayout->addWidget(Plot);
            layout->addWidget(plotSection, 0, Qt::AlignLeft);
        }
        QLabel* title = nullptr;
        QTableWidget* table = nullptr;
        QWidget* section = NewReportTableSection(content, tables_[i], EndsInTotal(index), title, table, headerLine_);
        TableTitles.push_back(title);
        TableWidgets.push_back(table);
        if (!flow) {
            auto* holder = new QWidget(content);
            flow = new FlowLayout(holder, 24, 14);
            layout->addWidget(holder);
        }
        flow->addWidget(section);
    }
    const QString legend = Legend();
    if (!legend.isEmpty()) {
        LegendLabel = new QLabel(legend, content);
        LegendLabel->setWordWrap(true);
        LegendLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(LegendLabel);
    }
    layout->addStretch(1);
    ScrollArea->setWidget(content);
    SaveCsvButton->setEnabled(true);
    SavePdfButton->setEnabled(true);
    CopyButton->setEnabled(true);
}

QString SummaryTablesPage::ReportCsv(const CsvStyle& style) const
{
    return Text(ReportTablesCsv(tables_, style));
}

QString SummaryTablesPage::ReportTabText() const
{
    return Text(ReportTablesTabText(tables_));
}

bool SummaryTablesPage::SaveCsv(const QString& fileName, const CsvStyle& style, int* error) const
{
    if (error)
        *error = 0;
    return !tables_.empty() && TableExport::WriteCsv(fileName, tables_, style, error);
}

QString SummaryTablesPage::PdfTitle() const { return Text(tables_.front().title); }

ReportDocument SummaryTablesPage::PdfDocument() const
{
    ReportDocument report;
    report.title = PdfTitle();
    report.lines << HeaderLine(tables_.front(), false);
    for (std::size_t i = 1; i < tables_.size(); ++i) {
        const int index = static_cast<int>(i) - 1;
        if (index == PlotBefore())
            report.blocks.push_back(MonthlyPlotReportBlock(summary_->months));
        ReportBlock table;
        table.kind = ReportBlock::Kind::Table;
        table.table = tables_[i];
        table.lastRowTotal = EndsInTotal(index);
        report.blocks.push_back(std::move(table));
    }
    if (!Legend().isEmpty()) {
        ReportBlock legend;
        legend.kind = ReportBlock::Kind::Paragraph;
        legend.text = Legend();
        report.blocks.push_back(std::move(legend));
    }
    return report;
}

bool SummaryTablesPage::SavePdf(const QString& fileName, int* error) const
{
    if (error)
        *error = 0;
    if (tables_.empty() || !summary_)
        return false;
    return WriteReportPdf(fileName, PdfDocument(), error);
}

void SummaryTablesPage::SaveCsvClick()
{
    const QString said =
        csvExport_->SaveCsv(tables_, BesideFile(fileName_, QFileInfo(fileName_).completeBaseName() + FileSuffix() +
                                                              QStringLiteral(".csv")));
    if (!said.isEmpty())
        StatusLabel->setText(said);
}

void SummaryTablesPage::SavePdfClick()
{
    if (tables_.empty())
        return;
    PdfDialog->selectFile(
        BesideFile(fileName_, QFileInfo(fileName_).completeBaseName() + FileSuffix() + QStringLiteral(".pdf")));
    PdfDialog->selectNameFilter(PdfDialog->nameFilters().value(0));
    const QString target = csvExport_->Runner()(*PdfDialog);
    if (target.isEmpty())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    int error = 0;
    const bool saved = SavePdf(target, &error);
    QGuiApplication::restoreOverrideCursor();
    StatusLabel->setText(TableExport::SavedText(saved, target, error));
}

void SummaryTablesPage::CopyClick()
{
    StatusLabel->setText(TableExport::Copy(tables_));
}
