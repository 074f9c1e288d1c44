#include "IniFile.h"

#include "CodePage.h"
#include "CommonThings.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <QtDebug>
#include <cerrno>
#include <cstring>
#include <exception>
#include <iterator>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString NameKey(const QString &AName) {
  return AName.toCaseFolded();
}

// Files written by this program are UTF-8; older ones may come from a
// Windows machine in its ANSI code page. Notepad's "Unicode" is UTF-16 with
// a byte order mark: a hand edit saved that way is still the user's file.
QString DecodeFile(const QByteArray &AData) {
  QByteArray LData = AData;
  if (LData.startsWith("\xFF\xFE") || LData.startsWith("\xFE\xFF")) {
    QStringDecoder LUtf16(LData.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                       : QStringConverter::Utf16BE,
                          QStringConverter::Flag::Stateless);
    const QString LText = LUtf16.decode(LData.mid(2));
    if (!LUtf16.hasError())
      return LText;
  }
  if (LData.startsWith("\xEF\xBB\xBF"))
    LData.remove(0, 3);
  QStringDecoder LUtf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  const QString LText = LUtf8.decode(LData);
  if (!LUtf8.hasError())
    return LText;
  return DecodeAnsi(LData);
}

} // namespace

TIniFile::TIniFile(const QString &AFileName, TOpenMode AMode) : FFileName(AFileName) {
  if (AMode == omCreate) {
    FDirty = true; // even an empty result replaces the old file
    return;
  }
  if (AMode == omMemory) {
    FMemoryOnly = true;
    return;
  }
  Read();
}

