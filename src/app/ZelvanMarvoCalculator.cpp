// The program: opens the main window and runs until it is closed.

#include "CalculatorProgram.h"

int main(int argc, char *argv[]) {
  return RunCalculator(argc, argv);
}
