#pragma once
// Pins what results must not depend on: language, locale, time zone and the
// Qt platform. Called first thing in every test main.

#include <cstdlib>
#include <ctime>

inline void PinTestEnvironment() {
  setenv("LANG", "C", 1);
  setenv("LC_ALL", "C", 1);
  unsetenv("LANGUAGE");
  setenv("TZ", "UTC", 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  tzset();
}
