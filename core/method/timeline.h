#pragma once

// The oven program in time as the migration integral takes it: corners of a
// piecewise-linear temperature, and the hold-up time at any moment. The
// method model gives both (intime.h); the retention integral (retention.h)
// and the translation's control follow them.

#include <functional>
#include <span>
#include <vector>

namespace method {

// The oven program as the corners of a piecewise-linear T(t): times in min,
// from 0 and never decreasing, temperatures in K. After the last corner the
// oven stays at the last temperature.
struct Corner {
  double time = 0;         // min
  double temperature = 0;  // K
};

// The hold-up time (min) at a time (min) and oven temperature (K); NaN or a
// value not above zero where the method has none. It is asked at a few dozen
// times per stretch between corners, once for all compounds. A bend between
// corners (the start of a pressure ramp inside an oven ramp) costs more
// questions: add such times as corners (WithCornersAt). After the last corner
// it must stay as it is there.
using HoldUpTime = std::function<double(double time, double temperature)>;

// The program with a corner added at each of `times` (inside the program and
// not yet a corner), at the temperature the program has there. Give it the
// corners of a pressure program, so that no stretch between corners holds a
// bend of t_M.
std::vector<Corner> WithCornersAt(std::span<const Corner> program, std::span<const double> times);

}  // namespace method
