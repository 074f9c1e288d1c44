#pragma once
// Small helpers the test suites share.

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

class TSettingsData;

// Lets GoogleTest print QStrings in failure messages.
inline void PrintTo(const QString &AValue, std::ostream *AOut) {
  *AOut << '"' << AValue.toStdString() << '"';
}

// The folder with the program's shipped data files (beside the test executable).
QString ProgramDataDir();
// The folder with test fixtures (tests/data in the source tree).
QString TestDataDir();

// The country table and the shipped rules with CZ at home, as a new user in
// the Czech Republic has them; AConfigDir holds the (absent) Config.ini.
std::unique_ptr<TSettingsData> ShippedSettingsAtHome(const QString &AConfigDir);

QByteArray ReadFileBytes(const QString &AFileName);
void WriteFileBytes(const QString &AFileName, const QByteArray &AData);

// Sets or removes an environment variable for the lifetime of the object
// (TZ changes take effect at once).
class TScopedEnv {
public:
  TScopedEnv(const char *AName, const char *AValue);
  ~TScopedEnv();
  TScopedEnv(const TScopedEnv &) = delete;
  TScopedEnv &operator=(const TScopedEnv &) = delete;

private:
  const char *FName;
  bool FWasSet;
  QByteArray FOld;
};

// Sets the default locale for the lifetime of the object.
class TScopedLocale {
public:
  explicit TScopedLocale(const QLocale &ALocale) : FOld(QLocale()) { QLocale::setDefault(ALocale); }
  ~TScopedLocale() { QLocale::setDefault(FOld); }

private:
  QLocale FOld;
};
