/*
 * Implements the shared test helpers: fixture paths, whole-file reading and writing, conversion of
 * expected C-form texts to the current locale, and scoped objects that change process state and
 * restore it. Each scoped object records the prior state in its constructor before changing
 * anything, and its destructor puts that state back.
 */
#include "TestUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <clocale>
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

QString InUserLocale(const QString &AText) {
  const QLocale LLocale;
  const QString LSeparator = LLocale.decimalPoint();
  QString LText = AText;
  // Day names are swapped before the dot pass, for the C short names of days 1 to 7 in brackets.
  for (int LDay = 1; LDay <= 7; ++LDay)
    LText.replace(u'(' + QLocale::c().dayName(LDay, QLocale::ShortFormat) + u')',
                  u'(' + LLocale.dayName(LDay, QLocale::ShortFormat) + u')');
  QString LResult;
  LResult.reserve(LText.size());
  for (qsizetype i = 0; i < LText.size(); ++i) {
    // Only a dot with a digit on each side counts as a decimal point: under cs_CZ "3.5 km" becomes
    // "3,5 km", while "end." and ".5" keep their dots.
    if (LText[i] == u'.' && i > 0 && i + 1 < LText.size() && LText[i - 1].isDigit() &&
        LText[i + 1].isDigit())
      LResult += LSeparator;
    else
      LResult += LText[i];
  }
  return LResult;
}

TScopedProcessLocale::TScopedProcessLocale(const char *AName)
    : FOldC(std::setlocale(LC_ALL, nullptr)), FOldQt(QLocale()) {
  FActive = std::setlocale(LC_ALL, AName) != nullptr;
  // Qt's default changes only when the C library accepted the name, so the two stay in step.
  if (FActive)
    QLocale::setDefault(QLocale(QString::fromLatin1(AName)));
}

TScopedProcessLocale::~TScopedProcessLocale() {
  std::setlocale(LC_ALL, FOldC.constData());
  QLocale::setDefault(FOldQt);
}

QStringList InUserLocale(const QStringList &ATexts) {
  QStringList LResult;
  for (const QString &LText : ATexts)
    LResult.append(InUserLocale(LText));
  return LResult;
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
  // SIGXFSZ is ignored, so writing past the limit makes the write fail instead of ending the
  // process.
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
  // The immutable flag is tried only when the permission change did not stop file creation, as for
  // root.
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
  // Probes by creating an exclusive file and removing it again; any open failure counts as not
  // writable.
  const QByteArray LProbe = QFile::encodeName(FPath + QStringLiteral("/.write-probe"));
  const int LFd = open(LProbe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (LFd < 0)
    return false;
  close(LFd);
  unlink(LProbe.constData());
  return true;
}
