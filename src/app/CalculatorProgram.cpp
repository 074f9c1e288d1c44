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
