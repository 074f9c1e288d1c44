#include "SystemDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QQueue>
#include <QStandardPaths>
#include <QStringList>
#include <utility>

namespace {

struct TPrintDialogAnswer {
  bool Accept = false;
  QString PrinterName;
};

struct TPageSetupAnswer {
  bool Accept = false;
  QPageLayout Layout;
};

QQueue<QString> GDirectoryAnswers;
QQueue<TPrintDialogAnswer> GPrintDialogAnswers;
QQueue<TPageSetupAnswer> GPageSetupAnswers;
QStringList GDirectoryQuestions;
QStringList GDirectoryTitles;
int GPrintDialogQuestions = 0;
int GPageSetupQuestions = 0;

QString ChooserText(const char *ASource) {
  return QCoreApplication::translate("TFolderChooser", ASource);
}

// The chooser's "Type" column says "Folder" in Qt's words, which Debian's
// Czech and Slovak Qt translations lack; the program says it in its own.
class TFolderIconProvider final : public QFileIconProvider {
public:
  QString type(const QFileInfo &AInfo) const override {
    if (AInfo.isDir())
      return ChooserText("Folder");
    return QFileIconProvider::type(AInfo);
  }
};

// One for the process: the chooser's file system model keeps a pointer to it.
TFolderIconProvider &FolderIconProvider() {
  static TFolderIconProvider LProvider;
  return LProvider;
}

} // namespace

QString StartFolder(const QString &ALast) {
  if (!ALast.isEmpty()) {
    // A folder removed since (a USB stick taken out): its nearest parent
    // still there.
    QString LPath = QDir(ALast).absolutePath();
    while (!LPath.isEmpty() && !QFileInfo(LPath).isDir()) {
      const QString LParent = QFileInfo(LPath).path();
      if (LParent == LPath)
        break;
      LPath = LParent;
    }
    if (QFileInfo(LPath).isDir())
      return QDir::cleanPath(LPath);
  }
  const QString LDocuments = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!LDocuments.isEmpty() && QFileInfo(LDocuments).isDir())
    return LDocuments;
  return QDir::homePath();
}

std::unique_ptr<QFileDialog> CreateFolderChooser(QWidget *AParent, const QString &ATitle,
                                                 const QString &AInitial) {
  auto LDialog = std::make_unique<QFileDialog>(AParent, ATitle, AInitial);
  LDialog->setFileMode(QFileDialog::Directory);
  LDialog->setOption(QFileDialog::ShowDirsOnly);
  LDialog->setLabelText(QFileDialog::LookIn, ChooserText("Look in:"));
  LDialog->setLabelText(QFileDialog::FileName, ChooserText("Folder:"));
  LDialog->setLabelText(QFileDialog::FileType, ChooserText("Show:"));
  LDialog->setLabelText(QFileDialog::Accept, ChooserText("&Choose"));
  LDialog->setLabelText(QFileDialog::Reject, ChooserText("Cancel"));
  LDialog->setIconProvider(&FolderIconProvider());
  return LDialog;
}

bool ChooseDirectory(QWidget *AParent, const QString &ATitle, const QString &AInitial,
                     QString &ADirectory) {
  QString LChosen;
  if (!GDirectoryAnswers.isEmpty()) {
    GDirectoryQuestions.append(AInitial);
    GDirectoryTitles.append(ATitle);
    LChosen = GDirectoryAnswers.dequeue();
  } else {
    const std::unique_ptr<QFileDialog> LDialog = CreateFolderChooser(AParent, ATitle, AInitial);
    if (LDialog->exec() == QDialog::Accepted)
      LChosen = LDialog->selectedFiles().value(0);
  }
  if (LChosen.isEmpty())
    return false;
  ADirectory = LChosen;
  return true;
}

bool ExecPrintDialog(QWidget *AParent, QPrinter &APrinter, QString &AChosenPrinter) {
  if (!GPrintDialogAnswers.isEmpty()) {
    ++GPrintDialogQuestions;
    const TPrintDialogAnswer LAnswer = GPrintDialogAnswers.dequeue();
    if (LAnswer.Accept)
      AChosenPrinter = LAnswer.PrinterName;
    return LAnswer.Accept;
  }
  QPrintDialog LDialog(&APrinter, AParent);
  if (LDialog.exec() != QDialog::Accepted)
    return false;
  AChosenPrinter =
      APrinter.outputFormat() == QPrinter::NativeFormat ? APrinter.printerName() : QString();
  return true;
}

bool ExecPageSetupDialog(QWidget *AParent, QPageLayout &ALayout) {
  if (!GPageSetupAnswers.isEmpty()) {
    ++GPageSetupQuestions;
    const TPageSetupAnswer LAnswer = GPageSetupAnswers.dequeue();
    if (LAnswer.Accept)
      ALayout = LAnswer.Layout;
    return LAnswer.Accept;
  }
  // A printer of its own that writes PDF: the page setup of the process's
  // printer belongs to the system printer it was last set up for.
  QPrinter LPrinter(QPrinter::HighResolution);
  LPrinter.setOutputFormat(QPrinter::PdfFormat);
  LPrinter.setPageLayout(ALayout);
  QPageSetupDialog LDialog(&LPrinter, AParent);
  if (LDialog.exec() != QDialog::Accepted)
    return false;
  ALayout = LPrinter.pageLayout();
  return true;
}

void QueueDirectoryAnswer(const QString &ADirectory) {
  GDirectoryAnswers.enqueue(ADirectory);
}

void QueuePrintDialogAnswer(bool AAccept, const QString &APrinterName) {
  GPrintDialogAnswers.enqueue(TPrintDialogAnswer{AAccept, APrinterName});
}

void QueuePageSetupAnswer(bool AAccept, const QPageLayout &ALayout) {
  GPageSetupAnswers.enqueue(TPageSetupAnswer{AAccept, ALayout});
}

qsizetype QueuedSystemDialogAnswerCount() {
  return GDirectoryAnswers.size() + GPrintDialogAnswers.size() + GPageSetupAnswers.size();
}

QStringList TakeDirectoryQuestions() {
  QStringList LResult;
  LResult.swap(GDirectoryQuestions);
  return LResult;
}

QStringList TakeDirectoryTitles() {
  QStringList LResult;
  LResult.swap(GDirectoryTitles);
  return LResult;
}

int TakePrintDialogQuestionCount() {
  return std::exchange(GPrintDialogQuestions, 0);
}

int TakePageSetupQuestionCount() {
  return std::exchange(GPageSetupQuestions, 0);
}

void ClearSystemDialogAnswers() {
  GDirectoryAnswers.clear();
  GPrintDialogAnswers.clear();
  GPageSetupAnswers.clear();
  GDirectoryQuestions.clear();
  GDirectoryTitles.clear();
  GPrintDialogQuestions = 0;
  GPageSetupQuestions = 0;
}
