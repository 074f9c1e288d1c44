#pragma once
// A translator that "translates" every text of the given contexts into the
// same text in brackets and leaves every other text alone. Installed, it
// shows which texts on the screen go through the program's own translation
// and which come from Qt's.

#include <QCoreApplication>
#include <QStringList>
#include <QTranslator>

class TMarkingTranslator final : public QTranslator {
public:
  explicit TMarkingTranslator(const QStringList &AContexts) : FContexts(AContexts) {
    QCoreApplication::installTranslator(this);
  }
  ~TMarkingTranslator() override { QCoreApplication::removeTranslator(this); }
  TMarkingTranslator(const TMarkingTranslator &) = delete;
  TMarkingTranslator &operator=(const TMarkingTranslator &) = delete;

  static QString Marked(const QString &AText) { return u'[' + AText + u']'; }

  QString translate(const char *AContext, const char *ASourceText, const char * /*ADisambiguation*/,
                    int /*AN*/) const override {
    if (!FContexts.contains(QLatin1String(AContext)))
      return {};
    return Marked(QString::fromUtf8(ASourceText));
  }
  bool isEmpty() const override { return false; }

private:
  QStringList FContexts;
};
