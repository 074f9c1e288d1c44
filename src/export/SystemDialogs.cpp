/*
 * Puts the folder chooser, the system print dialog and the PDF page setup behind functions that
 * can be answered from queues instead of shown. Each of ChooseDirectory, ExecPrintDialog and
 * ExecPageSetupDialog first looks at its own queue. When an answer is waiting, it dequeues it and
 * records what the window was asked in file-scope state: the initial folder and title, or just a
 * count. Otherwise it runs the real dialog. The Queue functions fill the queues, the Take
 * functions hand over and reset the record, and ClearSystemDialogAnswers empties all of it.
 */
#include "SystemDialogs.h"

#include "config/Language.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFormLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QQueue>
#include <QStandardPaths>
#include <QStringList>
#include <utility>

namespace {

// One queued print dialog answer; PrinterName is handed out only when Accept is true.
struct TPrintDialogAnswer {
  bool Accept = false;
  QString PrinterName;
};

// One queued page setup answer; Layout is handed out only when Accept is true.
struct TPageSetupAnswer {
  bool Accept = false;
  QPageLayout Layout;
};

QQueue<QString> GDirectoryAnswers;
QQueue<TPrintDialogAnswer> GPrintDialogAnswers;
QQueue<TPageSetupAnswer> GPageSetupAnswers;
// These two lists grow in step, one entry per queued folder answer taken; a dialog really shown
// adds nothing to them.
QStringList GDirectoryQuestions;
QStringList GDirectoryTitles;
// Counts only answers taken from the queues, never dialogs really shown.
int GPrintDialogQuestions = 0;
int GPageSetupQuestions = 0;

// The program's translation of a text of the chooser, or empty when it has
// none: then Qt's own text stays, which may be translated where the
// program's is not yet.
QString ChooserText(const char *ASource) {
  return OwnTranslation("TFolderChooser", ASource);
}

// The chooser's "Type" column says "Folder" in Qt's words, which Debian's
// Czech and Slovak Qt translations lack; the program says it in its own.
class TFolderIconProvider final : public QFileIconProvider {
public:
  QString type(const QFileInfo &AInfo) const override {
    const QString LFolder =
        AInfo.isDir() ? ChooserText(QT_TRANSLATE_NOOP("TFolderChooser", "Folder")) : QString();
    // Files, and folders when the program has no own translation, keep Qt's type text.
    return LFolder.isEmpty() ? QFileIconProvider::type(AInfo) : LFolder;
  }
};

// One for the process: the chooser's file system model keeps a pointer to it.
TFolderIconProvider &FolderIconProvider() {
  // A function-local static is built on first use and lives until the program ends, so the pointer
  // given to each chooser's setIconProvider stays valid.
  static TFolderIconProvider LProvider;
  return LProvider;
}

} // namespace

QString StartFolder(const QString &ALast) {
  if (!ALast.isEmpty()) {
    // A folder removed since (a USB stick taken out): its nearest parent
    // still there.
    QString LPath = QDir(ALast).absolutePath();
    // Climbs one level at a time. For example, with the stick gone, "/media/stick/photos" becomes
    // "/media/stick", then "/media". The check that the parent differs from the path stops the
    // climb at the root.
    while (!LPath.isEmpty() && !QFileInfo(LPath).isDir()) {
      const QString LParent = QFileInfo(LPath).path();
      if (LParent == LPath)
        break;
      LPath = LParent;
    }
    // Checked again because the climb may have ended at a root that is not a folder.
    if (QFileInfo(LPath).isDir())
      return QDir::cleanPath(LPath);
  }
  // The Documents location may be empty or not yet exist; both cases fall back to home.
  const QString LDocuments = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!LDocuments.isEmpty() && QFileInfo(LDocuments).isDir())
    return LDocuments;
  return QDir::homePath();
}

std::unique_ptr<QFileDialog> CreateFolderChooser(QWidget *AParent, const QString &ATitle,
                                                 const QString &AInitial) {
  auto LDialog = std::make_unique<QFileDialog>(AParent, ATitle, AInitial);
  // Directory mode together with ShowDirsOnly lists only folders and returns a folder as the
  // choice.
  LDialog->setFileMode(QFileDialog::Directory);
  LDialog->setOption(QFileDialog::ShowDirsOnly);
  const struct {
    QFileDialog::DialogLabel Label;
    const char *Text;
  } LLabels[] = {
      {QFileDialog::LookIn, QT_TRANSLATE_NOOP("TFolderChooser", "Look in:")},
      {QFileDialog::FileName, QT_TRANSLATE_NOOP("TFolderChooser", "Folder:")},
      {QFileDialog::FileType, QT_TRANSLATE_NOOP("TFolderChooser", "Show:")},
      {QFileDialog::Accept, QT_TRANSLATE_NOOP("TFolderChooser", "&Choose")},
      {QFileDialog::Reject, QT_TRANSLATE_NOOP("TFolderChooser", "Cancel")},
  };
  // A label the program has not translated keeps Qt's own text.
  for (const auto &LLabel : LLabels) {
    const QString LText = ChooserText(LLabel.Text);
    if (!LText.isEmpty())
      LDialog->setLabelText(LLabel.Label, LText);
  }
  LDialog->setIconProvider(&FolderIconProvider());
  return LDialog;
}

