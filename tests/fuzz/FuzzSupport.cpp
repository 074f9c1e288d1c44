/*
 * Sets up what every fuzz target shares and gives it helpers for reading and reporting input.
 * InitFuzzing runs first: it pins the environment, creates the application object, installs a
 * notifier that discards every message and loads the country code table. SettingsAtHome builds the
 * shipped settings in a temporary folder on first use. The byte readers turn raw input into text
 * three ways, and Shown formats text for FuzzFail, which prints a message and aborts.
 */
#include "FuzzSupport.h"

#include "common/ShippedSettings.h"
#include "common/TestEnvironment.h"
#include "config/SettingsData.h"
#include "shared/CountryCodes.h"
#include "shared/FileUtils.h"
#include "shared/Notifier.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Configuration errors are expected from fuzzed data; written to standard
// error they would bury the fuzzer's own output.
class TSilentNotifier final : public TNotifier {
public:
  void ShowInformation(const QString &) override {}
  void ShowWarning(const QString &) override {}
  void ShowError(const QString &) override {}
};

TSilentNotifier GSilentNotifier;
QCoreApplication *GApplication = nullptr;

} // namespace

void InitFuzzing(int *AArgc, char ***AArgv) {
  PinTestEnvironment();
  // Kept for the whole run: the program's data folder is found through it.
  static int LArgc = 1;
  // QCoreApplication gets only the executable name and a null terminator with a count of 1, so the
  // fuzzer's own options never reach it.
  static char *LArgv[] = {(*AArgv)[0], nullptr};
  (void)AArgc;
  GApplication = new QCoreApplication(LArgc, LArgv);
  SetNotifier(&GSilentNotifier);
  LoadSupportedCountryCodes(QDir(ProgramDataFolder()).filePath(QStringLiteral("CountryCodes.ini")));
}

const TSettingsData &SettingsAtHome() {
  // Made once and kept for the whole run; nothing ever writes its Config.ini.
  static const QTemporaryDir LConfigDir;
  static const std::unique_ptr<TSettingsData> LSettings = ShippedSettingsAtHome(LConfigDir.path());
  // Aborting here lets every caller assume a current country exists.
  if (!LSettings->GetCurrentCountry()) {
    fprintf(stderr, "fuzz: no CZ rules in %s/Defaults.ini\n", qPrintable(ProgramDataFolder()));
    abort();
  }
  return *LSettings;
}

QString FromUtf8(const uint8_t *AData, size_t ASize) {
  return QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize));
}

QString FromLatin1(const uint8_t *AData, size_t ASize) {
  return QString::fromLatin1(reinterpret_cast<const char *>(AData), qsizetype(ASize));
}

QString FromUtf16(const uint8_t *AData, size_t ASize) {
  // An odd trailing byte is dropped: 5 bytes give 2 code units from the first 4 bytes, in the
  // machine's byte order.
  QString LText(qsizetype(ASize / 2), Qt::Uninitialized);
  memcpy(LText.data(), AData, (ASize / 2) * 2);
  return LText;
}

QStringList AllReadings(const uint8_t *AData, size_t ASize) {
  return {FromUtf8(AData, ASize), FromLatin1(AData, ASize), FromUtf16(AData, ASize)};
}

QString Shown(const QString &AText) {
  QString LResult = QStringLiteral("\"");
  for (qsizetype i = 0; i < AText.size() && i < 300; ++i) {
    const char16_t c = AText[i].unicode();
    if (c >= 32 && c < 127 && c != u'\\')
      LResult += QChar(c);
    else
      LResult += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
  }
  if (AText.size() > 300)
    LResult += QStringLiteral("...");
  return LResult + u'"';
}

QString Shown(const QStringList &AList) {
  QStringList LParts;
  for (const QString &LItem : AList)
    LParts.append(Shown(LItem));
  return u'[' + LParts.join(QStringLiteral(", ")) + u']';
}

void FuzzFail(const char *ACondition, const char *AFile, int ALine, const QString &ADetail) {
  fprintf(stderr, "\n%s:%d: check failed: %s\n%s\n", AFile, ALine, ACondition,
          ADetail.toUtf8().constData());
  // Flushed before abort, which ends the process without normal stream shutdown.
  fflush(stderr);
  abort();
}
