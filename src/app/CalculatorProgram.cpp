// The order matters at both ends: the language before any window exists,
// the settings before the main window; at the end the report before the
// account it refers to, the account before the settings.

#include "CalculatorProgram.h"

#include "GuiNotifier.h"
#include "MainFrm.h"
#include "config/Language.h"
#include "config/SettingsData.h"
#include "service/UserData.h"
#include "service/WorkingDlg.h"
#include "shared/CountryCodes.h"
#include "shared/FileUtils.h"

#include <QApplication>
#include <QDir>
#include <memory>

// A Config.ini the program cannot use is moved aside before anything could
// be saved over it, and the user hears what happened before the rules are
// used: the amounts would otherwise come from the default rules unnoticed.
void TellAboutRejectedConfig(const TSettingsData &ASettings) {
  if (ASettings.ConfigRejection().isEmpty())
    return;
  QString LError;
  QString LWhere;
  if (ASettings.KeepRejectedConfig(&LError))
    LWhere = QCoreApplication::translate("TCalculatorProgram",
                                         "It has been moved aside and is kept as\n%1")
                 .arg(QDir::toNativeSeparators(ASettings.RejectedConfigKeptAs()));
  else
    LWhere = QCoreApplication::translate(
                 "TCalculatorProgram",
                 "It could not be moved aside (%1); it stays where it is, and nothing will be "
                 "saved over it.")
                 .arg(LError);
  ShowWarningBox(
      QCoreApplication::translate(
          "TCalculatorProgram",
          "The configuration file\n%1\ncannot be used: %2.\n\n%3\n\nThe default fee rules are "
          "in use. Check them in Settings before you calculate.")
          .arg(QDir::toNativeSeparators(ASettings.ConfigFileName()), ASettings.ConfigRejection(),
               LWhere));
}

int RunCalculator(int &AArgc, char **AArgv, const TProgramHooks &AHooks) {
  InitCurrentCountry();
  QApplication LApplication(AArgc, AArgv);
  SetLanguage();

  TMessageBoxNotifier LNotifier;
  SetNotifier(&LNotifier);
  TWorkingObserver LWorkingObserver;
  GRequestObserver = &LWorkingObserver;

  LoadSupportedCountryCodes(QDir(ProgramDataFolder()).filePath(QStringLiteral("CountryCodes.ini")));
  GSettings = std::make_unique<TSettingsData>();
  GSettings->LoadConfig();
  TellAboutRejectedConfig(*GSettings);
  if (AHooks.BeforeMainWindow)
    AHooks.BeforeMainWindow();

  auto LMainForm = std::make_unique<TMainForm>();
  LMainForm->show();
  // Ask for the focus: the login dialog follows the main window's first
  // activation, and without a window manager nobody else would activate it.
  LMainForm->activateWindow();
  if (AHooks.MainWindowShown)
    AHooks.MainWindowShown(*LMainForm);
  const int LResult = LApplication.exec();

  // No question and no saving at the end: the configuration is written
  // only by a successful login and by the settings dialog.
  LMainForm.reset();
  GLoggedUser.reset();
  GSettings.reset();
  GSupportedCountryCodes.clear();
  GLastQueryURL.clear();
  GLastErrorMsg.clear();
  GRequestObserver = nullptr;
  SetNotifier(nullptr);
  ReleaseLanguage();
  return LResult;
}
