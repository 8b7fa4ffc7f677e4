#include "options.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "fpfault.h"
#include "numtext.h"

#ifndef TESSARON_VERSION
#error "TESSARON_VERSION must be defined by the build"
#endif

namespace tcalc {

namespace {

using calc::Field;

constexpr long double kPaPerKPa = 1000.0L;
constexpr long double kCelsiusToKelvin = 273.15L;
constexpr long double kPaPerPsi = 6894.757293168L;

// Enough for any oven program at a tenth of a degree; a limit is needed so
// that a step far smaller than the range does not run for ever.
constexpr long double kMaxTemperatures = 100000;
// STOP counts as reached when the steps come this close to it (in steps).
constexpr long double kReachTolerance = 1e-9L;

constexpr PressureUnitRow kUnitRows[] = {
    {"kPa", calc::PressureUnit::kKPa, kPaPerKPa},
    {"psi", calc::PressureUnit::kPsi, kPaPerPsi},
    {"bar", calc::PressureUnit::kBar, 100000.0L},
};

struct GasRow {
  std::string_view name;
  std::string_view formula;
  gasnames::GasCode code;
};
constexpr GasRow kGasRows[] = {
    {"nitrogen", "N2", gasnames::kNitrogen},
    {"argon", "Ar", gasnames::kArgon},
    {"helium", "He", gasnames::kHelium},
    {"hydrogen", "H2", gasnames::kHydrogen},
};

struct KeepRow {
  std::string_view name;
  Field field;
};
constexpr KeepRow kKeepRows[] = {
    {"pressure", Field::kPres},
    {"flow", Field::kFlow},
    {"velocity", Field::kVel},
};

struct FormatRow {
  std::string_view name;
  OutputFormat format;
};
constexpr FormatRow kFormatRows[] = {
    {"table", OutputFormat::kTable},
    {"csv", OutputFormat::kCsv},
    {"json", OutputFormat::kJson},
};

// Every option with a value, in the order of --help.
struct OptionSpec {
  const char* names;
  const char* typeName;
  const char* group;
  const char* help;
};
constexpr const char* kSetGroup = "Set quantity (at most one; without any: --pressure 350)";
constexpr OptionSpec kOptionSpecs[] = {
    {"-l,--length", "M", "Column", "Column length in m (default 100)."},
    {"-d,--diameter", "MM", "Column", "Inner diameter in mm (default 0.25)."},
    {"-t,--temperature", "C|START:STOP:STEP", "Column",
     "Column temperature in degrees C (default 35), or\n"
     "an oven program from START to STOP in steps of\n"
     "STEP (which may be negative); STOP is included\n"
     "when the steps reach it."},
    {"-g,--gas", "GAS", "Column",
     "Carrier gas: nitrogen, argon, helium, hydrogen,\n"
     "or N2, Ar, He, H2, in any case (default helium)."},
    {"--pressure", "P", kSetGroup, "Inlet pressure above ambient, in --unit."},
    {"--flow", "ML_MIN", kSetGroup,
     "Column flow in ml/min at the reference\n"
     "conditions."},
    {"--velocity", "CM_S", kSetGroup, "Mean linear velocity in cm/s."},
    {"--unit", "kPa|psi|bar", kSetGroup,
     "Unit of --pressure and of the table's inlet\n"
     "pressure (default kPa; 1 psi is\n"
     "6894.757293168 Pa). csv and json give kPa."},
    {"--split-ratio", "R", "Split injector (at most one)",
     "Split ratio: split flow per unit of column flow."},
    {"--split-flow", "ML_MIN", "Split injector (at most one)",
     "Split flow in ml/min at the reference\n"
     "conditions."},
    {"--outlet", "atmosphere|vacuum|KPA", "Conditions",
     "Absolute outlet pressure: atmosphere (the\n"
     "ambient pressure; default), vacuum (0, as into\n"
     "a mass spectrometer) or a pressure in kPa."},
    {"--ambient", "KPA", "Conditions",
     "Absolute ambient pressure in kPa (default\n"
     "101.325); the inlet pressure is above it."},
    {"--reference-temperature", "C", "Conditions",
     "Temperature of the flows in degrees C (default\n"
     "24.85, which is 298 K)."},
    {"--reference-pressure", "KPA", "Conditions",
     "Absolute pressure of the flows in kPa (default\n"
     "101.325)."},
    {"--keep", "pressure|flow|velocity", "Oven program",
     "What stays fixed while the temperature changes:\n"
     "pressure (default; a manual regulator), flow\n"
     "(constant-flow control) or velocity."},
    {"--format", "table|csv|json", "Output", "table (default), csv or json."},
};

constexpr const char* kFooter =
    "Over an oven program the quantity that is set is met at the first\n"
    "temperature. That fixes the quantity named by --keep (inlet pressure, column\n"
    "flow or velocity) at its value there; it is held at every later temperature\n"
    "and the others follow. A split ratio or split flow stays as given; the other\n"
    "split value follows. A value that cannot be computed is empty (null in json).\n"
    "csv and json give every number as the shortest text that reads back as the\n"
    "same double. Exit status: 0, or 2 for a wrong command line.";

struct Named {
  Field field;
  std::string_view option;
};
constexpr Named kFieldOptions[] = {
    {Field::kLen, "--length"},       {Field::kDmr, "--diameter"},
    {Field::kTemp, "--temperature"}, {Field::kPres, "--pressure"},
    {Field::kFlow, "--flow"},        {Field::kVel, "--velocity"},
    {Field::kSplt, "--split-flow"},  {Field::kRate, "--split-ratio"},
    {Field::kGas, "--gas"},
};

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// A text as it may appear in a one-line message: control characters, the
// quote and the backslash written as escapes.
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (byte < 0x20 || byte == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      out += hex;
    } else {
      out += ch;
    }
  }
  return out;
}

