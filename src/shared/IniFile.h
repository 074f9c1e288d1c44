#pragma once
// INI files: sections of key=value entries. Section names and keys compare
// without regard to letter case; keys and values come back without the blanks
// around them; sections and entries keep file order and new ones are appended.
// Writes are kept in memory and reach the disk in one go, through a temporary
// file renamed over the old one, so a failed write never leaves half a file.

#include "FileUtils.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <stdexcept>
#include <vector>

// A file-system failure while writing an INI file.
using EIniFileError = EFileError;

class TIniFile {
public:
  enum TOpenMode {
    omRead,  // read the file if it exists; writes add to what it has
    omCreate // start empty; the first flush replaces whatever file was there
  };

  // A missing file is no error: it reads as an empty file.
  explicit TIniFile(const QString &AFileName, TOpenMode AMode = omRead);
  // Flushes pending writes, unless an exception is unwinding. A failure here
  // can only be logged: call UpdateFile() where the caller must hear about it.
  ~TIniFile();

  TIniFile(const TIniFile &) = delete;
  TIniFile &operator=(const TIniFile &) = delete;

  const QString &FileName() const { return FFileName; }

  QStringList ReadSections() const;
  // The entries of one section as "key=value" texts, in file order.
  QStringList ReadSectionValues(const QString &ASection) const;
  QString ReadString(const QString &ASection, const QString &AKey, const QString &ADefault) const;
  qint32 ReadInteger(const QString &ASection, const QString &AKey, qint32 ADefault) const;
  bool SectionExists(const QString &ASection) const;
  bool ValueExists(const QString &ASection, const QString &AKey) const;

  void WriteString(const QString &ASection, const QString &AKey, const QString &AValue);
  void WriteInteger(const QString &ASection, const QString &AKey, qint32 AValue);

  // Writes pending changes to the file; throws EIniFileError on failure, in
  // which case the file on disk is as it was before.
  void UpdateFile();
  // The whole file as it would be written.
  QByteArray ToBytes() const;

private:
  struct TLine {
    QString Key;   // empty for a comment or blank line kept as it was
    QString Value; // the value, or the whole line when Key is empty
  };
  struct TSection {
    QString Name;
    std::vector<TLine> Lines;
  };

  void Parse(const QByteArray &AData);
  const TSection *FindSection(const QString &AName) const;
  TSection *FindSection(const QString &AName);

  QString FFileName;
  QStringList FPreamble; // lines before the first section
  std::vector<TSection> FSections;
  bool FDirty = false;
  int FUncaughtExceptions = std::uncaught_exceptions();
};
