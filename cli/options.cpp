#include "options.h"

#include <CLI/CLI.hpp>
#include <array>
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

// --- why a value is refused: one wording for each reason -----------------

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

std::string NotANumber(std::string_view text) {
  return Quoted(text) + " is not a number";
}

std::string NotOneOf(std::string_view text, std::string_view choices) {
  return Quoted(text) + " is not one of " + std::string(choices);
}

constexpr const char* kAboveZero = "must be above zero";
constexpr const char* kNotBelowZero = "must not be below zero (vacuum)";
constexpr const char* kAboveAbsoluteZero = "must be above -273.15 (absolute zero)";
constexpr const char* kOutOfRange = "out of range";
constexpr const char* kTwice = "given more than once";
constexpr const char* kNeedsValue = "needs a value";

std::string CannotBeGivenWith(std::string_view other) {
  return "cannot be given with " + std::string(other);
}

// A parsed value, or why the text was refused.
template <class T>
using Parsed = std::variant<T, std::string>;

template <class T>
std::string ReasonOf(const Parsed<T>& parsed) {
  const std::string* reason = std::get_if<std::string>(&parsed);
  return reason != nullptr ? *reason : std::string();
}

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// v * factor + offset rounded to double, as the calculator stores a value;
// nullopt beyond the double range.
std::optional<double> Stored(long double v, long double factor, long double offset) {
  try {
    return fpfault::ToDouble(fpfault::Checked([&] {
      long double x = v;
      fpfault::Pin(x, factor, offset);
      return x * factor + offset;
    }));
  } catch (const fpfault::FloatFault&) {
    return std::nullopt;
  }
}

// --- the values of the options ---------------------------------------------

Parsed<long double> Number(std::string_view text) {
  const std::optional<long double> v = numtext::Parse(text, ".");
  if (!v) return NotANumber(text);
  return *v;
}

// A value stored in SI units, as the calculator stores it, and what it must be.
enum class Bound { kAboveZero, kNotBelowZero, kAboveAbsoluteZero };
Parsed<double> StoredNumber(std::string_view text, long double factor, long double offset,
                            Bound bound) {
  const Parsed<long double> number = Number(text);
  if (const auto* reason = std::get_if<std::string>(&number)) return *reason;
  const std::optional<double> v = Stored(std::get<long double>(number), factor, offset);
  if (!v) return kOutOfRange;
  switch (bound) {
    case Bound::kAboveZero:
      if (!(*v > 0)) return kAboveZero;
      break;
    case Bound::kNotBelowZero:
      if (*v < 0) return kNotBelowZero;
      break;
    case Bound::kAboveAbsoluteZero:
      if (!(*v > 0)) return kAboveAbsoluteZero;
      break;
  }
  return *v == 0 ? 0.0 : *v;  // -0 is 0
}

Parsed<double> KPa(std::string_view text) {
  return StoredNumber(text, kPaPerKPa, 0, Bound::kAboveZero);
}

Parsed<double> Kelvin(std::string_view text) {
  return StoredNumber(text, 1, kCelsiusToKelvin, Bound::kAboveAbsoluteZero);
}

// The row of `rows` whose name the text is, in any case.
template <class Row, std::size_t N>
Parsed<const Row*> Keyword(std::string_view text, const Row (&rows)[N]) {
  std::string choices;
  for (const Row& row : rows) {
    if (SameWord(row.name, text)) return &row;
    choices += (choices.empty() ? "" : ", ") + std::string(row.name);
  }
  return NotOneOf(text, choices);
}

// A gas by its name or its formula, in any case.
Parsed<gasnames::GasCode> Gas(std::string_view text) {
  std::string names, formulas;
  for (const GasRow& row : kGasRows) {
    if (SameWord(row.name, text) || SameWord(row.formula, text)) return row.code;
    names += (names.empty() ? "" : ", ") + std::string(row.name);
    formulas += (formulas.empty() ? "" : ", ") + std::string(row.formula);
  }
  return NotOneOf(text, names + " (" + formulas + ")");
}

