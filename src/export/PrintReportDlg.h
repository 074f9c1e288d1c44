#pragma once
// The dialog behind the main window's Print and Export buttons: the documents
// of the report on show (the vehicle's, then each driver's), all ticked; in
// print mode the printer (or "PDF file") and its settings. Its action runs
// over the ticked documents: each becomes an export table and is printed, or
// written as a CSV or PDF file into a folder chosen then, asked on every run
// with the last one pre-selected (at first the user's Documents folder); the
// end message names the folder and the files. Files that exist already are replaced only
// when the user says so; a file that cannot be written does not stop the
// others. The printer and the last folders are remembered for the run of the
// program, never written to disk.

#include "ExportData.h"
#include "calc/ReportQuery.h"
#include "shared/CommonThings.h"

#include <QDialog>
#include <QString>
#include <memory>
#include <vector>

class TSettingsData;
class TUserData;
class TVehicle;

namespace Ui {
class TPrintReportDialog;
}

enum TPrintMode { pmPrint = 0, pmExport = 1 };

// Kept by the main window for the run.
struct TPrinterConfig {
  QString PrinterName;     // a printer of the system, or the "PDF file" entry; empty: the default
  QString ExportDirectory; // the folder of the last export; a print run empties it
  QString PdfDirectory;    // the folder of the last "PDF file" run, pre-selected in the next
  void Load() { *this = TPrinterConfig(); }
};

// What the dialog prints or exports; refers to the report container's data.
struct TPrintData {
  TPrintMode FMode = pmPrint;
  const TVehicle *FVehicle = nullptr;
  const QStringList *FDrivers = nullptr;
  const TReportList *FReports = nullptr;
  TQueryData FQueryData;
};

class TPrintReportDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TPrintReportDialog)

public:
  // Shows the dialog modally; true when its action ran. APrinterConfig is
  // updated with the printer and folder used. AAccount gives driver IDs.
  static bool Execute(TPrinterConfig &APrinterConfig, const TPrintData &APrintData,
                      const TUserData *AAccount, const TSettingsData &ASettings,
                      QWidget *AParent = nullptr);

  TPrintReportDialog(TPrinterConfig &APrinterConfig, const TPrintData &APrintData,
                     const TUserData *AAccount, const TSettingsData &ASettings,
                     QWidget *AParent = nullptr);
  ~TPrintReportDialog() override;

  // The entry of the printer list that writes PDF files.
  static QString PdfFileEntry();

private:
  void Load();
  // Stores the printer and folders chosen (closed with OK).
  void Save();
  // Puts the printer selection back as it was when the dialog opened.
  void Discard();
  void PrintButtonClick();
  void DocumentsToPrintListBoxClickCheck();
  void SelectPrinterComboChange(int AIndex);
  void PrinterSettingsButtonClick();
  // The ticked documents in list order.
  std::vector<const TBasicReport *> TickedReports() const;
  // A ticked document of a run and the file it goes to.
  struct TDocument {
    TExportData Data;
    QString FileName;
  };
  // The documents of AReports with file names in AFolder, unique in the run.
  std::vector<TDocument> Documents(const std::vector<const TBasicReport *> &AReports,
                                   const QString &AFolder, const QString &AExtension) const;
  // Asks once, listing the files of ADocuments that exist, whether to
  // replace them; true when none exists or the user said Yes.
  bool ConfirmReplace(const QString &AFolder, const std::vector<TDocument> &ADocuments);
  // AFileNames one a line, the first ones only when there are many.
  static QString FileList(const QStringList &AFileNames);
  // The end of a run that wrote every file: where to, and which.
  static void ReportWritten(const QString &AFolder, const std::vector<TDocument> &ADocuments);
  // One error message listing AErrors; false when there are none.
  static bool ReportFailures(const QStringList &AErrors);
  void ExportRun(const std::vector<const TBasicReport *> &AReports);
  void PrintRun(const std::vector<const TBasicReport *> &AReports);
  void PdfRun(const std::vector<const TBasicReport *> &AReports);

  std::unique_ptr<Ui::TPrintReportDialog> FUi;
  TPrinterConfig &FPrinterConfig;
  TPrintData FPrintData;
  const TUserData *FAccount;
  const TSettingsData &FSettings;
  int FPrinterIndexAtLoad = 0;
  // The folder an export run wrote to (the remembered one when the chooser
  // was cancelled); stays empty in a print run, which so forgets it.
  QString FExportDirectory;
  QString FPdfDirectory;
};
