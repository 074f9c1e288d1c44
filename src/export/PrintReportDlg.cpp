#include "PrintReportDlg.h"

#include "CsvExport.h"
#include "ExportData.h"
#include "PrinterSelection.h"
#include "ReportPrinter.h"
#include "SystemDialogs.h"
#include "app/Footer.h"
#include "app/MessageBoxButtons.h"
#include "service/UserData.h"
#include "shared/FileUtils.h"
#include "shared/Notifier.h"
#include "ui_PrintReportDlg.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidgetItem>
#include <QMessageBox>
#include <QPrinter>
#include <QStyledItemDelegate>

namespace {

constexpr int DocumentItemHeight = 13;
// The files an end message or a question names; the rest are counted.
constexpr qsizetype MaxListedFiles = 10;
// The report an item of the documents list stands for: its index in the
// print data's report list.
constexpr int ReportIndexRole = Qt::UserRole;

// The documents list keeps its rows as low as the rest of the dialog's text.
class TDocumentItemDelegate final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override {
    return QSize(QStyledItemDelegate::sizeHint(AOption, AIndex).width(), DocumentItemHeight);
  }
};

} // namespace

TPrintReportDialog::TPrintReportDialog(TPrinterConfig &APrinterConfig, const TPrintData &APrintData,
                                       const TUserData *AAccount, const TSettingsData &ASettings,
                                       QWidget *AParent)
    : QDialog(AParent), FUi(std::make_unique<Ui::TPrintReportDialog>()),
      FPrinterConfig(APrinterConfig), FPrintData(APrintData), FAccount(AAccount),
      FSettings(ASettings) {
  FUi->setupUi(this);
  // A fixed dialog border with only the close box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(381, 345);
  FUi->DocumentsToPrintListBox->setItemDelegate(
      new TDocumentItemDelegate(FUi->DocumentsToPrintListBox));

  connect(FUi->DocumentsToPrintListBox, &QListWidget::itemChanged, this,
          &TPrintReportDialog::DocumentsToPrintListBoxClickCheck);
  connect(FUi->SelectPrinterCombo, &QComboBox::currentIndexChanged, this,
          &TPrintReportDialog::SelectPrinterComboChange);
  connect(FUi->PrinterSettingsButton, &QPushButton::clicked, this,
          &TPrintReportDialog::PrinterSettingsButtonClick);
  // The action's outcome does not matter: the dialog has done its job.
  connect(FUi->PrintButton, &QPushButton::clicked, this, [this] {
    PrintButtonClick();
    accept();
  });
  connect(FUi->CancelButton, &QPushButton::clicked, this, &TPrintReportDialog::reject);

  Load();
}

TPrintReportDialog::~TPrintReportDialog() = default;

QString TPrintReportDialog::PdfFileEntry() {
  return tr("PDF file");
}

bool TPrintReportDialog::Execute(TPrinterConfig &APrinterConfig, const TPrintData &APrintData,
                                 const TUserData *AAccount, const TSettingsData &ASettings,
                                 QWidget *AParent) {
  TPrintReportDialog LDialog(APrinterConfig, APrintData, AAccount, ASettings, AParent);
  if (!AParent)
    CenterOnActiveWindow(&LDialog);
  const bool LAccepted = LDialog.exec() == QDialog::Accepted;
  if (LAccepted)
    LDialog.Save();
  else
    LDialog.Discard();
  return LAccepted;
}

void TPrintReportDialog::Load() {
  // The vehicle's report first, then one per driver, every one ticked.
  QListWidget *LList = FUi->DocumentsToPrintListBox;
  const QSignalBlocker LListBlocker(LList);
  LList->clear();
  const size_t LReportCount = FPrintData.FReports ? FPrintData.FReports->size() : 0;
  auto LAddDocument = [&](const QString &AText, size_t AReportIndex) {
    if (AReportIndex >= LReportCount)
      return;
    auto *LItem = new QListWidgetItem(AText, LList);
    LItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    LItem->setCheckState(Qt::Checked);
    LItem->setData(ReportIndexRole, static_cast<qulonglong>(AReportIndex));
  };
  if (FPrintData.FVehicle)
    LAddDocument(FPrintData.FVehicle->DisplayName(), 0);
  if (FPrintData.FDrivers)
    for (qsizetype i = 0; i < FPrintData.FDrivers->size(); ++i)
      LAddDocument(FPrintData.FDrivers->at(i), static_cast<size_t>(i) + 1);
  DocumentsToPrintListBoxClickCheck();

  // The remembered printer when it still exists, else the one the program
  // prints on now. Showing it does not select it for the program.
  TPrinterSelection &LPrinters = PrinterSelection();
  FPrinterIndexAtLoad = LPrinters.PrinterIndex();
  QComboBox *LCombo = FUi->SelectPrinterCombo;
  const QSignalBlocker LComboBlocker(LCombo);
  LCombo->clear();
  LCombo->addItems(LPrinters.Printers());
  int LSelected = LCombo->findText(FPrinterConfig.PrinterName);
  if (LSelected < 0)
    LSelected = FPrinterIndexAtLoad;
  LCombo->setCurrentIndex(LSelected);

  const bool LPrintMode = FPrintData.FMode == pmPrint;
  FUi->SelectPrinterLabel->setVisible(LPrintMode);
  FUi->SelectPrinterCombo->setVisible(LPrintMode);
  FUi->PrinterSettingsButton->setVisible(LPrintMode);
  if (!LPrintMode) {
    setWindowTitle(tr("Export to CSV"));
    FUi->PrintButton->setText(tr("Export"));
    FUi->DocumentsToPrintLabel->setText(tr("Documents to export"));
    // The list takes the place of the printer controls, down to where the
    // printer list ends, so no empty band is left above the buttons.
    LList->resize(LList->width(), FUi->SelectPrinterCombo->geometry().bottom() + 1 - LList->y());
  }
  FPdfDirectory = FPrinterConfig.PdfDirectory;
}

