#include "FileUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

void WriteFileAtomically(const QString &AFileName, const QByteArray &AData) {
  QSaveFile LFile(AFileName);
  if (!LFile.open(QIODevice::WriteOnly))
    throw EFileError(
        QStringLiteral("Cannot open %1 for writing: %2").arg(AFileName, LFile.errorString()));
  // The new file takes the place of the old one with the old one's
  // permissions: a file the user made read-only, or private, stays so.
  // (QSaveFile gives a read-only file its owner's write permission back.)
  struct stat LOld {};
  const QByteArray LPath = QFile::encodeName(AFileName);
  const bool LHadFile = ::stat(LPath.constData(), &LOld) == 0 && S_ISREG(LOld.st_mode);
  // commit() does not notice when its own final flush writes only part of
  // the buffer (a full disk), and would rename a cut-off file into place;
  // flushing first makes such a short write an error.
  if (LFile.write(AData) != AData.size() || !LFile.flush() || !LFile.commit())
    throw EFileError(QStringLiteral("Cannot write %1: %2").arg(AFileName, LFile.errorString()));
  if (LHadFile)
    ::chmod(LPath.constData(), LOld.st_mode & 07777);
}

QString ProgramDataFolder() {
  if (!QCoreApplication::instance())
    return QDir::currentPath();
  const QDir LBin(QCoreApplication::applicationDirPath());
  if (QFileInfo::exists(LBin.filePath(QStringLiteral("CountryCodes.ini"))))
    return LBin.path();
  const QString LShared =
      QDir::cleanPath(LBin.filePath(QStringLiteral("../share/zelvan-marvo-calculator")));
  if (QFileInfo::exists(QDir(LShared).filePath(QStringLiteral("CountryCodes.ini"))))
    return LShared;
  return LBin.path();
}
