/*
 * Shows the program's message boxes, with a queue of prepared answers in front of them. While
 * answers are queued, ShowMessageBox shows nothing: it takes the next answer and records the kind,
 * text and answer given. TakeAnsweredMessageBoxes hands those records over, and
 * ClearMessageBoxAnswers drops both the queue and the records. Otherwise a real modal box opens,
 * with Yes and No for a question and OK for everything else. TMessageBoxNotifier routes notifier
 * messages into the same functions.
 */
#include "GuiNotifier.h"

#include <QApplication>
#include <QCoreApplication>
#include <QQueue>

namespace {

// First in, first out: each box shown uses exactly one queued answer.
QQueue<QMessageBox::StandardButton> GQueuedAnswers;
QList<TAnsweredMessageBox> GAnsweredBoxes;

QString Caption(TMessageBoxKind AKind) {
  switch (AKind) {
  case mkInformation:
    return QCoreApplication::translate("TMessageBox", "Information");
  case mkWarning:
    return QCoreApplication::translate("TMessageBox", "Warning");
  case mkError:
    return QCoreApplication::translate("TMessageBox", "Error");
  case mkQuestion:
    return QCoreApplication::translate("TMessageBox", "Confirm");
  }
  // Reached only for a value outside the enumeration, which gets an empty caption.
  return {};
}

QMessageBox::Icon IconOf(TMessageBoxKind AKind) {
  switch (AKind) {
  case mkInformation:
    return QMessageBox::Information;
  case mkWarning:
    return QMessageBox::Warning;
  case mkError:
    return QMessageBox::Critical;
  case mkQuestion:
    return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// The window the user works in: a modal dialog when one is open, else the
// active window.
QWidget *BoxParent() {
  if (QWidget *LModal = QApplication::activeModalWidget())
    return LModal;
  return QApplication::activeWindow();
}

} // namespace

QMessageBox::StandardButton ShowMessageBox(TMessageBoxKind AKind, const QString &AText) {
  if (!GQueuedAnswers.isEmpty()) {
    // The answer is returned as queued, even when it is not one of the buttons that kind of box
    // would offer.
    const QMessageBox::StandardButton LAnswer = GQueuedAnswers.dequeue();
    GAnsweredBoxes.append(TAnsweredMessageBox{AKind, AText, LAnswer});
    return LAnswer;
  }
  const QMessageBox::StandardButtons LButtons =
      AKind == mkQuestion ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok;
  QMessageBox LBox(IconOf(AKind), Caption(AKind), AText, LButtons, BoxParent());
  SetMessageBoxButtonTexts(LBox);
  LBox.setDefaultButton(AKind == mkQuestion ? QMessageBox::Yes : QMessageBox::Ok);
  // A question's No is also what Esc and the close box mean.
  LBox.setEscapeButton(AKind == mkQuestion ? QMessageBox::No : QMessageBox::Ok);
  const int LResult = LBox.exec();
  // A clicked button maps to its standard value; without one, exec's result is taken as the
  // button.
  if (LBox.clickedButton())
    return LBox.standardButton(LBox.clickedButton());
  return static_cast<QMessageBox::StandardButton>(LResult);
}

void ShowInformationBox(const QString &AText) {
  ShowMessageBox(mkInformation, AText);
}

void ShowWarningBox(const QString &AText) {
  ShowMessageBox(mkWarning, AText);
}

void ShowErrorBox(const QString &AText) {
  ShowMessageBox(mkError, AText);
}

bool AskYesNo(const QString &AText) {
  // Anything other than Yes, including Esc or the close box, counts as no.
  return ShowMessageBox(mkQuestion, AText) == QMessageBox::Yes;
}

void QueueMessageBoxAnswer(QMessageBox::StandardButton AAnswer) {
  GQueuedAnswers.enqueue(AAnswer);
}

qsizetype QueuedMessageBoxAnswerCount() {
  return GQueuedAnswers.size();
}

QList<TAnsweredMessageBox> TakeAnsweredMessageBoxes() {
  QList<TAnsweredMessageBox> LResult;
  // Swapping hands the records to the caller and leaves the global list empty, so each record is
  // taken only once.
  LResult.swap(GAnsweredBoxes);
  return LResult;
}

void ClearMessageBoxAnswers() {
  GQueuedAnswers.clear();
  GAnsweredBoxes.clear();
}

void TMessageBoxNotifier::ShowInformation(const QString &AMessage) {
  ShowInformationBox(AMessage);
}

void TMessageBoxNotifier::ShowWarning(const QString &AMessage) {
  ShowWarningBox(AMessage);
}

void TMessageBoxNotifier::ShowError(const QString &AMessage) {
  ShowErrorBox(AMessage);
}
