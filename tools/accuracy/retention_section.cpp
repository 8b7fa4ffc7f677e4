/*
 * Writes the page's retention section. It predicts retention times from K-centric parameters and
 * sets them against published measurements, then checks the migration integral against a direct
 * integration of the solute's place along the column. For the measured runs, Program turns a run's
 * oven and pressure levels into timed corners. Predicted hands those corners to
 * retention::Predict, together with a callback that solves the flow problem at the oven
 * temperature and interpolated inlet pressure of each instant. DeviationsOn and DiameterForRun
 * turn the predictions into percentages and a fitted bore. For the migration check, kMethods and
 * kOven are shared by SetValueAt, KelvinAt, SolveAt and Migrate, which integrates dζ/dt step by
 * step. PrintRetention prints the introduction, the measured comparison and the migration table,
 * in that order.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "gasnames.h"
#include "leppert2023.h"
#include "page.h"
#include "retention.h"
#include "solutes.h"
#include "solver.h"

namespace accuracy {

namespace {

// Added to the tables' Celsius values to give kelvin.
constexpr long double kZeroCelsius = 273.15L;
// Marks a compound that Predict returned no row for. It is also Method::rampTo's "no pressure
// program".
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The deviation of a from b in per cent: a = 10.05, b = 10 gives +0.5.
long double Percent(long double a, long double b) {
  return (a / b - 1) * 100;
}

// "40 °C 3 min", without a hold of zero.
std::string Level(double celsius, double hold) {
  // Whole degrees. The hold gets one decimal only when it is not whole: (60, 0) gives "60 °C",
  // (40, 1.5) gives "40 °C 1.5 min", (40, 3) gives "40 °C 3 min".
  std::string text = Fixed(celsius, 0);
  text += " °C";
  if (hold > 0) {
    text += " ";
    text += Fixed(hold, hold == std::floor(hold) ? 0 : 1);
    text += " min";
  }
  return text;
}

// ---- The measured runs ----------------------------------------------------------

// A corner of a run's program with the inlet pressure there.
struct Point {
  double time;    // min
  double kelvin;  // K
  double gauge;   // Pa above the ambient
};

// Starts at time 0 at the start temperature and the first gauge, then adds the end of the first
// hold, and the end of each ramp and of its hold. Worked for meas1: (0, 313.15 K, 49000), (3,
// 313.15, 49000), (3 + 110/1 = 113, 423.15, 92000), (128, 423.15, 92000).
std::vector<Point> Program(const leppert2023::Run& run) {
  std::vector<Point> points{{0, static_cast<double>(run.start + kZeroCelsius), run.gauge[0]}};
  long double t = 0, celsius = run.start;
  // A point is added only when its time lies after the last one, so a zero hold adds nothing and
  // the times stay strictly increasing. t and celsius advance either way, so the next step starts
  // from this level.
  const auto add = [&](long double time, long double c, double gauge) {
    if (time > t)
      points.push_back({static_cast<double>(time), static_cast<double>(c + kZeroCelsius), gauge});
    t = time;
    celsius = c;
  };
  add(t + run.hold, celsius, run.gauge[0]);
  for (std::size_t i = 0; i < run.ramps; ++i) {
    const leppert2023::Ramp& r = run.ramp[i];
    // The ramp's length comes from the previous level's temperature. Its end point takes the next
    // level's gauge, so GaugeAt ramps the pressure with the oven.
    add(t + (r.to - celsius) / r.rate, r.to, run.gauge[i + 1]);
    // celsius was just set to the ramp's target, so the hold stays at that temperature and
    // pressure.
    add(t + r.hold, celsius, run.gauge[i + 1]);
  }
  return points;
}

// Linear interpolation of the gauge between the corners around `time`. Because Program keeps the
// times strictly increasing, the denominator is positive. The clamp pins a time before the first
// corner to the first gauge, and past the last corner the last gauge holds. For meas1 at 58 min,
// the share is 55 / 110 = 0.5, giving 70500 Pa.
double GaugeAt(const std::vector<Point>& points, double time) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (time <= points[i].time) {
      const Point &a = points[i - 1], &b = points[i];
      const long double share = (time - a.time) / (static_cast<long double>(b.time) - a.time);
      return static_cast<double>(a.gauge + (b.gauge - static_cast<long double>(a.gauge)) *
                                               std::clamp(share, 0.0L, 1.0L));
    }
  }
  return points.back().gauge;
}

// For comp3 this gives "60 °C 2 min, 5 °C/min to 75 °C 3 min, 10 °C/min to 95 °C 1 min, 40 °C/min
// to 250 °C"; the last hold of zero is dropped.
std::string ProgramText(const leppert2023::Run& run) {
  std::string text = Level(run.start, run.hold);
  for (std::size_t i = 0; i < run.ramps; ++i) {
    const leppert2023::Ramp& r = run.ramp[i];
    text += ", ";
    text += Fixed(r.rate, 0);
    text += " °C/min to ";
    text += Level(r.to, r.hold);
  }
  return text;
}

// One value per level, ramps + 1 of them. A whole number of kPa prints without decimals, any other
// with one: 49000 gives "49" and 65400 gives "65.4". An isothermal run prints a single value.
std::string PressureText(const leppert2023::Run& run) {
  std::string text;
  for (std::size_t i = 0; i <= run.ramps; ++i) {
    if (i > 0) text += " → ";
    text +=
        Fixed(run.gauge[i] / 1000, run.gauge[i] == std::floor(run.gauge[i] / 1000) * 1000 ? 0 : 1);
  }
  return text;
}

// T_char becomes kelvin. θ_char is a temperature difference, so it takes no offset. Each solute
// gets the table's reference phase ratio.
std::vector<retention::Solute> Compounds() {
  std::vector<retention::Solute> solutes;
  for (const leppert2023::Compound& c : leppert2023::kCompounds) {
    retention::Solute s;
    s.name = c.name;
    s.characteristicTemperature = static_cast<double>(c.tcharCelsius + kZeroCelsius);
    s.characteristicConstant = c.thetachar;
    s.heatCapacityChange = c.dcp;
    s.referencePhaseRatio = leppert2023::kReferencePhaseRatio;
    solutes.push_back(s);
  }
  return solutes;
}

// The predicted retention times of a run, in the order of the compounds, on
// a column of inner diameter `diameter`: the hold-up time at each instant is
// the flow solution at the oven's temperature and the inlet's pressure then.
std::vector<double> Predicted(const leppert2023::Run& run, double diameter) {
  const std::vector<Point> points = Program(run);
  std::vector<retention::Corner> corners;
  for (const Point& p : points) corners.push_back({p.time, p.kelvin});
  // Predict calls this with a time and a temperature. The column drains into a vacuum (outlet 0)
  // against the run's own ambient, at the gauge interpolated for that time. The lambda holds
  // points and run by reference, so it must not outlive this call.
  const retention::HoldUpTime holdUp = [&](double time, double kelvin) {
    calc::Problem p;
    p.length = leppert2023::kLength;
    p.diameter = diameter;
    p.film = leppert2023::kFilm;
    p.gas = gasnames::kHelium;
    p.temperature = kelvin;
    p.conditions.outletPressure = 0;
    p.conditions.ambientPressure = run.ambient;
    p.set = calc::SetQuantity::kPressure;
    p.setValue = GaugeAt(points, time);
    p.viscosity = calc::ViscosityModel::kReference;
    return calc::Solve(p, calc::Extent::kShown).holdUpTime;
  };
  const std::vector<retention::Solute> solutes = Compounds();
  // The phase ratio always uses the nominal diameter. A changed `diameter` therefore moves only
  // the hold-up time, not k, which is what DiameterForRun relies on.
  const retention::PredictResult r =
      retention::Predict(solutes, corners, holdUp,
                         retention::ThinFilmPhaseRatio(leppert2023::kDiameter, leppert2023::kFilm));
  // Rows are placed by their solute index, which follows kCompounds and so the order of
  // run.retention. A compound without a row stays NaN.
  std::vector<double> times(solutes.size(), kNaN);
  for (const retention::Prediction& p : r.rows) times[p.solute] = p.retentionTime;
  return times;
}

// Deviations (%) of every run, [run][compound].
using Deviations = std::vector<std::vector<long double>>;

// One row per run in kRuns order, each holding one deviation per compound.
Deviations DeviationsOn(double diameter) {
  Deviations all;
  for (const leppert2023::Run& run : leppert2023::kRuns) {
    const std::vector<double> predicted = Predicted(run, diameter);
    std::vector<long double> row;
    for (std::size_t i = 0; i < predicted.size(); ++i)
      row.push_back(Percent(predicted[i], run.retention[i]));
    all.push_back(row);
  }
  return all;
}

long double Mean(const std::vector<long double>& values) {
  long double sum = 0;
  for (const long double v : values) sum += v;
  return sum / values.size();
}

// Returns the signed value of largest magnitude: {+0.3, −0.8} gives −0.8. The vector must not be
// empty, since max_element's result is dereferenced.
long double Largest(const std::vector<long double>& values) {
  return *std::max_element(values.begin(), values.end(), [](long double a, long double b) {
    return std::fabs(a) < std::fabs(b);
  });
}

// The inner diameter for which the mean deviation of run `index` is zero.
double DiameterForRun(std::size_t index) {
  const leppert2023::Run& run = leppert2023::kRuns[index];
  const auto mean = [&](double d) {
    const std::vector<double> predicted = Predicted(run, d);
    std::vector<long double> row;
    for (std::size_t i = 0; i < predicted.size(); ++i)
      row.push_back(Percent(predicted[i], run.retention[i]));
    return Mean(row);
  };
  double low = 0.9 * leppert2023::kDiameter, high = 1.1 * leppert2023::kDiameter;
  for (int i = 0; i < 60; ++i) {
    const double middle = (low + high) / 2;
    (mean(middle) > 0 ? low : high) = middle;
  }
  return (low + high) / 2;
}

void PrintMeasured() {
  Print(
      "\n"
      "### Against measured retention times\n"
      "\n"
      "Leppert, Brehmer, Wüst & Boeker (J. Chromatogr. A 1699 (2023) 464008) published the\n"
      "retention times of 12 compounds on an Rxi-5SilMS column, 29.8 m × 0.25 mm × 0.5 µm,\n"
      "with helium and the outlet in a vacuum, in 12 runs: seven single ramps from 1 to\n"
      "60 °C/min, four programs of one to four ramps and one isothermal run, the inlet\n"
      "pressure ramped with the oven. With them come the K-centric parameters of the same\n"
      "compounds on the same phase, fitted to isothermal runs (φ₀ = 0.002, β_ref = 125): not\n"
      "to these. The data are published under the MIT licence with "
      "RetentionParameterEstimator.jl;\n"
      "`tools/accuracy/leppert2023.h` holds them.\n"
      "\n"
      "The predictions take the column at its nominal size, the gas through the open bore\n"
      "(0.249 mm), the reference viscosity, and the pressures and ambient of each run; nothing\n"
      "is fitted. The deviation is (predicted − measured) / measured.\n"
      "\n"
      "| Run | Oven program | Inlet (kPa gauge) | Measured (min) | Mean (%) | Largest (%) |\n"
      "|---|---|---|---|--:|--:|\n");
  // Computed once; both tables and the summary read from it.
  const Deviations nominal = DeviationsOn(leppert2023::kDiameter);
  std::vector<long double> every;
  for (std::size_t r = 0; r < leppert2023::kRuns.size(); ++r) {
    const leppert2023::Run& run = leppert2023::kRuns[r];
    // The earliest and latest measured times give the run's range column.
    const auto [first, last] = std::minmax_element(run.retention.begin(), run.retention.end());
    Print("| ", run.name, " | ", ProgramText(run), " | ", PressureText(run), " | ",
          Fixed(*first, 2), "–", Fixed(*last, 2), " | ", Signed(Mean(nominal[r])), " | ",
          Signed(Largest(nominal[r])), " |\n");
    // Pools every deviation, 12 runs by 12 compounds, for the summary line.
    every.insert(every.end(), nominal[r].begin(), nominal[r].end());
  }
  std::vector<long double> sizes;
  // Absolute values, so that early and late deviations do not cancel in the mean size.
  for (const long double v : every) sizes.push_back(std::fabs(v));
  Print("\n", "Over all ", std::to_string(every.size()), " retention times the mean deviation is ",
        Signed(Mean(every)), " %, its mean size ", Fixed(Mean(sizes), 2), " %, the largest ",
        Signed(Largest(every)), " %.\n");

  // The same deviations transposed, compounds as rows and runs as columns. That is why the index
  // reads nominal[r][c].
  Print("\n| Compound |");
  for (const leppert2023::Run& run : leppert2023::kRuns) Print(" ", run.name, " |");
  Print("\n|---|");
  for (std::size_t r = 0; r < leppert2023::kRuns.size(); ++r) Print("--:|");
  Print("\n");
  for (std::size_t c = 0; c < leppert2023::kCompounds.size(); ++c) {
    Print("| ", leppert2023::kCompounds[c].name, " |");
    for (std::size_t r = 0; r < leppert2023::kRuns.size(); ++r)
      Print(" ", Signed(nominal[r][c]), " |");
    Print("\n");
  }

  // How much rests on the hold-up time: the diameter that makes one run
  // right, and what it does to the others.
  constexpr std::size_t kCalibration = 3;  // meas4, 15 °C/min
  const double diameter = DiameterForRun(kCalibration);
  const Deviations fitted = DeviationsOn(diameter);
  // The sentinels let the first compared run set both bounds.
  long double low = 1E9L, high = -1E9L;
  std::size_t isothermal = 0;
  for (std::size_t r = 0; r < leppert2023::kRuns.size(); ++r) {
    // The run without ramps is reported on its own. The calibration run is skipped because its
    // mean was forced to zero.
    if (leppert2023::kRuns[r].ramps == 0) {
      isothermal = r;
      continue;
    }
    if (r == kCalibration) continue;
    low = std::min(low, *std::min_element(fitted[r].begin(), fitted[r].end()));
    high = std::max(high, *std::max_element(fitted[r].begin(), fitted[r].end()));
  }
  Print(
      "\n"
      "The predictions run late, the programmed ones by about half a per cent. The hold-up\n"
      "time sets their scale, and at a set pressure it grows as the square of length over\n"
      "bore. With an inner diameter of ",
      Fixed(diameter * 1000, 4), " mm instead of ", Fixed(leppert2023::kDiameter * 1000, 2),
      " mm the mean deviation of\n", leppert2023::kRuns[kCalibration].name,
      " is zero; the other programmed runs then lie between ", Signed(low), " and ", Signed(high),
      " %, but the\nisothermal one at ", Signed(Mean(fitted[isothermal])),
      " %. No one diameter makes all runs right: the rest lies in the\n"
      "parameters and in what the nominal method leaves out, and a hold-up time measured with\n"
      "the runs would tell them apart.\n");
}

// ---- The migration along the column -----------------------------------------------

constexpr long double kAtmosphere = 101325.0L;

// A method at an atmospheric outlet: the column and the quantity the program
// keeps; or a pressure program from `setValue` to `rampTo` (Pa gauge) with
// the oven's ramp.
struct Method {
  std::string_view column;
  double length, diameter, film;  // m
  std::string_view kept;
  calc::SetQuantity set;
  double setValue;
  // NaN means the set value holds throughout; a number makes SetValueAt ramp a pressure toward it.
  double rampTo = kNaN;
};

// setValue is in the unit of `set`, as the kept text shows: Pa gauge for a pressure, ml/min for a
// flow, cm/s for a velocity.
constexpr Method kMethods[] = {
    {"30 m × 0.25 mm × 0.25 µm", 30, 0.25E-3, 0.25E-6, "100 kPa gauge",
     calc::SetQuantity::kPressure, 100000},
    {"30 m × 0.25 mm × 0.25 µm", 30, 0.25E-3, 0.25E-6, "1.2 ml/min", calc::SetQuantity::kFlow, 1.2},
    {"30 m × 0.25 mm × 0.25 µm", 30, 0.25E-3, 0.25E-6, "35 cm/s", calc::SetQuantity::kVelocity, 35},
    {"10 m × 0.53 mm × 1 µm", 10, 0.53E-3, 1E-6, "5 ml/min", calc::SetQuantity::kFlow, 5},
    {"15 m × 0.1 mm × 0.1 µm", 15, 0.1E-3, 0.1E-6, "0.3 ml/min", calc::SetQuantity::kFlow, 0.3},
    {"30 m × 0.25 mm × 0.25 µm", 30, 0.25E-3, 0.25E-6, "100 → 200 kPa gauge with the ramp",
     calc::SetQuantity::kPressure, 100000, 200000},
};

// 40 °C for 1 min, 10 °C/min to 300 °C, 5 min.
const std::vector<retention::Corner> kOven{{0, 313.15}, {1, 313.15}, {27, 573.15}, {32, 573.15}};

// The set value at `time` min: a pressure program's on the oven's ramp.
double SetValueAt(const Method& m, long double time) {
  // Held at setValue before the ramp, which runs from 1 to 27 min, and at rampTo after it. At 14
  // min the share is 0.5, so 100 → 200 kPa gives 150000 Pa.
  if (std::isnan(m.rampTo)) return m.setValue;
  const long double share =
      std::clamp((time - kOven[1].time) / (kOven[2].time - kOven[1].time), 0.0L, 1.0L);
  return static_cast<double>(m.setValue + (m.rampTo - m.setValue) * share);
}

// The outlet pressure is left at calc::Problem's default. Migrate takes its outlet as kAtmosphere.
// Extent::kAll is asked for because pressureAbsolute and pressureRatio are read besides
// holdUpTime.
calc::Results SolveAt(const Method& m, double kelvin, long double time) {
  calc::Problem p;
  p.length = m.length;
  p.diameter = m.diameter;
  p.film = m.film;
  p.gas = gasnames::kHelium;
  p.temperature = kelvin;
  p.set = m.set;
  p.setValue = SetValueAt(m, time);
  p.viscosity = calc::ViscosityModel::kReference;
  return calc::Solve(p, calc::Extent::kAll);
}

// Linear between kOven's corners, with the final temperature held after the last one: at 14 min,
// 313.15 + 260 · 13/26 = 443.15 K.
long double KelvinAt(long double t) {
  for (std::size_t i = 1; i < kOven.size(); ++i) {
    if (t <= kOven[i].time) {
      const retention::Corner &a = kOven[i - 1], &b = kOven[i];
      return a.temperature + (b.temperature - a.temperature) * (t - a.time) / (b.time - a.time);
    }
  }
  return kOven.back().temperature;
}

// The solute's place along the column, ζ = z/L, moves at the local gas
// velocity over 1 + k. The mass flux p u is the same at every point, so
// u(z) = ū p̄ / p(z), with p² falling linearly from p_i² at the inlet to p_o²
// at the outlet, p̄ the mean pressure along the column and ū = L / t_M:
// dζ/dt = p̄ / (p(ζ) t_M (1 + k)). Classical Runge–Kutta in steps of about
// `step` min that end on the program's corners, and the last step shortened
// to land on ζ = 1.
long double Migrate(const Method& m, const retention::Solute& solute, double beta,
                    long double step) {
  // Must equal the outlet of the problem SolveAt builds, since p̄ and p(ζ) combine it with the
  // solved inlet pressure.
  const long double po = kAtmosphere;
  const auto rate = [&](long double t, long double zeta) {
    const long double kelvin = KelvinAt(t);
    const calc::Results r = SolveAt(m, static_cast<double>(kelvin), t);
    const long double pi = r.pressureAbsolute;
    // The mean pressure along the column: with p_i = 2 p_o, p̄ = 2/3 · 7p_o³ / 3p_o² = 14/9 p_o.
    const long double mean = 2.0L / 3 * (pi * pi * pi - po * po * po) / (pi * pi - po * po);
    // ζ is capped at 1, so a Runge–Kutta trial point past the outlet uses the outlet pressure
    // instead of the root of a negative number.
    const long double local = std::sqrt(pi * pi - (pi * pi - po * po) * std::min(zeta, 1.0L));
    return mean / (local * r.holdUpTime * (1 + retention::RetentionFactor(solute, kelvin, beta)));
  };
  // One classical fourth-order step of length h from (t, ζ).
  const auto advance = [&](long double t, long double zeta, long double h) {
    const long double k1 = rate(t, zeta);
    const long double k2 = rate(t + h / 2, zeta + h / 2 * k1);
    const long double k3 = rate(t + h / 2, zeta + h / 2 * k2);
    const long double k4 = rate(t + h, zeta + h * k3);
    return zeta + h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
  };
  long double t = 0, zeta = 0;
  // Steps run from corner to corner, so a step never straddles a change in the oven's slope. i
  // starts at 1 because the first corner is time 0. After the last corner each pass covers another
  // 10⁴ min.
  for (std::size_t i = 1;; ++i) {
    // Beyond the last corner, the final hold held on.
    const long double until = i < kOven.size() ? kOven[i].time : t + 1E4L;
    if (until <= t) continue;
    // Equal steps no longer than `step`: from 1 to 27 min with 0.01 this makes 2600 steps of 0.01.
    const long double n = std::ceil((until - t) / step);
    const long double h = (until - t) / n;
    for (long double j = 0; j < n; ++j) {
      const long double next = advance(t, zeta, h);
      // On overshoot, 64 halvings find the part of h that lands on ζ = 1 from the same start. This
      // holds because ζ grows with h when the rate is positive.
      if (next >= 1) {
        long double low = 0, high = h;
        for (int k = 0; k < 64; ++k) {
          const long double middle = (low + high) / 2;
          (advance(t, zeta, middle) < 1 ? low : high) = middle;
        }
        return t + (low + high) / 2;
      }
      zeta = next;
      t += h;
    }
  }
}

std::string ReadExample() {
  // TESSARON_EXAMPLES is a macro naming the examples directory. Binary mode passes the file's
  // bytes through unchanged.
  std::ifstream in(std::string(TESSARON_EXAMPLES) + "/n-alkanes.csv", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void PrintMigration() {
  const retention::SoluteTable table = retention::ReadSolutes(ReadExample());
  // Stops the program with status 1 before this section prints anything.
  if (!table.errors.empty()) {
    std::fputs("tessaron-accuracy: docs/examples/n-alkanes.csv cannot be read\n", stderr);
    std::exit(1);
  }
  Print(
      "\n"
      "### What the integral assumes\n"
      "\n"
      "The integral lets the gas velocity at every point of the column change in proportion to\n"
      "its mean, 1/t_M. That holds while the pressure profile keeps its shape: at a vacuum\n"
      "outlet, where p(z) = p_i √(1 − z/L) whatever p_i, and at a constant pressure ratio\n"
      "P = p_i / p_o, as under a constant pressure to a fixed outlet. At an atmospheric outlet\n"
      "under a constant flow or velocity, or under a pressure program (`--pressure-program`),\n"
      "P changes along the program, and the integral is an approximation; at a vacuum outlet\n"
      "a pressure program keeps it exact. The table compares it with the migration itself,\n"
      "dζ/dt = p̄ / (p(ζ) t_M (1 + k)) for the solute's place ζ = z/L, with p(ζ) the local and p̄\n"
      "the mean pressure, integrated in steps of 0.01 min: the n-alkanes C7 to C15 of\n"
      "`docs/examples/n-alkanes.csv` (on SLB-5ms, derived from Blumberg's Supplementary\n"
      "Table S1a), helium, 40 °C for 1 min, 10 °C/min to 300 °C, 5 min, the outlet at\n"
      "101.325 kPa.\n"
      "\n"
      "| Column | Kept | P at 40 °C | P at 300 °C | Integral against migration (%) |\n"
      "|---|---|--:|--:|--:|\n");
  // steps is the largest change from doubling the step, used as an error estimate. latest is the
  // largest deviation; it starts at 0, so it never goes below zero.
  long double steps = 0, latest = 0;
  for (const Method& m : kMethods) {
    // Predict and Migrate share this phase ratio, so both use the same k at each temperature.
    const double beta = retention::ThinFilmPhaseRatio(m.diameter, m.film);
    const retention::PredictResult r = retention::Predict(
        table.solutes, kOven,
        [&](double time, double kelvin) { return SolveAt(m, kelvin, time).holdUpTime; }, beta);
    long double low = 1E9L, high = -1E9L;
    for (const retention::Prediction& p : r.rows) {
      const retention::Solute& s = table.solutes[p.solute];
      const long double migrated = Migrate(m, s, beta, 0.01L);
      // Each solute is migrated twice, at 0.01 and at 0.02 min.
      steps = std::max(steps, std::fabs(Percent(Migrate(m, s, beta, 0.02L), migrated)));
      const long double deviation = Percent(p.retentionTime, migrated);
      low = std::min(low, deviation);
      high = std::max(high, deviation);
      latest = std::max(latest, deviation);
    }
    // P at 300 °C is solved at the ramp's end, 27 min, where a pressure program has reached
    // rampTo.
    Print("| ", m.column, " | ", m.kept, " | ", Fixed(SolveAt(m, 313.15, 0).pressureRatio, 3),
          " | ", Fixed(SolveAt(m, 573.15, kOven[2].time).pressureRatio, 3), " | ", Signed(low, 3),
          " to ", Signed(high, 3), " |\n");
  }
  Print(
      "\n"
      "Where the pressure ratio rises most, the integral's times run late by up to ",
      Fixed(latest, 2),
      " %: less than\n"
      "the measured deviations above, but not nothing. Steps of 0.02 min change the migrated\n"
      "times by at most ",
      Fixed(steps, 6),
      " %. A vacuum outlet (as with a\n"
      "mass spectrometer), with or without a pressure program, and a constant inlet pressure\n"
      "need no such allowance.\n");
}

}  // namespace

// Called once from the page. The prose comes first, then the measured comparison, then the
// migration table.
void PrintRetention() {
  Print(
      "\n"
      "## Retention times\n"
      "\n"
      "`core/separation/retention` predicts where each compound elutes from the K-centric "
      "parameters of a\n"
      "published table (T_char, θ_char and ΔC_p; Blumberg, J. Chromatogr. A 2017) and the\n"
      "hold-up time along the program, by the migration integral\n"
      "∫₀^t_R dt / (t_M(t) (1 + k(T(t)))) = 1. The tests hold its integration to an independent\n"
      "one in Python's mpmath (`tests/retention/reference.py`) within 1e-6 of each retention\n"
      "time; the two agree to about 1e-12. What a prediction reaches on a real column rests\n"
      "on what the integration cannot mend: the parameters, and the hold-up time along the\n"
      "program. `tessaron-calc predict` takes that hold-up time from the method model\n"
      "(`core/separation/predict`): the engine's answer at each moment for the kept quantity or "
      "the\n"
      "pressure program.\n");
  PrintMeasured();
  PrintMigration();
}

}  // namespace accuracy
