#include "TestUtils.h"

#include <QCoreApplication>
#include <QFile>

#include <ctime>

QString ProgramDataDir() {
  return QCoreApplication::applicationDirPath();
}

QString TestDataDir() {
  return QStringLiteral(MARVO_TEST_DATA_DIR);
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
