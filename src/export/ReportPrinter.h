#pragma once
// The printed report: one export table laid out on pages of any paged paint
// device (a printer, or a PDF writer). Every document is laid out twice: a
// measuring pass that draws nothing but finds the longest texts and counts
// the pages, then a drawing pass, so every page can say "n / N". Needs Qt GUI
// (fonts and painting), no widgets.

#include "ExportData.h"

#include <QPageLayout>
#include <QString>

#include <vector>

class QFont;
class QPagedPaintDevice;
class QPaintDevice;

// What the measuring pass hands to the drawing pass; one serves a whole run.
struct TPrintDrawData {
  qint32 PageCount = 0;
  QString LongestFeeStr;
  QString LongestDateStr;
};

// The text size of the table, and the smallest one a cell is ever written in:
// a stay time or a header too wide for its column is written smaller, down
// to this and no further, so that it still reads on paper. (Below it a stay
// time is broken over two lines of its cell; it is never cut.)
constexpr int BodyPointSize = 8;
constexpr qreal MinCellPointSize = 7;

// What the table's columns are measured by: the longest texts of the date
// column and of the last column (the currency codes, which the fee column
// follows), the currency column's header and the number of countries.
struct TTableTexts {
  QString LongestDate;
  QString LongestFee;
  QString CurrencyHeader;
  int CountryCount = 0;
};

// The columns of the table on a width of AWidth device pixels.
struct TTableLayout {
  // Date, one per country, fee, currency; together at most AWidth.
  std::vector<int> Widths;
  // The size a stay time is written in: the body size when it fits its
  // column, else as large as fits, never below MinCellPointSize.
  qreal StayPointSize = BodyPointSize;
  // Every stay time fits its column at StayPointSize on one line.
  bool Fits = true;
};

// Columns 1.5 times as wide as their longest texts, the countries sharing
// the rest; without countries the three columns share the whole width (the
// table then spans the page like the header block and the total over it).
// Countries that would get less than a stay time first take the padding of
// the other columns, then have their times written smaller, down to the
// floor. Texts are measured in ABodyFont on ADevice.
TTableLayout LayoutTable(const TTableTexts &ATexts, int AWidth, const QFont &ABodyFont,
                         const QPaintDevice &ADevice);

// Lays AExportData out on ADevice: the measuring pass, then the drawing pass.
// ADevice must be ready to paint on (a QPrinter set up by the caller, or a
// QPdfWriter); the painter is opened and closed here. A table whose stay
// times would not fit even at the floor on a portrait page is printed on
// the page turned to landscape; the device is turned back afterwards. A device that cannot start
// the document or a new page throws std::runtime_error (with a text for the user), after the
// painter has been closed.
void Print(const TExportData &AExportData, QPagedPaintDevice &ADevice, TPrintDrawData &ADrawData);

// A4 portrait without margins of the page's own: the report's margins are
// the whole of them.
QPageLayout DefaultPdfPageLayout();

// Writes the printed layout of AExportData as a PDF file on pages of
// ALayout, in one go and never through a symbolic link (as
// WriteDocumentFile); returns false with AError when the file cannot be
// written.
bool PrintToPdf(const TExportData &AExportData, const QString &AFileName, QString &AError,
                const QPageLayout &ALayout = DefaultPdfPageLayout());
// "<directory>/<driver name made safe>.pdf", like the CSV file.
QString PDFFileName(const TExportData &AExportData, const QString &ADirectory);
