#include "oven.h"

#include <string>
#include <vector>

#include "fpfault.h"
#include "numtext.h"
#include "textview.h"

namespace tcalc {

namespace {

using calc::Field;

// Enters a value as the user typed it; an input the calculator refuses is
// the fault of the option that gave it.
void Enter(calc::TCalculator& calc, Field field, long double value) {
  try {
    calc.Enter(field, value);
  } catch (const calc::RangeError&) {
    const std::string option(OptionOf(field));
    if (field == Field::kTemp)
      throw UsageError(option + ": " + numtext::FormatGeneral(value, ".") +
                       " is at or below absolute zero (-273.15)");
    throw UsageError(option + ": must be above zero");
  } catch (const calc::InputError& e) {
    throw UsageError(std::string(OptionOf(field)) + ": " + e.what());
  } catch (const fpfault::FloatFault&) {
    throw UsageError(std::string(OptionOf(field)) + ": out of range");
  }
}

// The value of the kept quantity, which the user's value fixed at the first
// temperature.
double KeptValue(const calc::State& s, Field keep) {
  switch (keep) {
    case Field::kFlow:
      return s.FFlow;
    case Field::kVel:
      return s.FVel;
    default:
      return s.FPres;
  }
}

}  // namespace

std::vector<Row> RunProgram(const Request& request) {
  calc::TextView view;  // not shown: the calculator's writes raise nothing
  calc::TCalculator calc(
      view, [] { return std::string("."); }, request.conditions);

  Enter(calc, Field::kGas, request.gas);
  Enter(calc, Field::kLen, request.length);
  Enter(calc, Field::kDmr, request.diameter);
  Enter(calc, Field::kTemp, request.temperatures.front());
  Enter(calc, request.set.field, request.set.value);
  if (request.split) Enter(calc, request.split->field, request.split->value);

  std::vector<Row> rows{{request.temperatures.front(), calc.state()}};
  // The pressure is what the temperature's own chain keeps; a kept flow or
  // velocity is entered again at each temperature, which recomputes the
  // pressure from it. An unknown kept value stays unknown, and so does all
  // that follows from it.
  const double kept = KeptValue(calc.state(), request.keep);
  for (std::size_t i = 1; i < request.temperatures.size(); ++i) {
    Enter(calc, Field::kTemp, request.temperatures[i]);
    if (request.keep != Field::kPres) Enter(calc, request.keep, kept);
    if (request.split) Enter(calc, request.split->field, request.split->value);
    rows.push_back({request.temperatures[i], calc.state()});
  }
  return rows;
}

}  // namespace tcalc
