#pragma once

// Oven programs of tessaron-calc: a sweep of temperatures, or a program in
// time (holds and ramps), and what a method translation does to it.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tcalc {

// A parsed value, or the one-line reason why the text was refused.
template <class T>
using Parsed = std::variant<T, std::string>;

// START:STOP:STEP, or one temperature: every temperature from START in steps
// of STEP, and STOP itself; the last step is shorter when the steps do not
// land on STOP. Degrees C.
Parsed<std::vector<long double>> ParseSweep(std::string_view text);

// One step of a program in time: a ramp at `rate` (degrees C/min, above zero)
// towards `temperature`, then a hold of `hold` min. The first step has no
// ramp: the program starts at its temperature.
struct OvenStep {
  long double rate;  // 0 for the first step
  long double temperature;
  long double hold;
};
using OvenProgram = std::vector<OvenStep>;

// T0:H0,R1:T1:H1,R2:T2:H2,...
Parsed<OvenProgram> ParseOven(std::string_view text);

// The shortest text of `value` rounded to `digits` significant digits.
std::string Significant(long double value, int digits);

// The same program in the notation of ParseOven; each number in its
// shortest text of up to `digits` significant digits.
std::string OvenText(const OvenProgram& program, int digits);

// Minutes from the start to the end of the last hold.
long double RunTime(const OvenProgram& program);

// The program of a method run `gain` times as fast: the temperatures kept,
// every rate multiplied by `gain` and every hold divided by it.
OvenProgram Translated(const OvenProgram& program, long double gain);

// A moment of the program: minutes from the start and degrees C.
struct OvenPoint {
  long double time;
  long double temperature;
};

// A point every `every` min from the start, one at each start and end of a
// ramp or hold, and one at the end, in time order and each time once.
std::vector<OvenPoint> Points(const OvenProgram& program, long double every);

// More points than this are refused (--every too small for the program).
inline constexpr std::size_t kMaxPoints = 100000;

}  // namespace tcalc
