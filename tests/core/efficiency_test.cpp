/*
 * Checks the efficiency module against results that follow from the theory. These are formulas
 * read into diffusion volumes and molar masses, or refused with a fault and its place; the Fuller
 * diffusion coefficient; the pressure correction f1; plate heights and the efficiency and speed
 * optima; the checks on a solute's values; and velocity curves. Most tests build one column with
 * Column and a dodecane solute whose gas-phase diffusion comes from FullerDiffusion. They then
 * compare the Points from AtVelocity, AtSetPoint, EfficiencyOptimum, SpeedOptimum and Curve. Each
 * parameterized suite takes its cases from a table whose name field PrintTo prints and which also
 * names each test instance.
 */
#include "efficiency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "formula.h"
#include "gasnames.h"
#include "solver.h"

// The independent model of these results is tests/efficiency/reference.py;
// here are the checks that need no second model: the limits the theory gives
// in closed form, the optima as stationary points, the correlation against a
// measured value, and the refusals.

namespace efficiency {
namespace {

// -- The formula ------------------------------------------------------------

struct ParsedCase {
  const char* name;
  std::string_view text;
  // Rings handed to Parse; each ring takes 18.3 off the expected volume, as the sums below show.
  int rings;
  // Expected diffusion volume as a sum over atoms, e.g. C12H26: 12 × 15.9 + 26 × 2.31 = 250.86.
  long double volume;
  // Expected molar mass from atomic masses, e.g. C12H26: 12 × 12.011 + 26 × 1.008 = 170.34.
  long double mass;
};
// Lets googletest print only the case's name when a check fails, instead of the struct's bytes.
void PrintTo(const ParsedCase& c, std::ostream* os) {
  *os << c.name;
}

// Repeated symbols add up (CH3CH2OH has 2 C, 6 H, 1 O), Cl is one symbol, spaces at either end are
// skipped, and 9999 is the largest count taken.
const ParsedCase kParsed[] = {
    {"Dodecane", "C12H26", 0, 12 * 15.9L + 26 * 2.31L, 12 * 12.011L + 26 * 1.008L},
    {"XyleneWithItsRing", "C8H10", 1, 8 * 15.9L + 10 * 2.31L - 18.3L, 8 * 12.011L + 10 * 1.008L},
    {"EthanolCondensedAddsRepeatedSymbols", "CH3CH2OH", 0, 2 * 15.9L + 6 * 2.31L + 6.11L,
     2 * 12.011L + 6 * 1.008L + 15.999L},
    {"ChlorineIsOneSymbolNotCarbon", "CHCl3", 0, 15.9L + 2.31L + 3 * 21.0L,
     12.011L + 1.008L + 3 * 35.45L},
    {"EveryElementOfTheTable", "CHONFClBrIS", 0,
     15.9L + 2.31L + 6.11L + 4.54L + 14.7L + 21.0L + 21.9L + 29.8L + 22.9L,
     12.011L + 1.008L + 15.999L + 14.007L + 18.998L + 35.45L + 79.904L + 126.90L + 32.06L},
    {"PyridineHeterocycle", "C5H5N", 1, 5 * 15.9L + 5 * 2.31L + 4.54L - 18.3L,
     5 * 12.011L + 5 * 1.008L + 14.007L},
    {"SpacesAroundTheFormula", "  CH4 ", 0, 15.9L + 4 * 2.31L, 12.011L + 4 * 1.008L},
    {"TheLargestCount", "C9999", 0, 9999 * 15.9L, 9999 * 12.011L},
    // As many rings as the formula can close: the degrees of unsaturation of
    // C6H6 (prismane), of C6H12 (cyclohexane), of the halogens counted as H.
    {"BenzeneAsManyRingsAsItsUnsaturation", "C6H6", 4, 6 * 15.9L + 6 * 2.31L - 4 * 18.3L,
     6 * 12.011L + 6 * 1.008L},
    {"CyclohexaneOneRing", "C6H12", 1, 6 * 15.9L + 12 * 2.31L - 18.3L, 6 * 12.011L + 12 * 1.008L},
    {"ChlorobenzeneHalogensCountAsHydrogen", "C6H5Cl", 4, 6 * 15.9L + 5 * 2.31L + 21.0L - 4 * 18.3L,
     6 * 12.011L + 5 * 1.008L + 35.45L},
    {"PyreneFourFusedRings", "C16H10", 4, 16 * 15.9L + 10 * 2.31L - 4 * 18.3L,
     16 * 12.011L + 10 * 1.008L},
    {"ThreeAtomsCloseOneRing", "C2H4O", 1, 2 * 15.9L + 4 * 2.31L + 6.11L - 18.3L,
     2 * 12.011L + 4 * 1.008L + 15.999L},
    {"SulfurRingWithoutCarbon", "S8", 1, 8 * 22.9L - 18.3L, 8 * 32.06L},
};

// Carries only the parameter type; every case comes from kParsed.
class FormulaReads : public testing::TestWithParam<ParsedCase> {};

TEST_P(FormulaReads, TheVolumesAndMassesOfItsAtoms) {
  const ParsedCase& c = GetParam();
  // Parse answers with a variant holding either a Molecule or an Error; get_if gives null for an
  // Error, and the ASSERT stops before that null is used.
  const auto parsed = formula::Parse(c.text, c.rings);
  const auto* molecule = std::get_if<formula::Molecule>(&parsed);
  ASSERT_NE(molecule, nullptr);
  // The tolerance is relative, 1e-15 of the expected value, and the expected sums are formed in
  // long double.
  EXPECT_NEAR(molecule->diffusionVolume, c.volume, 1e-15L * c.volume);
  EXPECT_NEAR(molecule->molarMass, c.mass, 1e-15L * c.mass);
}

// Each case's name becomes its test name, so names in the table must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Formula, FormulaReads, testing::ValuesIn(kParsed),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  std::string_view text;
  int rings;
  // Expected fault, position in the text counting leading spaces, length of the offending piece,
  // and the most rings allowed; the three-value rows leave that last member at its default.
  formula::Error error;
};
void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << c.name;
}