// One temperature, or START:STOP:STEP with both ends included when the steps
// reach STOP.
Parsed<std::vector<long double>> Temperatures(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t from = 0;;) {
    const std::size_t colon = text.find(':', from);
    parts.push_back(text.substr(from, colon - from));
    if (colon == std::string_view::npos) break;
    from = colon + 1;
  }
  if (parts.size() != 1 && parts.size() != 3) return Quoted(text) + " is not C or START:STOP:STEP";
  std::vector<long double> values;
  for (const std::string_view part : parts) {
    const Parsed<long double> number = Number(part);
    if (const auto* reason = std::get_if<std::string>(&number)) return *reason;
    values.push_back(std::get<long double>(number));
  }
  if (values.size() == 1) return values;

  const long double start = values[0], stop = values[1], step = values[2];
  if (step == 0) return "the step is zero";
  const long double steps = (stop - start) / step;
  if (!(steps >= 0))
    return "a step of " + std::string(parts[2]) + " does not lead from " + std::string(parts[0]) +
           " to " + std::string(parts[1]);
  if (!(steps < kMaxTemperatures))
    return "more than " + numtext::FormatGeneral(kMaxTemperatures, ".") + " temperatures";
  const auto last = static_cast<long>(std::floor(steps + kReachTolerance));
  std::vector<long double> program;
  for (long i = 0; i <= last; ++i) program.push_back(start + static_cast<long double>(i) * step);
  if (std::fabs(program.back() - stop) <= kReachTolerance * std::fabs(step)) program.back() = stop;
  return program;
}

struct Outlet {
  OutletKind kind;
  double pressure;  // Pa, absolute; unused for the atmosphere
};
Parsed<Outlet> OutletOf(std::string_view text) {
  if (SameWord(text, "atmosphere")) return Outlet{OutletKind::kAtmosphere, 0};
  if (SameWord(text, "vacuum")) return Outlet{OutletKind::kVacuum, 0};
  if (!numtext::Parse(text, ".")) return NotOneOf(text, "atmosphere, vacuum or a number");
  const Parsed<double> pa = StoredNumber(text, kPaPerKPa, 0, Bound::kNotBelowZero);
  if (const auto* reason = std::get_if<std::string>(&pa)) return *reason;
  return Outlet{OutletKind::kGiven, std::get<double>(pa)};
}

// --- the options, each declared once ----------------------------------------

enum class Opt : std::size_t {
  kLength,
  kDiameter,
  kTemperature,
  kGas,
  kPressure,
  kFlow,
  kVelocity,
  kUnit,
  kSplitRatio,
  kSplitFlow,
  kOutlet,
  kAmbient,
  kReferenceTemperature,
  kReferencePressure,
  kKeep,
  kFormat,
  kCount
};

// The option's value as a one-line reason; empty when the value is good.
using Check = std::string (*)(const std::string& text);

template <auto kParse>
std::string Checked(const std::string& text) {
  return ReasonOf(kParse(text));
}
template <const auto& kRows>
Parsed<decltype(&kRows[0])> KeywordOf(std::string_view text) {
  return Keyword(text, kRows);
}

struct OptionRow {
  Opt id;
  const char* names;
  const char* valueName;
  const char* group;
  const char* help;
  Check check;
};

constexpr const char* kSetGroup = "Set quantity (at most one; without any: --pressure 350)";
constexpr const char* kSplitGroup = "Split injector (at most one)";

