#include "program.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "numtext.h"

namespace method {

namespace {

// The program counts as having reached a temperature or a time this close
// to it (in steps).
constexpr long double kReachTolerance = 1e-9L;

// A part of a text: where it starts in the whole text, and the part.
struct Part {
  std::size_t offset;
  std::string_view text;
};

std::vector<Part> Split(std::string_view text, char separator, std::size_t offset = 0) {
  std::vector<Part> parts;
  for (std::size_t from = 0;;) {
    const std::size_t at = text.find(separator, from);
    parts.push_back({offset + from, text.substr(from, at - from)});
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

// The numbers of a text like "10:320:5" (at `offset` in the whole text), or
// the first part that is not a number or is one out of range.
Read<std::vector<long double>> Numbers(const Part& whole) {
  std::vector<long double> values;
  for (const Part& part : Split(whole.text, ':', whole.offset)) {
    const numtext::Strict v = numtext::ParseStrict(part.text);
    if (v.fault != numtext::Strict::Fault::kNone) {
      const auto kind = v.fault == numtext::Strict::Fault::kOutOfRange
                            ? TextError::Kind::kOutOfRange
                            : TextError::Kind::kNotANumber;
      return TextError{kind, part.offset, part.text.size()};
    }
    values.push_back(v.value);
  }
  return values;
}

// The value an oven or pressure step ramps to and holds.
long double ValueOf(const OvenStep& step) {
  return step.temperature;
}
long double ValueOf(const PressureStep& step) {
  return step.pressure;
}

// Minutes of the ramp into step i (0 for the first step).
template <class Step>
long double RampTime(const std::vector<Step>& program, std::size_t i) {
  if (i == 0) return 0;
  return std::fabs(ValueOf(program[i]) - ValueOf(program[i - 1])) / program[i].rate;
}

// The corners of a program's value against time: each start and end of a
// ramp or hold.
template <class Step>
std::vector<OvenPoint> CornersOf(const std::vector<Step>& program) {
  std::vector<OvenPoint> corners;
  long double time = 0;
  for (std::size_t i = 0; i < program.size(); ++i) {
    time += RampTime(program, i);
    corners.push_back({time, ValueOf(program[i])});
    time += program[i].hold;
    corners.push_back({time, ValueOf(program[i])});
  }
  return corners;
}

// The value at a time, on the line between the corners around it.
long double ValueAt(const std::vector<OvenPoint>& corners, long double t) {
  if (corners.empty()) return std::numeric_limits<long double>::quiet_NaN();
  const auto next = std::lower_bound(corners.begin(), corners.end(), t,
                                     [](const OvenPoint& p, long double x) { return p.time < x; });
  if (next == corners.begin()) return next->temperature;
  if (next == corners.end()) return corners.back().temperature;
  const OvenPoint& a = *(next - 1);
  const OvenPoint& b = *next;
  if (b.time == a.time) return b.temperature;
  return a.temperature + (b.temperature - a.temperature) * (t - a.time) / (b.time - a.time);
}

// The steps of "V0:H0,R1:V1:H1,...".
template <class Step>
Read<std::vector<Step>> ParseSteps(std::string_view text) {
  std::vector<Step> program;
  for (const Part& part : Split(text, ',')) {
    const std::size_t count = Split(part.text, ':').size();
    if (count != (program.empty() ? 2u : 3u)) return TextError{TextError::Kind::kForm};
    const Read<std::vector<long double>> numbers = Numbers(part);
    if (const auto* error = std::get_if<TextError>(&numbers)) return *error;
    const std::vector<long double>& v = std::get<std::vector<long double>>(numbers);
    program.push_back(program.empty() ? Step{0, v[0], v[1]} : Step{v[0], v[1], v[2]});
  }
  return program;
}

template <class Step>
std::string StepsText(const std::vector<Step>& program, int digits, std::string_view separator) {
  const auto shown = [&](long double v) { return Significant(v, digits, separator); };
  const char* between = separator == "," ? "; " : ",";
  std::string text;
  for (std::size_t i = 0; i < program.size(); ++i) {
    const Step& s = program[i];
    // Appended piece by piece: GCC 12 warns (-Wrestrict, wrongly) at
    // "literal" + std::string once inlined into a Release build.
    if (i > 0) text.append(between).append(shown(s.rate)).append(":");
    text.append(shown(ValueOf(s))).append(":").append(shown(s.hold));
  }
  return text;
}

template <class Step>
long double RunTimeOf(const std::vector<Step>& program) {
  long double time = 0;
  for (std::size_t i = 0; i < program.size(); ++i) time += RampTime(program, i) + program[i].hold;
  return time;
}

template <class Step>
std::vector<Step> TranslatedSteps(const std::vector<Step>& program, long double gain) {
  std::vector<Step> translated = program;
  for (std::size_t i = 0; i < translated.size(); ++i) {
    if (i > 0) translated[i].rate *= gain;
    translated[i].hold /= gain;
  }
  return translated;
}

// The steps of a sweep before `to`: at least one when `from` is not `to`.
// Negative or NaN when the step does not lead there.
long double StepsBefore(const Sweep& s) {
  if (s.from == s.to) return 0;
  const long double steps = (s.to - s.from) / s.step;
  if (!(steps >= 0) || s.step == 0) return -1;
  return std::max(1.0L, std::ceil(steps - kReachTolerance));
}

}  // namespace

Read<Sweep> ParseSweep(std::string_view text) {
  const std::size_t parts = Split(text, ':').size();
  if (parts != 1 && parts != 3) return TextError{TextError::Kind::kForm};
  const Read<std::vector<long double>> numbers = Numbers({0, text});
  if (const auto* error = std::get_if<TextError>(&numbers)) return *error;
  const std::vector<long double>& v = std::get<std::vector<long double>>(numbers);
  if (v.size() == 1) return At(v[0]);
  return Sweep{v[0], v[1], v[2]};
}

Read<OvenProgram> ParseOven(std::string_view text) {
  return ParseSteps<OvenStep>(text);
}

Read<PressureProgram> ParsePressureProgram(std::string_view text) {
  return ParseSteps<PressureStep>(text);
}

std::string Significant(long double value, int digits, std::string_view separator) {
  if (value == 0 || !std::isfinite(value)) return numtext::FormatGeneral(value, separator);
  // FormatGeneral's 15 digits hide the rounding's own last-place error.
  const long double unit = std::pow(10.0L, std::floor(std::log10(std::fabs(value))) - (digits - 1));
  return numtext::FormatGeneral(std::round(value / unit) * unit, separator);
}

std::string OvenText(const OvenProgram& program, int digits, std::string_view separator) {
  return StepsText(program, digits, separator);
}

std::string PressureProgramText(const PressureProgram& program, int digits,
                                std::string_view separator) {
  return StepsText(program, digits, separator);
}

std::size_t Count(const Sweep& sweep) {
  const long double before = StepsBefore(sweep);
  if (!(before >= 0)) return 0;
  if (!(before + 1 <= static_cast<long double>(kMaxPoints))) return kMaxPoints + 1;
  return static_cast<std::size_t>(before) + 1;
}

std::vector<long double> Temperatures(const Sweep& sweep) {
  const std::size_t count = Count(sweep);
  if (count == 0 || count > kMaxPoints) return {};
  std::vector<long double> temperatures;
  temperatures.reserve(count);
  for (std::size_t i = 0; i + 1 < count; ++i)
    temperatures.push_back(sweep.from + static_cast<long double>(i) * sweep.step);
  temperatures.push_back(sweep.to);
  return temperatures;
}

long double RunTime(const OvenProgram& program) {
  return RunTimeOf(program);
}

long double RunTime(const PressureProgram& program) {
  return RunTimeOf(program);
}

std::string RunTimeText(const OvenProgram& program, std::string_view separator) {
  return Significant(RunTime(program), 6, separator);
}

std::vector<OvenPoint> Corners(const OvenProgram& program) {
  return CornersOf(program);
}

std::vector<long double> CornerTimes(const PressureProgram& program) {
  std::vector<long double> times;
  for (const OvenPoint& p : CornersOf(program)) times.push_back(p.time);
  return times;
}

long double TemperatureAt(const OvenProgram& program, long double time) {
  return ValueAt(CornersOf(program), time);
}

long double PressureAt(const PressureProgram& program, long double time) {
  return ValueAt(CornersOf(program), time);
}

std::vector<OvenPoint> Points(const OvenProgram& program, long double every,
                              std::span<const long double> alsoAt) {
  if (program.empty() || !(every > 0)) return {};
  // The corners of the temperature against time, with those of another
  // program within it.
  const std::vector<OvenPoint> oven = CornersOf(program);
  const long double end = oven.back().time;
  std::vector<OvenPoint> corners = oven;
  for (const long double t : alsoAt)
    if (t > 0 && t < end) corners.push_back({t, ValueAt(oven, t)});
  std::stable_sort(corners.begin(), corners.end(),
                   [](const OvenPoint& a, const OvenPoint& b) { return a.time < b.time; });

  std::vector<OvenPoint> points;
  const auto add = [&](OvenPoint p) {
    if (!points.empty() && std::fabs(p.time - points.back().time) <= kReachTolerance * every)
      return;
    points.push_back(p);
  };
  std::size_t corner = 0;
  for (long k = 0; points.size() <= kMaxPoints; ++k) {
    const long double tick = static_cast<long double>(k) * every;
    // The corners up to the tick first, then the tick itself.
    while (corner < corners.size() && corners[corner].time <= tick + kReachTolerance * every)
      add(corners[corner++]);
    if (!(tick <= end)) break;
    add({tick, ValueAt(oven, tick)});
  }
  while (corner < corners.size() && points.size() <= kMaxPoints) add(corners[corner++]);
  return points;
}

OvenProgram Translated(const OvenProgram& program, long double gain) {
  return TranslatedSteps(program, gain);
}

PressureProgram Translated(const PressureProgram& program, long double gain) {
  return TranslatedSteps(program, gain);
}

}  // namespace method
