#pragma once

// What tessaron-calc computes: the engine's results for a request at each
// temperature of its program, and the translation of a method.

#include <optional>
#include <vector>

#include "options.h"
#include "program.h"
#include "solver.h"

namespace tcalc {

struct Row {
  std::optional<long double> time;  // min from the start of an oven program
  long double temperature;          // degrees C
  calc::Results values;
};

// A request's rows, and its column as computed (the length or diameter
// solved for, if any).
struct Run {
  Column column;
  double phaseRatio;  // NaN without a film
  std::vector<Row> rows;
};

// Throws UsageError for a column that the engine does not take.
Run RunRequest(const Request& request);

// A method at the first temperature of its program.
struct Method {
  Column column;
  Conditions conditions;
  double phaseRatio;
  calc::Results values;  // at the first temperature
  OvenProgram oven;
  long double runTime;  // min
};

struct Translation {
  Method original;
  Method translated;
  long double speedGain;
  std::vector<long double> retentionTimes;  // translated, in the order given
  // The film (um) that keeps the original phase ratio on the new diameter,
  // when the two phase ratios differ by more than 1 %.
  std::optional<long double> filmKeepingPhaseRatio;
};

Translation Translate(const TranslateRequest& request);

}  // namespace tcalc
