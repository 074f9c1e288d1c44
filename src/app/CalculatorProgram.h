#pragma once
// The window program from start to end, apart from its entry point, so that
// a measuring harness runs the very same start-up.

#include <functional>

class TMainForm;
class TSettingsData;

struct TProgramHooks {
  // After the country table and the settings are loaded, before the main
  // window exists.
  std::function<void()> BeforeMainWindow;
  // Right after the main window was asked to show itself, before the event
  // loop runs.
  std::function<void(TMainForm &)> MainWindowShown;
};

// Sets up the process-wide state, opens the main window and runs until it is
// closed; returns the exit code. AArgc must outlive the call (Qt keeps it).
int RunCalculator(int &AArgc, char **AArgv, const TProgramHooks &AHooks = {});

// When the user's Config.ini was rejected at load: moves it aside and tells
// the user where it is and that the default rules are in use (a warning box).
void TellAboutRejectedConfig(const TSettingsData &ASettings);
