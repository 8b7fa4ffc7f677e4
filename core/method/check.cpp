// Check and CheckChange: every reason why a method cannot be computed, each
// with the input it concerns.

#include <algorithm>
#include <cmath>
#include <vector>

#include "method.h"
#include "methodsolve.h"

namespace method {

namespace {

constexpr long double kAbsoluteZero = -273.15L;  // degrees C

SizeRange RangeOf(calc::ColumnSize size) {
  return size == calc::ColumnSize::kLength ? kColumnLengths : kColumnDiameters;
}

// The problems found so far, and the checks of one value each. A check
// returns the stored value, or nullopt once it has noted why the value
// cannot be used.
class Checker {
 public:
  void Add(Input input, Reason reason, std::size_t index = 0, long double bound = 0) {
    problems_.push_back({input, reason, index, bound});
  }

  std::optional<double> Stored(Input input, long double typed, calc::Scale scale,
                               std::size_t index = 0) {
    const detail::Stored s = detail::StoreChecked(typed, scale);
    if (s.fault) {
      Add(input, *s.fault, index);
      return std::nullopt;
    }
    return s.value;
  }

  // Above zero once stored.
  std::optional<double> Positive(Input input, long double typed, calc::Scale scale = calc::kAsTyped,
                                 std::size_t index = 0) {
    return Require(
        input, Stored(input, typed, scale, index), index, [](double v) { return v > 0; },
        Reason::kNotAboveZero);
  }

  // Not below zero once stored.
  std::optional<double> NotNegative(Input input, long double typed,
                                    calc::Scale scale = calc::kAsTyped, std::size_t index = 0) {
    return Require(
        input, Stored(input, typed, scale, index), index, [](double v) { return !(v < 0); },
        Reason::kBelowZero);
  }

  // Degrees C, stored in K, above absolute zero.
  std::optional<double> Kelvin(Input input, long double celsius, std::size_t index = 0) {
    const std::optional<double> k = Stored(input, celsius, calc::kCelsius, index);
    if (k && !(*k > 0)) {
      Add(input, Reason::kAtOrBelowAbsoluteZero, index, kAbsoluteZero);
      return std::nullopt;
    }
    return k;
  }

  // A size, as typed, that columns come in; true when it is. Else the end
  // of their range that it passes is the bound.
  bool Within(Input input, long double typed, calc::ColumnSize size) {
    if (IsColumnSize(size, typed)) return true;
    const SizeRange range = RangeOf(size);
    Add(input, Reason::kNoSuchColumn, 0, typed < range.low ? range.low : range.high);
    return false;
  }

  // No problem but too many rows, which a translation does not mind.
  bool Clean() const {
    return std::all_of(problems_.begin(), problems_.end(),
                       [](const Problem& p) { return p.reason == Reason::kTooManyRows; });
  }

  // The problems in the order of Input, each input's in the order found.
  std::vector<Problem> Sorted() && {
    std::stable_sort(problems_.begin(), problems_.end(),
                     [](const Problem& a, const Problem& b) { return a.input < b.input; });
    return std::move(problems_);
  }

 private:
  template <class Ok>
  std::optional<double> Require(Input input, std::optional<double> v, std::size_t index, Ok ok,
                                Reason reason) {
    if (v && !ok(*v)) {
      Add(input, reason, index);
      return std::nullopt;
    }
    return v;
  }

