#pragma once

#include <functional>
#include <vector>

#include <QRectF>
#include <QSizeF>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include "summary/summary_report.h"

class QPainter;
class QPaintDevice;

// A report laid out on A4 pages of its own: a title with lines under it,
// then headings, paragraphs, tables and pictures in order, drawn with
// QPainter on a PDF writer. Every text is at least 9 points; every page has
// its number ("Página N de M") at the foot.
//
// Page breaks: a heading stays with what follows it; a table's title, its
// header row and its first row always stand on one page; a table that goes
// on over a page starts the next with its title marked "(continuação)" and
// its header again; a table wider than the text goes on under itself in
// parts of its columns; short narrow tables stand side by side; a picture
// stands whole on a page with its title.

// Draws a picture in a box of `size` from the painter's origin, in pixels of
// 96 an inch (the painter is scaled to the page), no text smaller than
// textFloorPx pixels.
using ReportPicture = std::function<void(QPainter& painter, QSizeF size, double textFloorPx)>;

struct ReportBlock {
    enum class Kind { Heading, Paragraph, Table, Picture };
    Kind kind = Kind::Paragraph;
    QString text;               // the heading, the paragraph, the picture's title
    ReportTable table;         // Table: its title, header, rows and note
    bool lastRowTotal = false;  // Table: the last row is the whole interval, in bold
    ReportPicture picture;      // Picture
    double aspect = 0.5;        // Picture: height / width, at the text's width
    bool newPage = false;       // starts a page of its own
};

struct ReportDocument {
    QString title;
    QStringList lines;  // under the title: station, file, settings
    std::vector<ReportBlock> blocks;
};

// Columns [first, end) of a table (end -1: to the last); the first column
// (the rows' names) stands before them in every part.
struct ColumnRange {
    int first = 1, end = -1;
};

// Where the parts of a report land: each a rectangle on a page (0 first), in
// the device's units.
struct ReportPlacement {
    enum class Part { Title, Line, Heading, Paragraph, TableTitle, TableHeader, TableRows, TableNote, PictureTitle,
                      Picture };
    Part part = Part::Paragraph;
    int block = -1;  // index into the document's blocks; -1 for the title and its lines
    int page = 0;
    QRectF rect;
    int firstRow = 0, rowCount = 0;  // TableRows; Line: firstRow is the line's index
    bool continued = false;          // TableTitle and TableHeader repeated on a following page or part
    ColumnRange columns;             // Table parts: the columns shown (a table wider than the text goes on in parts)
    double tableWidth = 0;           // Table parts alone on their row: the width of the table's grid
};

struct ReportLayout {
    int pageCount = 0;
    std::vector<ReportPlacement> placements;
    // Per block: the page of its first part; for a table, the page of its
    // header and of its first row (-1 for a table without rows).
    std::vector<int> firstPage, headerPage, firstRowPage;
};

// The page of A4 portrait the report is laid out on, in the device's units:
// the whole page and the text's box inside the margins (the foot below it).
struct ReportPage {
    QSizeF size;
    QRectF text;
    double dotsPerInch = 72;
};
ReportPage ReportPageOf(const QPaintDevice& device);

// Lays the report out on pages of `page`, its texts measured in the fonts
// of `device` (the PDF writer, or any device of the same resolution).
ReportLayout LayOutReport(const ReportDocument& report, const ReportPage& page, const QPaintDevice& device);

// Writes the report as a PDF file: A4 portrait, laid out by LayOutReport,
// whole or not at all. False when the file cannot be written (*error then
// holds the errno value, 0 when drawing gave up).
bool WriteReportPdf(const QString& fileName, const ReportDocument& report, int* error = nullptr);
// The same PDF written to an open device.
bool WriteReportPdf(QIODevice& device, const ReportDocument& report);