bool ChooseDirectory(QWidget *AParent, const QString &ATitle, const QString &AInitial,
                     QString &ADirectory) {
  QString LChosen;
  if (!GDirectoryAnswers.isEmpty()) {
    // The question is recorded before the answer is taken, so the record and the answers used stay
    // in the same order.
    GDirectoryQuestions.append(AInitial);
    GDirectoryTitles.append(ATitle);
    LChosen = GDirectoryAnswers.dequeue();
  } else {
    const std::unique_ptr<QFileDialog> LDialog = CreateFolderChooser(AParent, ATitle, AInitial);
    if (LDialog->exec() == QDialog::Accepted)
      LChosen = LDialog->selectedFiles().value(0);
  }
  // An empty queued answer ends up here as well, so it acts as Cancel and leaves ADirectory
  // untouched.
  if (LChosen.isEmpty())
    return false;
  ADirectory = LChosen;
  return true;
}

bool ExecPrintDialog(QWidget *AParent, QPrinter &APrinter, QString &AChosenPrinter) {
  if (!GPrintDialogAnswers.isEmpty()) {
    ++GPrintDialogQuestions;
    const TPrintDialogAnswer LAnswer = GPrintDialogAnswers.dequeue();
    // On refusal AChosenPrinter is left as it was.
    if (LAnswer.Accept)
      AChosenPrinter = LAnswer.PrinterName;
    return LAnswer.Accept;
  }
  QPrintDialog LDialog(&APrinter, AParent);
  if (LDialog.exec() != QDialog::Accepted)
    return false;
  // Non-native output means the dialog was set to print into a file, so no printer name is given.
  AChosenPrinter =
      APrinter.outputFormat() == QPrinter::NativeFormat ? APrinter.printerName() : QString();
  return true;
}

TPdfPageDialog::TPdfPageDialog(const QPageLayout &ALayout, QWidget *AParent) : QDialog(AParent) {
  setWindowTitle(tr("Page of the PDF files"));
  auto *LForm = new QFormLayout(this);
  FPaper = new QComboBox(this);
  for (const QPageSize::PageSizeId LSize :
       {QPageSize::A4, QPageSize::A5, QPageSize::A3, QPageSize::Letter, QPageSize::Legal})
    FPaper->addItem(QPageSize::name(LSize), int(LSize));
  // A page size not in the list gives -1; qMax turns that into index 0, which is A4.
  const int LPaper = FPaper->findData(int(ALayout.pageSize().id()));
  FPaper->setCurrentIndex(qMax(0, LPaper));
  LForm->addRow(tr("Paper size:"), FPaper);
  FOrientation = new QComboBox(this);
  FOrientation->addItem(tr("Portrait"), int(QPageLayout::Portrait));
  FOrientation->addItem(tr("Landscape"), int(QPageLayout::Landscape));
  // Index 1 is Landscape because of the order in which the items were added.
  FOrientation->setCurrentIndex(ALayout.orientation() == QPageLayout::Landscape ? 1 : 0);
  LForm->addRow(tr("Orientation:"), FOrientation);
  // The report keeps margins of its own; these come on top of them.
  const QMarginsF LMargins = ALayout.margins(QPageLayout::Millimeter);
  const qreal LValues[4] = {LMargins.left(), LMargins.top(), LMargins.right(), LMargins.bottom()};
  const char *const LLabels[4] = {QT_TR_NOOP("Left margin (mm):"), QT_TR_NOOP("Top margin (mm):"),
                                  QT_TR_NOOP("Right margin (mm):"),
                                  QT_TR_NOOP("Bottom margin (mm):")};
  for (int i = 0; i < 4; ++i) {
    FMargins[i] = new QDoubleSpinBox(this);
    // Whole millimetres from 0 to 50; the spin box clamps a margin outside that range and rounds a
    // fractional one, so 12.7 mm shows as 13.
    FMargins[i]->setRange(0, 50);
    FMargins[i]->setDecimals(0);
    FMargins[i]->setValue(LValues[i]);
    // The labels were only marked for translation above; tr translates them here at run time.
    LForm->addRow(tr(LLabels[i]), FMargins[i]);
  }
  auto *LButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(LButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(LButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  LForm->addRow(LButtons);
}

QPageLayout TPdfPageDialog::Layout() const {
  // Each combo box item stores its enum as an int, which is cast back here; the margins are read
  // in the same order they were added: left, top, right, bottom.
  return QPageLayout(QPageSize(QPageSize::PageSizeId(FPaper->currentData().toInt())),
                     QPageLayout::Orientation(FOrientation->currentData().toInt()),
                     QMarginsF(FMargins[0]->value(), FMargins[1]->value(), FMargins[2]->value(),
                               FMargins[3]->value()),
                     QPageLayout::Millimeter);
}

bool ExecPageSetupDialog(QWidget *AParent, QPageLayout &ALayout) {
  if (!GPageSetupAnswers.isEmpty()) {
    ++GPageSetupQuestions;
    const TPageSetupAnswer LAnswer = GPageSetupAnswers.dequeue();
    if (LAnswer.Accept)
      ALayout = LAnswer.Layout;
    return LAnswer.Accept;
  }
  TPdfPageDialog LDialog(ALayout, AParent);
  if (LDialog.exec() != QDialog::Accepted)
    return false;
  ALayout = LDialog.Layout();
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
  // Answers still queued of all three kinds; zero means a test used every answer it queued.
  return GDirectoryAnswers.size() + GPrintDialogAnswers.size() + GPageSetupAnswers.size();
}

QStringList TakeDirectoryQuestions() {
  QStringList LResult;
  // Swapping hands the record out and leaves it empty in one step, so the next Take starts afresh.
  LResult.swap(GDirectoryQuestions);
  return LResult;
}

QStringList TakeDirectoryTitles() {
  QStringList LResult;
  LResult.swap(GDirectoryTitles);
  return LResult;
}

int TakePrintDialogQuestionCount() {
  // Returns the count and resets it to zero together.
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
