#pragma once
// INI files: sections of key=value entries. Section names and keys compare
// without regard to letter case; keys and values come back without the blanks
// around them; sections and entries keep file order and new ones are appended.
// Writes are kept in memory and reach the disk in one go, through a temporary
// file renamed over the old one, so a failed write never leaves half a file.

#include "FileUtils.h"

#include <QHash>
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
    omRead,   // read the file if it exists; writes add to what it has
    omCreate, // start empty; the first flush replaces whatever file was there
    omMemory  // start empty and never touch a file: for looking at what would be written
  };

  // The largest file read. A configuration is a few kilobytes; anything near
  // this is not one, and reading it whole would cost memory and time.
  static constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;

  // A missing file is no error: it reads as an empty file. A file that
  // cannot be read (see ReadError()) reads as an empty file too.
  explicit TIniFile(const QString &AFileName, TOpenMode AMode = omRead);
  // Flushes pending writes, unless an exception is unwinding. A failure here
  // can only be logged: call UpdateFile() where the caller must hear about it.
  ~TIniFile();

  TIniFile(const TIniFile &) = delete;
  TIniFile &operator=(const TIniFile &) = delete;

  const QString &FileName() const { return FFileName; }
  // Why the file could not be read: not a regular file (a folder, a FIFO, a
  // device), larger than MaxFileBytes, or no permission. Empty when it was
  // read or does not exist.
  const QString &ReadError() const { return FReadError; }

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
  // which case the file on disk is as it was before. Does nothing in omMemory.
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
    // The first line of each key, by its case-folded name. New keys go after
    // every keyed line, so positions never move once recorded.
    QHash<QString, size_t> KeyIndex;
  };

  void Read();
  void Parse(const QByteArray &AData);
  static void AddLine(TSection &ASection, TLine ALine);
  const TSection *FindSection(const QString &AName) const;
  TSection *FindSection(const QString &AName);
  TSection &AddSection(const QString &AName);
  static const TLine *FindKey(const TSection &ASection, const QString &AKey);

  QString FFileName;
  QString FReadError;
  QStringList FPreamble; // lines before the first section
  std::vector<TSection> FSections;
  // The position of each section in FSections, by its case-folded name: a
  // file of many sections must not cost the square of their number.
  QHash<QString, size_t> FSectionIndex;
  bool FDirty = false;
  bool FMemoryOnly = false;
  int FUncaughtExceptions = std::uncaught_exceptions();
};
