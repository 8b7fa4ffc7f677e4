// tessaron-accuracy: prints docs/accuracy.md, the two viscosity models of the
// carrier gases (the window's fit and the published reference correlations)
// side by side, against each other and against independent values; then the
// plate height's model with its assumptions (plateheight.cpp) and the
// retention model against measured retention times (retention_section.cpp).
//
// The page is this program's output and nothing else; a test runs it and
// compares with the committed file. Numbers are written with std::to_chars,
// so the locale never reaches them.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "flowcalc.h"
#include "page.h"
#include "viscref.h"

namespace {

using accuracy::Fixed;
using accuracy::Print;
using accuracy::Signed;

using gasnames::GasCode;

// Each Celsius value is shifted by this to give kelvin, for example 350 °C becomes 623.15 K.
constexpr long double kZeroCelsius = 273.15L;
// Used only by PressureRise, to turn a pressure into an ideal-gas molar density.
constexpr long double kMolarGasConstant = 8.314462618L;  // J/(mol K)
// ExampleInlet passes this to TryPressureFromFlow with the flow and subtracts it from the absolute
// inlet pressure to get a gauge pressure.
constexpr long double kAtmosphere = 101325.0L;           // Pa
// Returned where an optional viscosity or pressure is empty. NaN then carries through Percent and
// the divisions, so the table row is still printed, with no number in it.
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

// One row of the introduction's table. code selects the gas in flowcalc and viscref. The order of
// kGases sets the order of rows in every table printed per gas.
struct Gas {
  GasCode code;
  std::string_view name;
  std::string_view paper;
  std::string_view checks;  // what the tests hold the correlation to
};

// PrintHandbook looks up the printed name of each handbook row here by its code, so every code in
// kHandbook needs an entry. PrintIntroduction dereferences each gas's reference range, so every
// gas here needs one.
constexpr std::array kGases{
    Gas{gasnames::kHelium, "Helium",
        "Arp, McCarty & Friend, NIST Technical Note 1334 (revised, 1998)",
        "24.29 µPa·s at 400 K; the NIST WebBook to 8 digits"},
    Gas{gasnames::kHydrogen, "Hydrogen",
        "Muzny, Huber & Kazakov, J. Chem. Eng. Data 58, 969 (2013), with its erratum",
        "the erratum's values, 5 digits; the NIST WebBook to 8 digits"},
    Gas{gasnames::kNitrogen, "Nitrogen", "Lemmon & Jacobsen, Int. J. Thermophys. 25, 21 (2004)",
        "Table V, 6 digits; the NIST WebBook to 8 digits"},
    Gas{gasnames::kArgon, "Argon", "Lemmon & Jacobsen, Int. J. Thermophys. 25, 21 (2004)",
        "Table V, 6 digits"},
};

// The oven range of a GC, in °C.
constexpr std::array<long double, 13> kCelsius{-60, -25, 0,   25,  50,  100, 150,
                                               200, 250, 300, 350, 400, 450};

// Handbook values of the dilute gases at atmospheric pressure (CRC Handbook
// of Chemistry and Physics, NIST tables), µPa·s as the tables print them.
constexpr std::array<long double, 5> kHandbookKelvin{273.15L, 300.0L, 400.0L, 500.0L, 600.0L};
// The values are kept as text so the page shows the handbook's own digits, such as "21.00" rather
// than "21". values[i] belongs to kHandbookKelvin[i].
struct Handbook {
  GasCode code;
  std::array<std::string_view, kHandbookKelvin.size()> values;
};
// The array type holds each row to exactly five values, one per handbook temperature. Parse turns
// them into numbers only for the deviations.
constexpr std::array kHandbook{
    Handbook{gasnames::kHelium, {"18.7", "19.9", "24.3", "28.3", "32.2"}},
    Handbook{gasnames::kHydrogen, {"8.38", "8.9", "10.9", "12.8", "14.5"}},
    Handbook{gasnames::kNitrogen, {"16.61", "17.9", "22.2", "26.1", "29.6"}},
    Handbook{gasnames::kArgon, {"21.00", "22.7", "28.6", "33.9", "38.8"}},
};

// May, Moldover, Berg & Hurly, Metrologia 43, 247 (2006): the measured ratio
// of the zero-density viscosities of argon and helium, 200 K to 400 K,
// 1.21167 - 0.82034 exp(-T / 123.78 K), standard uncertainty 0.024 %.
constexpr std::array<long double, 5> kRatioKelvin{200, 250, 298.15L, 350, 400};
// For example, at 298.15 K exp(−298.15/123.78) is about 0.08993, so the ratio is 1.21167 −
// 0.07377, which is about 1.1379.
long double MeasuredArgonOverHelium(long double kelvin) {
  return 1.21167L - 0.82034L * std::exp(-kelvin / 123.78L);
}

// The pressures (bar, absolute) and temperatures (°C) of the pressure table.
constexpr std::array<long double, 3> kBar{1, 3, 6};
// Each gas gets one pressure-table row per temperature here. The 3-bar summary in PrintPressure
// takes its maximum over these same temperatures.
constexpr std::array<long double, 2> kPressureCelsius{25, 350};

// The example column: 30 m x 0.25 mm, helium at 1.2 mL/min (at 101325 Pa and
// 298 K), 350 °C, the outlet in a vacuum.
constexpr long double kColumnLength = 30.0L;          // m
// Half of the 0.25 mm inner diameter.
constexpr long double kColumnRadius = 0.125E-3L;      // m
// 1.2 mL/min is 1.2E-6 m³ per 60 s, which is 2E-8 m³/s.
constexpr long double kColumnFlow = 1.2E-6L / 60.0L;  // m³/s
// The temperature at which the flow is stated. Together with kAtmosphere, it gives the conditions
// the flow is measured at.
constexpr long double kFlowReferenceKelvin = 298.0L;
// Shared by ExampleInlet and PrintConsequences, so the example and the deviation range both refer
// to the same 350 °C.
constexpr long double kOvenCelsius = 350.0L;

// from_chars ignores the locale, like the writing side. It leaves value untouched when the text is
// not a number, so such text gives 0.
long double Parse(std::string_view text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Up to three decimals, without trailing zeros: 273.15, 300, 13.957.
std::string Kelvin(long double kelvin) {
  // Trailing zeros are stripped back to the first other character. For "273.150" this leaves
  // "273.15". For "300.000" it stops at the point, which is then dropped, leaving "300".
  std::string text = Fixed(kelvin, 3);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// The compatible model, as the window computes it.
long double Fit(GasCode gas, long double kelvin) {
  return flowcalc::Viscosity(gas, kelvin);
}

// A gas or temperature the correlation gives no value for yields NaN here, not an exception.
long double Reference(GasCode gas, long double kelvin) {
  return viscref::TryReferenceViscosity(gas, kelvin).value_or(kNaN);
}

// (a - b) / b in %.
long double Percent(long double a, long double b) {
  // Written as a/b − 1, which equals (a − b)/b. For example, a = 19.8 and b = 20 give −1 %.
  return (a / b - 1) * 100;
}

// Pa·s to µPa·s at three decimals: 1.99E-5 becomes "19.900".
std::string MicroPa(long double pascalSeconds) {
  return Fixed(pascalSeconds * 1E6L, 3);
}

// Both ends of the range are inclusive. A gas with no stated range is never stated, so all of its
// rows get the dagger.
bool Stated(GasCode gas, long double kelvin) {
  const std::optional<viscref::Range> range = viscref::ReferenceRange(gas);
  return range && kelvin >= range->lowK && kelvin <= range->highK;
}

void PrintIntroduction() {
  Print(
      "# Accuracy of the models\n"
      "\n"
      "<!-- Written by tessaron-accuracy; a test compares this file with its output. -->\n"
      "\n"
      "Every result of the calculator scales with the viscosity of the carrier gas. The program\n"
      "knows two models of it:\n"
      "\n"
      "- **compatible**, the fit the window uses: η(T) = A + B·√T + C·T in the absolute\n"
      "  temperature T (for nitrogen C = 0);\n"
      "- **reference**, the dilute-gas viscosity from a published correlation for each gas,\n"
      "  computed as its paper gives it:\n"
      "\n"
      "| Gas | Reference correlation | Stated range (K) | Held by the tests to |\n"
      "|---|---|--:|---|\n");
  for (const Gas& gas : kGases) {
    // The dereference requires every gas in kGases to have a reference range.
    const viscref::Range range = *viscref::ReferenceRange(gas.code);
    Print("| ", gas.name, " | ", gas.paper, " | ", Kelvin(range.lowK), "–", Kelvin(range.highK),
          " | ", gas.checks, " |\n");
  }
  Print(
      "\n"
      "Helium's correlation is the one of the NIST WebBook, not an ab initio one. The ab initio\n"
      "values of Cencek et al. (2012) and Hurly & Moldover (2000) would be better still, but\n"
      "their tables could not be obtained for this page, so they are not built in.\n"
      "\n"
      "The deviation is (model − reference) / reference.\n");
}

void PrintOvenRange() {
  Print(
      "\n"
      "## The two models from −60 to 450 °C\n"
      "\n"
      "The handbook values this page compared with before (below) reach only from 0 to 327 °C,\n"
      "with two to four digits. Across a GC oven's range the only reference there is, is the\n"
      "correlation itself; so this table shows how far the window's fit lies from it.\n"
      "\n"
      "| Gas | t (°C) | T (K) | Fit (µPa·s) | Reference (µPa·s) | Fit against reference (%) |\n"
      "|---|--:|--:|--:|--:|--:|\n");
  // Set once any row lies beyond its stated range, so the dagger footnote is printed only when
  // some row carries the mark.
  bool outside = false;
  for (const Gas& gas : kGases) {
    for (const long double celsius : kCelsius) {
      const long double kelvin = celsius + kZeroCelsius;
      const long double fit = Fit(gas.code, kelvin);
      const long double reference = Reference(gas.code, kelvin);
      const bool stated = Stated(gas.code, kelvin);
      outside = outside || !stated;
      Print("| ", gas.name, " | ", Fixed(celsius, 0), " | ", Kelvin(kelvin), " | ", MicroPa(fit),
            " | ", MicroPa(reference), (stated ? "" : " †"), " | ", Signed(Percent(fit, reference)),
            " |\n");
    }
  }
  if (outside) {
    Print(
        "\n"
        "† Beyond the range its paper states for the correlation, which is extrapolated there.\n");
  }
}

// The largest |deviation| of the fit from the reference over the oven range.
long double LargestOverOven(GasCode gas, long double* atCelsius) {
  // Starts at 0 and keeps the sign of the winner. For deviations −1.2 and +0.8 it returns −1.2. If
  // no deviation is larger than zero in magnitude, *atCelsius is never written, so the caller must
  // initialise it.
  long double largest = 0;
  for (const long double celsius : kCelsius) {
    const long double kelvin = celsius + kZeroCelsius;
    const long double deviation = Percent(Fit(gas, kelvin), Reference(gas, kelvin));
    // The comparison is strict, so of two equal magnitudes the lower temperature wins. A NaN
    // deviation compares false and is never picked.
    if (std::fabs(deviation) > std::fabs(largest)) {
      largest = deviation;
      *atCelsius = celsius;
    }
  }
  return largest;
}

void PrintCompatibleRange() {
  Print(
      "\n"
      "## Where the window's fit holds\n"
      "\n"
      "The fit stays within ±1 % of the reference correlation over the range below (around\n"
      "25 °C, rounded inwards to whole degrees): the compatible model's range of validity,\n"
      "outside which the program can warn. The reference model's is the range its paper\n"
      "states.\n"
      "\n"
      "| Gas | Within ±1 % of the reference | Largest deviation, −60 to 450 °C |\n"
      "|---|---|---|\n");
  for (const Gas& gas : kGases) {
    // Dereferenced, so each gas needs a compatible range.
    const viscref::Range range = *viscref::CompatibleRange(gas.code);
    long double at = 0;
    const long double largest = LargestOverOven(gas.code, &at);
    // ceil on the low end and floor on the high end round the range inwards. For example, 245.6 K
    // is −27.55 °C and prints as −27, and 380.9 K is 107.75 °C and prints as 107.
    Print("| ", gas.name, " | ", Fixed(std::ceil(range.lowK - kZeroCelsius), 0), " to ",
          Fixed(std::floor(range.highK - kZeroCelsius), 0), " °C | ", Signed(largest), " % at ",
          Fixed(at, 0), " °C |\n");
  }
}

void PrintHandbook() {
  Print(
      "\n"
      "## Both models against handbook values\n"
      "\n"
      "Values of the dilute gases at atmospheric pressure from the CRC Handbook of Chemistry\n"
      "and Physics and NIST tables, independent of both models. They are printed with two to\n"
      "four digits: \"8.9\" stands for anything from 8.85 to 8.95, ±0.6 %, so a deviation\n"
      "smaller than half a unit of the last digit says nothing.\n"
      "\n"
      "| Gas | T (K) | Handbook (µPa·s) | Fit (%) | Reference (%) |\n"
      "|---|--:|--:|--:|--:|\n");
  for (const Handbook& row : kHandbook) {
    // Finds the gas's printed name. The viscosities themselves are looked up by row.code.
    const auto gas = std::find_if(kGases.begin(), kGases.end(),
                                  [&](const Gas& g) { return g.code == row.code; });
    for (std::size_t i = 0; i < kHandbookKelvin.size(); ++i) {
      const long double kelvin = kHandbookKelvin[i];
      // The handbook prints µPa·s; scaling to Pa·s matches what Fit and Reference return.
      const long double handbook = Parse(row.values[i]) * 1E-6L;
      Print("| ", gas->name, " | ", Kelvin(kelvin), " | ", row.values[i], " | ",
            Signed(Percent(Fit(row.code, kelvin), handbook)), " | ",
            Signed(Percent(Reference(row.code, kelvin), handbook)), " |\n");
    }
  }
}

void PrintArgonOverHelium() {
  Print(
      "\n"
      "## Argon over helium, measured\n"
      "\n"
      "May, Moldover, Berg & Hurly (Metrologia 43, 247, 2006) measured the ratio of the\n"
      "zero-density viscosities of argon and helium from 200 to 400 K to 0.024 %:\n"
      "1.21167 − 0.82034 exp(−T / 123.78 K). The ratio tests the two models of a pair together,\n"
      "not each alone.\n"
      "\n"
      "| T (K) | Measured | Fit (%) | Reference (%) |\n"
      "|--:|--:|--:|--:|\n");
  for (const long double kelvin : kRatioKelvin) {
    const long double measured = MeasuredArgonOverHelium(kelvin);
    // Both models are compared as ratios, so a shared scale error between argon and helium
    // cancels, and only their relative error shows.
    const long double fit = Fit(gasnames::kArgon, kelvin) / Fit(gasnames::kHelium, kelvin);
    const long double reference =
        Reference(gasnames::kArgon, kelvin) / Reference(gasnames::kHelium, kelvin);
    Print("| ", Kelvin(kelvin), " | ", Fixed(measured, 5), " | ", Signed(Percent(fit, measured)),
          " | ", Signed(Percent(reference, measured)), " |\n");
  }
}

// The rise of the reference viscosity from the dilute gas to `bar` (ideal-gas
// density), in %.
long double PressureRise(GasCode gas, long double celsius, long double bar) {
  const long double kelvin = celsius + kZeroCelsius;
  // The ideal-gas density p/(RT), with bar converted to Pa. For example, 1 bar at 298.15 K gives
  // 1E5/2478.96, about 40.34 mol/m³.
  const long double molPerM3 = bar * 1E5L / (kMolarGasConstant * kelvin);
  // The same correlation at the given density. Percent against the dilute value at the same
  // temperature then isolates the density terms.
  const long double dense = viscref::TryViscosityAtDensity(gas, kelvin, molPerM3).value_or(kNaN);
  return Percent(dense, Reference(gas, kelvin));
}

void PrintPressure() {
  Print(
      "\n"
      "## The pressure in the column\n"
      "\n"
      "Both models give the dilute gas, the limit of zero pressure, and the flow equations take\n"
      "it so. In the column the gas stands between the inlet and the outlet pressure, and its\n"
      "viscosity is higher by the initial-density and higher-density terms of the same papers\n"
      "(the ideal-gas density at each pressure below). The program leaves this out.\n"
      "\n"
      "| Gas | t (°C) |");
  // One header column per pressure in kBar.
  for (const long double bar : kBar) Print(" ", Fixed(bar, 0), " bar (%) |");
  Print("\n|---|--:|");
  // One alignment cell per pressure, so the separator row has as many columns as the header.
  for (std::size_t i = 0; i < kBar.size(); ++i) Print("--:|");
  Print("\n");
  for (const Gas& gas : kGases) {
    for (const long double celsius : kPressureCelsius) {
      Print("| ", gas.name, " | ", Fixed(celsius, 0), " |");
      for (const long double bar : kBar)
        Print(" ", Signed(PressureRise(gas.code, celsius, bar), 3), " |");
      Print("\n");
    }
  }
  // How large "a few bar" makes it: 3 bar, the largest over the table's
  // temperatures, for the light gases and for the heavy ones.
  const auto largest = [](std::initializer_list<GasCode> gases) {
    // Keeps the largest magnitude of the 3-bar rise over both table temperatures. fmax returns its
    // other argument when one is NaN, so a missing value does not replace the maximum.
    long double most = 0;
    for (const GasCode gas : gases)
      for (const long double celsius : kPressureCelsius)
        most = std::fmax(most, std::fabs(PressureRise(gas, celsius, 3)));
    return most;
  };
  Print(
      "\n"
      "At 3 bar the term is at most ",
      Fixed(largest({gasnames::kHelium, gasnames::kHydrogen}), 3),
      " % for helium and hydrogen, well below 0.1 %; for nitrogen\n"
      "and argon near room temperature it is not: up to ",
      Fixed(largest({gasnames::kNitrogen, gasnames::kArgon}), 3),
      " %, and less in a hot oven. The mean\n"
      "pressure along a column lies between its ends, so the effect on a flow is smaller than\n"
      "at the inlet.\n");
}

// The gauge inlet pressure of the example column under a viscosity, in kPa.
long double ExampleInlet(long double eta) {
  const long double kelvin = kOvenCelsius + kZeroCelsius;
  // The 0 is the vacuum outlet. kAtmosphere and kFlowReferenceKelvin are the conditions the flow
  // is stated at, as in the example's description.
  const long double inlet =
      flowcalc::TryPressureFromFlow(kColumnFlow, 0, kAtmosphere, kelvin, kFlowReferenceKelvin,
                                    kColumnLength, kColumnRadius, eta)
          .value_or(kNaN);
  // Absolute Pa minus one atmosphere, divided by 1000, gives kPa gauge.
  return (inlet - kAtmosphere) / 1000;
}

void PrintConsequences() {
  const long double kelvin = kOvenCelsius + kZeroCelsius;
  // The deviations are negated because the fit reads low at 350 °C, so the text shows positive
  // shares. leastLow starts high so the first gas sets it. mostLow starts at 0, so it stays 0 if
  // every negated deviation is negative.
  long double leastLow = 1E9L, mostLow = 0;
  for (const Gas& gas : kGases) {
    const long double deviation = Percent(Fit(gas.code, kelvin), Reference(gas.code, kelvin));
    leastLow = std::fmin(leastLow, -deviation);
    mostLow = std::fmax(mostLow, -deviation);
  }
  const long double fit = Fit(gasnames::kHelium, kelvin);
  const long double reference = Reference(gasnames::kHelium, kelvin);
  Print(
      "\n"
      "## What the difference does\n"
      "\n"
      "- At 350 °C the fit reads low by ",
      Fixed(leastLow, 1), " to ", Fixed(mostLow, 1),
      " %. The flow and the mean linear velocity\n"
      "  computed from a pressure are inversely proportional to the viscosity, so they come out\n"
      "  high by about the same share, and a hold-up time short; a pressure computed from a\n"
      "  flow or a velocity comes out low.\n"
      "- For example, 30 m × 0.25 mm of helium at 1.2 mL/min (at 101325 Pa and 298 K), 350 °C,\n"
      "  outlet in a vacuum: the fit (",
      Fixed(fit * 1E6L, 3), " µPa·s) needs ", Fixed(ExampleInlet(fit), 2),
      " kPa gauge at the inlet, the\n"
      "  reference (",
      Fixed(reference * 1E6L, 3), " µPa·s) ", Fixed(ExampleInlet(reference), 2), " kPa gauge.\n");
}

}  // namespace

// The order of the calls is the order of the sections on the page. The last two sections come from
// plateheight.cpp and retention_section.cpp.
int main() {
  PrintIntroduction();
  PrintOvenRange();
  PrintCompatibleRange();
  PrintHandbook();
  PrintArgonOverHelium();
  PrintPressure();
  PrintConsequences();
  accuracy::PrintPlateHeight();
  accuracy::PrintRetention();
  return 0;
}
