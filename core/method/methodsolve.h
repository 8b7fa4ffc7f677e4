#pragma once

// Inside the method model (method.cpp, check.cpp, translate.cpp): a method's
// values stored as the engine takes them, and the engine asked at one
// temperature.

#include <optional>

#include "method.h"

namespace method::detail {

// A value as the window stores it, or why it cannot be: NaN, or beyond the
// double range (an infinity too).
struct Stored {
  double value = 0;
  std::optional<Reason> fault;
};
Stored StoreChecked(long double typed, calc::Scale scale);

// The stored value, NaN where it cannot be stored.
double StoredOrNaN(long double typed, calc::Scale scale);

// The set point as the engine takes it; the hold-up time (min) on a column
// of `length` m is set as the velocity that gives it.
struct EngineSet {
  calc::SetQuantity quantity;
  double value;
};
EngineSet EngineSetOf(const SetPoint& set, double length);

// The first temperature of the program (degrees C): NaN for an empty oven
// program.
long double FirstTemperature(const Method& method);

// The pressure of a pressure program (kPa gauge) as the engine's set point.
EngineSet PressureSet(long double kpa);

// The kept quantity's value in `results`, as the engine's set point.
EngineSet KeptSet(Quantity keep, const calc::Results& results);

// What the method sets at the first temperature: the set point, or the
// first pressure of its pressure program.
EngineSet FirstSet(const Method& method, double length);

// The engine's problem of `column` at `kelvin` with `set` met there.
calc::Problem ProblemAt(const Method& method, const Column& column, const calc::Conditions& stored,
                        double kelvin, const EngineSet& set);

// The speed gain along `run`, the translation of `original` at the speed
// gain `gain` (control.cpp): the original's hold-up time at each moment over
// the new one at the same point of the program.
GainAlong GainAlongOf(const Method& original, const Method& run, long double gain);

// The inlet-pressure program that gives `run`, the translation of `original`
// at the speed gain `gain`, the original's hold-up time divided by the gain
// at every moment, in as few ramps as keep it within kGainTolerance (or the
// closest in kMostRampsPerRamp); nullopt where no pressure gives it, or none
// as written keeps it within kGainMiss.
std::optional<PressureProgram> MatchingPressureProgram(const Method& original, const Method& run,
                                                       long double gain);

// The results of `column` at `celsius` with `set` met there.
calc::Results SolveAt(const Method& method, const Column& column, const calc::Conditions& stored,
                      long double celsius, const EngineSet& set);

}  // namespace method::detail