// Every option with a value, in the order of --help.
constexpr OptionRow kOptions[] = {
    {Opt::kLength, "-l,--length", "M", "Column", "Column length in m (default 100).",
     Checked<Number>},
    {Opt::kDiameter, "-d,--diameter", "MM", "Column", "Inner diameter in mm (default 0.25).",
     Checked<Number>},
    {Opt::kTemperature, "-t,--temperature", "C|START:STOP:STEP", "Column",
     "Column temperature in degrees C (default 35), or\n"
     "an oven program from START to STOP in steps of\n"
     "STEP (which may be negative); STOP is included\n"
     "when the steps reach it.",
     Checked<Temperatures>},
    {Opt::kGas, "-g,--gas", "GAS", "Column",
     "Carrier gas: nitrogen, argon, helium, hydrogen,\n"
     "or N2, Ar, He, H2, in any case (default helium).",
     Checked<Gas>},
    {Opt::kPressure, "--pressure", "P", kSetGroup, "Inlet pressure above ambient, in --unit.",
     Checked<Number>},
    {Opt::kFlow, "--flow", "ML_MIN", kSetGroup,
     "Column flow in ml/min at the reference\n"
     "conditions.",
     Checked<Number>},
    {Opt::kVelocity, "--velocity", "CM_S", kSetGroup, "Mean linear velocity in cm/s.",
     Checked<Number>},
    {Opt::kUnit, "--unit", "kPa|psi|bar", kSetGroup,
     "Unit of --pressure and of the table's inlet\n"
     "pressure (default kPa; 1 psi is\n"
     "6894.757293168 Pa). csv and json give kPa.",
     Checked<KeywordOf<kUnitRows>>},
    {Opt::kSplitRatio, "--split-ratio", "R", kSplitGroup,
     "Split ratio: split flow per unit of column flow.", Checked<Number>},
    {Opt::kSplitFlow, "--split-flow", "ML_MIN", kSplitGroup,
     "Split flow in ml/min at the reference\n"
     "conditions.",
     Checked<Number>},
    {Opt::kOutlet, "--outlet", "atmosphere|vacuum|KPA", "Conditions",
     "Absolute outlet pressure: atmosphere (the\n"
     "ambient pressure; default), vacuum (0, as into\n"
     "a mass spectrometer) or a pressure in kPa.",
     Checked<OutletOf>},
    {Opt::kAmbient, "--ambient", "KPA", "Conditions",
     "Absolute ambient pressure in kPa (default\n"
     "101.325); the inlet pressure is above it.",
     Checked<KPa>},
    {Opt::kReferenceTemperature, "--reference-temperature", "C", "Conditions",
     "Temperature of the flows in degrees C (default\n"
     "24.85, which is 298 K).",
     Checked<Kelvin>},
    {Opt::kReferencePressure, "--reference-pressure", "KPA", "Conditions",
     "Absolute pressure of the flows in kPa (default\n"
     "101.325).",
     Checked<KPa>},
    {Opt::kKeep, "--keep", "pressure|flow|velocity", "Oven program",
     "What stays fixed while the temperature changes:\n"
     "pressure (default; a manual regulator), flow\n"
     "(constant-flow control) or velocity.",
     Checked<KeywordOf<kKeepRows>>},
    {Opt::kFormat, "--format", "table|csv|json", "Output", "table (default), csv or json.",
     Checked<KeywordOf<kFormatRows>>},
};
constexpr std::size_t kOptionCount = static_cast<std::size_t>(Opt::kCount);
static_assert(std::size(kOptions) == kOptionCount);
static_assert(
    [] {
      for (std::size_t i = 0; i < kOptionCount; ++i)
        if (static_cast<std::size_t>(kOptions[i].id) != i) return false;
      return true;
    }(),
    "kOptions is in the order of Opt");

const OptionRow& RowOf(Opt id) {
  return kOptions[static_cast<std::size_t>(id)];
}

// The name that messages use: the long one ("--length").
std::string_view NameOf(Opt id) {
  const std::string_view names = RowOf(id).names;
  return names.substr(names.rfind(',') + 1);
}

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
  Opt option;
};
constexpr Named kFieldOptions[] = {
    {Field::kLen, Opt::kLength},       {Field::kDmr, Opt::kDiameter},
    {Field::kTemp, Opt::kTemperature}, {Field::kPres, Opt::kPressure},
    {Field::kFlow, Opt::kFlow},        {Field::kVel, Opt::kVelocity},
    {Field::kSplt, Opt::kSplitFlow},   {Field::kRate, Opt::kSplitRatio},
    {Field::kGas, Opt::kGas},
};

UsageError Wrong(Opt id, const std::string& reason) {
  return UsageError(std::string(NameOf(id)) + ": " + reason);
}

// The options as CLI11 read them. Each value was checked by its row's
// validator; what is left to check here is how they go together.
class Given {
 public:
  explicit Given(CLI::App& app) {
    for (const OptionRow& row : kOptions) {
      // An option without a value is counted rather than rejected by CLI11,
      // and each is taken as often as it is given, so that both messages
      // are ours.
      options_[static_cast<std::size_t>(row.id)] =
          app.add_option(row.names, row.help)
              ->type_name(row.valueName)
              ->group(row.group)
              ->expected(0, 1)
              ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
              ->check(CLI::Validator([check = row.check](std::string& text) { return check(text); },
                                     ""));
    }
  }

  // Each option at most once, with a value.
  void CheckCounts() const {
    for (const OptionRow& row : kOptions) {
      const CLI::Option& option = *options_[static_cast<std::size_t>(row.id)];
      if (option.count() > 1) throw Wrong(row.id, kTwice);
      if (option.count() == 1 && (option.results().empty() || option.results().front().empty()))
        throw Wrong(row.id, kNeedsValue);
    }
  }

  bool Has(Opt id) const { return options_[static_cast<std::size_t>(id)]->count() > 0; }

