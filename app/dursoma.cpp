// dursoma: the program's start-up.

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <cstdio>
#include <optional>
#include <vector>

#include "gasnames.h"
#include "qtplugins.h"
#include "qttext.h"
#include "startup.h"
#include "version.h"
#include "wintext.h"
#include "zelwin.h"

namespace {

// The options that Qt's window classes take from the command line (Qt 6's
// QGuiApplication, QApplication and the xcb platform), so that the first
// round knows them without a display. Not shown in the help.
struct QtOption {
  const char* name;
  bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"geometry", true},      {"qwindowtitle", true},
    {"title", true},         {"qwindowicon", true},
    {"icon", true},          {"reverse", false},
    {"session", true},       {"testability", false},
    {"style", true},         {"stylesheet", true},
    {"widgetcount", false},  {"display", true},
    {"name", true},          {"visual", true},
    {"ncols", true},         {"cmap", false},
    {"nograb", false},       {"dograb", false},
    {"sync", false},
};

// The option set of the program: help and version, besides Qt's own.
void SetUpParser(QCommandLineParser& parser, bool withQtOptions) {
  parser.setApplicationDescription(QStringLiteral(
      "Carrier-gas flow, linear velocity and hold-up time of an open capillary GC column."));
  parser.addHelpOption();
  parser.addVersionOption();
  // "-reverse" is one of Qt's options, not "-r -e -v ...".
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  if (!withQtOptions) return;
  for (const QtOption& qt : kQtOptions) {
    QCommandLineOption option(QString::fromLatin1(qt.name));
    if (qt.takesValue) option.setValueName(QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

// What is wrong with the command line, in one line; empty when nothing is.
QString ArgumentError(const QCommandLineParser& parser, bool parsed) {
  if (!parsed) return parser.errorText();
  if (!parser.positionalArguments().isEmpty())
    return QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
  return {};
}

void ReportArgumentError(const QString& error) {
  std::fprintf(stderr, "tessaron: %s Try 'tessaron --help'.\n", qPrintable(error));
}

// Help, version and a mistake on the command line need no display, so they
// are answered before the window's application object exists, from a core
// application of their own that knows Qt's window options by name.
std::optional<int> AnswerBeforeTheWindow(int argc, char* argv[]) {
  QCoreApplication core(argc, argv);
  QCommandLineParser parser;
  SetUpParser(parser, true);
  const bool parsed = parser.parse(QCoreApplication::arguments());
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
  if (const QString error = ArgumentError(parser, parsed); !error.isEmpty()) {
    ReportArgumentError(error);
    return 1;
  }
  return std::nullopt;
}

// What is left once Qt has taken its own options must be empty: a second
// look, should Qt take an option that the first round does not know.
bool CheckRemainingArguments() {
  QCommandLineParser parser;
  SetUpParser(parser, false);
  const QString error = ArgumentError(parser, parser.parse(QCoreApplication::arguments()));
  if (error.isEmpty()) return true;
  ReportArgumentError(error);
  return false;
}

char kPlatformOption[] = "-platform";
char kXcb[] = "xcb";
char kWayland[] = "wayland";

}  // namespace

int main(int argc, char* argv[]) {
  // The name Linux shows for the program (window class, desktop entry). Not
  // the display name, which Qt would append to every window caption.
  QCoreApplication::setApplicationName(QStringLiteral("Dursoma"));
  QCoreApplication::setApplicationVersion(QStringLiteral(TESSARON_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("dursoma"));

  if (argc > 1)
    if (const std::optional<int> status = AnswerBeforeTheWindow(argc, argv)) return *status;

  const startup::PlatformChoice choice = startup::ChoosePlatform(
      startup::ReadPlatformEnvironment(argc, argv),
      {startup::XServerReachable, startup::WaylandReachable, QtHasPlatformPlugin});
  if (choice.platform == startup::Platform::kNone) {
    std::fprintf(stderr, "%s\n", choice.message.c_str());
    return 1;
  }
  // Qt's platform option, as if the user had given it; argc and argv must
  // outlive the application object.
  std::vector<char*> arguments(argv, argv + argc);
  if (choice.platform == startup::Platform::kXcb)
    arguments.insert(arguments.begin() + 1, {kPlatformOption, kXcb});
  if (choice.platform == startup::Platform::kWayland)
    arguments.insert(arguments.begin() + 1, {kPlatformOption, kWayland});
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
