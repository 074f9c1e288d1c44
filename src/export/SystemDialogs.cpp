#include "SystemDialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QQueue>
#include <QStringList>
#include <utility>

namespace {

struct TPrintDialogAnswer {
  bool Accept = false;
  QString PrinterName;
};

QQueue<QString> GDirectoryAnswers;
QQueue<TPrintDialogAnswer> GPrintDialogAnswers;
QStringList GDirectoryQuestions;
int GPrintDialogQuestions = 0;

} // namespace

bool ChooseDirectory(QWidget *AParent, const QString &AInitial, QString &ADirectory) {
  QString LChosen;
  if (!GDirectoryAnswers.isEmpty()) {
    GDirectoryQuestions.append(AInitial);
    LChosen = GDirectoryAnswers.dequeue();
  } else {
    LChosen = QFileDialog::getExistingDirectory(AParent, QString(), AInitial);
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

void QueueDirectoryAnswer(const QString &ADirectory) {
  GDirectoryAnswers.enqueue(ADirectory);
}

void QueuePrintDialogAnswer(bool AAccept, const QString &APrinterName) {
  GPrintDialogAnswers.enqueue(TPrintDialogAnswer{AAccept, APrinterName});
}

qsizetype QueuedSystemDialogAnswerCount() {
  return GDirectoryAnswers.size() + GPrintDialogAnswers.size();
}

QStringList TakeDirectoryQuestions() {
  QStringList LResult;
  LResult.swap(GDirectoryQuestions);
  return LResult;
}

int TakePrintDialogQuestionCount() {
  return std::exchange(GPrintDialogQuestions, 0);
}

void ClearSystemDialogAnswers() {
  GDirectoryAnswers.clear();
  GPrintDialogAnswers.clear();
  GDirectoryQuestions.clear();
  GPrintDialogQuestions = 0;
}
