#include "TestUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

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

TScopedFileSizeLimit::TScopedFileSizeLimit(rlim_t ABytes) {
  getrlimit(RLIMIT_FSIZE, &FOld);
  FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit LNew = FOld;
  LNew.rlim_cur = ABytes;
  FActive = setrlimit(RLIMIT_FSIZE, &LNew) == 0;
}

TScopedFileSizeLimit::~TScopedFileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &FOld);
  std::signal(SIGXFSZ, FOldHandler);
}

namespace {

bool SetImmutable(const QString &APath, bool AOn) {
  const int LFd = open(QFile::encodeName(APath).constData(), O_RDONLY | O_DIRECTORY);
  if (LFd < 0)
    return false;
  int LFlags = 0;
  bool LDone = ioctl(LFd, FS_IOC_GETFLAGS, &LFlags) == 0;
  if (LDone) {
    LFlags = AOn ? (LFlags | FS_IMMUTABLE_FL) : (LFlags & ~FS_IMMUTABLE_FL);
    LDone = ioctl(LFd, FS_IOC_SETFLAGS, &LFlags) == 0;
  }
  close(LFd);
  return LDone;
}

} // namespace

TScopedReadOnlyFolder::TScopedReadOnlyFolder(const QString &APath) : FPath(APath) {
  chmod(QFile::encodeName(FPath).constData(), 0555);
  if (CanCreateFile())
    FImmutable = SetImmutable(FPath, true);
  FActive = !CanCreateFile();
}

TScopedReadOnlyFolder::~TScopedReadOnlyFolder() {
  if (FImmutable)
    SetImmutable(FPath, false);
  chmod(QFile::encodeName(FPath).constData(), 0755);
}

bool TScopedReadOnlyFolder::CanCreateFile() const {
  const QByteArray LProbe = QFile::encodeName(FPath + QStringLiteral("/.write-probe"));
  const int LFd = open(LProbe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (LFd < 0)
    return false;
  close(LFd);
  unlink(LProbe.constData());
  return true;
}
