#pragma once

// The one door of tessaron-calc to the engine (calc::Solve): a column, its
// conditions, a temperature and a set point as the user gave them, stored
// as the window stores typed values, and every result out.

#include <optional>

#include "options.h"
#include "solver.h"

namespace tcalc::engine {

// The engine's problem; the hold-up time is set as the velocity that gives it.
calc::Problem ProblemOf(const Column& column, const Conditions& conditions, long double celsius,
                        const SetPoint& set, const std::optional<Split>& split);

// The results at `celsius` with `set` met there.
calc::Results Solve(const Column& column, const Conditions& conditions, long double celsius,
                    const SetPoint& set, const std::optional<Split>& split);

// The stored diameter and film of a column, in m.
double Diameter(const Column& column);
double Film(const Column& column);

// The phase ratio of a column; NaN without a film.
double PhaseRatio(const Column& column);

}  // namespace tcalc::engine