  std::optional<std::string> Text(Opt id) const {
    if (!Has(id)) return std::nullopt;
    return options_[static_cast<std::size_t>(id)]->results().front();
  }

  // The option's value as `parse` reads it; its validator has let it pass.
  template <class T>
  std::optional<T> Get(Opt id, Parsed<T> (*parse)(std::string_view)) const {
    const std::optional<std::string> text = Text(id);
    if (!text) return std::nullopt;
    const Parsed<T> parsed = parse(*text);
    if (const auto* reason = std::get_if<std::string>(&parsed)) throw Wrong(id, *reason);
    return std::get<T>(parsed);
  }

  // The first of `ids` that was given; throws when a second one was too.
  std::optional<Opt> OneOf(std::initializer_list<Opt> ids) const {
    std::optional<Opt> given;
    for (const Opt id : ids) {
      if (!Has(id)) continue;
      if (given) throw Wrong(id, CannotBeGivenWith(NameOf(*given)));
      given = id;
    }
    return given;
  }

 private:
  std::array<CLI::Option*, kOptionCount> options_{};
};

calc::Conditions ConditionsOf(const Given& given, OutletKind& outlet) {
  calc::Conditions c;  // the window's: 101325 Pa, 298 K
  if (const auto pa = given.Get(Opt::kAmbient, KPa)) c.ambientPressure = *pa;
  if (const auto pa = given.Get(Opt::kReferencePressure, KPa)) c.referencePressure = *pa;
  if (const auto k = given.Get(Opt::kReferenceTemperature, Kelvin)) c.referenceTemperature = *k;
  outlet = OutletKind::kAtmosphere;
  c.outletPressure = c.ambientPressure;
  if (const auto given_outlet = given.Get(Opt::kOutlet, OutletOf)) {
    outlet = given_outlet->kind;
    if (outlet != OutletKind::kAtmosphere) c.outletPressure = given_outlet->pressure;
  }
  return c;
}

Request RequestOf(const Given& given) {
  given.CheckCounts();
  Request r;
  if (const auto v = given.Get(Opt::kLength, Number)) r.length = *v;
  if (const auto v = given.Get(Opt::kDiameter, Number)) r.diameter = *v;
  if (const auto v = given.Get(Opt::kTemperature, Temperatures)) r.temperatures = *v;
  if (const auto v = given.Get(Opt::kGas, Gas)) r.gas = *v;
  if (const auto v = given.Get(Opt::kUnit, KeywordOf<kUnitRows>)) r.unit = (*v)->unit;

  if (const auto set = given.OneOf({Opt::kPressure, Opt::kFlow, Opt::kVelocity})) {
    const long double v = *given.Get(*set, Number);
    if (*set == Opt::kPressure) {
      // Converted to Pa and rounded to double as the calculator stores it;
      // handed over in kPa, which the calculator's x 1000 gives back exactly.
      const std::optional<double> pa = Stored(v, UnitRowOf(r.unit).paPerUnit, 0);
      if (!pa) throw Wrong(*set, kOutOfRange);
      r.set = {Field::kPres, *pa / kPaPerKPa};
    } else {
      r.set = {*set == Opt::kFlow ? Field::kFlow : Field::kVel, v};
    }
  }
  if (const auto split = given.OneOf({Opt::kSplitRatio, Opt::kSplitFlow}))
    r.split =
        Entry{*split == Opt::kSplitRatio ? Field::kRate : Field::kSplt, *given.Get(*split, Number)};
  r.conditions = ConditionsOf(given, r.outlet);
  if (const auto v = given.Get(Opt::kKeep, KeywordOf<kKeepRows>)) r.keep = (*v)->field;
  if (const auto v = given.Get(Opt::kFormat, KeywordOf<kFormatRows>)) r.format = (*v)->format;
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
    if (row.field == field) return NameOf(row.option);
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
  const Given given(app);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return app.help();
  } catch (const CLI::CallForVersion&) {
    return std::string("tessaron-calc ") + TESSARON_VERSION + "\n";
  } catch (const CLI::ParseError& e) {
    // A validator's reason, already "--option: reason".
    throw UsageError(e.what());
  }
  const std::vector<std::string> extras = app.remaining();
  if (!extras.empty()) {
    const std::string& first = extras.front();
    throw UsageError(Escaped(first) + (first.size() > 1 && first[0] == '-'
                                           ? ": unknown option"
                                           : ": unexpected argument"));
  }
  return RequestOf(given);
}

}  // namespace tcalc
