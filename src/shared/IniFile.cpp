#include "IniFile.h"

#include "CodePage.h"
#include "CommonThings.h"

#include <QFile>
#include <QStringDecoder>
#include <QtDebug>
#include <exception>
#include <iterator>
#include <utility>

namespace {

bool SameName(const QString &A, const QString &B) {
  return A.compare(B, Qt::CaseInsensitive) == 0;
}

// Files written by this program are UTF-8; older ones may come from a
// Windows machine in its ANSI code page.
QString DecodeFile(const QByteArray &AData) {
  QByteArray LData = AData;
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
  QFile LFile(FFileName);
  if (LFile.open(QIODevice::ReadOnly))
    Parse(LFile.readAll());
}

TIniFile::~TIniFile() {
  // Never write while an error unwinds the caller: whatever went wrong may
  // have left the content half built.
  if (!FDirty || std::uncaught_exceptions() > FUncaughtExceptions)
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
        if (!LCurrent) {
          FSections.push_back(TSection{LName, {}});
          LCurrent = &FSections.back();
        }
        continue;
      }
    }
    const qsizetype LEq = LLine.indexOf(u'=');
    const bool LIsEntry = LEq > 0 && !LLine.startsWith(u';');
    if (!LCurrent) {
      FPreamble.append(LRaw);
    } else if (LIsEntry) {
      LCurrent->Lines.push_back(TLine{LLine.left(LEq).trimmed(), LLine.mid(LEq + 1).trimmed()});
    } else {
      LCurrent->Lines.push_back(TLine{QString(), LRaw});
    }
  }
}

const TIniFile::TSection *TIniFile::FindSection(const QString &AName) const {
  for (const TSection &LSection : FSections)
    if (SameName(LSection.Name, AName))
      return &LSection;
  return nullptr;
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
    for (const TLine &LLine : LSection->Lines)
      if (!LLine.Key.isEmpty() && SameName(LLine.Key, AKey))
        return LLine.Value;
  return ADefault;
}

qint32 TIniFile::ReadInteger(const QString &ASection, const QString &AKey, qint32 ADefault) const {
  return StrToIntDef(ReadString(ASection, AKey, QString()), ADefault);
}

bool TIniFile::SectionExists(const QString &ASection) const {
  return FindSection(ASection) != nullptr;
}

bool TIniFile::ValueExists(const QString &ASection, const QString &AKey) const {
  if (const TSection *LSection = FindSection(ASection))
    for (const TLine &LLine : LSection->Lines)
      if (!LLine.Key.isEmpty() && SameName(LLine.Key, AKey))
        return true;
  return false;
}

void TIniFile::WriteString(const QString &ASection, const QString &AKey, const QString &AValue) {
  FDirty = true;
  const QString LKey = AKey.trimmed();
  const QString LValue = AValue.trimmed();
  TSection *LSection = FindSection(ASection);
  if (!LSection) {
    FSections.push_back(TSection{ASection.trimmed(), {}});
    LSection = &FSections.back();
  }
  for (TLine &LLine : LSection->Lines) {
    if (!LLine.Key.isEmpty() && SameName(LLine.Key, LKey)) {
      LLine.Value = LValue;
      return;
    }
  }
  // A new key goes after the last entry of its section, before any trailing
  // blank or comment lines.
  auto LWhere = LSection->Lines.end();
  while (LWhere != LSection->Lines.begin() && std::prev(LWhere)->Key.isEmpty())
    --LWhere;
  LSection->Lines.insert(LWhere, TLine{LKey, LValue});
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
  WriteFileAtomically(FFileName, ToBytes());
}