// A fault in the text comes before any check of the rings, so C6h6 with −1 rings reports the
// syntax fault at position 2.
const RefusedCase kRefused[] = {
    {"Empty", "", 0, {formula::Fault::kEmpty, 0, 0}},
    {"OnlySpaces", "   ", 0, {formula::Fault::kEmpty, 0, 0}},
    {"LowerCaseStartsNoSymbol", "c6h6", 0, {formula::Fault::kSyntax, 0, 1}},
    {"SpaceInside", "C6 H6", 0, {formula::Fault::kSyntax, 2, 1}},
    {"PositionCountsTheLeadingSpaces", "  C6H6-", 0, {formula::Fault::kSyntax, 6, 1}},
    {"Parentheses", "CH3(CH2)4CH3", 0, {formula::Fault::kSyntax, 3, 1}},
    {"SubscriptDigits", "C\xE2\x82\x86", 0, {formula::Fault::kSyntax, 1, 1}},
    {"CobaltIsNotCarbonAndOxygen", "Co", 0, {formula::Fault::kElement, 0, 2}},
    {"SiliconIsNotInTheTable", "C2H6Si", 0, {formula::Fault::kElement, 4, 2}},
    {"DeuteriumIsNotInTheTable", "CD4", 0, {formula::Fault::kElement, 1, 1}},
    {"CountOfZero", "C0H4", 0, {formula::Fault::kCount, 1, 1}},
    {"CountAboveTheLargest", "C10000", 0, {formula::Fault::kCount, 1, 5}},
    {"CountBeyondEveryInteger",
     "C123456789012345678901234567890",
     0,
     {formula::Fault::kCount, 1, 30}},
    {"NegativeRings", "C6H6", -1, {formula::Fault::kRings, 0, 0}},
    {"MoreRingsThanTheAtomsHold", "CH4", 2, {formula::Fault::kRings, 0, 0}},
    {"MethaneClosesNoRing", "CH4", 1, {formula::Fault::kRingCount, 0, 0, 0}},
    {"MoreRingsThanBenzeneIsUnsaturated", "C6H6", 5, {formula::Fault::kRingCount, 0, 0, 4}},
    {"MoreRingsThanCyclohexaneIsUnsaturated", "C6H12", 2, {formula::Fault::kRingCount, 0, 0, 1}},
    {"TheHalogensCountAsHydrogen", "C6H5Cl", 5, {formula::Fault::kRingCount, 0, 0, 4}},
    {"TwoRingAtomsCloseNoRing", "C2H2", 1, {formula::Fault::kRingCount, 0, 0, 0}},
    {"AHalogenClosesNoRing", "CCl4", 1, {formula::Fault::kRingCount, 0, 0, 0}},
    {"FourRingAtomsCloseAtMostThree", "C4Br2", 4, {formula::Fault::kRingCount, 0, 0, 3}},
    {"AnOddCountRoundsDown", "C5H9", 2, {formula::Fault::kRingCount, 0, 0, 1}},
    {"AFaultInTheTextComesBeforeTheRings", "C6h6", -1, {formula::Fault::kSyntax, 2, 1}},
};

