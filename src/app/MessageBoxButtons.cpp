#include "MessageBoxButtons.h"

#include "config/Language.h"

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
  for (const auto &LText : LTexts) {
    // Untranslated, Qt's own text (translated or not) stays: the program's
    // English one would only replace a Czech "Ano" by "Yes".
    const QString LOwn = OwnTranslation("TMessageBox", LText.Text);
    QAbstractButton *LButton = ABox.button(LText.Button);
    if (LButton && !LOwn.isEmpty())
      LButton->setText(LOwn);
  }
}
