// The page's plate-height section: what the model (core/separation/efficiency.h)
// assumes and leaves out, and its figures, all computed by the model itself.

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <variant>

#include "efficiency.h"
#include "formula.h"
#include "gasnames.h"
#include "page.h"
#include "solver.h"

namespace accuracy {

namespace {

// The example column: 30 m x 0.25 mm x 0.25 um at 100 °C, n-dodecane at
// k = 5, the outlet at one atmosphere; the reference viscosity, as
// tessaron-calc computes by default.
calc::Problem Example(gasnames::GasCode gas, double outlet = 101325) {
  // Builds the example problem for the page's tables; the other fields of calc::Problem, the
  // ambient pressure among them, keep their defaults. Each section starts from this problem and
  // changes only what its table varies.
  calc::Problem p;
  // The reference correlations, which the introduction states every figure of the section uses.
  p.viscosity = calc::ViscosityModel::kReference;
  p.length = 30;
  p.diameter = 0.25e-3;
  p.film = 0.25e-6;
  p.gas = gas;
  // 373.15 K is the 100 °C that the page gives for the example column.
  p.temperature = 373.15;
  p.conditions.outletPressure = outlet;
  return p;
}

// Parses the formula and asks the Fuller correlation for the gas-phase coefficient at one
// atmosphere. std::get throws std::bad_variant_access when a variant holds its other alternative,
// so a formula that fails to parse, or a correlation that returns no number, ends the page here.
double DiffusionOf(std::string_view formula, gasnames::GasCode gas, double temperature) {
  const auto molecule = formula::Parse(formula, 0);
  const auto d1 =
      efficiency::FullerDiffusion(std::get<formula::Molecule>(molecule), gas, temperature);
  return std::get<double>(d1);
}

// A solute with only its gas-phase diffusion coefficient set; the other fields keep
// efficiency::Solute's defaults. It reads gas and temperature from p, so p must already hold them.
// Later sections overwrite phaseDiffusion or retentionFactor.
efficiency::Solute Dodecane(const calc::Problem& p) {
  return efficiency::Solute{DiffusionOf("C12H26", p.gas, p.temperature)};
}

// Pairs a gas code with the name printed in the first column of the optima table.
struct Gas {
  gasnames::GasCode code;
  std::string_view name;
};
// The table's rows follow this order.
constexpr std::array kGases{
    Gas{gasnames::kHelium, "Helium"},
    Gas{gasnames::kHydrogen, "Hydrogen"},
    Gas{gasnames::kNitrogen, "Nitrogen"},
    Gas{gasnames::kArgon, "Argon"},
};

// The measured value the correlation is held to: methane in helium at
// 373.15 K, 0.99 cm^2/s (a handbook value).
constexpr double kMethaneInHelium = 0.99;
// The handbook value's temperature. The correlation is evaluated here too, so the percentage
// compares the two at the same temperature.
constexpr double kMethaneKelvin = 373.15;

// Metres to millimetres, four decimals by default: 0.000431 m prints as "0.4310".
std::string Millimetres(double metres, int decimals = 4) {
  return Fixed(metres * 1000, decimals);
}

// Pascals to kilopascals with one decimal. Gauge pressures into a vacuum can be negative: −52300
// Pa prints as "−52.3".
std::string KiloPascals(double pascals) {
  return Fixed(pascals / 1000, 1);
}

// An optimum's velocity, or why there is none.
std::string Velocity(const efficiency::Optimum& o) {
  // kInside is the only case that prints a number. kNone breaks out to "none", and so does any
  // value outside the three enumerators.
  switch (o.found) {
    case efficiency::Found::kInside:
      return Fixed(o.point.velocity, 2);
    case efficiency::Found::kBeyondLimit:
      // The text matches the search limit that the introduction gives in prose.
      return "beyond 1000 kPa";
    case efficiency::Found::kNone:
      break;
  }
  return "none";
}

// Fixed prose only; it computes nothing.
void PrintIntroduction() {
  Print(
      "\n"
      "## Plate height and the optimum velocity\n"
      "\n"
      "The plate height H of a solute, the plate count N = L / H and the two optima come from\n"
      "Golay's equation for an open tube with a thin film (Golay, Gas Chromatography 1958),\n"
      "with the correction of Giddings, Seager, Stucki & Stewart (Anal. Chem. 32, 867, 1960)\n"
      "for the gas's compressibility. It is written in the mass flux C = p·u, the same all\n"
      "along the column, so that it stays finite at a vacuum outlet. The solute's diffusion\n"
      "coefficient in the gas comes from the correlation of Fuller, Schettler & Giddings\n"
      "(Ind. Eng. Chem. 58, 1966) with the diffusion volumes of Fuller et al. (1969) as\n"
      "Poling, Prausnitz & O'Connell tabulate them (The Properties of Gases and Liquids), or\n"
      "is given. `core/separation/efficiency.h` writes the equations out.\n"
      "\n"
      "The efficiency optimum is the velocity of least H; the speed optimum that of least\n"
      "hold-up time per plate, H / ū. Both are looked for up to an inlet pressure of\n"
      "1000 kPa above ambient; where one needs more, the program says so and gives no value.\n"
      "Every figure of this section is computed with the reference viscosity correlations,\n"
      "as `tessaron-calc efficiency` computes by default.\n"
      "\n"
      "### What the model assumes\n"
      "\n"
      "- **A thin, even film.** Golay's film term, 2k·d_f²·ū / (3(1 + k)²·D_s), is that of a\n"
      "  film much thinner than the bore; the gas flows through the open bore, d = inner\n"
      "  diameter − 2·d_f. For a thick film the term no longer holds, and a film of uneven\n"
      "  thickness broadens the band more than an even one.\n"
      "- **No broadening outside the column**: none from the injection, the detector, the\n"
      "  connections or the coiling of the column. A real column gives fewer plates than N\n"
      "  here; their ratio is its coating efficiency.\n"
      "- **One temperature, one k and one D_s along the column**: an isothermal run, with k\n"
      "  and D_s that do not change with the pressure. The gas is ideal: D = D₁ · 101325 Pa / p.\n"
      "- **The diffusion coefficient in the film, D_s, is assumed** to be 1e-6 cm²/s where\n"
      "  none is given: an order of magnitude for a solute in a liquid film, not a property of\n"
      "  any one phase. The film term goes as 1 / D_s (below).\n"
      "- **The gas-phase diffusion coefficient is a correlation's**, good to about 5 % (below).\n");
}

void PrintDiffusion() {
  // For example, 1.00 cm²/s here would print as (1.00 / 0.99 − 1) · 100 = "+1.0" %.
  const double methane = DiffusionOf("CH4", gasnames::kHelium, kMethaneKelvin);
  Print(
      "\n"
      "### The gas-phase diffusion coefficient\n"
      "\n"
      "Fuller, Schettler & Giddings fitted their correlation to measured values; it is good\n"
      "to about 5 %. For methane in helium at ",
      Fixed(kMethaneKelvin, 2), " K it gives ", Fixed(methane, 3), " cm²/s against the measured\n",
      Fixed(kMethaneInHelium, 2), " cm²/s (", Signed((methane / kMethaneInHelium - 1) * 100, 1),
      " %); the tests hold it within 5 %.\n"
      "\n"
      "What an error of 5 % in D₁ does, on the example column (30 m × 0.25 mm × 0.25 µm at\n"
      "100 °C, helium, the outlet at one atmosphere; n-dodecane, C12H26, at k = 5):\n"
      "\n"
      "| D₁ | D₁ (cm²/s) | Efficiency optimum (cm/s) | H_min (mm) | Speed optimum (cm/s) |\n"
      "|---|--:|--:|--:|--:|\n");
  // One problem and one base solute serve all three rows. Only the gas-phase coefficient differs
  // between them.
  const calc::Problem p = Example(gasnames::kHelium);
  const efficiency::Solute base = Dodecane(p);
  // The label of factor 1.0 is "as computed". The others are Signed((factor − 1) · 100, 0): 0.95
  // gives "−5 %" and 1.05 gives "+5 %".
  for (const double factor : {0.95, 1.0, 1.05}) {
    efficiency::Solute s = base;
    // Only the gas-phase coefficient is scaled; phaseDiffusion and retentionFactor stay at
    // Dodecane's values.
    s.diffusion = base.diffusion * factor;
    const efficiency::Optimum e = efficiency::EfficiencyOptimum(p, s);
    const efficiency::Optimum v = efficiency::SpeedOptimum(p, s);
    std::string label = "as computed";
    if (factor != 1.0) {
      label = Signed((factor - 1) * 100, 0);
      label += " %";
    }
    Print("| ", label, " | ", Fixed(s.diffusion, 4), " | ", Velocity(e), " | ",
          Millimetres(e.point.plateHeight), " | ", Velocity(v), " |\n");
  }
  // The base and +5 % optima are solved again outside the loop for the summary sentence under the
  // table.
  efficiency::Solute high = base;
  high.diffusion = base.diffusion * 1.05;
  const efficiency::Optimum e = efficiency::EfficiencyOptimum(p, base);
  const efficiency::Optimum eHigh = efficiency::EfficiencyOptimum(p, high);
  const efficiency::Optimum v = efficiency::SpeedOptimum(p, base);
  const efficiency::Optimum vHigh = efficiency::SpeedOptimum(p, high);
  // The relative change from a to b in per cent, one decimal: a = 20, b = 21 gives "+5.0".
  const auto change = [](double a, double b) { return Signed((b / a - 1) * 100, 1); };
  Print(
      "\n"
      "A D₁ 5 % high moves the efficiency optimum by ",
      change(e.point.velocity, eHigh.point.velocity), " % and the speed optimum by ",
      change(v.point.velocity, vHigh.point.velocity),
      " %,\n"
      "but the least plate height only by ",
      change(e.point.plateHeight, eHigh.point.plateHeight),
      " %: the correlation's error shifts the optimum\n"
      "more than it changes the efficiency there.\n");
}

// Each row builds a fresh solute, so only phaseDiffusion differs between rows.
void PrintPhaseDiffusion() {
  Print(
      "\n"
      "### The assumed D_s\n"
      "\n"
      "The same column and solute with D_s at a tenth of the default, the default and ten\n"
      "times it. The speed optimum does not move: the film adds the same time per plate at\n"
      "every velocity.\n"
      "\n"
      "| D_s (cm²/s) | Efficiency optimum (cm/s) | H_min (mm) | N_max | Speed optimum (cm/s) |\n"
      "|--:|--:|--:|--:|--:|\n");
  const calc::Problem p = Example(gasnames::kHelium);
  for (const double ds : {1e-7, 1e-6, 1e-5}) {
    efficiency::Solute s = Dodecane(p);
    s.phaseDiffusion = ds;
    const efficiency::Optimum e = efficiency::EfficiencyOptimum(p, s);
    const efficiency::Optimum v = efficiency::SpeedOptimum(p, s);
    // The labels compare by exact equality with the same literals as the loop's list, so every row
    // matches one of them.
    Print("| ",
          ds == 1e-7   ? "1e-7"
          : ds == 1e-6 ? "1e-6 (default)"
                       : "1e-5",
          " | ", Velocity(e), " | ", Millimetres(e.point.plateHeight), " | ",
          Fixed(e.point.plates, 0), " | ", Velocity(v), " |\n");
  }
}

void PrintGolayMinimum() {
  Print(
      "\n"
      "### Golay's minimum\n"
      "\n"
      "Without a film and without a pressure drop (f₁ = 1), Golay's equation has its least\n"
      "plate height in closed form: H_min / d = √((1 + 6k + 11k²) / 12) / (1 + k), from\n"
      "0.2887 at k = 0 to 0.9574 as k grows without bound. The model's optimum, on the\n"
      "example column without its film and with the outlet at 10⁹ Pa (where P − 1 is about\n"
      "1e-8 at the optimum), against it:\n"
      "\n"
      "| k | Closed form | Model |\n"
      "|--:|--:|--:|\n");
  // Without a film the bore is the full inner diameter, which is why the model column divides by
  // p.diameter. With the outlet at 10⁹ Pa the pressure drop is tiny next to the outlet pressure,
  // so f₁ is close to 1. The ambient pressure is raised with the outlet.
  calc::Problem p = Example(gasnames::kHelium);
  p.film = 0;
  p.conditions.outletPressure = 1e9;
  p.conditions.ambientPressure = 1e9;
  // 1e7 stands in for k without bound. Worked at k = 1: √((1 + 6 + 11) / 12) / 2 = √1.5 / 2 ≈
  // 0.6124. At k = 0 it is √(1/12) ≈ 0.2887, and for large k it tends to √(11/12) ≈ 0.9574.
  for (const double k : {0.0, 1.0, 2.0, 5.0, 10.0, 1e7}) {
    efficiency::Solute s = Dodecane(p);
    s.retentionFactor = k;
    const efficiency::Optimum e = efficiency::EfficiencyOptimum(p, s);
    const long double closed =
        std::sqrt((1 + 6 * static_cast<long double>(k) + 11.0L * k * k) / 12) / (1 + k);
    // 1e7 gets its own label because Fixed(1e7, 0) would print "10000000".
    Print("| ", k == 1e7 ? "10⁷" : Fixed(k, 0), " | ", Fixed(closed, 6), " | ",
          Fixed(e.point.plateHeight / p.diameter, 6), " |\n");
  }
}

// Four gases times two outlets make eight rows. Both optima are solved for each row.
void PrintExampleOptima() {
  Print(
      "\n"
      "### The example column's optima\n"
      "\n"
      "The example column with each gas, its outlet at one atmosphere and in a vacuum. The\n"
      "pressure correction f₁ grows towards 9/8 at a vacuum outlet, and the optimum moves to\n"
      "a higher mean velocity. The flow is given at 298 K and 1 atm; the inlet pressure above\n"
      "the ambient 101325 Pa, so that into a vacuum it can be below zero.\n"
      "\n"
      "| Gas | Outlet | D₁ (cm²/s) | Efficiency optimum (cm/s) | Flow (mL/min) | Inlet (kPa "
      "gauge) | H_min (mm) | N_max | Speed optimum (cm/s) |\n"
      "|---|---|--:|--:|--:|--:|--:|--:|--:|\n");
  for (const Gas& gas : kGases) {
    // An outlet of 0 Pa is the vacuum case; the label below tests outlet > 0.
    for (const double outlet : {101325.0, 0.0}) {
      const calc::Problem p = Example(gas.code, outlet);
      const efficiency::Solute s = Dodecane(p);
      const efficiency::Optimum e = efficiency::EfficiencyOptimum(p, s);
      const efficiency::Optimum v = efficiency::SpeedOptimum(p, s);
      Print("| ", gas.name, " | ", outlet > 0 ? "1 atm" : "vacuum", " | ", Fixed(s.diffusion, 4),
            " | ", Velocity(e), " | ", Fixed(e.point.flow, 3), " | ", KiloPascals(e.point.pressure),
            " | ", Millimetres(e.point.plateHeight), " | ", Fixed(e.point.plates, 0), " | ",
            Velocity(v), " |\n");
    }
  }
}

}  // namespace

// The calls run in the order the subsections appear on the page.
void PrintPlateHeight() {
  PrintIntroduction();
  PrintDiffusion();
  PrintPhaseDiffusion();
  PrintGolayMinimum();
  PrintExampleOptima();
}

}  // namespace accuracy
