#include "program.h"

#include <algorithm>
#include <cmath>

#include "numtext.h"
#include "reasons.h"

namespace tcalc {

namespace {

// The program counts as having reached a temperature or a time this close
// to it (in steps).
constexpr long double kReachTolerance = 1e-9L;

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t from = 0;;) {
    const std::size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

// The numbers of a text like "10:320:5", or why one is not a number.
Parsed<std::vector<long double>> Numbers(std::string_view text) {
  std::vector<long double> values;
  for (const std::string_view part : Split(text, ':')) {
    const std::optional<long double> v = numtext::Parse(part, ".");
    if (!v) return reason::NotANumber(part);
    values.push_back(*v);
  }
  return values;
}

std::string Text(long double value) {
  return numtext::FormatGeneral(value, ".");
}

// Minutes of the ramp into step i (0 for the first step).
long double RampTime(const OvenProgram& program, std::size_t i) {
  if (i == 0) return 0;
  return std::fabs(program[i].temperature - program[i - 1].temperature) / program[i].rate;
}

}  // namespace

Parsed<std::vector<long double>> ParseSweep(std::string_view text) {
  const std::size_t parts = Split(text, ':').size();
  if (parts != 1 && parts != 3) return reason::NotOfForm(text, "C or START:STOP:STEP");
  const Parsed<std::vector<long double>> numbers = Numbers(text);
  if (!std::holds_alternative<std::vector<long double>>(numbers)) return numbers;
  const std::vector<long double>& v = std::get<std::vector<long double>>(numbers);
  if (v.size() == 1) return v;

  const long double start = v[0], stop = v[1], step = v[2];
  if (step == 0) return "the step is zero";
  const long double steps = (stop - start) / step;
  if (!(steps >= 0))
    return "a step of " + Text(step) + " does not lead from " + Text(start) + " to " + Text(stop);
  // The steps before STOP, then STOP itself.
  const long double before = std::ceil(steps - kReachTolerance);
  if (!(before + 1 <= static_cast<long double>(kMaxPoints)))
    return "more than " + std::to_string(kMaxPoints) + " temperatures";
  std::vector<long double> sweep;
  for (long i = 0; i < static_cast<long>(before); ++i)
    sweep.push_back(start + static_cast<long double>(i) * step);
  sweep.push_back(stop);
  return sweep;
}

Parsed<OvenProgram> ParseOven(std::string_view text) {
  constexpr std::string_view kForm = "T0:H0,R1:T1:H1,...";
  OvenProgram program;
  for (const std::string_view part : Split(text, ',')) {
    const std::size_t count = Split(part, ':').size();
    if (count != (program.empty() ? 2u : 3u)) return reason::NotOfForm(text, kForm);
    const Parsed<std::vector<long double>> numbers = Numbers(part);
    if (const auto* why = std::get_if<std::string>(&numbers)) return *why;
    const std::vector<long double>& v = std::get<std::vector<long double>>(numbers);
    OvenStep step = program.empty() ? OvenStep{0, v[0], v[1]} : OvenStep{v[0], v[1], v[2]};
    if (!program.empty() && !(step.rate > 0))
      return "a rate of " + Text(step.rate) + " is not above zero";
    if (!(step.hold >= 0)) return "a hold of " + Text(step.hold) + " is below zero";
    program.push_back(step);
  }
  return program;
}

std::string Significant(long double value, int digits) {
  if (value == 0 || !std::isfinite(value)) return Text(value);
  // FormatGeneral's 15 digits hide the rounding's own last-place error.
  const long double unit = std::pow(10.0L, std::floor(std::log10(std::fabs(value))) - (digits - 1));
  return Text(std::round(value / unit) * unit);
}

std::string OvenText(const OvenProgram& program, int digits) {
  const auto shown = [digits](long double v) { return Significant(v, digits); };
  std::string text;
  for (std::size_t i = 0; i < program.size(); ++i) {
    const OvenStep& s = program[i];
    // Appended piece by piece: GCC 12 warns (-Wrestrict, wrongly) at
    // "literal" + std::string once inlined into a Release build.
    if (i > 0) text.append(",").append(shown(s.rate)).append(":");
    text.append(shown(s.temperature)).append(":").append(shown(s.hold));
  }
  return text;
}

long double RunTime(const OvenProgram& program) {
  long double time = 0;
  for (std::size_t i = 0; i < program.size(); ++i) time += RampTime(program, i) + program[i].hold;
  return time;
}

OvenProgram Translated(const OvenProgram& program, long double gain) {
  OvenProgram translated = program;
  for (std::size_t i = 0; i < translated.size(); ++i) {
    if (i > 0) translated[i].rate *= gain;
    translated[i].hold /= gain;
  }
  return translated;
}

std::vector<OvenPoint> Points(const OvenProgram& program, long double every) {
  // The corners of the temperature against time: each start and end of a
  // ramp or hold.
  std::vector<OvenPoint> corners;
  long double time = 0;
  for (std::size_t i = 0; i < program.size(); ++i) {
    time += RampTime(program, i);
    corners.push_back({time, program[i].temperature});
    time += program[i].hold;
    corners.push_back({time, program[i].temperature});
  }
  const long double end = corners.back().time;

  // The temperature at a time between two corners, on the line between them.
  const auto at = [&](long double t) {
    const auto next =
        std::lower_bound(corners.begin(), corners.end(), t,
                         [](const OvenPoint& p, long double x) { return p.time < x; });
    if (next == corners.begin()) return next->temperature;
    const OvenPoint& a = *(next - 1);
    const OvenPoint& b = *next;
    if (b.time == a.time) return b.temperature;
    return a.temperature + (b.temperature - a.temperature) * (t - a.time) / (b.time - a.time);
  };

  std::vector<OvenPoint> points;
  const auto add = [&](OvenPoint p) {
    if (!points.empty() && std::fabs(p.time - points.back().time) <= kReachTolerance * every)
      return;
    points.push_back(p);
  };
  std::size_t corner = 0;
  for (long k = 0;; ++k) {
    const long double tick = static_cast<long double>(k) * every;
    // The corners up to the tick first, then the tick itself.
    while (corner < corners.size() && corners[corner].time <= tick + kReachTolerance * every)
      add(corners[corner++]);
    if (tick > end) break;
    add({tick, at(tick)});
    if (points.size() > kMaxPoints) break;
  }
  while (corner < corners.size()) add(corners[corner++]);
  return points;
}

}  // namespace tcalc
