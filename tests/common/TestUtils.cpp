#include "TestUtils.h"

#include "config/SettingsData.h"
#include "shared/CountryCodes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <ctime>

QString ProgramDataDir() {
  return QCoreApplication::applicationDirPath();
}

QString TestDataDir() {
  return QStringLiteral(MARVO_TEST_DATA_DIR);
}

std::unique_ptr<TSettingsData> ShippedSettingsAtHome(const QString &AConfigDir) {
  LoadSupportedCountryCodes(QDir(ProgramDataDir()).filePath(QStringLiteral("CountryCodes.ini")));
  auto LSettings = std::make_unique<TSettingsData>(
      QDir(AConfigDir).filePath(QStringLiteral("Config.ini")), ProgramDataDir());
  LSettings->LoadConfig();
  LSettings->SetCurrentCountryPlateCode(QStringLiteral("CZ"));
  return LSettings;
}

QByteArray ReadFileBytes(const QString &AFileName) {
  QFile LFile(AFileName);
  if (!LFile.open(QIODevice::ReadOnly))
    return QByteArray();
  return LFile.readAll();
}

void WriteFileBytes(const QString &AFileName, const QByteArray &AData) {
  QFile LFile(AFileName);
  if (!LFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
    FAIL() << "cannot write " << AFileName.toStdString();
  LFile.write(AData);
}

TScopedEnv::TScopedEnv(const char *AName, const char *AValue)
    : FName(AName), FWasSet(qEnvironmentVariableIsSet(AName)), FOld(qgetenv(AName)) {
  if (AValue)
    qputenv(AName, AValue);
  else
    qunsetenv(AName);
  tzset();
}

TScopedEnv::~TScopedEnv() {
  if (FWasSet)
    qputenv(FName, FOld);
  else
    qunsetenv(FName);
  tzset();
}
