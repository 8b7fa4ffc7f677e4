#include "viscref.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "flowcalc.h"

namespace {

using gasnames::GasCode;

constexpr long double kMicro = 1E-6L;

// The viscosity in µPa·s at a molar density, the dilute gas for 0.
std::optional<long double> MicroPascalSeconds(GasCode gas, long double kelvin,
                                              long double molPerM3) {
  const std::optional<long double> eta =
      molPerM3 == 0 ? viscref::TryReferenceViscosity(gas, kelvin)
                    : viscref::TryViscosityAtDensity(gas, kelvin, molPerM3);
  if (!eta) return std::nullopt;
  return *eta / kMicro;
}

// The last printed digit of a check value: 1E-5 for "6.90349".
long double LastDigit(const std::string& printed) {
  const std::size_t point = printed.find('.');
  return std::pow(10.0L, -static_cast<int>(printed.size() - point - 1));
}

constexpr long double kHydrogenMolarMass = 2.01588E-3L;   // kg/mol
constexpr long double kHeliumMolarMass = 4.002602E-3L;    // kg/mol
constexpr long double kNitrogenMolarMass = 28.01348E-3L;  // kg/mol

// The papers' own check values, each to the digits it is printed with.
TEST(ReferenceViscosity, ReproducesThePapersCheckValues) {
  const struct {
    const char* name;
    GasCode gas;
    long double kelvin;
    long double molPerM3;  // 0: the dilute gas
    const char* printed;   // µPa·s
  } rows[] = {
      // Lemmon & Jacobsen 2004, Table V.
      {"nitrogen, dilute at 100 K", gasnames::kNitrogen, 100, 0, "6.90349"},
      {"nitrogen, dilute at 300 K", gasnames::kNitrogen, 300, 0, "17.8771"},
      {"nitrogen at 200 K and 10 mol/dm3", gasnames::kNitrogen, 200, 10000, "21.0810"},
      {"nitrogen at 300 K and 5 mol/dm3", gasnames::kNitrogen, 300, 5000, "20.7430"},
      {"argon, dilute at 100 K", gasnames::kArgon, 100, 0, "8.18940"},
      {"argon, dilute at 300 K", gasnames::kArgon, 300, 0, "22.7241"},
      {"argon at 200 K and 10 mol/dm3", gasnames::kArgon, 200, 10000, "25.5662"},
      {"argon at 300 K and 5 mol/dm3", gasnames::kArgon, 300, 5000, "26.3706"},
      // Muzny, Huber & Kazakov 2013, the check values of its erratum.
      {"hydrogen, dilute at 40 K", gasnames::kHydrogen, 40, 0, "1.9772"},
      {"hydrogen at 40 K and 50 kg/m3", gasnames::kHydrogen, 40, 50 / kHydrogenMolarMass, "5.9905"},
      {"hydrogen at 40 K and 100 kg/m3", gasnames::kHydrogen, 40, 100 / kHydrogenMolarMass,
       "49.034"},
      // Arp, McCarty & Friend 1998 (NIST TN 1334) at 400 K and 0.18 MPa,
      // where the density adds 0.02 % and the dilute gas rounds alike.
      {"helium, dilute at 400 K", gasnames::kHelium, 400, 0, "24.29"},
      {"helium at 400 K and 0.18 MPa", gasnames::kHelium, 400, 54.12L, "24.29"},
  };
  for (const auto& row : rows) {
    const std::optional<long double> eta = MicroPascalSeconds(row.gas, row.kelvin, row.molPerM3);
    ASSERT_TRUE(eta) << row.name;
    EXPECT_LE(std::fabs(*eta - std::stold(row.printed)), LastDigit(row.printed) / 2)
        << row.name << ": " << static_cast<double>(*eta);
  }
}

// The NIST WebBook computes these correlations with all their terms; its
// twelve-digit values at atmospheric pressure (SRD 69, with the densities it
// states) hold the dilute gas and the first density terms together.
TEST(ReferenceViscosity, AgreesWithTheWebBookAtAtmosphericPressure) {
  const struct {
    const char* name;
    GasCode gas;
    long double kelvin;
    long double molPerM3;
    long double webBook;  // µPa·s
  } rows[] = {
      {"nitrogen at 300 K, 0.1 MPa", gasnames::kNitrogen, 300, 1.12327855982L / kNitrogenMolarMass,
       17.8899213073L},
      {"hydrogen at 300 K, 0.1 MPa", gasnames::kHydrogen, 300,
       0.0807710253397L / kHydrogenMolarMass, 8.93846100339L},
      {"helium at 300 K, 0.1 MPa", gasnames::kHelium, 300, 0.160391406247L / kHeliumMolarMass,
       19.9296734323L},
  };
  for (const auto& row : rows) {
    const std::optional<long double> eta = MicroPascalSeconds(row.gas, row.kelvin, row.molPerM3);
    ASSERT_TRUE(eta) << row.name;
    EXPECT_NEAR(*eta / row.webBook, 1, 1E-8L) << row.name << ": " << static_cast<double>(*eta);
  }
}

TEST(ReferenceViscosity, GasesWithoutACorrelationHaveNone) {
  for (const GasCode gas : {gasnames::kNone, gasnames::kUnknown, gasnames::kAir, gasnames::kOxygen,
                            gasnames::kArgonMethane, GasCode{1000}}) {
    EXPECT_EQ(viscref::TryReferenceViscosity(gas, 300), std::nullopt) << gas;
    EXPECT_EQ(viscref::TryViscosityAtDensity(gas, 300, 40), std::nullopt) << gas;
    EXPECT_FALSE(viscref::ReferenceRange(gas)) << gas;
    EXPECT_FALSE(viscref::CompatibleRange(gas)) << gas;
    EXPECT_EQ(viscref::ReferenceSource(gas), "") << gas;
  }
}

TEST(ReferenceViscosity, TemperaturesThatAreNoneGiveNothing) {
  constexpr long double kInf = std::numeric_limits<long double>::infinity();
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  for (const GasCode gas :
       {gasnames::kNitrogen, gasnames::kArgon, gasnames::kHelium, gasnames::kHydrogen}) {
    for (const long double kelvin : {0.0L, -0.0L, -1.0L, -kInf, kInf, nan}) {
      EXPECT_EQ(viscref::TryReferenceViscosity(gas, kelvin), std::nullopt)
          << gas << " at " << static_cast<double>(kelvin);
      EXPECT_EQ(viscref::TryViscosityAtDensity(gas, kelvin, 40), std::nullopt) << gas;
    }
    EXPECT_EQ(viscref::TryViscosityAtDensity(gas, 300, -1), std::nullopt) << gas;
    EXPECT_EQ(viscref::TryViscosityAtDensity(gas, 300, nan), std::nullopt) << gas;
    EXPECT_EQ(viscref::TryViscosityAtDensity(gas, 300, 0), viscref::TryReferenceViscosity(gas, 300))
        << gas;
  }
}

TEST(ReferenceViscosity, AFaultGivesNothingAndLeavesTheCallersFlags) {
  std::feclearexcept(FE_ALL_EXCEPT);
  // sqrt(M * T) overflows.
  EXPECT_EQ(
      viscref::TryReferenceViscosity(gasnames::kNitrogen, std::numeric_limits<long double>::max()),
      std::nullopt);
  EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0)
      << "a swallowed fault must not reach a trap around the call";

