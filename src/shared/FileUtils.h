#pragma once
// Writing files so that a failure never leaves half a file: the content goes
// to a temporary file beside the target, which is renamed over it only when
// everything was written.

#include <QByteArray>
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
// the file on disk is then as it was.
void WriteFileAtomically(const QString &AFileName, const QByteArray &AData);

// The folder with the program's data files (CountryCodes.ini, Defaults.ini,
// ServiceConfig.ini, the language files): beside the executable in a build
// tree, or <prefix>/share/zelvan-marvo-calculator when installed. Without an
// application object, the current folder.
QString ProgramDataFolder();
