#include "report_pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>

#include "monthly_plot.h"
#include "report_tables.h"

namespace {

// The plot's box in the document, in pixels of 96 an inch (as on screen):
// the width of an A4 page's text (210 mm less the printer's 2 mm and the
// document's 2 cm on each side, 627 pixels), rounded down.
constexpr double kPlotWidth = 600, kPlotHeight = 260;
constexpr double kScreenDpi = 96;
constexpr int kPlotObject = QTextFormat::UserObject + 1;
const char* const kPlotName = "hygrovia-plot";
constexpr double kTextPoints = 9;

// Draws the monthly plot where the document holds its object, with the
// plot's own painting code, scaled from screen pixels to the page's.
class PlotObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    explicit PlotObject(const std::array<SummaryStats, 12>& months) { plot_.SetMonths(months); }

    QSizeF intrinsicSize(QTextDocument* document, int, const QTextFormat&) override
    {
        const double scale = Scale(document);
        return {kPlotWidth * scale, kPlotHeight * scale};
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat&) override
    {
        QPalette palette;
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        palette.setColor(QPalette::Mid, QColor(160, 160, 160));
        // A font in pixels, so that it scales with the painter.
        QFont font;
        font.setPixelSize(qRound(kTextPoints * kScreenDpi / 72));
        painter->save();
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / kPlotWidth, rect.height() / kPlotHeight);
        plot_.Paint(*painter, QSizeF(kPlotWidth, kPlotHeight), font, palette);
        painter->restore();
    }

private:
    static double Scale(QTextDocument* document)
    {
        const QPaintDevice* device = document->documentLayout()->paintDevice();
        return device ? device->logicalDpiX() / kScreenDpi : 1.0;
    }

    MonthlyPlot plot_;
};

QString Html(const std::string& s)
{
    return QString::fromStdString(s).toHtmlEscaped();
}

QString TableHtml(const SummaryTable& t, bool lastRowTotal)
{
    QString html = QStringLiteral("<h3>%1</h3>").arg(Html(t.title));
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" "
                           "style=\"border-color:#999999; border-style:solid; border-collapse:collapse;\"><thead><tr>");
    // A table of many columns (the UTCI's twelve) sets its header words one
    // a line, never cut, so that the columns share the page by them.
    const bool wide = t.columns.size() > 10;
    for (std::size_t c = 0; c < t.columns.size(); ++c) {
        QString header = Html(t.columns[c]);
        if (wide)
            header.replace(QLatin1Char(' '), QStringLiteral("<br>"));
        html += QStringLiteral("<th bgcolor=\"#e8e8e8\" align=\"%1\"%3>%2</th>")
                    .arg(c == 0 ? QStringLiteral("left") : QStringLiteral("right"), header,
                         wide ? QStringLiteral(" style=\"white-space:nowrap\"") : QString());
    }
    html += QStringLiteral("</tr></thead>");
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        const bool total = lastRowTotal && r + 1 == t.rows.size();
        html += QStringLiteral("<tr>");
        for (std::size_t c = 0; c < t.rows[r].size(); ++c) {
            const bool station = c < t.columns.size() && IsStationColumn(t.columns[c]);
            QString cell = Html(t.rows[r][c]);
            if (total)
                cell = QStringLiteral("<b>%1</b>").arg(cell);
            html += QStringLiteral("<td align=\"%1\"%2>%3</td>")
                        .arg(c == 0 ? QStringLiteral("left") : QStringLiteral("right"),
                             station ? QStringLiteral(" bgcolor=\"#ecf2fa\"") : QString(), cell);
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    if (!t.note.empty())
        html += QStringLiteral("<p><i>%1</i></p>").arg(Html(t.note));
    return html;
}

}  // namespace

bool WriteReportPdf(const QString& fileName, const ReportDocument& report)
{
    QTextDocument document;
    QFont font;
    font.setPointSizeF(kTextPoints);
    document.setDefaultFont(font);
    PlotObject plot(report.months);
    document.documentLayout()->registerHandler(kPlotObject, &plot);

    QString html = QStringLiteral("<h2>%1</h2><p>%2</p>").arg(report.title.toHtmlEscaped(), report.subtitle.toHtmlEscaped());
    for (std::size_t i = 0; i < report.tables.size(); ++i) {
        if (static_cast<int>(i) == report.plotBefore)
            // On a page of its own with what follows: the plot and its title together.
            html += QStringLiteral("<h3 style=\"page-break-before:always\">%1</h3><p><img src=\"%2\"></p>")
                        .arg(report.plotTitle.toHtmlEscaped(), QString::fromUtf8(kPlotName));
        html += TableHtml(report.tables[i], i < report.totals.size() && report.totals[i]);
    }
    if (!report.legend.isEmpty())
        html += QStringLiteral("<p>%1</p>").arg(report.legend.toHtmlEscaped());
    document.setHtml(html);

    // The plot's place: its image stands for the object that draws it.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (!format.isImageFormat() || format.toImageFormat().name() != QString::fromUtf8(kPlotName))
                continue;
            format.setObjectType(kPlotObject);
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }

    QFile probe(fileName);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    probe.close();
    {
        QPdfWriter writer(fileName);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("Hygrovia"));
        // No margins of the page's own: the document's 2 cm (and the
        // printer's 2 mm) are enough.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                                         QPageLayout::Millimeter));
        document.print(&writer);
    }  // the file is complete once the writer is gone
    return QFileInfo(fileName).size() > 0;
}

#include "report_pdf.moc"
