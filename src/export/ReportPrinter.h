#pragma once
// The printed report: one export table laid out on pages of any paged paint
// device (a printer, or a PDF writer). Every document is laid out twice: a
// measuring pass that draws nothing but finds the longest texts and counts
// the pages, then a drawing pass, so every page can say "n / N". Needs Qt GUI
// (fonts and painting), no widgets.

#include "ExportData.h"

#include <QString>

class QPagedPaintDevice;

// What the measuring pass hands to the drawing pass; one serves a whole run.
struct TPrintDrawData {
  qint32 PageCount = 0;
  QString LongestFeeStr;
  QString LongestDateStr;
};

// Lays AExportData out on ADevice: the measuring pass, then the drawing pass.
// ADevice must be ready to paint on (a QPrinter set up by the caller, or a
// QPdfWriter); the painter is opened and closed here. A device that cannot
// start the document or a new page throws std::runtime_error (with a text
// for the user), after the painter has been closed.
void Print(const TExportData &AExportData, QPagedPaintDevice &ADevice, TPrintDrawData &ADrawData);

// Writes the printed layout of AExportData as a PDF file (A4), in one go and
// never through a symbolic link (as WriteDocumentFile); returns false with
// AError when the file cannot be written.
bool PrintToPdf(const TExportData &AExportData, const QString &AFileName, QString &AError);
// "<directory>/<driver name made safe>.pdf", like the CSV file.
QString PDFFileName(const TExportData &AExportData, const QString &ADirectory);
