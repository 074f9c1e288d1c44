#pragma once
// The date field of the New Query dialog: a QDateEdit that takes a typed date
// as typed.

#include <QDateEdit>

// The date fields of the dialog. QDateEdit edits a date one section at a time
// and checks every keystroke against its format: a digit typed over the
// selected whole date is refused (a lone "1" is no date), the separator after
// it moves on to the next section, and the date loses its first part without
// a word. Its section typing also moves on by itself after a full section and
// then skips one more on the separator the user types, and it shortens a day
// the month does not have. So here a key that edits the text turns the field
// into plain text, and when the typing ends the text is read as a whole with
// the display format. A text that cannot be read stays as typed, so that the
// dialog can say so; the last good date never takes its place unasked.
// Keyboard focus selects the whole date, and Tab leaves it for the next field.
class TDatePicker final : public QDateEdit {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TDatePicker)

public:
  explicit TDatePicker(QWidget *AParent = nullptr);

  // Ends the typing. A text that reads as a date becomes the picker's date;
  // one that does not stays in the field and gives false. True when nothing
  // was typed since the date was last set.
  bool FinishTyping();
  // 31 December of the shown year in the display format: a day over 12 shows
  // which part is the day.
  QString SampleText() const;

  // Stepping starts from the typed date; an unreadable text is not stepped.
  void stepBy(int ASteps) override;

protected:
  void keyPressEvent(QKeyEvent *AEvent) override;
  void focusInEvent(QFocusEvent *AEvent) override;
  void focusOutEvent(QFocusEvent *AEvent) override;
  void mousePressEvent(QMouseEvent *AEvent) override;
  bool focusNextPrevChild(bool ANext) override;
  QValidator::State validate(QString &AInput, int &APos) const override;
  void fixup(QString &AInput) const override;

private:
  void StartTyping();
  void StopTyping();
  // Typing is over once the field shows the picker's own date again:
  // QDateEdit writes it there when the date is set from elsewhere (the
  // calendar), and that date is then the one shown.
  void DropStaleTyping();
  bool ReadText(QDate &ADate) const;
  bool WholeTextSelected() const;

  bool FTyping = false;
};
