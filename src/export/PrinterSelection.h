#pragma once
// The printer the program prints on, one for the whole process: the printers
// of the system and, after them, the "PDF file" entry, so that a machine
// without any printer can still print. Choosing another entry in the print
// dialog changes it for the whole program at once; the settings made in the
// system's print dialog stay with it for the run.

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QPrinter;

class TPrinterSelection {
public:
  TPrinterSelection();
  ~TPrinterSelection();
  TPrinterSelection(const TPrinterSelection &) = delete;
  TPrinterSelection &operator=(const TPrinterSelection &) = delete;

  // The system's printers in its order, then the "PDF file" entry.
  QStringList Printers() const;
  int PrinterIndex() const { return FPrinterIndex; }
  // An index outside the list is ignored.
  void SetPrinterIndex(int AIndex);
  // The index of APrinterName in the list, or -1.
  int IndexOf(const QString &APrinterName) const;
  int PdfFileIndex() const { return static_cast<int>(FSystemPrinters.size()); }
  bool PdfFileSelected() const { return FPrinterIndex == PdfFileIndex(); }

  // The printer object set up for the selected system printer (for the
  // "PDF file" entry it writes PDF). Created on first use and kept for the
  // run, with whatever the user set in the system's print dialog.
  QPrinter &Printer();
  // Drops the printer object with its settings; the selection stays.
  void ReleasePrinter();

  // The page of the PDF files the "PDF file" entry writes: A4 portrait
  // without margins of its own, as the exporter's, until the user sets it up
  // otherwise; kept for the run.
  const QPageLayout &PdfPageLayout() const { return FPdfPageLayout; }
  void SetPdfPageLayout(const QPageLayout &ALayout) { FPdfPageLayout = ALayout; }

  // Reads the system's printers again (tests give their own names),
  // forgets the PDF page setup and selects the system's default printer, else the first one, else
  // the "PDF file" entry.
  void Reset(const std::optional<QStringList> &ASystemPrinters = std::nullopt);

private:
  QStringList FSystemPrinters;
  int FPrinterIndex = 0;
  std::unique_ptr<QPrinter> FPrinter;
  QPageLayout FPdfPageLayout;
};

// The process-wide printer selection.
TPrinterSelection &PrinterSelection();
