// Runs the GoogleTest suites inside a QCoreApplication, so that code reading
// the application folder, collators and translations works as in the program.
// The environment is pinned first: results must not depend on the machine.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

int main(int argc, char **argv) {
  setenv("LANG", "C", 1);
  setenv("LC_ALL", "C", 1);
  unsetenv("LANGUAGE");
  setenv("TZ", "UTC", 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  tzset();
  QCoreApplication LApp(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
