/*
 * Tests the retention model. It covers the retention factor of a solute from its characteristic
 * temperature, characteristic constant and heat-capacity change, the phase ratio of a thin-film
 * column, and Predict. Predict integrates each solute's migration along an oven program given as
 * corners of time and kelvin, with a hold-up time that may vary with both. Helpers build solutes
 * in °C and programs in ramp notation. The tests check Predict's rows against the isothermal
 * formula, against runs scaled in speed, against added corners, and against the inputs it refuses.
 */
#include "retention.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "solutes.h"

namespace retention {
namespace {

constexpr long double kZeroCelsius = 273.15L;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Adds in long double and rounds once to double, so two tests converting the same °C value get the
// identical kelvin that exact comparisons like elutionTemperature == kelvin need.
double Kelvin(long double celsius) {
  return static_cast<double>(celsius + kZeroCelsius);
}

// The characteristic temperature is stored in kelvin; the other constants are stored as given.
Solute Compound(std::string name, long double tcharCelsius, double theta, double dcp,
                double betaRef = kDefaultReferencePhaseRatio) {
  Solute s;
  s.name = std::move(name);
  s.characteristicTemperature = Kelvin(tcharCelsius);
  s.characteristicConstant = theta;
  s.heatCapacityChange = dcp;
  s.referencePhaseRatio = betaRef;
  return s;
}

// A program in the usual notation: start (°C) and hold, then ramps of rate
// (°C/min) to a temperature and hold. Times in min.
struct Ramp {
  double rate, to, hold;
};
// Each add appends a corner only when time moves forward, so zero holds add no duplicate, yet t
// and the current temperature still advance. A ramp lasts (to − current)/rate: Oven(40, 1, {{10,
// 300, 5}}) gives corners at 0 and 1 min at 40 °C, then at 27 and 32 min at 300 °C.
std::vector<Corner> Oven(double start, double hold, std::vector<Ramp> ramps) {
  std::vector<Corner> corners{{0, Kelvin(start)}};
  long double t = 0, celsius = start;
  const auto add = [&](long double time, long double c) {
    if (time > t) corners.push_back({static_cast<double>(time), Kelvin(c)});
    t = time;
    celsius = c;
  };
  add(t + hold, celsius);
  for (const Ramp& r : ramps) {
    add(t + (r.to - celsius) / r.rate, r.to);
    add(t + r.hold, celsius);
  }
  return corners;
}

HoldUpTime Constant(double minutes) {
  return [minutes](double, double) { return minutes; };
}

// As at a vacuum outlet under a constant inlet pressure: t_M grows with the
// viscosity, about as T^0.7 for helium.
HoldUpTime LikeConstantPressure(double minutesAt40) {
  // Scales the 40 °C value by (T / 313.15 K)^0.7, so at 40 °C it returns minutesAt40 itself.
  return [minutesAt40](double, double kelvin) {
    return static_cast<double>(minutesAt40 * std::pow(kelvin / (40 + kZeroCelsius), 0.7L));
  };
}

// Relative deviation of a from b, for results that should agree to a given fraction.
long double Relative(long double a, long double b) {
  return std::fabs(a / b - 1);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// ---- The retention factor -------------------------------------------------------

// Blumberg (2017), Supplementary Table S1a, SLB-5ms: ln K = A + B/T + C ln T,
// K the distribution constant, k = K / 250 on the table's column.
struct Distribution {
  const char* name;
  long double a, b, c;
};
constexpr Distribution kBlumbergS1a[] = {
    {"n-Heptane", -56.471L, 6288.7L, 7.3258L},
    {"n-Octane", -61.712L, 7047.2L, 7.9817L},
    {"n-Nonane", -66.972L, 7807.3L, 8.6352L},
    {"n-Decane", -71.687L, 8537.2L, 9.2131L},
    {"n-Undecane", -78.337L, 9354.9L, 10.0811L},
    {"n-Dodecane", -86.322L, 10277.3L, 11.1242L},
    {"n-Tridecane", -92.048L, 11058.9L, 11.8481L},
    {"n-Tetradecane", -97.285L, 11808.1L, 12.5037L},
    {"n-Pentadecane", -102.511L, 12553.5L, 13.1584L},
};

TEST(RetentionFactor, TheExampleFileGivesBlumbergsDistributionConstants) {
  const SoluteTable table =
      ReadSolutes(ReadFile(std::string(TESSARON_SOURCE_DIR) + "/docs/examples/n-alkanes.csv"));
  ASSERT_TRUE(table.errors.empty());
  ASSERT_EQ(table.solutes.size(), std::size(kBlumbergS1a));
  // Row i of the file is paired with row i of the table, so both must list the same alkanes in the
  // same order.
  for (std::size_t i = 0; i < table.solutes.size(); ++i) {
    const Solute& s = table.solutes[i];
    const Distribution& d = kBlumbergS1a[i];
    EXPECT_EQ(s.name, d.name);
    EXPECT_EQ(s.phase, "SLB-5ms");
    for (long double celsius = 30; celsius <= 330; celsius += 10) {
      const long double kelvin = celsius + kZeroCelsius;
      const long double lnk = d.a + d.b / kelvin + d.c * std::log(kelvin) - std::log(250.0L);
      // The file's three decimals, nothing more.
      EXPECT_NEAR(LnReferenceRetentionFactor(s, kelvin), lnk, 2E-4L)
          << s.name << " at " << static_cast<double>(celsius) << " °C";
    }
  }
}

TEST(RetentionFactor, ScalesWithThePhaseRatio) {
  const Solute s = Compound("x", 120, 30, 80, 250);
  const long double tchar = s.characteristicTemperature;
  // At the characteristic temperature ln k on the reference column is zero, so k is 1 there.
  // RetentionFactor scales k by the reference ratio over the given ratio: 250/125 = 2, and a ratio
  // of 1000 gives a quarter of the value at 250.
  EXPECT_NEAR(LnReferenceRetentionFactor(s, tchar), 0.0L, 1E-18L);
  EXPECT_NEAR(RetentionFactor(s, tchar, 250), 1.0L, 1E-18L);
  EXPECT_NEAR(RetentionFactor(s, tchar, 125), 2.0L, 1E-18L);
  EXPECT_NEAR(RetentionFactor(s, 400, 1000) * 4, RetentionFactor(s, 400, 250), 1E-15L);
}

TEST(RetentionFactor, ThinFilmPhaseRatio) {
  struct Case {
    const char* what;
    double diameter, film, expected;
  };
  // The ratio is diameter over four times the film: 0.25 mm / (4 × 0.25 µm) = 250, and 0.53 mm /
  // (4 × 1 µm) = 132.5. A zero, negative or NaN dimension gives NaN.
  const Case cases[] = {
      {"0.25 mm x 0.25 um", 0.25E-3, 0.25E-6, 250},
      {"0.25 mm x 0.5 um", 0.25E-3, 0.5E-6, 125},
      {"0.1 mm x 0.1 um", 0.1E-3, 0.1E-6, 250},
      {"0.53 mm x 1 um", 0.53E-3, 1E-6, 132.5},
      {"no film", 0.25E-3, 0, kNaN},
      {"a negative film", 0.25E-3, -1E-6, kNaN},
      {"no column", 0, 0.25E-6, kNaN},
      {"an unknown film", 0.25E-3, kNaN, kNaN},
  };
  for (const Case& c : cases) {
    const double beta = ThinFilmPhaseRatio(c.diameter, c.film);
    // NaN never compares equal, so it is tested with isnan; other cases use a relative tolerance.
    if (std::isnan(c.expected))
      EXPECT_TRUE(std::isnan(beta)) << c.what;
    else
      EXPECT_NEAR(beta, c.expected, 1E-12 * c.expected) << c.what;
  }
}

// ---- The migration integral -----------------------------------------------------

TEST(Predict, IsothermalRetentionIsTheHoldUpTimeTimesOnePlusK) {
  struct Case {
    const char* what;
    double celsius, holdUp, beta;
  };
  const Case cases[] = {
      {"60 °C, 1.3 min, the table's phase ratio", 60, 1.3, 250},
      {"120 °C, 0.7 min, a thick film", 120, 0.7, 62.5},
      {"200 °C, 2.9 min, a thin film", 200, 2.9, 1000},
  };
  const std::vector<Solute> solutes{Compound("light", 44.7, 25.5, 60.9),
                                    Compound("heavy", 184.7, 32.1, 109.4),
                                    Compound("negative dCp", 64.6, 26.3, -65.3)};
  for (const Case& c : cases) {
    const double kelvin = Kelvin(c.celsius);
    // The oven held for ever (beyond a program of one corner) and for long
    // enough inside a program.
    const std::vector<std::vector<Corner>> programs{{{0, kelvin}}, {{0, kelvin}, {1E6, kelvin}}};
    for (const auto& program : programs) {
      const PredictResult r = Predict(solutes, program, Constant(c.holdUp), c.beta);
      ASSERT_FALSE(r.error) << c.what;
      for (const Prediction& p : r.rows) {
        const long double k = RetentionFactor(solutes[p.solute], kelvin, c.beta);
        EXPECT_LT(Relative(p.retentionTime, c.holdUp * (1 + k)), 1E-12L)
            << c.what << ", " << solutes[p.solute].name;
        EXPECT_EQ(p.elutionTemperature, kelvin);
        // Only the one-corner program ends before the solute leaves, so only it counts as beyond
        // the program.
        EXPECT_EQ(p.elution, program.size() == 1 ? Elution::kBeyondProgram : Elution::kInProgram);
      }
    }
  }
}

TEST(Predict, ARowSaysWhereAndHowItElutes) {
  // 40 °C until 1 min, 10 °C/min to 300 °C at 27 min, then held until 32 min.
  const std::vector<Corner> program = Oven(40, 1, {{10, 300, 5}});
  const std::vector<Solute> solutes{Compound("C10", 106.428, 28.586, 76.602)};
  const PredictResult r = Predict(solutes, program, LikeConstantPressure(1.2), 125);
  ASSERT_FALSE(r.error);
  const Prediction& p = r.rows.at(0);
  EXPECT_EQ(p.elution, Elution::kInProgram);
  EXPECT_GT(p.retentionTime, 1);
  EXPECT_LT(p.retentionTime, 27);
  // Elution falls on the ramp, where the oven reads 40 + 10 (t − 1) °C.
  EXPECT_NEAR(p.elutionTemperature, Kelvin(40 + 10 * (p.retentionTime - 1)), 1E-9);
  EXPECT_NEAR(p.retentionFactorAtElution, RetentionFactor(solutes[0], p.elutionTemperature, 125),
              1E-12 * p.retentionFactorAtElution);
  // k at the starting 40 °C, stored as a double, hence the cast.
  EXPECT_DOUBLE_EQ(p.initialRetentionFactor,
                   static_cast<double>(RetentionFactor(solutes[0], Kelvin(40), 125)));
}

// A program run G times as fast (rates times G, holds divided by G) with
// hold-up times G times shorter gives every retention time divided by G.
TEST(Predict, AProgramRunGTimesFasterElutesGTimesSooner) {
  const std::vector<Solute> solutes{
      Compound("C7", 44.721, 25.515, 60.910), Compound("C10", 106.428, 28.586, 76.602),
      Compound("C15", 184.745, 32.117, 109.405), Compound("late", 320, 38, 140)};
  const std::vector<Corner> program = Oven(40, 2, {{8, 150, 1}, {20, 280, 3}});
  // A hold-up time that also changes in time, as under a pressure program.
  const auto holdUp = [](double t, double kelvin) {
    return 1.4 * std::pow(kelvin / 313.15, 0.7) / (1 + 0.01 * t);
  };
  const PredictResult original = Predict(solutes, program, holdUp, 250);
  ASSERT_FALSE(original.error);
  for (const double g : {0.5, 2.0, 4.724}) {
    // Dividing corner times by g multiplies rates and divides holds by g. The hold-up time is
    // taken at the original time t·g and shortened by g.
    std::vector<Corner> fast = program;
    for (Corner& c : fast) c.time /= g;
    const auto fastHoldUp = [&](double t, double kelvin) { return holdUp(t * g, kelvin) / g; };
    const PredictResult scaled = Predict(solutes, fast, fastHoldUp, 250);
    ASSERT_FALSE(scaled.error);
    for (std::size_t i = 0; i < solutes.size(); ++i) {
      // Rows are compared by position, relying on the scaled run sorting the solutes the same way.
      EXPECT_LT(Relative(scaled.rows[i].retentionTime * g, original.rows[i].retentionTime), 1E-9L)
          << "G = " << g << ", " << solutes[original.rows[i].solute].name;
      EXPECT_EQ(scaled.rows[i].elution, original.rows[i].elution);
    }
  }
}

TEST(Predict, ACompoundStillInTheColumnElutesInTheFinalHoldHeldOn) {
  const std::vector<Solute> solutes{Compound("C10", 106.428, 28.586, 76.602),
                                    Compound("C15", 184.745, 32.117, 109.405)};
  const HoldUpTime holdUp = LikeConstantPressure(1.1);
  // The short program ends at 1 + 11 + 0.5 = 12.5 min; the long one holds 150 °C for 200 min.
  const std::vector<Corner> shortProgram = Oven(40, 1, {{10, 150, 0.5}});
  const std::vector<Corner> longProgram = Oven(40, 1, {{10, 150, 200}});
  const PredictResult ends = Predict(solutes, shortProgram, holdUp, 250);
  const PredictResult holds = Predict(solutes, longProgram, holdUp, 250);
  ASSERT_FALSE(ends.error);
  ASSERT_FALSE(holds.error);
  EXPECT_EQ(ends.rows[0].elution, Elution::kInProgram);
  EXPECT_EQ(ends.rows[1].elution, Elution::kBeyondProgram);
  EXPECT_EQ(holds.rows[1].elution, Elution::kInProgram);
  // C15 leaves after the short program ends, at the 150 °C held on, and at the time the long hold
  // gives.
  EXPECT_GT(ends.rows[1].retentionTime, shortProgram.back().time);
  EXPECT_LT(Relative(ends.rows[1].retentionTime, holds.rows[1].retentionTime), 1E-9L);
  EXPECT_EQ(ends.rows[1].elutionTemperature, Kelvin(150));
}

TEST(Predict, ACompoundThatNeverElutesIsLast) {
  // A characteristic temperature of 3000 °C lies far above the 300 °C the oven reaches. That row
  // has kNever and an infinite time and is sorted last, although it comes first.
  const std::vector<Solute> solutes{Compound("stuck", 3000, 20, 100),
                                    Compound("C10", 106.428, 28.586, 76.602)};
  const PredictResult r = Predict(solutes, Oven(40, 1, {{10, 300, 5}}), Constant(1), 250);
  ASSERT_FALSE(r.error);
  EXPECT_EQ(r.rows[0].solute, 1u);
  EXPECT_EQ(r.rows[1].solute, 0u);
  EXPECT_EQ(r.rows[1].elution, Elution::kNever);
  EXPECT_EQ(r.rows[1].retentionTime, kInf);
}

TEST(Predict, RowsAreSortedByRetentionTimeTiesInTheOrderGiven) {
  const std::vector<Solute> solutes{
      Compound("C15", 184.745, 32.117, 109.405), Compound("C10 a", 106.428, 28.586, 76.602),
      Compound("C7", 44.721, 25.515, 60.910), Compound("C10 b", 106.428, 28.586, 76.602)};
  const PredictResult r = Predict(solutes, Oven(40, 1, {{10, 300, 5}}), Constant(1), 250);
  ASSERT_FALSE(r.error);
  std::vector<std::size_t> order;
  for (const Prediction& p : r.rows) order.push_back(p.solute);
  // By retention the order is C7, C10 a, C10 b, C15; the identical C10 rows keep their input
  // order, 1 then 3.
  EXPECT_EQ(order, (std::vector<std::size_t>{2, 1, 3, 0}));
}

// The corners of a pressure program, added to the oven's, change nothing of
// T(t); left out, the stretches with a bend of t_M are halved until the fit
// converges, and the times stay as they were.
TEST(Predict, ABendOfTheHoldUpTimeBetweenCorners) {
  const std::vector<Corner> program = Oven(40, 1, {{10, 300, 5}});
  const std::vector<double> bends{7.3, 15.05};
  // Both times fall on the ramp from 1 to 27 min, so they become corners 2 and 3, with
  // temperatures taken on it: 40 + 10 × 6.3 = 103 °C at 7.3 min.
  const std::vector<Corner> withBends = WithCornersAt(program, bends);
  ASSERT_EQ(withBends.size(), program.size() + 2);
  EXPECT_EQ(withBends[2].time, 7.3);
  EXPECT_NEAR(withBends[2].temperature, Kelvin(40 + 10 * 6.3), 1E-12);
  // A pressure held until 7.3 min, then ramped until 15.05 min, then held.
  const auto holdUp = [](double t, double kelvin) {
    // t_M is held, then falls, then is held again, with bends at 7.3 and 15.05 min that `program`
    // lacks.
    const double ramp = std::clamp(t, 7.3, 15.05) - 7.3;
    return 1.5 * std::pow(kelvin / 313.15, 0.7) / (1 + 0.04 * ramp);
  };
  const std::vector<Solute> solutes{Compound("C10", 106.428, 28.586, 76.602),
                                    Compound("C13", 156.641, 30.959, 98.511),
                                    Compound("C15", 184.745, 32.117, 109.405)};
  const PredictResult bent = Predict(solutes, program, holdUp, 250);
  const PredictResult cornered = Predict(solutes, withBends, holdUp, 250);
  ASSERT_FALSE(bent.error);
  ASSERT_FALSE(cornered.error);
  for (std::size_t i = 0; i < solutes.size(); ++i)
    EXPECT_LT(Relative(bent.rows[i].retentionTime, cornered.rows[i].retentionTime), 1E-7L)
        << solutes[i].name;
}

TEST(Predict, WhatItRefuses) {
  const std::vector<Solute> good{Compound("C10", 106.428, 28.586, 76.602)};
  const std::vector<Corner> oven = Oven(40, 1, {{10, 300, 5}});
  const HoldUpTime holdUp = Constant(1);
  struct Case {
    const char* what;
    std::vector<Solute> solutes;
    std::vector<Corner> program;
    HoldUpTime holdUp;
    double beta;
    PredictProblem problem;
    std::size_t index;
  };
  // Each copy breaks one field of the good solute: a zero characteristic constant, a NaN dCp, or a
  // zero reference phase ratio.
  Solute flat = good[0];
  flat.characteristicConstant = 0;
  Solute unknown = good[0];
  unknown.heatCapacityChange = kNaN;
  Solute noReference = good[0];
  noReference.referencePhaseRatio = 0;
  // index names the offending solute or corner. The program 0, 5, 4 fails at corner 2 where time
  // goes back, the NaN time fails at corner 1, and the flat solute fails at position 1. Infinite,
  // NaN and zero phase ratios all count as no film.
  const Case cases[] = {
      {"no film", good, oven, holdUp, kInf, PredictProblem::kNoFilm, 0},
      {"an unknown phase ratio", good, oven, holdUp, kNaN, PredictProblem::kNoFilm, 0},
      {"a phase ratio of zero", good, oven, holdUp, 0, PredictProblem::kNoFilm, 0},
      {"no program", good, {}, holdUp, 250, PredictProblem::kBadProgram, 0},
      {"a program that starts late",
       good,
       {{1, 313.15}},
       holdUp,
       250,
       PredictProblem::kBadProgram,
       0},
      {"time going back",
       good,
       {{0, 313.15}, {5, 353.15}, {4, 373.15}},
       holdUp,
       250,
       PredictProblem::kBadProgram,
       2},
      {"an unknown time",
       good,
       {{0, 313.15}, {kNaN, 353.15}},
       holdUp,
       250,
       PredictProblem::kBadProgram,
       1},
      {"absolute zero", good, {{0, 313.15}, {5, 0}}, holdUp, 250, PredictProblem::kBadProgram, 1},
      {"a flat compound", {good[0], flat}, oven, holdUp, 250, PredictProblem::kBadSolute, 1},
      {"an unknown dCp", {unknown}, oven, holdUp, 250, PredictProblem::kBadSolute, 0},
      {"a reference column without film",
       {noReference},
       oven,
       holdUp,
       250,
       PredictProblem::kBadSolute,
       0},
  };
  for (const Case& c : cases) {
    const PredictResult r = Predict(c.solutes, c.program, c.holdUp, c.beta);
    ASSERT_TRUE(r.error) << c.what;
    EXPECT_EQ(r.error->problem, c.problem) << c.what;
    EXPECT_EQ(r.error->index, c.index) << c.what;
    EXPECT_TRUE(r.rows.empty()) << c.what;
  }
}

TEST(Predict, AHoldUpTimeThatFailsNamesTheTime) {
  const std::vector<Solute> solutes{Compound("C10", 106.428, 28.586, 76.602)};
  const std::vector<Corner> program = Oven(40, 1, {{10, 300, 5}});
  struct Case {
    const char* what;
    HoldUpTime holdUp;
    double from, to;  // where the failing time lies
  };
  // Each function fails from some time on, and the reported time must lie in that span. That is
  // after 12 min up to the end at 32, from the start, or in the final hold from 27 min.
  const Case cases[] = {
      {"no flow after 12 min", [](double t, double) { return t > 12 ? kNaN : 1.0; }, 12, 32},
      {"a negative hold-up time", [](double, double) { return -1.0; }, 0, 1},
      {"none in the final hold", [](double t, double) { return t >= 27 ? 0.0 : 1.0; }, 27, 32},
  };
  for (const Case& c : cases) {
    const PredictResult r = Predict(solutes, program, c.holdUp, 250);
    ASSERT_TRUE(r.error) << c.what;
    EXPECT_EQ(r.error->problem, PredictProblem::kNoHoldUpTime) << c.what;
    EXPECT_GE(r.error->time, c.from) << c.what;
    EXPECT_LE(r.error->time, c.to) << c.what;
  }
}

}  // namespace
}  // namespace retention
