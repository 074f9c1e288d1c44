#pragma once
// The language of the user interface follows the computer's location: the
// Czech language file in the Czech Republic, the Slovak one in Slovakia,
// English everywhere else. It is chosen once at start-up, before any window
// exists, so every window and message is created in that language. Qt's own
// texts (the standard buttons of message boxes, the command-line parser's
// messages) come from Qt's translations.
//
// Only QtCore is needed here: the command-line exporter chooses its language
// by the same rule from the same files, so that the files it writes carry
// the same labels as the ones the window program exports on that computer.

#include <QString>
#include <QStringList>

// "ZelvanMarvoCalculator_cz.lng" for "CZ", "ZelvanMarvoCalculator_sk.lng" for
// "SK", empty for any other location (exact, case-sensitive).
QString LanguageFileName(const QString &ACountry);
// Qt's translation of its own texts for the location ("qtbase_cs",
// "qtbase_sk"), empty for any other.
QString QtTranslationName(const QString &ACountry);

// What SetLanguage installed: the paths of the files, empty for none.
struct TLanguageFiles {
  QString ProgramFile;
  QString QtFile;
};

// Installs the translations for ACountry: the program's language file from the
// first of AFolders that has it, Qt's own from AQtTranslationsDir. A missing
// or unreadable file is passed over silently. Replaces what an earlier call
// installed.
TLanguageFiles SetLanguage(const QString &ACountry, const QStringList &AFolders,
                           const QString &AQtTranslationsDir);
// At start-up, after InitCurrentCountry: for GCurrentCountry, looking in the
// current folder first, then in the program's data folder (beside it, or the
// installed share folder); Qt's translations from Qt's own folder.
void SetLanguage();
// Removes the installed translations again.
void ReleaseLanguage();

// The program's own translation of ASource in AContext; empty while the
// language files have none, so that a Qt text (translated or not) can stay
// rather than be replaced by the program's English.
QString OwnTranslation(const char *AContext, const char *ASource);
