#pragma once
// Writing files so that a failure never leaves half a file: the content goes
// to a temporary file beside the target, which is renamed over it only when
// everything was written.

#include <QByteArray>
#include <QSet>
#include <QString>
#include <stdexcept>

// A file-system failure while writing a file the user relies on.
class EFileError : public std::runtime_error {
public:
  explicit EFileError(const QString &AMessage)
      : std::runtime_error(AMessage.toStdString()), FMessage(AMessage) {}
  const QString &Message() const { return FMessage; }

private:
  QString FMessage;
};

// Replaces AFileName by AData in one step; throws EFileError on failure, and
// the file on disk is then as it was. A symbolic link is followed: the file
// it points to is replaced (a configuration file may be kept elsewhere). A
// new file gets the usual permissions (the umask's), a replaced file keeps
// its own; a file the user may not write is not replaced.
void WriteFileAtomically(const QString &AFileName, const QByteArray &AData);

// Writes a document the user hands on (a CSV or PDF file) in one step, as
// WriteFileAtomically does, but never through what already stands under the
// name: a symbolic link is replaced by the new file (the file it points to is
// left alone), and a folder, pipe, socket or device there is an EFileError
// without being opened.
void WriteDocumentFile(const QString &AFileName, const QByteArray &AData);

// The most bytes one name in a folder may have on the usual file systems.
constexpr qsizetype MaxFileNameBytes = 255;

// The file name (without folder) under which a document called AWanted is
// written, with AExtension (".csv") appended. The characters a file name may
// not contain and control characters (C0, DEL, C1) become "-", so does a
// leading dot (it would hide the file); a name that is empty or only blanks
// and dots becomes "-". A name too long for the file system is cut at a
// character boundary so that the whole name, extension and suffix included,
// has at most MaxFileNameBytes bytes in the file-name encoding. A name already
// in AUsedNames (compared without regard to case, so that a case-blind disk
// keeps both) gets " (2)", " (3)", ... before the extension; the base name
// chosen (without the extension) is added to AUsedNames. The files of one
// document in several formats share their base name: take the name once with
// the longest extension, then change the extension.
QString UniqueFileName(const QString &AWanted, const QString &AExtension,
                       QSet<QString> &AUsedNames);

// The folder with the program's data files (CountryCodes.ini, Defaults.ini,
// ServiceConfig.ini, the language files): beside the executable in a build
// tree, or <prefix>/share/zelvan-marvo-calculator when installed. Without an
// application object, the current folder.
QString ProgramDataFolder();
