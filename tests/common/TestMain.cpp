// Runs the GoogleTest suites inside a QCoreApplication, so that code reading
// the application folder, collators and translations works as in the program.
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
  if (!PinTestEnvironment())
    return 1;
  QCoreApplication LApp(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