void TPrintReportDialog::Save() {
  FPrinterConfig.PrinterName = FUi->SelectPrinterCombo->currentText();
  // Only an export run chooses this folder; after printing it is forgotten.
  FPrinterConfig.ExportDirectory = FExportDirectory;
  FPrinterConfig.PdfDirectory = FPdfDirectory;
}

void TPrintReportDialog::Discard() {
  PrinterSelection().SetPrinterIndex(FPrinterIndexAtLoad);
}

void TPrintReportDialog::DocumentsToPrintListBoxClickCheck() {
  bool LAnyTicked = false;
  for (int i = 0; i < FUi->DocumentsToPrintListBox->count() && !LAnyTicked; ++i)
    LAnyTicked = FUi->DocumentsToPrintListBox->item(i)->checkState() == Qt::Checked;
  FUi->PrintButton->setEnabled(LAnyTicked);
}

void TPrintReportDialog::SelectPrinterComboChange(int AIndex) {
  PrinterSelection().SetPrinterIndex(AIndex);
}

void TPrintReportDialog::PrinterSettingsButtonClick() {
  TPrinterSelection &LPrinters = PrinterSelection();
  if (LPrinters.PdfFileSelected()) {
    // The files' names and folder are the program's to choose: of a print
    // dialog only the page would be left, so the page is all that is asked.
    QPageLayout LLayout = LPrinters.PdfPageLayout();
    if (ExecPageSetupDialog(this, LLayout))
      LPrinters.SetPdfPageLayout(LLayout);
    return;
  }
  QString LChosen;
  if (!ExecPrintDialog(this, LPrinters.Printer(), LChosen))
    return;
  LPrinters.SetPrinterIndex(LChosen.isEmpty() ? LPrinters.PdfFileIndex()
                                              : LPrinters.IndexOf(LChosen));
  FUi->SelectPrinterCombo->setCurrentIndex(LPrinters.PrinterIndex());
}

std::vector<const TBasicReport *> TPrintReportDialog::TickedReports() const {
  std::vector<const TBasicReport *> LReports;
  for (int i = 0; i < FUi->DocumentsToPrintListBox->count(); ++i) {
    const QListWidgetItem *LItem = FUi->DocumentsToPrintListBox->item(i);
    if (LItem->checkState() == Qt::Checked)
      LReports.push_back(FPrintData.FReports->at(LItem->data(ReportIndexRole).toULongLong()).get());
  }
  return LReports;
}

void TPrintReportDialog::PrintButtonClick() {
  const std::vector<const TBasicReport *> LReports = TickedReports();
  if (LReports.empty() || !FPrintData.FVehicle)
    return;
  if (FPrintData.FMode == pmExport)
    ExportRun(LReports);
  else if (PrinterSelection().PdfFileSelected())
    PdfRun(LReports);
  else
    PrintRun(LReports);
}

std::vector<TPrintReportDialog::TDocument>
TPrintReportDialog::Documents(const std::vector<const TBasicReport *> &AReports,
                              const QString &AFolder, const QString &AExtension) const {
  const TExportBuilder LBuilder(*FPrintData.FVehicle, FPrintData.FQueryData, FAccount, FSettings);
  // Documents whose names come out alike (a driver named like the vehicle)
  // get files of their own.
  QSet<QString> LUsedNames;
  std::vector<TDocument> LDocuments;
  for (const TBasicReport *LReport : AReports) {
    TDocument LDocument;
    LDocument.Data = LBuilder.CreateExportData(*LReport);
    LDocument.FileName = DocumentFileName(LDocument.Data, AFolder, AExtension, LUsedNames);
    LDocuments.push_back(std::move(LDocument));
  }
  return LDocuments;
}