std::string Quoted(std::string_view text) {
  return "\"" + Escaped(text) + "\"";
}

UsageError Wrong(std::string_view option, const std::string& reason) {
  return UsageError(std::string(option) + ": " + reason);
}

// The options as parsed: each value option at most once, with a value.
class Values {
 public:
  explicit Values(CLI::App& app) : app_(app) {}

  std::optional<std::string> Text(std::string_view name) const {
    const CLI::Option* opt = app_.get_option(std::string(name));
    if (opt->count() == 0) return std::nullopt;
    if (opt->count() > 1) throw Wrong(name, "given more than once");
    if (opt->results().empty() || opt->results().front().empty())
      throw Wrong(name, "needs a value");
    return opt->results().front();
  }

  std::optional<long double> Number(std::string_view name) const {
    const std::optional<std::string> text = Text(name);
    if (!text) return std::nullopt;
    return ParseNumber(name, *text);
  }

  static long double ParseNumber(std::string_view name, std::string_view text) {
    const std::optional<long double> v = numtext::Parse(text, ".");
    if (!v) throw Wrong(name, Quoted(text) + " is not a number");
    return *v;
  }

  // The one of `rows` whose name the option's text is, in any case.
  template <class Row, std::size_t N>
  const Row* Keyword(std::string_view name, const Row (&rows)[N]) const {
    const std::optional<std::string> text = Text(name);
    if (!text) return nullptr;
    for (const Row& row : rows)
      if (SameWord(row.name, *text)) return &row;
    std::string choices;
    for (const Row& row : rows) choices += (choices.empty() ? "" : ", ") + std::string(row.name);
    throw Wrong(name, Quoted(*text) + " is not one of " + choices);
  }

  // The first of `names` that was given; throws when a second one was too.
  std::optional<std::string_view> OneOf(std::initializer_list<std::string_view> names) const {
    std::optional<std::string_view> given;
    for (const std::string_view name : names) {
      if (app_.get_option(std::string(name))->count() == 0) continue;
      if (given) throw Wrong(name, "cannot be given with " + std::string(*given));
      given = name;
    }
    return given;
  }

 private:
  CLI::App& app_;
};

