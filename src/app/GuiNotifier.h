#pragma once
// Every message box of the program goes through the functions here: the
// notices of the core (through TMessageBoxNotifier), the failed checks of the
// dialogs and the questions before removing something. Keeping them in one
// place lets a test answer a box in advance: while answers are queued, the
// next boxes are not shown at all, they take the next answer and what they
// would have said is recorded.

#include "MessageBoxButtons.h"
#include "shared/Notifier.h"

#include <QList>
#include <QMessageBox>
#include <QString>

enum TMessageBoxKind { mkInformation, mkWarning, mkError, mkQuestion };

// A box that took a queued answer instead of being shown.
struct TAnsweredMessageBox {
  TMessageBoxKind Kind = mkInformation;
  QString Text;
  QMessageBox::StandardButton Answer = QMessageBox::NoButton;
};

// Shows a modal box over the window the user works in: one OK button, or Yes
// and No for a question. Returns the button that closed it.
QMessageBox::StandardButton ShowMessageBox(TMessageBoxKind AKind, const QString &AText);
void ShowInformationBox(const QString &AText);
void ShowWarningBox(const QString &AText);
void ShowErrorBox(const QString &AText);
// True when the user answered Yes.
bool AskYesNo(const QString &AText);

// Test hooks. Answers are taken first in, first out.
void QueueMessageBoxAnswer(QMessageBox::StandardButton AAnswer);
qsizetype QueuedMessageBoxAnswerCount();
// The boxes answered from the queue since the last call, oldest first.
QList<TAnsweredMessageBox> TakeAnsweredMessageBoxes();
// Drops the queued answers and the record.
void ClearMessageBoxAnswers();

// The core's notices as message boxes: information, warning and error icons.
class TMessageBoxNotifier final : public TNotifier {
public:
  void ShowInformation(const QString &AMessage) override;
  void ShowWarning(const QString &AMessage) override;
  void ShowError(const QString &AMessage) override;
};
