/*
 * Picks and installs the program's and Qt's translators for a location code. Each is kept in a
 * file-scope owner so that a later SetLanguage or ReleaseLanguage can drop it. SetLanguage first
 * releases the old translators and maps the code to file names. It then tries each folder in order
 * until one file loads exactly, and loads Qt's file from its own folder. OwnTranslation tells the
 * program's translation apart from an untranslated source.
 */
#include "Language.h"

#include "SettingsData.h"
#include "shared/FileUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace {

// Each owner holds at most one installed translator; Install replaces what it holds.
std::unique_ptr<QTranslator> GProgramTranslator;
std::unique_ptr<QTranslator> GQtTranslator;

// Loads exactly AFileName. QTranslator::load quietly tries other names (with
// ".qm" added, or cut at "_"): an empty suffix and no delimiters ask for the
// name alone, and the file it really took is checked all the same.
std::unique_ptr<QTranslator> LoadExactly(const QString &AFileName) {
  const QFileInfo LFile(AFileName);
  if (!LFile.isFile())
    return nullptr;
  auto LTranslator = std::make_unique<QTranslator>();
  const QString LNothing = QStringLiteral("");
  if (!LTranslator->load(LFile.fileName(), LFile.absolutePath(), LNothing, LNothing))
    return nullptr;
  // Canonical paths are compared so that links and relative parts do not make the same file look
  // different.
  if (QFileInfo(LTranslator->filePath()).canonicalFilePath() != LFile.canonicalFilePath())
    return nullptr;
  return LTranslator;
}

QString Install(std::unique_ptr<QTranslator> &ASlot, std::unique_ptr<QTranslator> ATranslator) {
  if (!ATranslator)
    return {};
  ASlot = std::move(ATranslator);
  QCoreApplication::installTranslator(ASlot.get());
  return ASlot->filePath();
}

} // namespace

QString LanguageFileName(const QString &ACountry) {
  if (ACountry == QLatin1String("CZ"))
    return QStringLiteral("ZelvanMarvoCalculator_cz.lng");
  if (ACountry == QLatin1String("SK"))
    return QStringLiteral("ZelvanMarvoCalculator_sk.lng");
  return {};
}

QString QtTranslationName(const QString &ACountry) {
  if (ACountry == QLatin1String("CZ"))
    return QStringLiteral("qtbase_cs");
  if (ACountry == QLatin1String("SK"))
    return QStringLiteral("qtbase_sk");
  return {};
}

TLanguageFiles SetLanguage(const QString &ACountry, const QStringList &AFolders,
                           const QString &AQtTranslationsDir) {
  // The old translators go first, so a code with no language file leaves the interface
  // untranslated.
  ReleaseLanguage();
  TLanguageFiles LResult;
  const QString LFileName = LanguageFileName(ACountry);
  if (LFileName.isEmpty())
    return LResult;
  // The first folder with a loadable file wins; later folders are not tried.
  for (const QString &LFolder : AFolders) {
    LResult.ProgramFile =
        Install(GProgramTranslator, LoadExactly(QDir(LFolder).filePath(LFileName)));
    if (!LResult.ProgramFile.isEmpty())
      break;
  }
  // Qt's file is loaded even when no program file was found.
  LResult.QtFile =
      Install(GQtTranslator,
              LoadExactly(QDir(AQtTranslationsDir).filePath(QtTranslationName(ACountry) + ".qm")));
  return LResult;
}

void SetLanguage() {
  SetLanguage(GCurrentCountry, {QDir::currentPath(), ProgramDataFolder()},
              QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void ReleaseLanguage() {
  // A translator removes itself from the application when it goes.
  GProgramTranslator.reset();
  GQtTranslator.reset();
}

QString OwnTranslation(const char *AContext, const char *ASource) {
  const QString LText = QCoreApplication::translate(AContext, ASource);
  // A translation equal to the source counts as none, which also covers a context with no entry,
  // where translate returns ASource itself.
  return LText == QLatin1String(ASource) ? QString() : LText;
}
