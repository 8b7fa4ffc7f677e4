#pragma once

// The programs of a method: a sweep of temperatures, or an oven program in
// time (an initial hold, then ramps and holds), and beside an oven program
// an inlet-pressure program of the same form; their notation, the rows they
// give and what a method translation does to them. Degrees C, kPa above the
// ambient pressure and minutes, as the user gives them; nothing here is
// checked (Check in method.h says what is wrong with a program).

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace method {

// START:STOP:STEP: every temperature from `from` in steps of `step`, and `to`
// itself; the last step is shorter when the steps do not land on `to`. A
// single temperature is a sweep of one: `to` equal to `from`, any step.
struct Sweep {
  long double from = 35;
  long double to = 35;
  long double step = 0;
};

// A sweep of the one temperature `celsius`.
constexpr Sweep At(long double celsius) {
  return {celsius, celsius, 0};
}

// One step of a program in time: a ramp at `rate` (degrees C/min) towards
// `temperature`, then a hold of `hold` min. The first step has no ramp: the
// program starts at its temperature, and its rate is not used.
struct OvenStep {
  long double rate;
  long double temperature;
  long double hold;
};
using OvenProgram = std::vector<OvenStep>;

// One step of an inlet-pressure program: a ramp at `rate` (kPa/min) towards
// `pressure` (kPa above the ambient pressure), then a hold of `hold` min. The
// first step has no ramp, as in an oven program. A ramp may fall.
struct PressureStep {
  long double rate;
  long double pressure;
  long double hold;
};
using PressureProgram = std::vector<PressureStep>;

// More rows than this a program does not give (Check refuses it).
inline constexpr std::size_t kMaxPoints = 100000;

// The most rows of a run that the page's method tools compute: each row's
// table and json cost about 0.4 ms in WebAssembly (its long double in
// software), and the engine's memory holds a few thousand rows' json many
// times over.
inline constexpr std::size_t kPageRunRows = 10000;

// The rows of a long temperature sweep that the page's table (and its csv)
// shows: the first of them, each a row of the page that it lays out anew at
// every keystroke; the rest are counted.
inline constexpr std::size_t kPageTableRows = 500;

// --- the notation ---------------------------------------------------------------

// Why a program's text was not read: it is not of the notation's form, or
// one of its numbers is not a number or is out of range (numtext::ParseStrict;
// the part of the text at `offset`, of `length` characters).
struct TextError {
  enum class Kind { kForm, kNotANumber, kOutOfRange };
  Kind kind;
  std::size_t offset = 0;
  std::size_t length = 0;
};
template <class T>
using Read = std::variant<T, TextError>;

// "C" or "START:STOP:STEP", with "." as the decimal point; each number read
// strictly (numtext::ParseStrict).
Read<Sweep> ParseSweep(std::string_view text);
// "T0:H0,R1:T1:H1,R2:T2:H2,...".
Read<OvenProgram> ParseOven(std::string_view text);
// "P0:H0,R1:P1:H1,...", in the form of ParseOven.
Read<PressureProgram> ParsePressureProgram(std::string_view text);

// The shortest text of `value` rounded to `digits` significant digits.
std::string Significant(long double value, int digits, std::string_view separator = ".");

// The program in the notation of ParseOven; each number in its shortest
// text of up to `digits` significant digits. With the decimal comma the
// steps are set apart by "; " instead of ",".
std::string OvenText(const OvenProgram& program, int digits, std::string_view separator = ".");
std::string PressureProgramText(const PressureProgram& program, int digits,
                                std::string_view separator = ".");

// --- the rows -----------------------------------------------------------------

// The number of temperatures of a sweep; 0 when its step does not lead from
// `from` to `to` (zero, or away), more than kMaxPoints when there are more.
std::size_t Count(const Sweep& sweep);

// The temperatures of a sweep, `from` first and `to` last; none when Count
// is 0 or above kMaxPoints.
std::vector<long double> Temperatures(const Sweep& sweep);

// Minutes from the start to the end of the last hold.
long double RunTime(const OvenProgram& program);
long double RunTime(const PressureProgram& program);
// The run time as every face shows it, in minutes: the shortest text of up
// to 6 significant digits, as the program's own numbers ("17.6667", not
// the double's "17.6666666666667").
std::string RunTimeText(const OvenProgram& program, std::string_view separator = ".");

// A moment of the program: minutes from the start and degrees C.
struct OvenPoint {
  long double time;
  long double temperature;
};

// Each start and end of a ramp or hold, in time order (a time twice where a
// hold or a ramp takes none).
std::vector<OvenPoint> Corners(const OvenProgram& program);

// The times (min) of each start and end of a ramp or hold of a pressure
// program, in time order.
std::vector<long double> CornerTimes(const PressureProgram& program);

// The temperature (degrees C) or inlet pressure (kPa gauge) at `time` min:
// on the line between the corners around it, the first value before the
// start and the last one after the end. NaN for an empty program.
long double TemperatureAt(const OvenProgram& program, long double time);
long double PressureAt(const PressureProgram& program, long double time);

// A point every `every` min from the start, one at each start and end of a
// ramp or hold, one at each of `alsoAt` within the program (the corners of a
// pressure program) and one at the end, in time order and each time once.
// Stops after kMaxPoints + 1 points; none for an empty program or an `every`
// not above zero.
std::vector<OvenPoint> Points(const OvenProgram& program, long double every,
                              std::span<const long double> alsoAt = {});

// --- translation ----------------------------------------------------------------

// The program of a method run `gain` times as fast: the temperatures kept,
// every rate multiplied by `gain` and every hold divided by it.
OvenProgram Translated(const OvenProgram& program, long double gain);
PressureProgram Translated(const PressureProgram& program, long double gain);

}  // namespace method
