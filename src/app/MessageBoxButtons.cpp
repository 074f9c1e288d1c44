#include "MessageBoxButtons.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>

void SetMessageBoxButtonTexts(QMessageBox &ABox) {
  const struct {
    QMessageBox::StandardButton Button;
    const char *Text;
  } LTexts[] = {
      {QMessageBox::Ok, QT_TRANSLATE_NOOP("TMessageBox", "OK")},
      {QMessageBox::Yes, QT_TRANSLATE_NOOP("TMessageBox", "&Yes")},
      {QMessageBox::No, QT_TRANSLATE_NOOP("TMessageBox", "&No")},
      {QMessageBox::Cancel, QT_TRANSLATE_NOOP("TMessageBox", "Cancel")},
  };
  for (const auto &LText : LTexts)
    if (QAbstractButton *LButton = ABox.button(LText.Button))
      LButton->setText(QCoreApplication::translate("TMessageBox", LText.Text));
}
