#pragma once
// The texts a list widget shows, in order, for comparing in one assertion.

#include <QComboBox>
#include <QListWidget>
#include <QStringList>

inline QStringList Items(const QComboBox *ACombo) {
  QStringList LTexts;
  for (int i = 0; i < ACombo->count(); ++i)
    LTexts.append(ACombo->itemText(i));
  return LTexts;
}

inline QStringList Items(const QListWidget *AList) {
  QStringList LTexts;
  for (int i = 0; i < AList->count(); ++i)
    LTexts.append(AList->item(i)->text());
  return LTexts;
}