  std::feraiseexcept(FE_DIVBYZERO);
  EXPECT_TRUE(viscref::TryReferenceViscosity(gasnames::kNitrogen, 300));
  EXPECT_NE(std::fetestexcept(FE_DIVBYZERO), 0) << "the caller's own fault must survive the call";
  std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(ReferenceViscosity, NamesItsPaperAndRange) {
  const struct {
    GasCode gas;
    const char* source;
    long double lowK, highK;
  } rows[] = {
      {gasnames::kNitrogen, "Lemmon & Jacobsen 2004", 63.151L, 1000},
      {gasnames::kArgon, "Lemmon & Jacobsen 2004", 83.806L, 700},
      {gasnames::kHelium, "Arp, McCarty & Friend 1998", 100, 1500},
      {gasnames::kHydrogen, "Muzny, Huber & Kazakov 2013", 13.957L, 1000},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(viscref::ReferenceSource(row.gas), row.source);
    const std::optional<viscref::Range> range = viscref::ReferenceRange(row.gas);
    ASSERT_TRUE(range) << row.source;
    EXPECT_EQ(range->lowK, row.lowK) << row.source;
    EXPECT_EQ(range->highK, row.highK) << row.source;
  }
}

// The compatible range is where the window's fit stays within 1 % of the
// reference: inside it at both ends, beyond 1 % a kelvin outside.
TEST(CompatibleRange, EndsWhereTheFitLeavesOnePercent) {
  for (const GasCode gas :
       {gasnames::kNitrogen, gasnames::kArgon, gasnames::kHelium, gasnames::kHydrogen}) {
    const std::optional<viscref::Range> range = viscref::CompatibleRange(gas);
    const std::optional<viscref::Range> stated = viscref::ReferenceRange(gas);
    ASSERT_TRUE(range && stated) << gas;
    EXPECT_LT(range->lowK, 298.15L) << gas;
    EXPECT_GT(range->highK, 298.15L) << gas;
    const auto deviation = [gas](long double kelvin) {
      return flowcalc::Viscosity(gas, kelvin) / *viscref::TryReferenceViscosity(gas, kelvin) - 1;
    };
    for (const long double kelvin : {range->lowK, range->highK, 298.15L})
      EXPECT_LE(std::fabs(deviation(kelvin)), 0.01L) << gas << " at " << double(kelvin);
    if (range->lowK > stated->lowK) {
      EXPECT_GT(std::fabs(deviation(range->lowK - 1)), 0.01L) << gas;
    }
    if (range->highK < stated->highK) {
      EXPECT_GT(std::fabs(deviation(range->highK + 1)), 0.01L) << gas;
    }
  }
}

}  // namespace
