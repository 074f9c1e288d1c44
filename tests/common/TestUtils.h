#pragma once
// Small helpers the test suites share.

#include "ShippedSettings.h"
#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <ostream>
#include <sys/resource.h>

// Lets GoogleTest print QStrings in failure messages.
inline void PrintTo(const QString &AValue, std::ostream *AOut) {
  *AOut << '"' << AValue.toStdString() << '"';
}

// The folder with the program's shipped data files (beside the test executable).
QString ProgramDataDir();
// The folder with test fixtures (tests/data in the source tree).
QString TestDataDir();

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

// Sets the whole process's locale for the lifetime of the object, as a
// user's desk has it: the C library's (which Qt set from LANG at start-up)
// and Qt's default. Active() is false when the machine lacks the locale.
class TScopedProcessLocale {
public:
  explicit TScopedProcessLocale(const char *AName);
  ~TScopedProcessLocale();
  TScopedProcessLocale(const TScopedProcessLocale &) = delete;
  TScopedProcessLocale &operator=(const TScopedProcessLocale &) = delete;
  bool Active() const { return FActive; }

private:
  QByteArray FOldC;
  QLocale FOldQt;
  bool FActive = false;
};

// AText as the user's locale writes it: every "." between two digits becomes
// the locale's decimal separator, and an English short day name in brackets,
// "(Mon)", the locale's. Expected texts are written once, in the C form, and
// hold under every locale the suites run in; dates and times in the fixed
// formats have no such dot.
QString InUserLocale(const QString &AText);
inline QString InUserLocale(const char *AText) {
  return InUserLocale(QString::fromUtf8(AText));
}
QStringList InUserLocale(const QStringList &ATexts);

// Caps the size of files this process may write, so that a write fails half
// way even for root (as on a full disk). The signal that the kernel sends for
// the failed write is ignored. Nothing may print while the limit holds: the
// output may go to a file.
class TScopedFileSizeLimit {
public:
  explicit TScopedFileSizeLimit(rlim_t ABytes);
  ~TScopedFileSizeLimit();
  TScopedFileSizeLimit(const TScopedFileSizeLimit &) = delete;
  TScopedFileSizeLimit &operator=(const TScopedFileSizeLimit &) = delete;
  bool Active() const { return FActive; }

private:
  rlimit FOld{};
  void (*FOldHandler)(int) = nullptr;
  bool FActive = false;
};

// Makes a folder read-only for the lifetime of the object: its permissions,
// and for root, whom permissions do not stop, the immutable attribute.
// Active() tells whether creating a file in it really fails now.
class TScopedReadOnlyFolder {
public:
  explicit TScopedReadOnlyFolder(const QString &APath);
  ~TScopedReadOnlyFolder();
  TScopedReadOnlyFolder(const TScopedReadOnlyFolder &) = delete;
  TScopedReadOnlyFolder &operator=(const TScopedReadOnlyFolder &) = delete;
  bool Active() const { return FActive; }

private:
  bool CanCreateFile() const;
  QString FPath;
  bool FImmutable = false;
  bool FActive = false;
};
