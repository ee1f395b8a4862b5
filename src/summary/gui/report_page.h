#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "convert/conversion_job.h"
#include "summary/climate_summary.h"
#include "summary/summary_report.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

// The "Relatórios" page of the chart window: a short account of the climate
// of one TRY or EPW file at the file's own pressure (an EPW file's
// elevation, altitude 0 m for a TRY file) that fits the page without
// scrolling: station, pressure, hours, mean dry bulb and the design dry
// bulbs (SummaryBriefTable), under a row of buttons that other windows
// add. The account is computed when the page is first shown for a file, so
// that setting the file costs nothing; a file that cannot be summarised
// shows the program's message. The whole report is the analysis window's.
class ReportPage : public QWidget {
    Q_OBJECT
public:
    explicit ReportPage(QWidget* parent = nullptr);
    ~ReportPage() override;

    // A new page filling `tab` (a tab's page widget), without margins around it.
    static ReportPage* Fill(QWidget* tab);

    // Puts another window's button at the left of the top row, at its
    // present size, after those added before.
    void AddButton(QPushButton* button);

    // The file to report on; its account is computed now when the page is
    // visible, else when it is next shown: of the hours given, already read
    // from the file, or else of the file read then.
    void SetFile(const QString& fileName, std::shared_ptr<const WeatherHours> hours = nullptr);
    const QString& FileName() const { return fileName_; }

    // True once the account of the current file has been computed (summary or message).
    bool IsComputed() const { return computed_; }
    // Computes the account of the current file and shows it.
    void Compute();

    // The summary shown; absent before Compute or when the file was refused.
    const std::optional<ClimateSummary>& Summary() const { return summary_; }
    // The account shown (SummaryBriefTable); empty rows without a summary.
    const ReportTable& Brief() const { return brief_; }

    QHBoxLayout* ButtonRow = nullptr;  // the added buttons
    QLabel* TitleLabel = nullptr;      // the file's name
    QGridLayout* Grid = nullptr;       // a name and its value on each row
    std::vector<QLabel*> NameLabels;   // one per row of the account
    std::vector<QLabel*> ValueLabels;
    QLabel* MessageLabel = nullptr;    // why the file could not be summarised; hidden otherwise

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ClearAccount();

    QString fileName_;
    std::shared_ptr<const WeatherHours> hours_;
    bool computed_ = false;
    std::optional<ClimateSummary> summary_;
    ReportTable brief_;
    int addedButtons_ = 0;
};
