/*
 * Turns a Method into engine problems and runs them row by row. Typed values are stored through
 * StoreChecked and StoredOrNaN, a set point becomes an EngineSet, and ProblemAt builds one
 * calc::Problem for one temperature. Run checks the method and solves the column if asked, then
 * walks the program's points with ForEachPoint. The first point is solved with FirstSet, and its
 * results fix the KeptSet used for every later point, unless a pressure program resets the
 * pressure at each point's time. Rows and Temperatures use the same walk, and
 * OutsideViscosityRange compares temperatures with the gas's viscosity range in kelvin.
 */
#include "method.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "methodsolve.h"
#include "viscref.h"

namespace method {

namespace detail {

// NaN is tested before storing so that it gets its own reason. A value that Store refuses or turns
// infinite is out of range, and every fault comes with the value 0.
Stored StoreChecked(long double typed, calc::Scale scale) {
  if (std::isnan(typed)) return {0, Reason::kNotANumber};
  const std::optional<double> v = calc::Store(typed, scale);
  if (!v || !std::isfinite(*v)) return {0, Reason::kOutOfRange};
  return {*v, std::nullopt};
}

// Callers that need no reason get NaN, which the engine then carries through as no answer.
double StoredOrNaN(long double typed, calc::Scale scale) {
  const Stored s = StoreChecked(typed, scale);
  return s.fault ? std::numeric_limits<double>::quiet_NaN() : s.value;
}

EngineSet EngineSetOf(const SetPoint& set, double length) {
  switch (set.quantity) {
    case Quantity::kPressure:
      return {calc::SetQuantity::kPressure, StoredOrNaN(set.value, set.unit)};
    case Quantity::kFlow:
      return {calc::SetQuantity::kFlow, StoredOrNaN(set.value, calc::kAsTyped)};
    case Quantity::kVelocity:
      return {calc::SetQuantity::kVelocity, StoredOrNaN(set.value, calc::kAsTyped)};
    case Quantity::kHoldUpTime:
      break;
  }
  // A hold-up time is no engine set quantity, so it becomes the velocity that gives it over
  // `length`; the length must already be stored.
  return {calc::SetQuantity::kVelocity,
          calc::VelocityForHoldUpTime(length, StoredOrNaN(set.value, calc::kAsTyped))};
}

// An empty oven program gives NaN instead of reading front().
long double FirstTemperature(const Method& m) {
  if (const auto* oven = std::get_if<OvenProgram>(&m.program))
    return oven->empty() ? std::numeric_limits<long double>::quiet_NaN()
                         : oven->front().temperature;
  return std::get<Sweep>(m.program).from;
}

// Takes the kept quantity's value from the first row's results. A hold-up time is kept as its
// velocity, and pressure is kept as the pressure.
EngineSet KeptSet(Quantity keep, const calc::Results& results) {
  switch (keep) {
    case Quantity::kFlow:
      return {calc::SetQuantity::kFlow, results.flow};
    case Quantity::kVelocity:
    case Quantity::kHoldUpTime:
      return {calc::SetQuantity::kVelocity, results.velocity};
    case Quantity::kPressure:
      break;
  }
  return {calc::SetQuantity::kPressure, results.pressure};
}

EngineSet PressureSet(long double kpa) {
  return {calc::SetQuantity::kPressure, StoredOrNaN(kpa, calc::kKiloPascals)};
}

EngineSet FirstSet(const Method& method, double length) {
  // A non-empty pressure program's first pressure takes the place of the set point.
  if (method.pressureProgram && !method.pressureProgram->empty())
    return PressureSet(method.pressureProgram->front().pressure);
  return EngineSetOf(method.set, length);
}

calc::Problem ProblemAt(const Method& method, const Column& column, const calc::Conditions& stored,
                        double kelvin, const EngineSet& set) {
  calc::Problem p;
  p.length = StoredOrNaN(column.length, calc::kAsTyped);
  p.diameter = Diameter(column);
  p.film = Film(column);
  p.gas = column.gas;
  p.temperature = kelvin;
  p.conditions = stored;
  p.viscosity = method.viscosity;
  p.set = set.quantity;
  p.setValue = set.value;
  p.split = method.split.kind;
  // splitValue is filled only for a split kind other than kNone; otherwise it keeps
  // calc::Problem's default.
  if (p.split != calc::SplitKind::kNone)
    p.splitValue = StoredOrNaN(method.split.value, calc::kAsTyped);
  return p;
}

calc::Results SolveAt(const Method& method, const Column& column, const calc::Conditions& stored,
                      long double celsius, const EngineSet& set) {
  return calc::Solve(ProblemAt(method, column, stored, StoredOrNaN(celsius, calc::kCelsius), set));
}

}  // namespace detail

using detail::FirstTemperature;
using detail::StoredOrNaN;

namespace {

// Each row's time and temperature, handed to `point`; false from `point`
// stops.
template <class Fn>
void ForEachPoint(const Method& m, Fn&& point) {
  if (const auto* oven = std::get_if<OvenProgram>(&m.program)) {
    // The pressure program's corner times go to Points, so the oven rows include one at each of
    // those corners.
    const std::vector<long double> pressureCorners =
        m.pressureProgram ? CornerTimes(*m.pressureProgram) : std::vector<long double>{};
    for (const OvenPoint& p : Points(*oven, m.every, pressureCorners))
      if (!point(std::optional<long double>(p.time), p.temperature)) return;
    return;
  }
  // Sweep rows carry no time, so they pass nullopt.
  for (const long double t : Temperatures(std::get<Sweep>(m.program)))
    if (!point(std::optional<long double>(), t)) return;
}

}  // namespace

Quantity Kept(const Method& m) {
  if (m.pressureProgram) return Quantity::kPressure;
  if (m.keep) return *m.keep;
  // For example, a hold-up time set with no `keep` and no pressure program keeps the velocity.
  return m.set.quantity == Quantity::kHoldUpTime ? Quantity::kVelocity : m.set.quantity;
}

double Diameter(const Column& column) {
  return StoredOrNaN(column.diameter, calc::kMillimetres);
}

double Film(const Column& column) {
  return StoredOrNaN(column.film, calc::kMicrometres);
}

double PhaseRatio(const Column& column) {
  return calc::PhaseRatio(Diameter(column), Film(column));
}

calc::Conditions Stored(const Conditions& c) {
  calc::Conditions k;
  k.ambientPressure = StoredOrNaN(c.ambient.value, c.ambient.unit);
  k.referencePressure = StoredOrNaN(c.reference.value, c.reference.unit);
  k.referenceTemperature = StoredOrNaN(c.referenceTemperature, calc::kCelsius);
  switch (c.outlet) {
    case Outlet::kAtmosphere:
      k.outletPressure = k.ambientPressure;
      break;
    case Outlet::kVacuum:
      k.outletPressure = 0;
      break;
    case Outlet::kGiven: {
      const double pa = StoredOrNaN(c.outletPressure.value, c.outletPressure.unit);
      // -0 compares equal to 0, so a typed -0 is stored as +0.
      k.outletPressure = pa == 0 ? 0.0 : pa;  // -0 is the vacuum too
      break;
    }
  }
  return k;
}

std::optional<Column> SolveColumn(const Method& m) {
  // Without `solve`, the column is returned as typed.
  if (!m.solve) return m.column;
  const bool length = m.solve->unknown == calc::ColumnSize::kLength;
  calc::Problem problem;
  problem.length = StoredOrNaN(m.column.length, calc::kAsTyped);
  problem.diameter = Diameter(m.column);
  problem.film = Film(m.column);
  problem.gas = m.column.gas;
  problem.temperature = StoredOrNaN(FirstTemperature(m), calc::kCelsius);
  problem.conditions = Stored(m.conditions);
  problem.viscosity = m.viscosity;
  const detail::EngineSet set = detail::EngineSetOf(m.set, problem.length);
  problem.set = set.quantity;
  problem.setValue = set.value;
  const double size = calc::SolveColumn(problem, m.solve->unknown,
                                        StoredOrNaN(m.solve->holdUpTime, calc::kAsTyped));
  if (std::isnan(size)) return std::nullopt;
  Column c = m.column;
  if (length)
    c.length = size;
  else
    c.diameter = size / calc::kMillimetres.factor;
  return c;
}

std::size_t Run(const Method& m, const std::function<void(const Row&)>& row) {
  // For a refused method or an unsolvable column, `row` is never called and 0 rows are counted.
  if (!Check(m).empty()) return 0;
  const std::optional<Column> column = SolveColumn(m);
  if (!column) return 0;
  const calc::Conditions stored = Stored(m.conditions);

  // The set point is met at the first temperature; from there on the kept
  // quantity is, with its value there. A pressure program sets the pressure
  // of every row.
  std::size_t count = 0;
  detail::EngineSet set = detail::FirstSet(m, StoredOrNaN(column->length, calc::kAsTyped));
  ForEachPoint(m, [&](std::optional<long double> time, long double celsius) {
    // Under a pressure program, the pressure at this row's time replaces `set` before solving.
    // Only rows that carry a time can be dereferenced here.
    if (m.pressureProgram) set = detail::PressureSet(PressureAt(*m.pressureProgram, *time));
    const calc::Results values = detail::SolveAt(m, *column, stored, celsius, set);
    // This order matters. The first row is solved at the set point, and only then does `set`
    // become that row's kept value. For example, with 350 kPa set and flow kept, rows 1 onward
    // hold row 0's flow.
    if (count == 0) set = detail::KeptSet(Kept(m), values);
    row(Row{time, celsius, values});
    ++count;
    return true;
  });
  return count;
}

std::vector<Row> Rows(const Method& m) {
  std::vector<Row> rows;
  Run(m, [&rows](const Row& r) { rows.push_back(r); });
  return rows;
}

std::vector<long double> Temperatures(const Method& m) {
  std::vector<long double> celsius;
  if (!Check(m).empty()) return celsius;
  ForEachPoint(m, [&celsius](std::optional<long double>, long double t) {
    celsius.push_back(t);
    return true;
  });
  return celsius;
}

std::optional<OutsideRange> OutsideViscosityRange(gasnames::GasCode gas,
                                                  calc::ViscosityModel viscosity,
                                                  const std::vector<long double>& celsius) {
  const std::optional<viscref::Range> range = viscosity == calc::ViscosityModel::kReference
                                                  ? viscref::ReferenceRange(gas)
                                                  : viscref::CompatibleRange(gas);
  if (!range) return std::nullopt;
  const long double offset = calc::kCelsius.offset;
  // The valid range is turned into degrees C by subtracting the Celsius offset. The loop below
  // compares in kelvin by adding the offset back.
  OutsideRange outside{range->lowK - offset, range->highK - offset, std::nullopt, std::nullopt};
  // The first temperature outside the range gives a span of zero width; each later one widens it
  // to include itself.
  const auto widen = [](std::optional<Span>& span, long double t) {
    if (!span)
      span = Span{t, t};
    else
      span = Span{std::min(span->low, t), std::max(span->high, t)};
  };
  for (const long double t : celsius) {
    if (t + offset < range->lowK) widen(outside.below, t);
    if (t + offset > range->highK) widen(outside.above, t);
  }
  // Gives nullopt both when every temperature lies within the range and, above, when the gas has
  // no known range.
  if (!outside.below && !outside.above) return std::nullopt;
  return outside;
}

}  // namespace method
