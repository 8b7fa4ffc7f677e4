// dursoma: the program's start-up.

#include <QApplication>

#include "gasnames.h"
#include "zelwin.h"

int main(int argc, char* argv[]) {
  // The name tables outlive the application object: loaded first, released
  // after the loop.
  const gasnames::NameTables nameTables;

  QApplication application(argc, argv);
  // The name Linux shows for the program (window class, desktop entry). Not
  // the display name, which Qt would append to every window caption.
  QApplication::setApplicationName(QStringLiteral("Dursoma"));
  QGuiApplication::setDesktopFileName(QStringLiteral("dursoma"));

  TzelWnd window;
  window.SetSingleBorder();
  window.show();
  return QApplication::exec();
}