class FormulaRefuses : public testing::TestWithParam<RefusedCase> {};

TEST_P(FormulaRefuses, WithTheFaultAndWhereItIs) {
  const RefusedCase& c = GetParam();
  const auto parsed = formula::Parse(c.text, c.rings);
  const auto* error = std::get_if<formula::Error>(&parsed);
  // Stops when Parse accepted the text, so a wrong acceptance fails here rather than at the member
  // reads below.
  ASSERT_NE(error, nullptr);
  // All four members are compared, so a right fault at a wrong place still fails.
  EXPECT_EQ(error->fault, c.error.fault);
  EXPECT_EQ(error->position, c.error.position);
  EXPECT_EQ(error->length, c.error.length);
  EXPECT_EQ(error->most, c.error.most);
}

INSTANTIATE_TEST_SUITE_P(Formula, FormulaRefuses, testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// -- The gas-phase diffusion coefficient -------------------------------------

formula::Molecule MoleculeOf(std::string_view text, int rings = 0) {
  // std::get throws when Parse refuses the text, so only formulas that Parse takes may be passed
  // here.
  return std::get<formula::Molecule>(formula::Parse(text, rings));
}

TEST(FullerDiffusion, MethaneInHeliumIsWithinTheCorrelationsAccuracyOfTheMeasuredValue) {
  // The handbook's measured 0.99 cm^2/s at 373.15 K; the correlation is good
  // to about 5 %. The model gives 0.948, 4.2 % low.
  const auto d1 = FullerDiffusion(MoleculeOf("CH4"), gasnames::kHelium, 373.15);
  ASSERT_TRUE(std::holds_alternative<double>(d1));
  EXPECT_NEAR(std::get<double>(d1), 0.99, 0.05 * 0.99);
  // Pins the model's own value to four places, so a change in the correlation shows even inside
  // the 5 % band.
  EXPECT_NEAR(std::get<double>(d1), 0.9479, 0.0001);
}

TEST(FullerDiffusion, RefusesAGasWithoutAVolumeAndATemperatureNotAboveZero) {
  const formula::Molecule methane = MoleculeOf("CH4");
  // Gases with no diffusion volume, and a code of 99 that names no gas, all give the kGas fault.
  for (const gasnames::GasCode gas :
       {gasnames::kAir, gasnames::kOxygen, gasnames::kArgonMethane, gasnames::kUnknown, 99}) {
    const auto d1 = FullerDiffusion(methane, gas, 300);
    ASSERT_TRUE(std::holds_alternative<Fault>(d1)) << gas;
    EXPECT_EQ(std::get<Fault>(d1), efficiency::Fault::kGas) << gas;
  }
  // Zero, negative, NaN, infinite and even 1e300 K are all refused, so being finite alone does not
  // pass.
  for (const double t : {0.0, -10.0, calc::kNaN, std::numeric_limits<double>::infinity(), 1e300}) {
    const auto d1 = FullerDiffusion(methane, gasnames::kHelium, t);
    ASSERT_TRUE(std::holds_alternative<Fault>(d1)) << t;
    EXPECT_EQ(std::get<Fault>(d1), efficiency::Fault::kTemperature) << t;
  }
}

// -- f1 ----------------------------------------------------------------------

TEST(PressureCorrection, GoesFromOneToNineEighthsWithoutCancellation) {
  // Inlet equal to outlet gives exactly 1; a vacuum outlet gives the limit 9/8.
  EXPECT_EQ(PressureCorrection(101325, 101325), 1.0L);
  EXPECT_EQ(PressureCorrection(101325, 0), 1.125L);
  // As written, at P = 2: 9 * 15 * 3 / (8 * 49).
  EXPECT_NEAR(PressureCorrection(2e5L, 1e5L), 405.0L / 392.0L, 1e-18L);
  // Near P = 1 the series 1 + e^2/12 - e^3/12 + e^4/24 (P = 1 + e), which the
  // form as written loses to cancellation (there it is good to about 1e-15).
  for (const long double e : {1e-3L, 1e-5L, 1e-8L}) {
    // Series in e for P = 1 + e, the reference near P = 1, where the closed form cancels.
    const long double series = 1 + e * e / 12 - e * e * e / 12 + e * e * e * e / 24;
    EXPECT_NEAR(PressureCorrection(1e5L * (1 + e), 1e5L), series, 2e-19L) << e;
  }
  // Rising all the way.
  long double previous = 1;
  // Inlet pressures from 1.01 up to 1e6 times the outlet, each step ×1.1; f1 must never fall and
  // never pass 9/8.
  for (long double p = 1.01L; p < 1e6L; p *= 1.1L) {
    const long double f1 = PressureCorrection(p, 1);
    EXPECT_GE(f1, previous) << p;
    EXPECT_LE(f1, 1.125L) << p;
    previous = f1;
  }
  // An inlet below the outlet, or both at zero, has no correction and gives NaN.
  EXPECT_TRUE(std::isnan(PressureCorrection(1e5L, 2e5L)));
  EXPECT_TRUE(std::isnan(PressureCorrection(0, 0)));
}

// -- Plate height and the optima ---------------------------------------------

calc::Problem Column(gasnames::GasCode gas = gasnames::kHelium, double outlet = 101325) {
  // A 30 m column of 0.25 mm bore with a 0.25 µm film at 373.15 K; its outlet defaults to 101325
  // Pa.
  calc::Problem p;
  p.length = 30;
  p.diameter = 0.25e-3;
  p.film = 0.25e-6;
  p.gas = gas;
  p.temperature = 373.15;
  p.conditions.outletPressure = outlet;
  return p;
}

Solute Dodecane(const calc::Problem& p) {
  Solute s;
  // Only the diffusion is set; retention factor and phase diffusion keep their defaults of 5 and
  // 1e-6, and std::get throws if FullerDiffusion refuses the gas.
  s.diffusion = std::get<double>(FullerDiffusion(MoleculeOf("C12H26"), p.gas, p.temperature));
  return s;
}

TEST(PlateHeight, StaysFiniteAtAVacuumOutletWithNineEighths) {
  const calc::Problem p = Column(gasnames::kHelium, 0);
  const Point at = AtVelocity(p, Dodecane(p), 40);
  // A vacuum outlet puts f1 at its upper limit of 9/8, and the plate height must still come out
  // finite and positive.
  EXPECT_EQ(at.f1, 1.125);
  EXPECT_TRUE(std::isfinite(at.plateHeight) && at.plateHeight > 0);
  // The plates times the plate height give back the column length.
  EXPECT_NEAR(at.plates * at.plateHeight, p.length, 1e-12);
  // 40 cm/s is 0.40 m/s, so the time per plate is H / 0.40.
  EXPECT_NEAR(at.timePerPlate, at.plateHeight / 0.40, 1e-18);
}

TEST(PlateHeight, AtTheSetPointKeepsTheSetPressure) {
  calc::Problem p = Column();
  p.set = calc::SetQuantity::kPressure;
  p.setValue = 100000;
  const Solute s = Dodecane(p);
  // With the pressure as the set quantity, the set point keeps exactly 100000 Pa and derives its
  // velocity from it.
  const Point set = AtSetPoint(p, s);
  EXPECT_EQ(set.pressure, 100000);
  // Asking at that derived velocity must give back the same plate height, to 1e-12 relative.
  const Point same = AtVelocity(p, s, set.velocity);
  EXPECT_NEAR(same.plateHeight, set.plateHeight, 1e-12 * set.plateHeight);
}

TEST(PlateHeight, IsUnknownWithoutFlowOrColumn) {
  const calc::Problem p = Column();
  const Solute s = Dodecane(p);
  // Zero, backward and unknown velocities all give a NaN plate height rather than a number.
  for (const double u : {0.0, -5.0, calc::kNaN})
    EXPECT_TRUE(std::isnan(AtVelocity(p, s, u).plateHeight)) << u;
  calc::Problem filled = p;
  filled.film = p.diameter / 2;  // no open bore
  EXPECT_TRUE(std::isnan(AtVelocity(filled, s, 30).plateHeight));
}

// Golay's minimum without a film and without the pressure drop (f1 = 1):
// H_min / d = sqrt((1 + 6k + 11k^2) / 12) / (1 + k). A column whose outlet
// stands at 10 kbar has P - 1 of about 1e-8 at its optimum: the mass flux
// there does not depend on the outlet pressure, the pressure does.
struct GolayCase {
  const char* name;
  // Retention factor handed to the solute for this case.
  double k;
  // 0 skips the check against a quoted value.
  double rounded;  // the value to four decimals, where the theory quotes one
};
void PrintTo(const GolayCase& c, std::ostream* os) {
  *os << c.name;
}

class GolayMinimum : public testing::TestWithParam<GolayCase> {};

TEST_P(GolayMinimum, IsTheClosedFormAtPOne) {
  const GolayCase& c = GetParam();
  calc::Problem p = Column();
  // No film and an outlet at 1e9 Pa keep f1 at 1, where Golay's closed form applies.
  p.film = 0;
  p.conditions.outletPressure = 1e9;
  p.conditions.ambientPressure = 1e9;
  Solute s = Dodecane(p);
  s.retentionFactor = c.k;
  const Optimum best = EfficiencyOptimum(p, s);
  ASSERT_EQ(best.found, Found::kInside);
  EXPECT_NEAR(best.point.f1, 1, 1e-15);
  const double ratio = best.point.plateHeight / p.diameter;
  const long double k = c.k;
  // Closed form of the minimum: k = 0 gives sqrt(1/12) = 0.2887, and a very large k approaches
  // sqrt(11/12) = 0.9574.
  const long double exact = std::sqrt((1 + 6 * k + 11 * k * k) / 12) / (1 + k);
  EXPECT_NEAR(ratio, exact, 1e-12 * exact);
  if (c.rounded > 0) {
    EXPECT_NEAR(ratio, c.rounded, 0.00005);
  }
}

INSTANTIATE_TEST_SUITE_P(Efficiency, GolayMinimum,
                         testing::Values(GolayCase{"Unretained", 0, 0.2887},
                                         GolayCase{"KOne", 1, 0}, GolayCase{"KFive", 5, 0},
                                         GolayCase{"KTowardInfinity", 1e7, 0.9574}),
                         [](const auto& info) { return std::string(info.param.name); });

// The slope of `value` against u at u, by central differences of width
// h * u, relative to value(u) / u.
template <class Value>
double RelativeSlope(Value value, double u, double h) {
  // The central difference divided by value(u)/u is dimensionless, so one tolerance serves every
  // scale; value = u² gives 2.
  return (value(u * (1 + h)) - value(u * (1 - h))) / (2 * h * u) / (value(u) / u);
}

struct OptimumCase {
  const char* name;
  gasnames::GasCode gas;
  double outlet;
};
void PrintTo(const OptimumCase& c, std::ostream* os) {
  *os << c.name;
}

class Optima : public testing::TestWithParam<OptimumCase> {};

TEST_P(Optima, LieWhereTheSlopeVanishes) {
  const calc::Problem p = Column(GetParam().gas, GetParam().outlet);
  const Solute s = Dodecane(p);
  const auto height = [&](double u) { return AtVelocity(p, s, u).plateHeight; };
  const auto perPlate = [&](double u) { return AtVelocity(p, s, u).timePerPlate; };

  const Optimum efficiency = EfficiencyOptimum(p, s);
  ASSERT_EQ(efficiency.found, Found::kInside);
  const double ue = efficiency.point.velocity;
  // A vanishing slope alone could mark a maximum; the signs 1 % on either side confirm a minimum.
  EXPECT_NEAR(RelativeSlope(height, ue, 1e-4), 0, 1e-6);
  EXPECT_LT(RelativeSlope(height, ue * 0.99, 1e-4), 0);
  EXPECT_GT(RelativeSlope(height, ue * 1.01, 1e-4), 0);

  const Optimum speed = SpeedOptimum(p, s);
  ASSERT_EQ(speed.found, Found::kInside);
  const double us = speed.point.velocity;
  // The speed optimum is the minimum of the time per plate, checked the same way as the plate
  // height.
  EXPECT_NEAR(RelativeSlope(perPlate, us, 1e-4), 0, 1e-6);
  EXPECT_LT(RelativeSlope(perPlate, us * 0.99, 1e-4), 0);
  EXPECT_GT(RelativeSlope(perPlate, us * 1.01, 1e-4), 0);

  // Faster than the efficiency optimum, at a larger plate height; each point
  // is the column at its velocity.
  EXPECT_GT(us, ue);
  EXPECT_GT(speed.point.plateHeight, efficiency.point.plateHeight);
  // Exact equality: the optimum's point must be what AtVelocity gives at that velocity.
  EXPECT_EQ(efficiency.point.plates, AtVelocity(p, s, ue).plates);
}

INSTANTIATE_TEST_SUITE_P(
    Efficiency, Optima,
    testing::Values(OptimumCase{"HeliumToTheAtmosphere", gasnames::kHelium, 101325},
                    OptimumCase{"HeliumIntoAVacuum", gasnames::kHelium, 0},
                    OptimumCase{"HydrogenIntoAVacuum", gasnames::kHydrogen, 0},
                    OptimumCase{"NitrogenToTheAtmosphere", gasnames::kNitrogen, 101325},
                    OptimumCase{"ArgonAgainstABackPressure", gasnames::kArgon, 200000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Optima, BeyondTheSearchLimitAreSaidSoNotReportedAtTheLimit) {
  // 100 m x 50 um of nitrogen: even the efficiency optimum needs more than
  // 1000 kPa.
  calc::Problem p = Column(gasnames::kNitrogen);
  p.length = 100;
  p.diameter = 0.05e-3;
  p.film = 0.05e-6;
  const Solute s = Dodecane(p);
  // Both optima lie beyond the limit here, and each gives NaN values instead of a point at the
  // limit.
  for (const Optimum& o : {EfficiencyOptimum(p, s), SpeedOptimum(p, s)}) {
    EXPECT_EQ(o.found, Found::kBeyondLimit);
    EXPECT_TRUE(std::isnan(o.point.velocity) && std::isnan(o.point.plateHeight));
  }
  // 100 m x 100 um of hydrogen: the efficiency optimum inside, the speed
  // optimum beyond.
  p.gas = gasnames::kHydrogen;
  p.diameter = 0.1e-3;
  p.film = 0.1e-6;
  const Solute h = Dodecane(p);
  const Optimum efficiency = EfficiencyOptimum(p, h);
  ASSERT_EQ(efficiency.found, Found::kInside);
  // The efficiency optimum found inside must sit below kSearchLimit.
  EXPECT_LT(efficiency.point.pressure, kSearchLimit);
  EXPECT_EQ(SpeedOptimum(p, h).found, Found::kBeyondLimit);
}

TEST(Optima, AreNoneWithoutAColumnOrASolute) {
  calc::Problem p = Column();
  const Solute s = Dodecane(p);
  // A zero length leaves no column, so there is no optimum at all.
  p.length = 0;
  EXPECT_EQ(EfficiencyOptimum(p, s).found, Found::kNone);
  // An outlet above the limit: no forward flow up to it.
  p = Column(gasnames::kHelium, 2e6);
  EXPECT_EQ(SpeedOptimum(p, s).found, Found::kNone);
  Solute bad = s;
  // A refused solute gives kNone too, not a point.
  bad.retentionFactor = -1;
  EXPECT_EQ(EfficiencyOptimum(Column(), bad).found, Found::kNone);
}

// -- The solute's values ------------------------------------------------------

struct SoluteCase {
  const char* name;
  // Diffusion, retention factor and phase diffusion, in the order of the braces in the table.
  Solute solute;
  Fault fault;
};
void PrintTo(const SoluteCase& c, std::ostream* os) {
  *os << c.name;
}

class SoluteRefused : public testing::TestWithParam<SoluteCase> {};

TEST_P(SoluteRefused, WithItsFaultAndNoPlateHeight) {
  const SoluteCase& c = GetParam();
  const std::optional<Fault> fault = Check(c.solute);
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(*fault, c.fault);
  // A refused solute also yields no plate height at any velocity.
  EXPECT_TRUE(std::isnan(AtVelocity(Column(), c.solute, 30).plateHeight));
}

INSTANTIATE_TEST_SUITE_P(
    Efficiency, SoluteRefused,
    testing::Values(SoluteCase{"DiffusionZero", {0, 5, 1e-6}, Fault::kDiffusion},
                    SoluteCase{"DiffusionNegative", {-0.1, 5, 1e-6}, Fault::kDiffusion},
                    SoluteCase{"DiffusionUnknown", {calc::kNaN, 5, 1e-6}, Fault::kDiffusion},
                    SoluteCase{"RetentionFactorNegative", {0.1, -1, 1e-6}, Fault::kRetentionFactor},
                    SoluteCase{"RetentionFactorInfinite",
                               {0.1, std::numeric_limits<double>::infinity(), 1e-6},
                               Fault::kRetentionFactor},
                    SoluteCase{"PhaseDiffusionZero", {0.1, 5, 0}, Fault::kPhaseDiffusion},
                    SoluteCase{"PhaseDiffusionNegative", {0.1, 5, -1e-6}, Fault::kPhaseDiffusion}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Solute, TakesTheDefaultsAndAnUnretainedSolute) {
  // Brace initialization with one value sets only the diffusion; the others keep their defaults.
  const Solute s{0.3};
  EXPECT_EQ(s.retentionFactor, 5);
  EXPECT_EQ(s.phaseDiffusion, 1e-6);
  EXPECT_FALSE(Check(s).has_value());
  // A retention factor of 0, an unretained solute, is still accepted.
  EXPECT_FALSE(Check(Solute{0.3, 0}).has_value());
}

// -- The curve ----------------------------------------------------------------

TEST(Curve, StepsFromToIncludingTheEndAndIsTheColumnAtEachVelocity) {
  const calc::Problem p = Column();
  const Solute s = Dodecane(p);
  const auto curve = Curve(p, s, 10, 60, 0.1);
  const auto* points = std::get_if<std::vector<Point>>(&curve);
  ASSERT_NE(points, nullptr);
  // (60 − 10) / 0.1 + 1 = 501 points, both ends included.
  ASSERT_EQ(points->size(), 501u);
  EXPECT_EQ(points->front().velocity, 10);
  EXPECT_EQ(points->back().velocity, 60);
  // Point 3 must equal 10.3 exactly, so the steps are taken without drift.
  EXPECT_EQ((*points)[3].velocity, 10.3);
  const Point at = AtVelocity(p, s, 10.3);
  EXPECT_EQ((*points)[3].plateHeight, at.plateHeight);
  EXPECT_EQ((*points)[3].plates, at.plates);
  // One point where FROM is TO.
  EXPECT_EQ(std::get<std::vector<Point>>(Curve(p, s, 20, 20, 5)).size(), 1u);
}

TEST(Curve, RefusesWhatIsNoRangeAndTooManyPoints) {
  const calc::Problem p = Column();
  const Solute s = Dodecane(p);
  struct Range {
    double from, to, step;
    Fault fault;
  };
  // A zero or negative step, a reversed range, a negative start and a NaN end are not ranges; 0 to
  // 100 by 0.01 is 10,001 points, one too many.
  for (const Range& r :
       {Range{10, 60, 0, Fault::kCurveRange}, Range{10, 60, -1, Fault::kCurveRange},
        Range{60, 10, 1, Fault::kCurveRange}, Range{-5, 10, 1, Fault::kCurveRange},
        Range{10, calc::kNaN, 1, Fault::kCurveRange}, Range{0, 100, 0.01, Fault::kCurveLength},
        Range{0, 1e300, 1e-300, Fault::kCurveLength}}) {
    const auto curve = Curve(p, s, r.from, r.to, r.step);
    ASSERT_TRUE(std::holds_alternative<Fault>(curve)) << r.from << ":" << r.to;
    EXPECT_EQ(std::get<Fault>(curve), r.fault) << r.from << ":" << r.to;
  }
  // 10,000 points are allowed.
  EXPECT_TRUE(std::holds_alternative<std::vector<Point>>(Curve(p, s, 0.01, 100, 0.01)));
}

}  // namespace
}  // namespace efficiency