// v * factor + offset rounded to double, as the calculator stores a value.
double Stored(std::string_view name, long double v, long double factor, long double offset) {
  try {
    return fpfault::ToDouble(fpfault::Checked([&] {
      long double x = v;
      fpfault::Pin(x, factor, offset);
      return x * factor + offset;
    }));
  } catch (const fpfault::FloatFault&) {
    throw Wrong(name, "out of range");
  }
}

// One temperature, or START:STOP:STEP with both ends included when the steps
// reach STOP.
std::vector<long double> Temperatures(std::string_view text) {
  constexpr std::string_view kName = "--temperature";
  std::vector<std::string_view> parts;
  for (std::size_t from = 0;;) {
    const std::size_t colon = text.find(':', from);
    parts.push_back(text.substr(from, colon - from));
    if (colon == std::string_view::npos) break;
    from = colon + 1;
  }
  if (parts.size() != 1 && parts.size() != 3)
    throw Wrong(kName, Quoted(text) + " is not C or START:STOP:STEP");
  std::vector<long double> values;
  for (const std::string_view part : parts) values.push_back(Values::ParseNumber(kName, part));
  if (values.size() == 1) return values;

  const long double start = values[0], stop = values[1], step = values[2];
  if (step == 0) throw Wrong(kName, "the step is zero");
  const long double steps = (stop - start) / step;
  if (!(steps >= 0))
    throw Wrong(kName, "a step of " + std::string(parts[2]) + " does not lead from " +
                           std::string(parts[0]) + " to " + std::string(parts[1]));
  if (!(steps < kMaxTemperatures))
    throw Wrong(kName,
                "more than " + numtext::FormatGeneral(kMaxTemperatures, ".") + " temperatures");
  const auto last = static_cast<long>(std::floor(steps + kReachTolerance));
  std::vector<long double> program;
  for (long i = 0; i <= last; ++i) program.push_back(start + static_cast<long double>(i) * step);
  if (std::fabs(program.back() - stop) <= kReachTolerance * std::fabs(step)) program.back() = stop;
  return program;
}

// A gas by its name or its formula, in any case.
gasnames::GasCode GasOf(std::string_view text) {
  for (const GasRow& row : kGasRows)
    if (SameWord(row.name, text) || SameWord(row.formula, text)) return row.code;
  throw Wrong("--gas",
              Quoted(text) + " is not nitrogen, argon, helium or hydrogen (N2, Ar, He, H2)");
}

calc::Conditions ConditionsOf(const Values& values, OutletKind& outlet) {
  calc::Conditions c;  // the window's: 101325 Pa, 298 K
  if (const auto v = values.Number("--ambient")) {
    c.ambientPressure = Stored("--ambient", *v, kPaPerKPa, 0);
    if (!(c.ambientPressure > 0)) throw Wrong("--ambient", "must be above 0");
  }
  if (const auto v = values.Number("--reference-pressure")) {
    c.referencePressure = Stored("--reference-pressure", *v, kPaPerKPa, 0);
    if (!(c.referencePressure > 0)) throw Wrong("--reference-pressure", "must be above 0");
  }
  if (const auto v = values.Number("--reference-temperature")) {
    c.referenceTemperature = Stored("--reference-temperature", *v, 1, kCelsiusToKelvin);
    if (!(c.referenceTemperature > 0))
      throw Wrong("--reference-temperature", "must be above -273.15 (absolute zero)");
  }
  outlet = OutletKind::kAtmosphere;
  c.outletPressure = c.ambientPressure;
  if (const auto text = values.Text("--outlet")) {
    if (SameWord(*text, "vacuum")) {
      outlet = OutletKind::kVacuum;
      c.outletPressure = 0;
    } else if (!SameWord(*text, "atmosphere")) {
      outlet = OutletKind::kGiven;
      const std::optional<long double> v = numtext::Parse(*text, ".");
      if (!v) throw Wrong("--outlet", Quoted(*text) + " is not atmosphere, vacuum or a number");
      c.outletPressure = Stored("--outlet", *v, kPaPerKPa, 0);
      if (c.outletPressure < 0) throw Wrong("--outlet", "must not be below 0 (vacuum)");
      if (c.outletPressure == 0) c.outletPressure = 0;  // -0 is the vacuum too
    }
  }
  return c;
}

