/*
 * Turns a method's rows and single values into table text. Each kind of value gets its usual
 * digits from DigitsOf, and a pressure is first converted from Pa by InUnit. DecimalsFor then
 * finds how many decimals keep a nonzero value from reading as zero, and Written makes the cell
 * text from those. Table walks the fixed recipe list and drops the columns the method or options
 * do not call for. For each kept column it makes two passes over the rows, one to find the most
 * decimals any value needs and one to write every cell in that count, so a column's cells line up;
 * NumberColumn does the same for a bare list of values.
 */
#include "methodtable.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "numtext.h"
#include "textutil.h"
#include "units.h"

namespace method {

namespace {

// A value that needs more decimals than this is written in scientific
// notation instead.
constexpr int kMostDecimals = 9;

// How a value is written: `precision` significant digits and `decimals`
// decimals (numtext::FormatFixed), or as given (FormatGeneral).
struct Digits {
  int precision;
  int decimals;
  bool general = false;
};

// Quantities the window also shows take their digits from calc::DisplayFormat for that quantity
// and pressure unit, so a table matches the window's fields. Where no format is found they fall
// back to 15 digits and 1 decimal. The return after the switch is reached only by a value outside
// the enumerators, which is then written as given.
Digits DigitsOf(Shown what, calc::PressureUnit unit) {
  const auto window = [unit](calc::Displayed what) {
    const std::optional<calc::Format> f = calc::DisplayFormat(what, unit);
    return f ? Digits{f->precision, f->decimals} : Digits{15, 1};
  };
  switch (what) {
    case Shown::kTime:
      return {15, 2};
    case Shown::kSweepTemperature:
      return {15, 0, true};
    case Shown::kOvenTemperature:
    case Shown::kPhaseRatio:
      return {15, 1};
    case Shown::kPressure:
      return window(calc::Displayed::kPressure);
    case Shown::kFlow:
      return window(calc::Displayed::kFlow);
    case Shown::kVelocity:
      return window(calc::Displayed::kVelocity);
    case Shown::kHoldUpTime:
      return window(calc::Displayed::kHoldUpTime);
    case Shown::kSplitFlow:
      return window(calc::Displayed::kSplitFlow);
    case Shown::kSplitRatio:
      return window(calc::Displayed::kSplitRatio);
    case Shown::kPressureRatio:
    case Shown::kCompression:
    case Shown::kPlateHeight:
    case Shown::kDiffusion:
    case Shown::kF1:
      return {15, 4};
    case Shown::kSpeedGain:
    case Shown::kTimePerPlate:
    case Shown::kRetentionTime:
    case Shown::kRetentionFactor:
      return {15, 3};
    case Shown::kPlates:
      return {15, 0};
  }
  return {15, 0, true};
}

// The value in the unit it is shown in.
long double InUnit(Shown what, long double value, calc::PressureUnit unit) {
  // Only a pressure changes: it arrives in Pa and is divided by the unit's exact factor, with an
  // unknown unit falling back to kPa, so 150000 Pa becomes 150 kPa.
  if (what != Shown::kPressure) return value;
  const calc::PressureUnitRow* row = calc::PressureUnitOf(unit);
  return row != nullptr ? value / row->exact.factor : value / calc::kKiloPascals.factor;
}

bool ShowsADigit(const std::string& text) {
  // A nonzero digit anywhere, the exponent included, means the text does not read as zero; "0.000"
  // has none.
  return text.find_first_of("123456789") != std::string::npos;
}

// The decimals that show `v` as other than zero, from the usual ones; none
// where even kMostDecimals do not.
std::optional<int> DecimalsFor(long double v, const Digits& d) {
  // A zero, an unknown value or one written as given needs no search. With 2 usual decimals, least
  // is 0.01, so 0.5 keeps 2. 0.004 formats as "0.00" at 2 and "0.004" at 3, giving 3. 1e-12 shows
  // no digit even at 9 and yields nullopt.
  if (d.general || v == 0 || !std::isfinite(v)) return d.decimals;
  // At or above 10^-decimals a value shows its first digit at once.
  long double least = 1;
  for (int i = 0; i < d.decimals; ++i) least /= 10;
  if (std::fabs(v) >= least) return d.decimals;
  // Each count is tried by formatting, so rounding counts: a value that rounds up to a nonzero
  // last digit stops at that count.
  for (int decimals = d.decimals; decimals <= kMostDecimals; ++decimals)
    if (ShowsADigit(numtext::FormatFixed(v, d.precision, decimals, "."))) return decimals;
  return std::nullopt;
}

// A cell's text; empty for a value not known. The exponent of a scientific
// text has its digits alone: a column's decimals do not pad it as the
// window's fields do.
std::string Written(long double v, const Digits& d, int decimals, std::string_view separator) {
  // A value not known arrives as not finite; its cell is empty, which Table turns into NaN in the
  // column's values.
  if (!std::isfinite(v)) return "";
  // General text is chosen when even the column's decimals show no digit for this value, so a
  // column widened for one small value can still write a far smaller one as general text.
  if (d.general || !DecimalsFor(v, Digits{d.precision, decimals}))
    return numtext::FormatGeneral(v, separator);
  return numtext::FormatFixed(v, d.precision, decimals, separator, numtext::Exponent::kDigitsOnly);
}

// --- the table's columns --------------------------------------------------------------

enum class When { kAlways, kOven, kSplit, kWide };

struct Recipe {
  const char* key;
  const char* title;
  const char* german;   // the title in German
  const char* unit;     // after the pressure unit's name for a pressure
  const char* unitKey;  // of a column that is no pressure
  Shown shown;
  long double (*value)(const Row&);
  When when;
};

// The order here is the columns' order in the table. Each value function is a captureless lambda,
// which converts to the function pointer a constexpr array can hold. A row without a time gives
// NaN, hence an empty cell.
constexpr Recipe kRecipes[] = {
    {"time", "Time", "Zeit", "min", "min", Shown::kTime,
     [](const Row& r) { return r.time.value_or(NAN); }, When::kOven},
    {"temperature", "Temperature", "Temperatur", "°C", "c", Shown::kSweepTemperature,
     [](const Row& r) { return r.temperature; }, When::kAlways},
    {"inlet_pressure", "Inlet pressure", "Eingangsdruck", " gauge", "", Shown::kPressure,
     [](const Row& r) -> long double { return r.values.pressure; }, When::kAlways},
    {"inlet_pressure_abs", "Inlet pressure", "Eingangsdruck", " absolute", "", Shown::kPressure,
     [](const Row& r) -> long double { return r.values.pressureAbsolute; }, When::kAlways},
    {"column_flow", "Column flow", "Säulenfluss", "ml/min", "ml_min", Shown::kFlow,
     [](const Row& r) -> long double { return r.values.flow; }, When::kAlways},
    {"velocity", "Velocity", "Geschwindigkeit", "cm/s", "cm_s", Shown::kVelocity,
     [](const Row& r) -> long double { return r.values.velocity; }, When::kAlways},
    {"hold_up_time", "Hold-up time", "Totzeit", "min", "min", Shown::kHoldUpTime,
     [](const Row& r) -> long double { return r.values.holdUpTime; }, When::kAlways},
    {"split_flow", "Split flow", "Split-Fluss", "ml/min", "ml_min", Shown::kSplitFlow,
     [](const Row& r) -> long double { return r.values.splitFlow; }, When::kSplit},
    {"split_ratio", "Split ratio", "Split-Verhältnis", ": 1", "", Shown::kSplitRatio,
     [](const Row& r) -> long double { return r.values.splitRatio; }, When::kSplit},
    {"outlet_velocity", "Outlet velocity", "Ausgangsgeschwindigkeit", "cm/s", "cm_s",
     Shown::kVelocity, [](const Row& r) -> long double { return r.values.outletVelocity; },
     When::kWide},
    {"outlet_flow", "Outlet flow", "Ausgangsfluss", "ml/min", "ml_min", Shown::kFlow,
     [](const Row& r) -> long double { return r.values.outletFlow; }, When::kWide},
    {"pressure_ratio", "Pressure ratio", "Druckverhältnis", "P", "", Shown::kPressureRatio,
     [](const Row& r) -> long double { return r.values.pressureRatio; }, When::kWide},
    {"compression_factor", "Compression", "Kompression", "j", "", Shown::kCompression,
     [](const Row& r) -> long double { return r.values.compressionFactor; }, When::kWide},
};

// The unit after a pressure unit's name, in the table's language.
std::string PressureKind(std::string_view unit, bool german) {
  // Anything other than " gauge" becomes " absolut", which covers the one other pressure recipe.
  if (!german) return std::string(unit);
  return unit == " gauge" ? " Überdruck" : " absolut";
}

}  // namespace

std::string Text(Shown what, long double value, std::string_view separator,
                 calc::PressureUnit unit) {
  const Digits d = DigitsOf(what, unit);
  const long double v = InUnit(what, value, unit);
  // A nullopt from DecimalsFor falls back to the usual decimals here only to pass an int; Written
  // repeats the check with them and still picks general text for such a value.
  return Written(v, d, DecimalsFor(v, d).value_or(d.decimals), separator);
}

TableColumn Titled(std::string title, std::string unit, bool words) {
  TableColumn column;
  column.title = std::move(title);
  column.unit = std::move(unit);
  column.words = words;
  return column;
}

TableColumn NumberColumn(std::string title, std::string unit, Shown what,
                         std::span<const long double> values, std::string_view separator) {
  // Digits are looked up for kPa and the values are not converted, so they must already be in the
  // unit the caller shows.
  const Digits d = DigitsOf(what, calc::PressureUnit::kKPa);
  int decimals = d.decimals;
  for (const long double value : values)
    decimals = std::max(decimals, DecimalsFor(value, d).value_or(0));
  TableColumn column = Titled(std::move(title), std::move(unit));
  for (const long double value : values)
    column.cells.push_back(Written(value, d, decimals, separator));
  return column;
}

std::vector<TableColumn> Table(const Method& method, const std::vector<Row>& rows,
                               const TableOptions& options, std::string_view separator) {
  // Only an oven program has a time axis, so the time column and the oven temperature's single
  // decimal depend on this.
  const bool oven = std::holds_alternative<OvenProgram>(method.program);
  const auto shown = [&](When when) {
    switch (when) {
      case When::kAlways:
        return true;
      case When::kOven:
        return oven;
      case When::kSplit:
        return method.split.kind != calc::SplitKind::kNone;
      case When::kWide:
        return options.wide;
    }
    return false;
  };
  const calc::PressureUnitRow* unit = calc::PressureUnitOf(options.unit);
  std::vector<TableColumn> columns;
  for (const Recipe& recipe : kRecipes) {
    if (!shown(recipe.when)) continue;
    const Shown what =
        recipe.shown == Shown::kSweepTemperature && oven ? Shown::kOvenTemperature : recipe.shown;
    TableColumn column = Titled(options.german ? recipe.german : recipe.title, recipe.unit);
    column.key = recipe.key;
    column.unitKey = recipe.unitKey;
    if (what == Shown::kPressure) {
      // An unknown unit is titled kPa, matching InUnit's fallback to kPa.
      const std::string_view name = unit != nullptr ? unit->name : "kPa";
      column.unit = std::string(name) + PressureKind(recipe.unit, options.german);
      column.unitKey = textutil::LowerAscii(name);  // "kPa" -> "kpa"
    }
    // The column's decimals: the most that one of its values needs.
    const Digits d = DigitsOf(what, options.unit);
    int decimals = d.decimals;
    // First pass: the most decimals any row needs, so every cell of the column gets the same
    // count.
    for (const Row& row : rows)
      decimals = std::max(
          decimals, DecimalsFor(InUnit(what, recipe.value(row), options.unit), d).value_or(0));
    column.cells.reserve(rows.size());
    column.values.reserve(rows.size());
    for (const Row& row : rows) {
      const long double value = InUnit(what, recipe.value(row), options.unit);
      column.cells.push_back(Written(value, d, decimals, separator));
      // The values follow the cells: a cell left empty holds NaN, so a plot skips exactly what the
      // table leaves blank.
      column.values.push_back(column.cells.back().empty() ? NAN : static_cast<double>(value));
    }
    columns.push_back(std::move(column));
  }
  return columns;
}

}  // namespace method
