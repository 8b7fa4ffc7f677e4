// The main of the window tests. As in the program, the name tables outlive
// the application object. That is made only to run tests, so that listing
// them needs no display.

#include <gtest/gtest.h>

#include <QApplication>

#include "gasnames.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  const gasnames::NameTables nameTables;
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