Request RequestOf(const Values& values) {
  Request r;
  if (const auto v = values.Number("--length")) r.length = *v;
  if (const auto v = values.Number("--diameter")) r.diameter = *v;
  if (const auto text = values.Text("--temperature")) r.temperatures = Temperatures(*text);
  if (const auto text = values.Text("--gas")) r.gas = GasOf(*text);

  if (const PressureUnitRow* unit = values.Keyword("--unit", kUnitRows)) r.unit = unit->unit;
  if (const auto set = values.OneOf({"--pressure", "--flow", "--velocity"})) {
    const long double v = *values.Number(*set);
    if (*set == "--pressure") {
      // Converted to Pa and rounded to double as the calculator stores it;
      // handed over in kPa, which the calculator's x 1000 gives back exactly.
      r.set = {Field::kPres, Stored(*set, v, UnitRowOf(r.unit).paPerUnit, 0) / kPaPerKPa};
    } else {
      r.set = {*set == "--flow" ? Field::kFlow : Field::kVel, v};
    }
  }
  if (const auto split = values.OneOf({"--split-ratio", "--split-flow"}))
    r.split =
        Entry{*split == "--split-ratio" ? Field::kRate : Field::kSplt, *values.Number(*split)};
  r.conditions = ConditionsOf(values, r.outlet);
  if (const KeepRow* keep = values.Keyword("--keep", kKeepRows)) r.keep = keep->field;
  if (const FormatRow* format = values.Keyword("--format", kFormatRows)) r.format = format->format;
  return r;
}

}  // namespace

const PressureUnitRow& UnitRowOf(calc::PressureUnit unit) {
  for (const PressureUnitRow& row : kUnitRows)
    if (row.unit == unit) return row;
  return kUnitRows[0];
}

std::string_view GasOptionName(gasnames::GasCode gas) {
  for (const GasRow& row : kGasRows)
    if (row.code == gas) return row.name;
  return "";
}

std::string_view KeepName(calc::Field keep) {
  for (const KeepRow& row : kKeepRows)
    if (row.field == keep) return row.name;
  return "";
}

std::string_view OptionOf(calc::Field field) {
  for (const Named& row : kFieldOptions)
    if (row.field == field) return row.option;
  return "";
}

std::variant<Request, std::string> ParseCommandLine(int argc, const char* const* argv) {
  CLI::App app(
      "tessaron-calc: carrier-gas flow through an open capillary column of a gas\n"
      "chromatograph. From the column, the gas and one set quantity it computes the\n"
      "inlet pressure, column flow, mean linear velocity, hold-up time and split, at\n"
      "one temperature or over an oven program.",
      "tessaron-calc");
  app.footer(kFooter);
  app.set_help_flag("-h,--help", "Print this help and exit.");
  app.set_version_flag("--version", std::string("tessaron-calc ") + TESSARON_VERSION,
                       "Print the version and exit.");
  app.get_formatter()->column_width(32);
  // Unknown arguments are collected, not rejected, so that the message is ours.
  app.allow_extras();
  for (const OptionSpec& entry : kOptionSpecs) {
    // Values are taken as texts, each option at most once, and checked here;
    // an option without a value is counted rather than rejected by CLI11.
    app.add_option(entry.names, entry.help)
        ->type_name(entry.typeName)
        ->group(entry.group)
        ->expected(0, 1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return app.help();
  } catch (const CLI::CallForVersion&) {
    return std::string("tessaron-calc ") + TESSARON_VERSION + "\n";
  } catch (const CLI::ParseError& e) {
    // Not expected with the settings above; still one line.
    throw UsageError(e.what());
  }
  const std::vector<std::string> extras = app.remaining();
  if (!extras.empty()) {
    const std::string& first = extras.front();
    throw UsageError(Escaped(first) + (first.size() > 1 && first[0] == '-'
                                           ? ": unknown option"
                                           : ": unexpected argument"));
  }
  return RequestOf(Values(app));
}

}  // namespace tcalc
