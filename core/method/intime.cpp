// The method in time: its oven program's corners and the hold-up time
// along it, from the engine.

#include "intime.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "methodsolve.h"

namespace method {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// What the hold-up time needs, worked out once: the column as run, the
// stored conditions, the set point held after the first temperature.
struct Along {
  Method method;
  Column column;
  calc::Conditions stored;
  detail::EngineSet kept;
  long double runTime;

  double operator()(double time, double kelvin) const {
    detail::EngineSet set = kept;
    if (method.pressureProgram)
      set = detail::PressureSet(
          PressureAt(*method.pressureProgram, std::min<long double>(time, runTime)));
    return calc::Solve(detail::ProblemAt(method, column, stored, kelvin, set), calc::Extent::kShown)
        .holdUpTime;
  }
};

}  // namespace

std::vector<Corner> RetentionProgram(const Method& m) {
  std::vector<Corner> corners;
  const auto* oven = std::get_if<OvenProgram>(&m.program);
  if (oven == nullptr) return corners;
  for (const OvenPoint& p : Corners(*oven))
    corners.push_back(
        {static_cast<double>(p.time), detail::StoredOrNaN(p.temperature, calc::kCelsius)});
  if (!m.pressureProgram) return corners;
  std::vector<double> times;
  for (const long double t : CornerTimes(*m.pressureProgram))
    times.push_back(static_cast<double>(t));
  return WithCornersAt(corners, times);
}

HoldUpTime HoldUpTimeAlong(const Method& m) {
  const std::optional<Column> column = CheckTranslatable(m).empty() ? SolveColumn(m) : std::nullopt;
  if (!column) return [](double, double) { return kNaN; };
  const calc::Conditions stored = Stored(m.conditions);
  // The set point met at the first temperature fixes the kept quantity.
  const auto* oven = std::get_if<OvenProgram>(&m.program);
  const long double first =
      oven != nullptr ? oven->front().temperature : std::get<Sweep>(m.program).from;
  const detail::EngineSet set =
      detail::FirstSet(m, detail::StoredOrNaN(column->length, calc::kAsTyped));
  const calc::Results values = detail::SolveAt(m, *column, stored, first, set);
  Method plain = m;
  plain.split = {};  // the split plays no part in the column's hold-up time
  auto along = std::make_shared<const Along>(Along{std::move(plain), *column, stored,
                                                   detail::KeptSet(Kept(m), values),
                                                   oven != nullptr ? RunTime(*oven) : 0.0L});
  return [along](double time, double kelvin) { return (*along)(time, kelvin); };
}

}  // namespace method
