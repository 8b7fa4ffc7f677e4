// dursoma: the program's start-up.

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "futils.h"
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

const QString kLogLevel = QStringLiteral("log-level");

// The option set of the program: help, version and the diagnostic level,
// besides Qt's own.
void SetUpParser(QCommandLineParser& parser, bool withQtOptions) {
  parser.setApplicationDescription(QStringLiteral(
      "Carrier-gas flow, linear velocity and hold-up time of an open capillary GC column."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption(QCommandLineOption(
      kLogLevel,
      QStringLiteral("Write diagnostic messages up to <level> (0 to 6; 2: the faults of the flow "
                     "equations) to standard output. Overrides TESSARON_LOG_LEVEL."),
      QStringLiteral("level")));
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

// The level of --log-level; nullopt when it is not given or not a level.
std::optional<std::int32_t> LogLevelOption(const QCommandLineParser& parser) {
  if (!parser.isSet(kLogLevel)) return std::nullopt;
  return futils::ParseLogLevel(parser.value(kLogLevel).toStdString());
}

// What is wrong with the command line, in one line; empty when nothing is.
QString ArgumentError(const QCommandLineParser& parser, bool parsed) {
  if (!parsed) return parser.errorText();
  if (!parser.positionalArguments().isEmpty())
    return QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
  if (parser.isSet(kLogLevel) && !LogLevelOption(parser))
    return QStringLiteral("Invalid value '%1' for --log-level: a level from 0 to %2 is needed.")
        .arg(parser.value(kLogLevel))
        .arg(futils::kMaxLogLevel);
  return {};
}

void ReportArgumentError(const QString& error) {
  std::fprintf(stderr, "tessaron: %s Try 'tessaron --help'.\n", qPrintable(error));
}

// What the first look at the command line settles: the program's exit
// status, when it ends here, and the diagnostic level asked for.
struct FirstRound {
  std::optional<int> exitStatus;
  std::optional<std::int32_t> logLevel;
};

// Help, version and a mistake on the command line need no display, so they
// are answered before the window's application object exists, from a core
// application of their own that knows Qt's window options by name.
FirstRound AnswerBeforeTheWindow(int argc, char* argv[]) {
  QCoreApplication core(argc, argv);
  QCommandLineParser parser;
  SetUpParser(parser, true);
  const bool parsed = parser.parse(QCoreApplication::arguments());
  if (parser.isSet(QStringLiteral("help-all")))
    parser.process(
        QStringList{QCoreApplication::arguments().first(), QStringLiteral("--help-all")});
  if (parser.isSet(QStringLiteral("help"))) {
    std::fputs(qPrintable(parser.helpText()), stdout);
    return {0, std::nullopt};
  }
  if (parser.isSet(QStringLiteral("version"))) {
    std::printf("tessaron %s\n", TESSARON_VERSION);
    return {0, std::nullopt};
  }
  if (const QString error = ArgumentError(parser, parsed); !error.isEmpty()) {
    ReportArgumentError(error);
    return {1, std::nullopt};
  }
  return {std::nullopt, LogLevelOption(parser)};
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

  FirstRound first;
  if (argc > 1) {
    first = AnswerBeforeTheWindow(argc, argv);
    if (first.exitStatus) return *first.exitStatus;
  }
  // The environment's diagnostic level, then the command line's over it.
  futils::ApplyLogLevelEnvironment("tessaron");
  if (first.logLevel) futils::ProcessWriter().LogLevel = *first.logLevel;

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
  futils::LogText("tessaron " TESSARON_VERSION ", Qt " + std::string(qVersion()) + ", platform " +
                      QGuiApplication::platformName().toStdString(),
                  5, 1, futils::kInvalidHandle);

  TzelWnd window;
  window.SetSingleBorder();
  window.show();
  return QApplication::exec();
}
