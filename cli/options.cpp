#include "options.h"

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "given.h"
#include "reasons.h"
#include "request.h"

#ifndef TESSARON_VERSION
#error "TESSARON_VERSION must be defined by the build"
#endif

namespace tcalc {

namespace {

// The first argument that no option took, as a one-line message.
void RefuseExtras(const std::vector<std::string>& extras) {
  if (extras.empty()) return;
  const std::string& first = extras.front();
  throw UsageError(reason::Escaped(first) + (first.size() > 1 && first[0] == '-'
                                                 ? ": unknown option"
                                                 : ": unexpected argument"));
}

// Whether `text` is one of the row's names ("-l", "--length").
bool Names(const OptionRow& row, std::string_view text) {
  for (std::string_view names = row.names;;) {
    const std::size_t comma = names.find(',');
    if (names.substr(0, comma) == text) return true;
    if (comma == std::string_view::npos) return false;
    names.remove_prefix(comma + 1);
  }
}

// Whether `text` names an option of `scope`, a long one also with its
// value ("--length=30").
bool IsOptionName(std::string_view text, Scope scope) {
  if (text == "-h" || text == "--help" || (scope == kCalc && text == "--version")) return true;
  if (text.starts_with("--")) text = text.substr(0, text.find('='));
  for (const OptionRow& row : Options())
    if ((row.scope & scope) != 0 && Names(row, text)) return true;
  return false;
}

// The option of `scope` that takes a value and is named `text`.
const OptionRow* ValueOption(std::string_view text, Scope scope) {
  for (const OptionRow& row : Options())
    if ((row.scope & scope) != 0 && row.valueName != nullptr && Names(row, text)) return &row;
  return nullptr;
}

// The commands after tessaron-calc itself.
constexpr std::pair<std::string_view, Scope> kCommands[] = {
    {"translate", kTranslate}, {"efficiency", kEfficiency}, {"predict", kPredict}};

bool IsCommand(std::string_view text) {
  for (const auto& [name, scope] : kCommands)
    if (text == name) return true;
  return false;
}

// The arguments with each value that begins with "-" but names no option,
// or that is the name of a command, joined to its option ("-l -inf" as
// "--length=-inf", "--to-optimum efficiency" as "--to-optimum=efficiency"):
// CLI11 would take it for an unknown option or for the command and leave
// the option without a value, so that the message named neither.
std::vector<std::string> Joined(int argc, const char* const* argv) {
  std::vector<std::string> args;
  Scope scope = kCalc;
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg = argv[i];
    for (const auto& [name, command] : kCommands)
      if (i > 0 && arg == name) scope = command;
    const OptionRow* row = i > 0 ? ValueOption(arg, scope) : nullptr;
    if (row != nullptr && i + 1 < argc) {
      const std::string_view value = argv[i + 1];
      if ((value.size() > 1 && value[0] == '-' && value != "--" && !IsOptionName(value, scope)) ||
          IsCommand(value)) {
        args.push_back(std::string(NameOf(row->id)) + "=" + std::string(value));
        ++i;
        continue;
      }
    }
    args.emplace_back(arg);
  }
  return args;
}

constexpr const char* kDescription =
    "tessaron-calc: carrier-gas flow through an open capillary column of a gas\n"
    "chromatograph. From the column, the gas and one set quantity it computes the\n"
    "inlet pressure, column flow, mean linear velocity, hold-up time and split, at\n"
    "one temperature, over a sweep of temperatures or over an oven program in time.";

constexpr const char* kFooter =
    "Over a program the quantity that is set is met at the first temperature. That\n"
    "fixes the quantity named by --keep at its value there; it is held at every\n"
    "later temperature and the others follow. A split ratio or split flow stays as\n"
    "given; the other split value follows. A value that cannot be computed is empty\n"
    "(null in json). csv and json give every number as the shortest text that reads\n"
    "back as the same double. Exit status: 0, or 2 for a wrong command line.";

constexpr const char* kTranslateDescription =
    "translate: moves a method to another column or carrier gas.";

constexpr const char* kEfficiencyDescription =
    "efficiency: the plate height of a solute and the optimum velocities.";

constexpr const char* kEfficiencyFooter =
    "At the set point: the plate height H, the plates N and the hold-up time per\n"
    "plate H/u; the efficiency optimum (least H) and the speed optimum (least H/u),\n"
    "each with its velocity, flow and inlet pressure. H is Golay's for an open tube\n"
    "with a thin film, corrected for the gas's compressibility (Giddings), with D1\n"
    "from the correlation of Fuller, Schettler & Giddings (within about 5 %) or as\n"
    "given. D_s, the solute's diffusion coefficient in the film, is assumed to be\n"
    "1e-6 cm2/s unless given. No broadening outside the column is counted. The\n"
    "optima are looked for up to an inlet pressure of 1000 kPa gauge; where one\n"
    "needs more, the output says so and gives no value. Exit status: 0, or 2 for a\n"
    "wrong command line.";

constexpr const char* kTranslateFooter =
    "The original method is met at the first temperature of its program, and so is\n"
    "the new set point. The new method runs G times as fast, G being the original\n"
    "hold-up time over the new one: the temperatures stay, every rate is multiplied\n"
    "by G, every hold and retention time divided by it. This is the classic method\n"
    "translation, exact when the phase ratio is kept and G stays the same all along\n"
    "the program. By default the new method is run so that it does: at a constant\n"
    "velocity where the original keeps its velocity, otherwise with the inlet\n"
    "pressure program printed (its largest deviation from G too). --to-keep keeps a\n"
    "quantity instead; G is then given at the first and last temperature, with a\n"
    "warning when they differ by more than 0.5 %. --solutes gives each compound's\n"
    "retention time under both methods from the retention model. When the two\n"
    "phase ratios differ by more than 1 %, or only one column has a film, a note on\n"
    "standard error names the film that keeps it. Exit status: 0, or 2 for a wrong\n"
    "command line or solute file.";

constexpr const char* kPredictDescription =
    "predict: where each compound of a solute file elutes under a method.";

constexpr const char* kPredictFooter =
    "Each compound's retention time solves the migration integral\n"
    "  integral from 0 to tR of dt / (tM(t) (1 + k(T(t)))) = 1,\n"
    "k from Blumberg's K-centric model on the column's phase ratio d / (4 df) and\n"
    "tM(t) the hold-up time at each moment of the oven program, as the method\n"
    "holds it: the kept quantity, or --pressure-program. A compound still in the\n"
    "column at the program's end elutes in its final temperature held on, and is\n"
    "marked. The rows are sorted by retention time. A row of the file that cannot\n"
    "be read is named on standard error, with its line, and nothing is predicted.\n"
    "Exit status: 0, or 2 for a wrong command line or solute file.";

// The options of `scope` added to `app`, to be read as given once CLI11 has
// parsed.
class Registered {
 public:
  Registered(CLI::App& app, Scope scope) {
    for (const OptionRow& row : Options()) {
      if ((row.scope & scope) == 0) continue;
      CLI::Option*& option = options_[static_cast<std::size_t>(row.id)];
      if (row.valueName == nullptr) {
        option = app.add_flag(row.names, row.help)->group(row.group);
        continue;
      }
      // An option without a value is counted rather than rejected by CLI11,
      // and each is taken as often as it is given, so that both messages are
      // ours.
      option = app.add_option(row.names)
                   ->description(HelpOf(row))
                   ->type_name(row.valueName)
                   ->group(row.group)
                   ->expected(0, 1)
                   ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                   ->check(CLI::Validator(
                       [check = row.check](std::string& text) {
                         const auto why = check(text);
                         return why ? reason::Text(*why) : std::string();
                       },
                       ""));
    }
  }

