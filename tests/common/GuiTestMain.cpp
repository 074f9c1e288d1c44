// Runs the GoogleTest suites inside a QApplication on the offscreen platform.
#include "TestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
  if (!PinTestEnvironment())
    return 1;
  QApplication LApp(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
