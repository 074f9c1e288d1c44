#pragma once
// The system windows the print dialog opens: the folder chooser, the
// system's print dialog and the page setup of the "PDF file" entry. Going
// through these functions lets a test answer them in advance: while answers
// are queued, the window is not shown, the next answer is taken and what the
// window was asked is recorded.

#include <QDialog>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QFileDialog;
class QPrinter;
class QWidget;

// Shows a folder chooser titled ATitle (what the folder is for) that opens
// on AInitial. True with ADirectory set when the user chose a folder; false
// when cancelled (ADirectory is then left alone).
bool ChooseDirectory(QWidget *AParent, const QString &ATitle, const QString &AInitial,
                     QString &ADirectory);

// The folder a chooser opens on: ALast, the folder used last, when it is
// still there, else the nearest of its parents that is; without one, the
// user's Documents folder when there is one, else the home folder. Never
// the program's working folder, where nobody wants documents.
QString StartFolder(const QString &ALast);

// The folder chooser as ChooseDirectory shows it: the program's own texts on
// its labels, buttons and the type of a folder, so that it reads in the
// program's language even where Qt's translation lacks them (where the
// program's translation lacks one, Qt's stays).
std::unique_ptr<QFileDialog> CreateFolderChooser(QWidget *AParent, const QString &ATitle,
                                                 const QString &AInitial);

// Shows the system's print dialog over APrinter, whose settings the user may
// change. True when confirmed; AChosenPrinter is then the printer chosen
// there, empty when the user chose to print into a file.
bool ExecPrintDialog(QWidget *AParent, QPrinter &APrinter, QString &AChosenPrinter);

// The page of the PDF files: paper size, orientation and margins. (Qt's page
// setup works on system printers only.)
class TPdfPageDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TPdfPageDialog)

public:
  TPdfPageDialog(const QPageLayout &ALayout, QWidget *AParent = nullptr);
  // The page as set in the dialog, margins in millimetres.
  QPageLayout Layout() const;

private:
  QComboBox *FPaper;
  QComboBox *FOrientation;
  QDoubleSpinBox *FMargins[4];
};

// Shows the page setup of PDF files, starting from ALayout. True with
// ALayout changed when confirmed.
bool ExecPageSetupDialog(QWidget *AParent, QPageLayout &ALayout);

// Test hooks. Answers are taken first in, first out, each kind on its own.
// An empty folder answers the chooser with Cancel.
void QueueDirectoryAnswer(const QString &ADirectory);
// An empty printer name stands for printing into a file.
void QueuePrintDialogAnswer(bool AAccept, const QString &APrinterName = QString());
// Accepted, the page setup ends with ALayout.
void QueuePageSetupAnswer(bool AAccept, const QPageLayout &ALayout = QPageLayout());
qsizetype QueuedSystemDialogAnswerCount();
// The folders the chooser was opened with since the last call, oldest first.
QStringList TakeDirectoryQuestions();
// The titles of those choosers, oldest first.
QStringList TakeDirectoryTitles();
// How often the print dialog was answered from the queue since the last call.
int TakePrintDialogQuestionCount();
// The same for the page setup.
int TakePageSetupQuestionCount();
// Drops the queued answers and the record.
void ClearSystemDialogAnswers();
