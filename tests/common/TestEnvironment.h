#pragma once
// Pins what results must not depend on: time zone, the Qt platform, the
// service address of the environment, and the locale. Called first thing in every test main.
//
// The locale is C.UTF-8 unless MARVO_TEST_LOCALE names another: CTest runs
// the suites whose results can depend on it once more under the locales of
// real users (cs_CZ.UTF-8, de_DE.UTF-8), because the C library converts
// numbers by the process locale and a test run under C alone hides that.

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

// The locale the suite runs under; false (with a message) when the machine
// does not have it, so that a missing locale fails the run instead of
// silently testing C again.
inline bool PinTestEnvironment() {
  const char *LWanted = std::getenv("MARVO_TEST_LOCALE");
  const std::string LLocale = LWanted && *LWanted ? LWanted : "C.UTF-8";
  setenv("LANG", LLocale.c_str(), 1);
  setenv("LC_ALL", LLocale.c_str(), 1);
  unsetenv("LANGUAGE");
  setenv("TZ", "UTC", 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // A developer's own service address must not reach the settings under
  // test nor the programs the tests start.
  unsetenv("MARVO_SERVICE_URL");
  tzset();
  if (!std::setlocale(LC_ALL, "")) {
    std::fprintf(stderr,
                 "The locale %s is not installed on this machine (scripts/setup installs it).\n",
                 LLocale.c_str());
    return false;
  }
  return true;
}