  Given Taken() const {
    Given::AllTaken taken;
    for (std::size_t i = 0; i < kOptionCount; ++i) {
      const CLI::Option* option = options_[i];
      if (option == nullptr || option->count() == 0) continue;
      taken[i].count = static_cast<int>(option->count());
      if (!option->results().empty()) taken[i].text = option->results().front();
    }
    return Given(std::move(taken));
  }

 private:
  std::array<CLI::Option*, kOptionCount> options_{};
};

}  // namespace

std::variant<Request, TranslateRequest, EfficiencyRequest, PredictRequest, std::string>
ParseCommandLine(int argc, const char* const* argv) {
  CLI::App app(kDescription, "tessaron-calc");
  app.footer(kFooter);
  app.set_help_flag("-h,--help", "Print this help and exit.");
  app.set_version_flag("--version", std::string("tessaron-calc ") + TESSARON_VERSION,
                       "Print the version and exit.");
  app.get_formatter()->column_width(32);
  // Unknown arguments are collected, not rejected, so that the message is ours.
  app.allow_extras();
  // One command at most: a second one's name is an unexpected argument.
  app.require_subcommand(0, 1);
  const Registered given(app, kCalc);

  CLI::App* translate = app.add_subcommand("translate", kTranslateDescription);
  translate->footer(kTranslateFooter);
  translate->set_help_flag("-h,--help", "Print this help and exit.");
  translate->allow_extras();
  const Registered translateGiven(*translate, kTranslate);

  CLI::App* efficiency = app.add_subcommand("efficiency", kEfficiencyDescription);
  efficiency->footer(kEfficiencyFooter);
  efficiency->set_help_flag("-h,--help", "Print this help and exit.");
  efficiency->allow_extras();
  const Registered efficiencyGiven(*efficiency, kEfficiency);

  CLI::App* predict = app.add_subcommand("predict", kPredictDescription);
  predict->footer(kPredictFooter);
  predict->set_help_flag("-h,--help", "Print this help and exit.");
  predict->allow_extras();
  const Registered predictGiven(*predict, kPredict);

  const std::vector<std::string> args = Joined(argc, argv);
  std::vector<const char*> pointers;
  for (const std::string& arg : args) pointers.push_back(arg.c_str());
  try {
    app.parse(static_cast<int>(pointers.size()), pointers.data());
  } catch (const CLI::CallForHelp&) {
    return app.help();
  } catch (const CLI::CallForVersion&) {
    return std::string("tessaron-calc ") + TESSARON_VERSION + "\n";
  } catch (const CLI::ParseError& e) {
    // A validator's reason, already "--option: reason".
    throw UsageError(e.what());
  }
  RefuseExtras(app.remaining());
  if (translate->parsed()) {
    RefuseExtras(translate->remaining());
    if (const auto misplaced = given.Taken().Any())
      throw Wrong(*misplaced, "belongs after translate");
    return TranslateRequestOf(translateGiven.Taken());
  }
  if (efficiency->parsed()) {
    RefuseExtras(efficiency->remaining());
    if (const auto misplaced = given.Taken().Any())
      throw Wrong(*misplaced, "belongs after efficiency");
    return EfficiencyRequestOf(efficiencyGiven.Taken());
  }
  if (predict->parsed()) {
    RefuseExtras(predict->remaining());
    if (const auto misplaced = given.Taken().Any())
      throw Wrong(*misplaced, "belongs after predict");
    return PredictRequestOf(predictGiven.Taken());
  }
  return RequestOf(given.Taken());
}

}  // namespace tcalc
