#pragma once
// The two system windows the print dialog opens: the folder chooser and the
// system's print dialog. Going through these functions lets a test answer
// them in advance: while answers are queued, the window is not shown, the
// next answer is taken and what the window was asked is recorded.

#include <QList>
#include <QString>

class QPrinter;
class QWidget;

// Shows the system's folder chooser with AInitial pre-selected. True with
// ADirectory set when the user chose a folder; false when cancelled
// (ADirectory is then left alone).
bool ChooseDirectory(QWidget *AParent, const QString &AInitial, QString &ADirectory);

// Shows the system's print dialog over APrinter, whose settings the user may
// change. True when confirmed; AChosenPrinter is then the printer chosen
// there, empty when the user chose to print into a file.
bool ExecPrintDialog(QWidget *AParent, QPrinter &APrinter, QString &AChosenPrinter);

// Test hooks. Answers are taken first in, first out, each kind on its own.
// An empty folder answers the chooser with Cancel.
void QueueDirectoryAnswer(const QString &ADirectory);
// An empty printer name stands for printing into a file.
void QueuePrintDialogAnswer(bool AAccept, const QString &APrinterName = QString());
qsizetype QueuedSystemDialogAnswerCount();
// The folders the chooser was opened with since the last call, oldest first.
QStringList TakeDirectoryQuestions();
// How often the print dialog was answered from the queue since the last call.
int TakePrintDialogQuestionCount();
// Drops the queued answers and the record.
void ClearSystemDialogAnswers();
