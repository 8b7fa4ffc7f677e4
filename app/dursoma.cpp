// dursoma: the program's start-up.

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <cstdio>
#include <optional>
#include <vector>

#include "gasnames.h"
#include "qttext.h"
#include "startup.h"
#include "version.h"
#include "wintext.h"
#include "zelwin.h"

namespace {

// The option set of the program: help and version, besides Qt's own.
void SetUpParser(QCommandLineParser& parser) {
  parser.setApplicationDescription(QStringLiteral(
      "Carrier-gas flow, linear velocity and hold-up time of an open capillary GC column."));
  parser.addHelpOption();
  parser.addVersionOption();
  // "-reverse" is one of Qt's options, not "-r -e -v ...".
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
}

// Help and version need no display, so they are answered before the
// window's application object exists, from a core application of their own.
// Qt's window options are unknown here and pass on to the second round.
std::optional<int> AnswerInformationOptions(int argc, char* argv[]) {
  QCoreApplication core(argc, argv);
  QCommandLineParser parser;
  SetUpParser(parser);
  parser.parse(QCoreApplication::arguments());
  if (parser.isSet(QStringLiteral("help-all")))
    parser.process(
        QStringList{QCoreApplication::arguments().first(), QStringLiteral("--help-all")});
  if (parser.isSet(QStringLiteral("help"))) {
    std::fputs(qPrintable(parser.helpText()), stdout);
    return 0;
  }
  if (parser.isSet(QStringLiteral("version"))) {
    std::printf("tessaron %s\n", TESSARON_VERSION);
    return 0;
  }
  return std::nullopt;
}

// What is left once Qt has taken its own options must be empty.
bool CheckRemainingArguments() {
  QCommandLineParser parser;
  SetUpParser(parser);
  QString error;
  if (!parser.parse(QCoreApplication::arguments()))
    error = parser.errorText();
  else if (!parser.positionalArguments().isEmpty())
    error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
  if (error.isEmpty()) return true;
  std::fprintf(stderr, "tessaron: %s Try 'tessaron --help'.\n", qPrintable(error));
  return false;
}

char kPlatformOption[] = "-platform";
char kXcb[] = "xcb";

}  // namespace

int main(int argc, char* argv[]) {
  // The name Linux shows for the program (window class, desktop entry). Not
  // the display name, which Qt would append to every window caption.
  QCoreApplication::setApplicationName(QStringLiteral("Dursoma"));
  QCoreApplication::setApplicationVersion(QStringLiteral(TESSARON_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("dursoma"));

  if (argc > 1)
    if (const std::optional<int> status = AnswerInformationOptions(argc, argv)) return *status;

  const startup::PlatformEnvironment environment = startup::ReadPlatformEnvironment(argc, argv);
  const startup::Platform platform =
      startup::ChoosePlatform(environment, startup::XServerReachable);
  if (platform == startup::Platform::kNoDisplay) {
    std::fprintf(stderr, "%s\n", startup::NoDisplayMessage(environment).c_str());
    return 1;
  }
  // Qt's platform option, as if the user had given it; argc and argv must
  // outlive the application object.
  std::vector<char*> arguments(argv, argv + argc);
  if (platform == startup::Platform::kXcb)
    arguments.insert(arguments.begin() + 1, {kPlatformOption, kXcb});
  int count = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);

  // The name tables outlive the application object: loaded first, released
  // after the loop.
  const gasnames::NameTables nameTables;

  QApplication application(count, arguments.data());
  if (!CheckRemainingArguments()) return 1;
  InstallQtTranslations(application, QLocale());
  InstallWindowTranslations(application, QLocale());

  TzelWnd window;
  window.SetSingleBorder();
  window.show();
  return QApplication::exec();
}
