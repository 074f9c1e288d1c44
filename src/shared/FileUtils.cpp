#include "FileUtils.h"

#include "CommonThings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString ErrorText(int AError) {
  return QString::fromLocal8Bit(std::strerror(AError));
}

// Closes the descriptor and removes the temporary file unless the write got
// as far as renaming it into place.
class TTemporaryFile {
public:
  ~TTemporaryFile() {
    if (FHandle >= 0)
      ::close(FHandle);
    if (!FName.isEmpty())
      ::unlink(FName.constData());
  }
  // A new file of a random name in AFolder; the descriptor, or -1 with errno.
  int Create(const QByteArray &AFolder) {
    for (int LTry = 0; LTry < 100; ++LTry) {
      // Short, so that it fits in the folder whatever the length of the
      // target's name.
      const QByteArray LName = AFolder + "/.marvo-" +
                               QByteArray::number(QRandomGenerator::global()->generate64(), 36) +
                               ".tmp";
      FHandle = ::open(LName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (FHandle >= 0) {
        FName = LName;
        return FHandle;
      }
      if (errno != EEXIST)
        return -1;
    }
    return -1;
  }
  // The descriptor is closed; false with errno when closing failed.
  bool Close() {
    const int LHandle = FHandle;
    FHandle = -1;
    return ::close(LHandle) == 0;
  }
  const QByteArray &Name() const { return FName; }
  // Renamed into place: nothing to remove any more.
  void Keep() { FName.clear(); }

private:
  int FHandle = -1;
  QByteArray FName;
};

bool WriteAll(int AHandle, const QByteArray &AData) {
  const char *LData = AData.constData();
  qsizetype LLeft = AData.size();
  while (LLeft > 0) {
    const ssize_t LWritten = ::write(AHandle, LData, size_t(LLeft));
    if (LWritten < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    LData += LWritten;
    LLeft -= LWritten;
  }
  return true;
}

qsizetype EncodedSize(QStringView AText) {
  return QFile::encodeName(AText.toString()).size();
}

// The longest start of AText, cut between two characters as the user sees
// them, whose encoded name has at most ABytes bytes.
QString FitToBytes(const QString &AText, qsizetype ABytes) {
  if (EncodedSize(AText) <= ABytes)
    return AText;
  QTextBoundaryFinder LFinder(QTextBoundaryFinder::Grapheme, AText);
  qsizetype LFits = 0;
  qsizetype LBytes = 0;
  qsizetype LStart = 0;
  for (qsizetype LEnd = LFinder.toNextBoundary(); LEnd > 0; LEnd = LFinder.toNextBoundary()) {
    LBytes += EncodedSize(QStringView(AText).mid(LStart, LEnd - LStart));
    if (LBytes > ABytes)
      break;
    LFits = LEnd;
    LStart = LEnd;
  }
  // A single character with hundreds of combining marks: cut between code
  // points then, never inside a surrogate pair.
  if (LFits == 0) {
    LBytes = 0;
    for (qsizetype i = 0; i < AText.size();) {
      const qsizetype LLength = AText[i].isHighSurrogate() && i + 1 < AText.size() ? 2 : 1;
      LBytes += EncodedSize(QStringView(AText).mid(i, LLength));
      if (LBytes > ABytes)
        break;
      i += LLength;
      LFits = i;
    }
  }
  return AText.left(LFits);
}

// The name with nothing a file system or a file manager takes amiss.
QString SafeBaseName(const QString &AWanted) {
  QString LName = FixInvalidFilename(AWanted);
  for (qsizetype i = 0; i < LName.size(); ++i) {
    const QChar LChar = LName[i];
    // Half of a surrogate pair has no encoding in a file name.
    const bool LLoneSurrogate =
        (LChar.isHighSurrogate() && (i + 1 >= LName.size() || !LName[i + 1].isLowSurrogate())) ||
        (LChar.isLowSurrogate() && (i == 0 || !LName[i - 1].isHighSurrogate()));
    if (IsControlChar(LChar) || LLoneSurrogate)
      LName[i] = u'-';
  }
  const bool LOnlyBlanksAndDots = std::all_of(
      LName.cbegin(), LName.cend(), [](QChar AChar) { return AChar == u'.' || AChar.isSpace(); });
  if (LOnlyBlanksAndDots)
    return QStringLiteral("-");
  if (LName.startsWith(u'.'))
    LName[0] = u'-';
  return LName;
}

// What two names are compared by: a disk that ignores case, or stores
// letters decomposed, would take them for one file.
QString NameKey(const QString &AName) {
  return AName.normalized(QString::NormalizationForm_C).toCaseFolded();
}

// Writes AData to a temporary file in ATarget's folder and renames it over
// ATarget, the folder's entry itself; an existing regular file's permissions
// go to the new one before it takes its place. AFileName is the name the
// messages give.
void ReplaceEntry(const QString &AFileName, const QByteArray &ATarget, const QByteArray &AData) {
  struct stat LOld {};
  const bool LReplacesFile = ::lstat(ATarget.constData(), &LOld) == 0 && S_ISREG(LOld.st_mode);
  const qsizetype LSlash = ATarget.lastIndexOf('/');
  const QByteArray LFolder =
      LSlash < 0 ? QByteArray(".") : (LSlash == 0 ? QByteArray("/") : ATarget.left(LSlash));
  TTemporaryFile LTemporary;
  const int LHandle = LTemporary.Create(LFolder);
  if (LHandle < 0)
    throw EFileError(
        QStringLiteral("Cannot open %1 for writing: %2").arg(AFileName, ErrorText(errno)));
  if (LReplacesFile)
    (void)::fchmod(LHandle, LOld.st_mode & 07777);
  // A short write (a full disk) is an error before anything is renamed.
  if (!WriteAll(LHandle, AData) || ::fsync(LHandle) != 0 || !LTemporary.Close())
    throw EFileError(QStringLiteral("Cannot write %1: %2").arg(AFileName, ErrorText(errno)));
  // rename() never follows a link at the target: it replaces the entry.
  if (::rename(LTemporary.Name().constData(), ATarget.constData()) != 0)
    throw EFileError(QStringLiteral("Cannot write %1: %2").arg(AFileName, ErrorText(errno)));
  LTemporary.Keep();
}

} // namespace

void WriteFileAtomically(const QString &AFileName, const QByteArray &AData) {
  // A configuration kept elsewhere through a link stays there: the file the
  // link points to is the one replaced.
  QString LTarget = AFileName;
  const QFileInfo LInfo(AFileName);
  if (LInfo.isSymLink())
    LTarget = LInfo.exists() ? LInfo.canonicalFilePath() : LInfo.symLinkTarget();
  const QByteArray LPath = QFile::encodeName(LTarget);
  // As a save that opens the file would: one the user may not write stays.
  if (::access(LPath.constData(), F_OK) == 0 && ::access(LPath.constData(), W_OK) != 0)
    throw EFileError(
        QStringLiteral("Cannot open %1 for writing: %2").arg(AFileName, ErrorText(errno)));
  ReplaceEntry(AFileName, LPath, AData);
}

void WriteDocumentFile(const QString &AFileName, const QByteArray &AData) {
  const QByteArray LTarget = QFile::encodeName(AFileName);
  struct stat LOld {};
  const bool LExists = ::lstat(LTarget.constData(), &LOld) == 0;
  if (LExists && S_ISDIR(LOld.st_mode))
    throw EFileError(QStringLiteral("Cannot write %1: a folder has that name").arg(AFileName));
  if (LExists && !S_ISREG(LOld.st_mode) && !S_ISLNK(LOld.st_mode))
    throw EFileError(
        QStringLiteral("Cannot write %1: something that is not a file (a pipe, socket or "
                       "device) has that name")
            .arg(AFileName));
  // The temporary file goes into the folder of the name as written, not of
  // a link's target, so that the rename replaces the folder's entry.
  ReplaceEntry(AFileName, LTarget, AData);
}

QString UniqueFileName(const QString &AWanted, const QString &AExtension,
                       QSet<QString> &AUsedNames) {
  const QString LBase = SafeBaseName(AWanted);
  const qsizetype LExtensionBytes = EncodedSize(AExtension);
  for (qsizetype LNumber = 1;; ++LNumber) {
    const QString LSuffix = LNumber == 1 ? QString() : QStringLiteral(" (%1)").arg(LNumber);
    const QString LName =
        FitToBytes(LBase, MaxFileNameBytes - LExtensionBytes - EncodedSize(LSuffix)) + LSuffix;
    const QString LKey = NameKey(LName);
    if (!AUsedNames.contains(LKey)) {
      AUsedNames.insert(LKey);
      return LName + AExtension;
    }
  }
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