  std::vector<Problem> problems_;
};

// The column; true when it is one.
bool CheckColumn(Checker& c, const Column& column) {
  const bool length = c.Positive(Input::kLength, column.length).has_value() &&
                      c.Within(Input::kLength, column.length, calc::ColumnSize::kLength);
  std::optional<double> diameter =
      c.Positive(Input::kDiameter, column.diameter, calc::kMillimetres);
  if (diameter && !c.Within(Input::kDiameter, column.diameter, calc::ColumnSize::kDiameter))
    diameter.reset();
  const std::optional<double> film = c.NotNegative(Input::kFilm, column.film, calc::kMicrometres);
  if (!diameter || !film) return false;
  if (*film > 0 && std::isnan(calc::PhaseRatio(*diameter, *film))) {
    c.Add(Input::kFilm, Reason::kFillsBore, 0, *diameter / 2.0L / calc::kMicrometres.factor);
    return false;
  }
  return length;
}

// The conditions as stored, when each is one.
std::optional<calc::Conditions> CheckConditions(Checker& c, const Conditions& k) {
  bool ok = true;
  if (k.outlet == Outlet::kGiven)
    ok &= c.NotNegative(Input::kOutlet, k.outletPressure.value, k.outletPressure.unit).has_value();
  ok &= c.Positive(Input::kAmbient, k.ambient.value, k.ambient.unit).has_value();
  ok &= c.Positive(Input::kReferencePressure, k.reference.value, k.reference.unit).has_value();
  ok &= c.Kelvin(Input::kReferenceTemperature, k.referenceTemperature).has_value();
  if (!ok) return std::nullopt;
  return Stored(k);
}

// A pressure above the ambient one, against the conditions when they are
// known: above it or below it, what matters is that the inlet is not below
// the outlet. True when it is one.
bool CheckInlet(Checker& c, Input input, long double value, calc::Scale unit,
                const std::optional<calc::Conditions>& k, std::size_t index = 0) {
  const std::optional<double> pa = c.Stored(input, value, unit, index);
  if (!pa) return false;
  if (!k) return true;
  const long double inlet = k->ambientPressure + *pa;
  if (inlet < k->outletPressure) {
    c.Add(input, Reason::kInletBelowOutlet, index, k->outletPressure);
    return false;
  }
  if (!(inlet > 0)) {
    c.Add(input, Reason::kInletNotAboveZero, index);
    return false;
  }
  return true;
}

// A set point; a pressure against the conditions, when they are known.
void CheckSetPoint(Checker& c, const SetPoint& set, const std::optional<calc::Conditions>& k) {
  switch (set.quantity) {
    case Quantity::kPressure:
      CheckInlet(c, Input::kSetPoint, set.value, set.unit, k);
      return;
    case Quantity::kFlow:
    case Quantity::kVelocity:
      c.NotNegative(Input::kSetPoint, set.value);
      return;
    case Quantity::kHoldUpTime:
      c.Positive(Input::kSetPoint, set.value);
      return;
  }
}

void CheckSweep(Checker& c, const Sweep& s) {
  const bool from = c.Kelvin(Input::kSweepFrom, s.from).has_value();
  const bool to = c.Kelvin(Input::kSweepTo, s.to).has_value();
  if (!from || !to || s.from == s.to) return;
  if (std::isnan(s.step))
    c.Add(Input::kSweepStep, Reason::kNotANumber);
  else if (s.step == 0)
    c.Add(Input::kSweepStep, Reason::kStepZero);
  else if (Count(s) == 0)
    c.Add(Input::kSweepStep, Reason::kStepLeadsAway);
  else if (Count(s) > kMaxPoints)
    c.Add(Input::kSweepStep, Reason::kTooManyRows, 0, kMaxPoints);
}

// Whether an oven program has more than kMaxPoints rows: the ticks alone, or
// with every corner (of a pressure program too), decide most programs
// without listing the rows.
bool TooManyRows(const OvenProgram& oven, long double every,
                 const std::vector<long double>& pressureCorners) {
  // A tick more or less for the rounding of the last one.
  const long double ticks = std::floor(RunTime(oven) / every) + 1;
  const long double most = static_cast<long double>(kMaxPoints);
  if (!(ticks <= most + 1)) return true;
  const long double corners = 2.0L * static_cast<long double>(oven.size()) +
                              static_cast<long double>(pressureCorners.size());
  if (ticks + 1 + corners <= most) return false;
  return Points(oven, every, pressureCorners).size() > kMaxPoints;
}

// An oven program and its interval, with the corners of a pressure program
// that is one (none otherwise).
void CheckOven(Checker& c, const OvenProgram& oven, long double every,
               const std::vector<long double>& pressureCorners) {
  if (oven.empty()) c.Add(Input::kOven, Reason::kEmpty);
  bool steps = !oven.empty();
  for (std::size_t i = 0; i < oven.size(); ++i) {
    steps &= c.Kelvin(Input::kOvenTemperature, oven[i].temperature, i).has_value();
    if (i > 0) steps &= c.Positive(Input::kOvenRate, oven[i].rate, calc::kAsTyped, i).has_value();
    steps &= c.NotNegative(Input::kOvenHold, oven[i].hold, calc::kAsTyped, i).has_value();
  }
  if (steps && detail::StoreChecked(RunTime(oven), calc::kAsTyped).fault) {
    c.Add(Input::kOven, Reason::kOutOfRange);
    steps = false;
  }
  if (c.Positive(Input::kEvery, every) && steps && TooManyRows(oven, every, pressureCorners))
    c.Add(Input::kEvery, Reason::kTooManyRows, 0, kMaxPoints);
}

// An inlet-pressure program beside an oven program; true when it is one.
bool CheckPressureProgram(Checker& c, const Method& m, const std::optional<calc::Conditions>& k) {
  const PressureProgram& program = *m.pressureProgram;
  if (!std::holds_alternative<OvenProgram>(m.program))
    c.Add(Input::kPressureProgram, Reason::kNeedsOvenProgram);
  if (program.empty()) c.Add(Input::kPressureProgram, Reason::kEmpty);
  bool steps = !program.empty();
  for (std::size_t i = 0; i < program.size(); ++i) {
    steps &= CheckInlet(c, Input::kPressureProgramPressure, program[i].pressure, calc::kKiloPascals,
                        k, i);
    if (i > 0)
      steps &=
          c.Positive(Input::kPressureProgramRate, program[i].rate, calc::kAsTyped, i).has_value();
    steps &=
        c.NotNegative(Input::kPressureProgramHold, program[i].hold, calc::kAsTyped, i).has_value();
  }
  if (steps && detail::StoreChecked(RunTime(program), calc::kAsTyped).fault) {
    c.Add(Input::kPressureProgram, Reason::kOutOfRange);
    steps = false;
  }
  if (m.keep) c.Add(Input::kKeep, Reason::kPressureProgrammed);
  if (m.solve) c.Add(Input::kSolve, Reason::kPressureProgrammed);
  return steps;
}

void CheckSolve(Checker& c, const Method& m) {
  if (!m.solve) return;
  if (m.set.quantity != Quantity::kPressure) c.Add(Input::kSolve, Reason::kNeedsPressure);
  c.Positive(Input::kSolveHoldUpTime, m.solve->holdUpTime);
  // Whether a column gives it, once all else is as it should be (but the
  // number of rows).
  if (c.Clean() && !SolveColumn(m)) c.Add(Input::kSolve, Reason::kNoColumn);
}

}  // namespace

bool IsColumnSize(calc::ColumnSize size, long double typed) {
  const SizeRange range = RangeOf(size);
  return typed >= range.low && typed <= range.high;
}

std::vector<Problem> Check(const Method& m) {
  Checker c;
  CheckColumn(c, m.column);
  const std::optional<calc::Conditions> k = CheckConditions(c, m.conditions);
  // A pressure program takes the place of the set point.
  bool pressures = false;
  if (m.pressureProgram)
    pressures = CheckPressureProgram(c, m, k);
  else
    CheckSetPoint(c, m.set, k);
  if (m.split.kind != calc::SplitKind::kNone) c.NotNegative(Input::kSplit, m.split.value);
  if (const auto* oven = std::get_if<OvenProgram>(&m.program))
    CheckOven(c, *oven, m.every,
              pressures ? CornerTimes(*m.pressureProgram) : std::vector<long double>{});
  else
    CheckSweep(c, std::get<Sweep>(m.program));
  if (m.keep == Quantity::kHoldUpTime) c.Add(Input::kKeep, Reason::kHoldUpTimeNotKept);
  CheckSolve(c, m);
  return std::move(c).Sorted();
}

std::vector<Problem> CheckTranslatable(const Method& original) {
  std::vector<Problem> problems = Check(original);
  std::erase_if(problems, [](const Problem& p) { return p.reason == Reason::kTooManyRows; });
  return problems;
}

std::vector<Problem> CheckChange(const Method&, const Change& change) {
  Checker c;
  CheckColumn(c, change.column);
  const std::optional<calc::Conditions> k = CheckConditions(c, change.conditions);
  if (change.set)
    CheckSetPoint(c, *change.set, k);
  else
    c.Positive(Input::kSpeedGain, change.speedGain);
  if (change.keep == Quantity::kHoldUpTime) c.Add(Input::kKeep, Reason::kHoldUpTimeNotKept);
  for (std::size_t i = 0; i < change.retentionTimes.size(); ++i)
    c.NotNegative(Input::kRetentionTime, change.retentionTimes[i], calc::kAsTyped, i);
  return std::move(c).Sorted();
}

}  // namespace method
