#include "TestUtils.h"

#include <QCoreApplication>
#include <QFile>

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