namespace {

// Why the last system call on the file failed, as a reason for the user.
QString CannotBeRead() {
  return QCoreApplication::translate("TIniFile", "it cannot be read: %1")
      .arg(QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

void TIniFile::Read() {
  // Opened without blocking and checked on the open file itself: a FIFO
  // planted as Config.ini would otherwise hang the start until someone
  // writes to it, and a link to /dev/zero would be read until memory ran out.
  const QByteArray LPath = QFile::encodeName(FFileName);
  const int LFd = ::open(LPath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (LFd < 0) {
    if (errno != ENOENT)
      FReadError = CannotBeRead();
    return;
  }
  struct stat LStat {};
  QByteArray LData;
  if (::fstat(LFd, &LStat) != 0) {
    FReadError = CannotBeRead();
  } else if (!S_ISREG(LStat.st_mode)) {
    FReadError = QCoreApplication::translate("TIniFile", "it is not a regular file");
  } else if (LStat.st_size > MaxFileBytes) {
    FReadError = QCoreApplication::translate("TIniFile", "it is larger than %1 MB")
                     .arg(MaxFileBytes / (1024 * 1024));
  } else {
    // The file may grow while it is read: never more than the limit.
    LData.resize(qsizetype(LStat.st_size) + 1);
    qsizetype LRead = 0;
    while (LRead < LData.size()) {
      const ssize_t n = ::read(LFd, LData.data() + LRead, size_t(LData.size() - LRead));
      if (n < 0 && errno == EINTR)
        continue;
      if (n < 0) {
        FReadError = CannotBeRead();
        break;
      }
      if (n == 0)
        break;
      LRead += n;
      if (LRead == LData.size() && LData.size() <= MaxFileBytes)
        LData.resize(qMin<qsizetype>(LData.size() * 2, MaxFileBytes + 1));
    }
    if (FReadError.isEmpty() && LRead > MaxFileBytes)
      FReadError = QCoreApplication::translate("TIniFile", "it is larger than %1 MB")
                       .arg(MaxFileBytes / (1024 * 1024));
    LData.truncate(LRead);
  }
  ::close(LFd);
  if (FReadError.isEmpty())
    Parse(LData);
}

TIniFile::~TIniFile() {
  // Never write while an error unwinds the caller: whatever went wrong may
  // have left the content half built.
  if (!FDirty || FMemoryOnly || std::uncaught_exceptions() > FUncaughtExceptions)
    return;
  try {
    UpdateFile();
  } catch (const EIniFileError &E) {
    qWarning("%s", E.what());
  }
}

void TIniFile::Parse(const QByteArray &AData) {
  const QString LText = DecodeFile(AData);
  TSection *LCurrent = nullptr;
  qsizetype LPos = 0;
  while (LPos < LText.size()) {
    qsizetype LEnd = LPos;
    while (LEnd < LText.size() && LText[LEnd] != u'\n' && LText[LEnd] != u'\r')
      ++LEnd;
    const QString LRaw = LText.mid(LPos, LEnd - LPos);
    if (LEnd < LText.size() && LText[LEnd] == u'\r' && LEnd + 1 < LText.size() &&
        LText[LEnd + 1] == u'\n')
      ++LEnd;
    LPos = LEnd + 1;

    const QString LLine = LRaw.trimmed();
    if (LLine.startsWith(u'[')) {
      const qsizetype LClose = LLine.indexOf(u']');
      if (LClose > 0) {
        const QString LName = LLine.mid(1, LClose - 1).trimmed();
        // A section that appears twice continues where it was first seen.
        LCurrent = FindSection(LName);
        if (!LCurrent)
          LCurrent = &AddSection(LName);
        continue;
      }
    }
    const qsizetype LEq = LLine.indexOf(u'=');
    const bool LIsEntry = LEq > 0 && !LLine.startsWith(u';');
    if (!LCurrent) {
      FPreamble.append(LRaw);
    } else if (LIsEntry) {
      AddLine(*LCurrent, TLine{LLine.left(LEq).trimmed(), LLine.mid(LEq + 1).trimmed()});
    } else {
      LCurrent->Lines.push_back(TLine{QString(), LRaw});
    }
  }
}

void TIniFile::AddLine(TSection &ASection, TLine ALine) {
  // Reading gives the first of duplicate keys, as it always did.
  const QString LIndexKey = NameKey(ALine.Key);
  if (!ASection.KeyIndex.contains(LIndexKey))
    ASection.KeyIndex.insert(LIndexKey, ASection.Lines.size());
  ASection.Lines.push_back(std::move(ALine));
}

const TIniFile::TLine *TIniFile::FindKey(const TSection &ASection, const QString &AKey) {
  const auto LFound = ASection.KeyIndex.constFind(NameKey(AKey));
  return LFound == ASection.KeyIndex.cend() ? nullptr : &ASection.Lines[*LFound];
}

const TIniFile::TSection *TIniFile::FindSection(const QString &AName) const {
  const auto LFound = FSectionIndex.constFind(NameKey(AName));
  return LFound == FSectionIndex.cend() ? nullptr : &FSections[*LFound];
}

TIniFile::TSection &TIniFile::AddSection(const QString &AName) {
  FSectionIndex.insert(NameKey(AName), FSections.size());
  FSections.push_back(TSection{AName, {}, {}});
  return FSections.back();
}

TIniFile::TSection *TIniFile::FindSection(const QString &AName) {
  return const_cast<TSection *>(std::as_const(*this).FindSection(AName));
}

QStringList TIniFile::ReadSections() const {
  QStringList LNames;
  for (const TSection &LSection : FSections)
    LNames.append(LSection.Name);
  return LNames;
}

QStringList TIniFile::ReadSectionValues(const QString &ASection) const {
  QStringList LValues;
  if (const TSection *LSection = FindSection(ASection))
    for (const TLine &LLine : LSection->Lines)
      if (!LLine.Key.isEmpty())
        LValues.append(LLine.Key + u'=' + LLine.Value);
  return LValues;
}

QString TIniFile::ReadString(const QString &ASection, const QString &AKey,
                             const QString &ADefault) const {
  if (const TSection *LSection = FindSection(ASection))
    if (const TLine *LLine = FindKey(*LSection, AKey))
      return LLine->Value;
  return ADefault;
}

qint32 TIniFile::ReadInteger(const QString &ASection, const QString &AKey, qint32 ADefault) const {
  return StrToIntDef(ReadString(ASection, AKey, QString()), ADefault);
}

bool TIniFile::SectionExists(const QString &ASection) const {
  return FindSection(ASection) != nullptr;
}

bool TIniFile::ValueExists(const QString &ASection, const QString &AKey) const {
  const TSection *LSection = FindSection(ASection);
  return LSection && FindKey(*LSection, AKey);
}

void TIniFile::WriteString(const QString &ASection, const QString &AKey, const QString &AValue) {
  FDirty = true;
  const QString LKey = AKey.trimmed();
  const QString LValue = AValue.trimmed();
  TSection *LSection = FindSection(ASection);
  if (!LSection)
    LSection = &AddSection(ASection.trimmed());
  const QString LIndexKey = NameKey(LKey);
  if (const auto LFound = LSection->KeyIndex.constFind(LIndexKey);
      LFound != LSection->KeyIndex.cend()) {
    LSection->Lines[*LFound].Value = LValue;
    return;
  }
  // A new key goes after the last entry of its section, before any trailing
  // blank or comment lines; no keyed line moves.
  auto LWhere = LSection->Lines.end();
  while (LWhere != LSection->Lines.begin() && std::prev(LWhere)->Key.isEmpty())
    --LWhere;
  const size_t LPosition = size_t(LWhere - LSection->Lines.begin());
  LSection->Lines.insert(LWhere, TLine{LKey, LValue});
  // A blank key reads back as a comment line, as it always did.
  if (!LKey.isEmpty())
    LSection->KeyIndex.insert(LIndexKey, LPosition);
}

void TIniFile::WriteInteger(const QString &ASection, const QString &AKey, qint32 AValue) {
  WriteString(ASection, AKey, QString::number(AValue));
}

QByteArray TIniFile::ToBytes() const {
  QString LText;
  for (const QString &LLine : FPreamble)
    LText += LLine + u'\n';
  for (const TSection &LSection : FSections) {
    // A blank line between sections, for the person who opens the file.
    if (!LText.isEmpty() && !LText.endsWith(QStringLiteral("\n\n")))
      LText += u'\n';
    LText += u'[' + LSection.Name + QStringLiteral("]\n");
    for (const TLine &LLine : LSection.Lines)
      LText += LLine.Key.isEmpty() ? LLine.Value + u'\n' : LLine.Key + u'=' + LLine.Value + u'\n';
  }
  return LText.toUtf8();
}

void TIniFile::UpdateFile() {
  // The caller hears of a failure once, from here; the destructor does not retry.
  FDirty = false;
  if (FMemoryOnly)
    return;
  WriteFileAtomically(FFileName, ToBytes());
}
