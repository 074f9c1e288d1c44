#pragma once
// Collects the lines written to the calculation's trace category while the
// object lives; AEnable switches the category on for that time.

#include <QLoggingCategory>
#include <QStringList>

class TTraceCapture {
public:
  explicit TTraceCapture(bool AEnable = true) : FEnabled(AEnable) {
    GLines = &Lines;
    if (FEnabled)
      QLoggingCategory::setFilterRules(QStringLiteral("marvo.trace.debug=true"));
    FPrevious = qInstallMessageHandler(Handler);
  }
  ~TTraceCapture() {
    qInstallMessageHandler(FPrevious);
    if (FEnabled)
      QLoggingCategory::setFilterRules(QString());
    GLines = nullptr;
  }
  TTraceCapture(const TTraceCapture &) = delete;
  TTraceCapture &operator=(const TTraceCapture &) = delete;

  QStringList Lines;

private:
  static void Handler(QtMsgType, const QMessageLogContext &AContext, const QString &AMessage) {
    if (GLines && QLatin1String(AContext.category) == QLatin1String("marvo.trace"))
      GLines->append(AMessage);
  }
  static inline QStringList *GLines = nullptr;
  bool FEnabled;
  QtMessageHandler FPrevious = nullptr;
};
