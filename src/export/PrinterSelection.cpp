/*
 * Holds the one process-wide printer choice and its printer object. The object is created on the
 * first call to Printer() and kept, so dialog settings survive between runs; each call sets its
 * output format from the current index. ReleasePrinter runs as a post routine when the application
 * object shuts down. Reset rebuilds the list and index, and drops the object and the PDF page
 * setup.
 */
#include "PrinterSelection.h"

#include "PrintReportDlg.h"
#include "ReportPrinter.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// The printer object talks to the platform's print support, which goes away
// with the application object: it must not outlive it.
void ReleaseTheProcessPrinter() {
  PrinterSelection().ReleasePrinter();
}

} // namespace

TPrinterSelection::TPrinterSelection() {
  Reset();
}

TPrinterSelection::~TPrinterSelection() = default;

QStringList TPrinterSelection::Printers() const {
  // The entry is translated whenever the list is asked for, like every text.
  return FSystemPrinters + QStringList{TPrintReportDialog::PdfFileEntry()};
}

void TPrinterSelection::SetPrinterIndex(int AIndex) {
  // The PDF entry is the last valid index: with three system printers, 0 to 3 are accepted.
  if (AIndex >= 0 && AIndex <= PdfFileIndex())
    FPrinterIndex = AIndex;
}

int TPrinterSelection::IndexOf(const QString &APrinterName) const {
  return static_cast<int>(Printers().indexOf(APrinterName));
}

QPrinter &TPrinterSelection::Printer() {
  if (!FPrinter) {
    FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Registered only when the object is created, so once per created object.
    qAddPostRoutine(ReleaseTheProcessPrinter);
  }
  if (PdfFileSelected()) {
    FPrinter->setOutputFormat(QPrinter::PdfFormat);
  } else {
    // Clears any PDF file name left from a "PDF file" run, so output goes back to the printer.
    FPrinter->setOutputFileName(QString());
    FPrinter->setOutputFormat(QPrinter::NativeFormat);
    FPrinter->setPrinterName(FSystemPrinters[FPrinterIndex]);
  }
  return *FPrinter;
}

void TPrinterSelection::ReleasePrinter() {
  FPrinter.reset();
}

void TPrinterSelection::Reset(const std::optional<QStringList> &ASystemPrinters) {
  FPrinter.reset();
  FPdfPageLayout = DefaultPdfPageLayout();
  FSystemPrinters = ASystemPrinters ? *ASystemPrinters : QPrinterInfo::availablePrinterNames();
  if (FSystemPrinters.isEmpty()) {
    FPrinterIndex = PdfFileIndex();
    return;
  }
  // Names given by tests skip the system default, so the first one is chosen.
  const qsizetype LDefault =
      ASystemPrinters ? qsizetype(-1) : FSystemPrinters.indexOf(QPrinterInfo::defaultPrinterName());
  FPrinterIndex = LDefault >= 0 ? static_cast<int>(LDefault) : 0;
}

TPrinterSelection &PrinterSelection() {
  // Created on the first call and shared by every caller after that.
  static TPrinterSelection LSelection;
  return LSelection;
}
