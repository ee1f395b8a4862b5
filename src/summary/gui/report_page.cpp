#include "report_page.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "convert/conversion_messages.h"
#include "report/gui/report_table_section.h"
#include "summary/file_summary.h"

namespace {

QString Text(const std::string& s)
{
    return QString::fromStdString(s);
}

}  // namespace

ReportPage::ReportPage(QWidget* parent) : QWidget(parent)
{
    setFont(ReportFont(font()));
    // The buttons in the top row, as the chart page's (25 pixels high, 8
    // from the page's corner); the file's name and the account under them.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);

    ButtonRow = new QHBoxLayout;
    ButtonRow->setSpacing(8);
    ButtonRow->addStretch(1);
    layout->addLayout(ButtonRow);

    TitleLabel = new QLabel(this);
    TitleLabel->setFont(ReportHeadingFont(TitleLabel->font()));
    TitleLabel->setWordWrap(true);
    TitleLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(TitleLabel);

    Grid = new QGridLayout;
    Grid->setHorizontalSpacing(16);
    Grid->setVerticalSpacing(4);
    Grid->setColumnStretch(1, 1);
    layout->addLayout(Grid);

    MessageLabel = new QLabel(this);
    MessageLabel->setWordWrap(true);
    MessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MessageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    MessageLabel->hide();
    layout->addWidget(MessageLabel);
    layout->addStretch(1);
}

ReportPage::~ReportPage() = default;

ReportPage* ReportPage::Fill(QWidget* tab)
{
    auto* page = new ReportPage(tab);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    return page;
}

void ReportPage::AddButton(QPushButton* button)
{
    button->setParent(this);
    button->setFixedSize(button->size());
    ButtonRow->insertWidget(addedButtons_++, button);
}

void ReportPage::SetFile(const QString& fileName, std::shared_ptr<const WeatherHours> hours)
{
    fileName_ = fileName;
    hours_ = std::move(hours);
    ClearAccount();
    if (isVisible())
        Compute();
}

void ReportPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!computed_ && !fileName_.isEmpty())
        Compute();
}

void ReportPage::ClearAccount()
{
    computed_ = false;
    summary_.reset();
    brief_ = {};
    for (QLabel* label : NameLabels)
        delete label;
    for (QLabel* label : ValueLabels)
        delete label;
    NameLabels.clear();
    ValueLabels.clear();
    TitleLabel->setText(QFileInfo(fileName_).fileName());
    TitleLabel->setToolTip(QDir::toNativeSeparators(fileName_));
    MessageLabel->clear();
    MessageLabel->hide();
}

void ReportPage::Compute()
{
    ClearAccount();
    computed_ = true;
    ConversionEntries entries;
    entries.kind = ConversionKind::Properties;
    entries.inputPath = QFile::encodeName(fileName_).toStdString();
    entries.pressureSource = PressureSource::FileElevation;  // an EPW file's elevation, else altitude 0 m
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    FileSummary result = hours_ ? SummariseHours(*hours_, entries) : SummariseFile(entries);
    QGuiApplication::restoreOverrideCursor();
    if (!result.summary) {
        MessageLabel->setText(Text(DescribeConversionNamingFile(result.result, ConversionKind::Properties)));
        MessageLabel->show();
        return;
    }
    result.summary->file = QFileInfo(fileName_).fileName().toStdString();
    summary_ = std::move(result.summary);
    brief_ = SummaryBriefTable(*summary_);
    QFont bold = font();
    bold.setBold(true);
    for (int r = 0; r < static_cast<int>(brief_.rows.size()); ++r) {
        auto* name = new QLabel(Text(brief_.rows[r][0]), this);
        auto* value = new QLabel(Text(brief_.rows[r][1]), this);
        value->setFont(bold);
        value->setWordWrap(true);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        Grid->addWidget(name, r, 0, Qt::AlignLeft | Qt::AlignTop);
        Grid->addWidget(value, r, 1, Qt::AlignLeft | Qt::AlignTop);
        NameLabels.push_back(name);
        ValueLabels.push_back(value);
    }
}