bool TPrintReportDialog::ConfirmReplace(const QString &AFolder,
                                        const std::vector<TDocument> &ADocuments) {
  QStringList LExisting;
  for (const TDocument &LDocument : ADocuments) {
    // A folder or a pipe under the name is not replaced at all: its
    // document fails with its own error.
    const QFileInfo LInfo(LDocument.FileName);
    if (LInfo.isSymLink() || LInfo.isFile())
      LExisting.append(LInfo.fileName());
  }
  if (LExisting.isEmpty())
    return true;
  QMessageBox LBox(QMessageBox::Question, QCoreApplication::translate("TMessageBox", "Confirm"),
                   tr("These files already exist in %1:\n\n%2\n\nReplace them?")
                       .arg(QDir::toNativeSeparators(AFolder), FileList(LExisting)),
                   QMessageBox::Yes | QMessageBox::No, this);
  SetMessageBoxButtonTexts(LBox);
  // Payroll documents are not replaced by a stray Enter.
  LBox.setDefaultButton(QMessageBox::No);
  LBox.setEscapeButton(QMessageBox::No);
  LBox.exec();
  return LBox.clickedButton() && LBox.standardButton(LBox.clickedButton()) == QMessageBox::Yes;
}

QString TPrintReportDialog::FileList(const QStringList &AFileNames) {
  // A box that still fits on the screen with a whole fleet's documents.
  QString LList = AFileNames.mid(0, MaxListedFiles).join(u'\n');
  if (AFileNames.size() > MaxListedFiles)
    LList += u'\n' + tr("and %n more", nullptr, int(AFileNames.size() - MaxListedFiles));
  return LList;
}

void TPrintReportDialog::ReportWritten(const QString &AFolder,
                                       const std::vector<TDocument> &ADocuments) {
  QStringList LNames;
  for (const TDocument &LDocument : ADocuments)
    LNames.append(QFileInfo(LDocument.FileName).fileName());
  Notifier().ShowInformation(tr("These files were written to %1:\n\n%2")
                                 .arg(QDir::toNativeSeparators(AFolder), FileList(LNames)));
}

bool TPrintReportDialog::ReportFailures(const QStringList &AErrors) {
  if (AErrors.isEmpty())
    return false;
  Notifier().ShowError(tr("These documents could not be written:\n\n%1").arg(AErrors.join(u'\n')));
  return true;
}

void TPrintReportDialog::ExportRun(const std::vector<const TBasicReport *> &AReports) {
  // The chooser opens on the last export folder; cancelled, or replacing
  // files refused, nothing is written and the remembered folder stays.
  FExportDirectory = FPrinterConfig.ExportDirectory;
  // Without an export folder yet, the PDF files' folder is the last one used.
  const QString LLast =
      FPrinterConfig.ExportDirectory.isEmpty() ? FPdfDirectory : FPrinterConfig.ExportDirectory;
  QString LChosen;
  if (!ChooseDirectory(this, tr("Folder for the CSV files"), StartFolder(LLast), LChosen))
    return;
  const std::vector<TDocument> LDocuments = Documents(AReports, LChosen, QStringLiteral(".csv"));
  if (!ConfirmReplace(LChosen, LDocuments))
    return;
  FExportDirectory = LChosen;
  // A file that cannot be written does not keep the others from being
  // written; the failures are told together at the end.
  QStringList LErrors;
  for (const TDocument &LDocument : LDocuments) {
    try {
      WriteCSVFile(LDocument.Data, LDocument.FileName);
    } catch (const EFileError &E) {
      LErrors.append(E.Message());
    }
  }
  if (ReportFailures(LErrors))
    return;
  ReportWritten(LChosen, LDocuments);
}

void TPrintReportDialog::PdfRun(const std::vector<const TBasicReport *> &AReports) {
  // The folder is asked on every run, so that a second run never replaces
  // the first one's files unasked; it opens on the last one.
  const QString LLast = FPdfDirectory.isEmpty() ? FPrinterConfig.ExportDirectory : FPdfDirectory;
  QString LChosen;
  if (!ChooseDirectory(this, tr("Folder for the PDF files"), StartFolder(LLast), LChosen))
    return;
  const std::vector<TDocument> LDocuments = Documents(AReports, LChosen, QStringLiteral(".pdf"));
  if (!ConfirmReplace(LChosen, LDocuments))
    return;
  FPdfDirectory = LChosen;
  // On the page set up in Printer Setting.
  const QPageLayout LLayout = PrinterSelection().PdfPageLayout();
  QStringList LErrors;
  for (const TDocument &LDocument : LDocuments) {
    QString LError;
    if (!PrintToPdf(LDocument.Data, LDocument.FileName, LError, LLayout))
      LErrors.append(LError);
  }
  if (ReportFailures(LErrors))
    return;
  ReportWritten(LChosen, LDocuments);
}

void TPrintReportDialog::PrintRun(const std::vector<const TBasicReport *> &AReports) {
  QPrinter &LPrinter = PrinterSelection().Printer();
  const TExportBuilder LBuilder(*FPrintData.FVehicle, FPrintData.FQueryData, FAccount, FSettings);
  // One draw record for the run; each document is a print job of its own.
  TPrintDrawData LDrawData;
  try {
    for (const TBasicReport *LReport : AReports) {
      const TExportData LData = LBuilder.CreateExportData(*LReport);
      LPrinter.setDocName(LData.DriverName);
      Print(LData, LPrinter, LDrawData);
    }
  } catch (const std::exception &E) {
    Notifier().ShowError(QString::fromStdString(E.what()));
    return;
  }
  Notifier().ShowInformation(tr("Selected documents sent to the printer."));
}
