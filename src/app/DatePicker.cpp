#include "DatePicker.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

namespace {

// Whether a space in a date follows a separator ("d. M. yyyy"), where it
// separates nothing. The quote of a quoted text is no separator.
bool AfterSeparator(const QString &ASoFar) {
  return !ASoFar.isEmpty() && ASoFar.back().isPunct() && ASoFar.back() != u'\'';
}

// The display format as a typed date is read with it. The leading zeros of
// the day and the month are optional ("d" reads "5" and "05" alike) and so
// are the spaces after a separator: whoever types 5.3.2026 means the 5th of
// March whether the field shows 05.03.2026 or 5. 3. 2026. The year keeps
// its four digits.
QString ReadingFormat(const QString &AFormat) {
  QString LResult;
  qsizetype LPos = 0;
  while (LPos < AFormat.size()) {
    const QChar LChar = AFormat.at(LPos);
    if (LChar == u'\'') {
      // Quoted text is literal, up to the closing quote.
      const qsizetype LClose = AFormat.indexOf(u'\'', LPos + 1);
      const qsizetype LNext = LClose < 0 ? AFormat.size() : LClose + 1;
      LResult += AFormat.mid(LPos, LNext - LPos);
      LPos = LNext;
      continue;
    }
    qsizetype LRun = 1;
    while (LPos + LRun < AFormat.size() && AFormat.at(LPos + LRun) == LChar)
      ++LRun;
    if ((LChar == u'd' || LChar == u'M') && LRun == 2)
      LResult += LChar;
    else if (!LChar.isSpace() || !AfterSeparator(LResult))
      LResult += AFormat.mid(LPos, LRun);
    LPos += LRun;
  }
  return LResult;
}

// The typed text to match ReadingFormat: without the spaces after a
// separator, and without any around the date.
QString ReadingText(const QString &AText) {
  QString LResult;
  for (const QChar LChar : AText.trimmed())
    if (!LChar.isSpace() || !AfterSeparator(LResult))
      LResult += LChar;
  return LResult;
}

// A key that changes the text: a printable character, a deletion, a paste
// or a cut.
bool EditsText(const QKeyEvent *AEvent) {
  if (AEvent->key() == Qt::Key_Backspace || AEvent->key() == Qt::Key_Delete ||
      AEvent->matches(QKeySequence::Paste) || AEvent->matches(QKeySequence::Cut))
    return true;
  if (AEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
    return false;
  const QString LText = AEvent->text();
  return !LText.isEmpty() && LText.at(0).isPrint();
}

// The keys that mean something to the date or to the dialog rather than to
// the text being typed.
bool EndsTyping(const QKeyEvent *AEvent) {
  switch (AEvent->key()) {
  case Qt::Key_Enter:
  case Qt::Key_Return:
  case Qt::Key_Escape:
  case Qt::Key_Up:
  case Qt::Key_Down:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
    return true;
  default:
    return false;
  }
}

bool IsDialogKey(const QKeyEvent *AEvent) {
  return AEvent->key() == Qt::Key_Enter || AEvent->key() == Qt::Key_Return ||
         AEvent->key() == Qt::Key_Escape;
}

} // namespace

TDatePicker::TDatePicker(QWidget *AParent) : QDateEdit(AParent) {}

bool TDatePicker::FinishTyping() {
  DropStaleTyping();
  if (!FTyping)
    return true;
  QDate LDate;
  if (!ReadText(LDate))
    return false;
  StopTyping();
  // Also when the day is the one shown before: the text is then written
  // anew in the display format.
  setDate(LDate);
  return true;
}

QString TDatePicker::SampleText() const {
  return locale().toString(QDate(date().year(), 12, 31), displayFormat());
}

void TDatePicker::stepBy(int ASteps) {
  if (FinishTyping())
    QDateEdit::stepBy(ASteps);
}

void TDatePicker::keyPressEvent(QKeyEvent *AEvent) {
  DropStaleTyping();
  if (!FTyping) {
    if (!EditsText(AEvent)) {
      QDateEdit::keyPressEvent(AEvent);
      return;
    }
    StartTyping();
  } else if (EndsTyping(AEvent)) {
    if (FinishTyping()) {
      QDateEdit::keyPressEvent(AEvent);
      return;
    }
    // An unreadable text cannot be stepped; Enter and Esc still go on to
    // the dialog, which decides what they mean.
    AEvent->setAccepted(!IsDialogKey(AEvent));
    return;
  }
  // Straight to the line edit, as QAbstractSpinBox hands it keys, but past
  // QDateEdit's section handling.
  lineEdit()->event(AEvent);
}

void TDatePicker::focusInEvent(QFocusEvent *AEvent) {
  DropStaleTyping();
  if (FTyping) {
    // QDateEdit's own focus-in would write the date back over the text the
    // user comes to correct.
    QAbstractSpinBox::focusInEvent(AEvent);
    return;
  }
  QDateEdit::focusInEvent(AEvent);
  // Keyboard focus selects the whole date, as in the other fields, so that a
  // date typed after Tab replaces it. QDateEdit selects the first section,
  // and its section typing mangles a whole date typed there.
  const Qt::FocusReason LReason = AEvent->reason();
  if (LReason == Qt::TabFocusReason || LReason == Qt::BacktabFocusReason ||
      LReason == Qt::ShortcutFocusReason)
    selectAll();
}

void TDatePicker::focusOutEvent(QFocusEvent *AEvent) {
  if (FinishTyping()) {
    QDateEdit::focusOutEvent(AEvent);
    return;
  }
  // QDateEdit's own focus-out would put the last good date in place of the
  // text, and the dialog would then run it unasked. Only the line edit hears
  // that the focus left (its caret and selection).
  lineEdit()->event(AEvent);
  QWidget::focusOutEvent(AEvent);
}

void TDatePicker::mousePressEvent(QMouseEvent *AEvent) {
  // The calendar opens on the typed date when it can be read.
  FinishTyping();
  QDateEdit::mousePressEvent(AEvent);
}

bool TDatePicker::focusNextPrevChild(bool ANext) {
  DropStaleTyping();
  // Tab out of a typed or wholly selected date goes on to the next field;
  // QDateEdit would walk through the sections of the date instead.
  if (FTyping || WholeTextSelected()) {
    FinishTyping();
    return QAbstractSpinBox::focusNextPrevChild(ANext);
  }
  return QDateEdit::focusNextPrevChild(ANext);
}

QValidator::State TDatePicker::validate(QString &AInput, int &APos) const {
  // While the user types, any text may stand: it is read when the typing
  // ends.
  if (FTyping)
    return QValidator::Intermediate;
  return QDateEdit::validate(AInput, APos);
}

void TDatePicker::fixup(QString &AInput) const {
  // QDateEdit's fixup would make a typed 31.2. the last day of February.
  if (!FTyping)
    QDateEdit::fixup(AInput);
}

void TDatePicker::StartTyping() {
  FTyping = true;
  // QDateEdit follows the line edit's text and caret through its signals and
  // writes its last good date over a text it cannot read: while the user
  // types, it does not hear of them.
  lineEdit()->blockSignals(true);
}

void TDatePicker::StopTyping() {
  FTyping = false;
  lineEdit()->blockSignals(false);
}

void TDatePicker::DropStaleTyping() {
  if (FTyping && text() == textFromDateTime(dateTime()))
    StopTyping();
}

bool TDatePicker::ReadText(QDate &ADate) const {
  ADate = locale().toDate(ReadingText(text()), ReadingFormat(displayFormat()));
  return ADate.isValid() && ADate >= minimumDate() && ADate <= maximumDate();
}

bool TDatePicker::WholeTextSelected() const {
  const QLineEdit *LEdit = lineEdit();
  return LEdit->hasSelectedText() && LEdit->selectedText() == LEdit->text();
}
