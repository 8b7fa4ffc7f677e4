/*
 * These tests check how the method layer turns a Method and a Solute into input for the efficiency
 * engine, and what it reports when that input is refused. CheckSolute is checked for the input it
 * blames and the reason it gives. EfficiencyOf and CurveOf are checked against the model at the
 * method's first temperature and set point. OptimumOf is checked for a set value that Translate
 * reproduces. Every test starts from the valid GcMs() and Dodecane() and changes one thing.
 * Expected values come from calling the efficiency functions directly on a hand-built problem, so
 * exact equality shows that the same inputs flowed through.
 */
#include "methodefficiency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

// The plate height of a method: how the method's values reach the model of
// efficiency.h, whose own results tests/efficiency/reference.py checks.

namespace method {
namespace {

// Cases assign this to the solute's diffusion to reach the not-a-number check.
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

// 30 m x 0.25 mm x 0.25 um with helium into a vacuum at 1.2 ml/min, 100 C;
// n-dodecane at k = 5.
Method GcMs() {
  Method m;
  m.column = {30, 0.25L, 0.25L, gasnames::kHelium};
  m.conditions.outlet = Outlet::kVacuum;
  m.set = {Quantity::kFlow, 1.2L, calc::kAsTyped};
  m.program = At(100);
  return m;
}

Solute Dodecane() {
  Solute s;
  s.diffusion = Formula{"C12H26", 0};
  return s;
}

// The engine's problem of GcMs() written out by hand.
calc::Problem GcMsProblem() {
  // This must match GcMs() field for field in SI units: 0.25 mm becomes 0.25e-3 m, 0.25 um becomes
  // 0.25e-6 m, 100 C becomes 373.15 K, and the vacuum outlet becomes an outlet pressure of 0. Any
  // drift breaks the exact EXPECT_EQ comparisons below.
  calc::Problem p;
  p.length = 30;
  p.diameter = 0.25e-3;
  p.film = 0.25e-6;
  p.gas = gasnames::kHelium;
  p.temperature = 373.15;
  p.conditions.outletPressure = 0;
  p.viscosity = calc::ViscosityModel::kCompatible;
  p.set = calc::SetQuantity::kFlow;
  p.setValue = 1.2;
  return p;
}

// Each case changes one field of the valid dodecane and expects exactly one problem, naming the
// input and its reason.
TEST(CheckSolute, NamesTheInputAndWhy) {
  struct Case {
    const char* name;
    std::function<void(Solute&)> change;
    SoluteInput input;
    // Formula cases hold only the expected Fault, which is compared with the fault field of the
    // returned formula::Error.
    std::variant<Reason, formula::Fault> why;
  };
  const Case cases[] = {
      {"a formula that does not parse",
       [](Solute& s) {
         s.diffusion = Formula{"C12H-26", 0};
       },
       SoluteInput::kFormula, formula::Fault::kSyntax},
      {"an element without a volume",
       [](Solute& s) {
         s.diffusion = Formula{"SiH4", 0};
       },
       SoluteInput::kFormula, formula::Fault::kElement},
      {"rings below zero",
       [](Solute& s) {
         // Negative rings sit inside the Formula but are blamed on kRings, not kFormula.
         s.diffusion = Formula{"C6H6", -1};
       },
       SoluteInput::kRings, formula::Fault::kRings},
      {"a D1 of zero", [](Solute& s) { s.diffusion = 0.0L; }, SoluteInput::kDiffusion,
       Reason::kNotAboveZero},
      {"a D1 that is no number", [](Solute& s) { s.diffusion = kNaN; }, SoluteInput::kDiffusion,
       Reason::kNotANumber},
      {"a D1 beyond the double range", [](Solute& s) { s.diffusion = 1e400L; },
       SoluteInput::kDiffusion, Reason::kOutOfRange},
      {"a retention factor below zero", [](Solute& s) { s.retentionFactor = -1; },
       SoluteInput::kRetentionFactor, Reason::kBelowZero},
      {"a D_s of zero", [](Solute& s) { s.phaseDiffusion = 0; }, SoluteInput::kPhaseDiffusion,
       Reason::kNotAboveZero},
  };
  for (const Case& c : cases) {
    Solute s = Dodecane();
    c.change(s);
    const std::vector<SoluteProblem> problems = CheckSolute(s);
    // ASSERT stops the test before problems[0] is read when the count is wrong.
    ASSERT_EQ(problems.size(), 1u) << c.name;
    EXPECT_EQ(problems[0].input, c.input) << c.name;
    if (const auto* reason = std::get_if<Reason>(&c.why))
      EXPECT_EQ(std::get<Reason>(problems[0].why), *reason) << c.name;
    else
      EXPECT_EQ(std::get<formula::Error>(problems[0].why).fault, std::get<formula::Fault>(c.why))
          << c.name;
  }
  // The untouched baseline gives no problems, so each single problem above comes from its own
  // change.
  EXPECT_TRUE(CheckSolute(Dodecane()).empty());
}

TEST(EfficiencyOf, IsTheModelAtTheMethodsFirstTemperatureAndSetPoint) {
  Method m = GcMs();
  m.viscosity = calc::ViscosityModel::kCompatible;
  const Efficiency e = EfficiencyOf(m, Dodecane());
  const calc::Problem p = GcMsProblem();
  // D1 comes independently from the Fuller estimate for the parsed formula, gas and kelvin
  // temperature. Exact equality shows EfficiencyOf used these same inputs.
  const double d1 = std::get<double>(efficiency::FullerDiffusion(
      std::get<formula::Molecule>(formula::Parse("C12H26", 0)), p.gas, p.temperature));
  EXPECT_EQ(e.diffusion, d1);
  const efficiency::Solute s{d1};
  const efficiency::Point at = efficiency::AtSetPoint(p, s);
  EXPECT_EQ(e.setPoint.plateHeight, at.plateHeight);
  EXPECT_EQ(e.setPoint.flow, 1.2);
  EXPECT_EQ(e.efficiency.point.velocity, efficiency::EfficiencyOptimum(p, s).point.velocity);
  EXPECT_EQ(e.speed.point.velocity, efficiency::SpeedOptimum(p, s).point.velocity);

  // A hold-up time is met as the velocity that gives it, as Run meets it.
  m.set = {Quantity::kHoldUpTime, 1.5L, calc::kAsTyped};
  // The hold-up time is compared with the velocity in the first row Rows gives for the same
  // method.
  EXPECT_EQ(EfficiencyOf(m, Dodecane()).setPoint.velocity, Rows(m).front().values.velocity);
}

TEST(EfficiencyOf, FindsNothingForAMethodOrSoluteThatIsRefused) {
  Method m = GcMs();
  m.column.length = 0;
  Solute bad = Dodecane();
  bad.retentionFactor = -1;
  // A zero column length and a negative retention factor both give a NaN plate height and no
  // optimum.
  for (const Efficiency& e : {EfficiencyOf(m, Dodecane()), EfficiencyOf(GcMs(), bad)}) {
    EXPECT_TRUE(std::isnan(e.setPoint.plateHeight));
    EXPECT_EQ(e.efficiency.found, efficiency::Found::kNone);
    EXPECT_EQ(e.speed.found, efficiency::Found::kNone);
  }
}

TEST(CurveOf, ChecksTheRangeAndKnowsNoPointOfARefusedMethod) {
  Method m = GcMs();
  const auto curve = CurveOf(m, Dodecane(), {10, 50, 20});
  const auto& points = std::get<std::vector<efficiency::Point>>(curve);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[2].velocity, 50);
  EXPECT_GT(points[2].plates, 0);
  // A start above the end is refused.
  EXPECT_EQ(std::get<efficiency::Fault>(CurveOf(m, Dodecane(), {50, 10, 1})),
            efficiency::Fault::kCurveRange);
  // An end beyond the double range is refused too.
  EXPECT_EQ(std::get<efficiency::Fault>(CurveOf(m, Dodecane(), {0, 1e400L, 1})),
            efficiency::Fault::kCurveRange);
  m.column.length = 0;
  // A refused method still yields one point per step, but with NaN velocity and plate height.
  const auto refused = CurveOf(m, Dodecane(), {10, 50, 20});
  for (const efficiency::Point& p : std::get<std::vector<efficiency::Point>>(refused))
    EXPECT_TRUE(std::isnan(p.velocity) && std::isnan(p.plateHeight));
}

TEST(OptimumOf, SetsTheTranslationAtTheNewColumnsOptimum) {
  // Helium to hydrogen on 20 m x 0.18 mm, for an oven program of more rows
  // than Run would give: a translation computes none.
  Method original = GcMs();
  original.program = OvenProgram{{0, 50, 1e300L}};
  Change change;
  change.column = {20, 0.18L, 0.18L, gasnames::kHydrogen};
  change.conditions = original.conditions;
  for (const Goal goal : {Goal::kEfficiency, Goal::kSpeed}) {
    const OptimumSet o = OptimumOf(original, change, Dodecane(), goal);
    ASSERT_EQ(o.found, efficiency::Found::kInside);
    EXPECT_EQ(o.set.quantity, Quantity::kVelocity);
    Method to = GcMs();
    to.column = change.column;
    // The expected optimum is taken at 50, the first temperature of the original program, with the
    // new column.
    to.program = At(50);
    const Efficiency e = EfficiencyOf(to, Dodecane());
    const efficiency::Optimum& expected = goal == Goal::kEfficiency ? e.efficiency : e.speed;
    EXPECT_EQ(o.set.value, expected.point.velocity);
    // Feeding the found set back into Translate must land on the same velocity, within double
    // rounding.
    change.set = o.set;
    const auto t = std::get<Translation>(Translate(original, change));
    EXPECT_DOUBLE_EQ(t.translated.values.velocity, expected.point.velocity);
    // Clearing the set lets the next goal start from an unset change.
    change.set.reset();
  }
  // A new column of zero length leaves no optimum to find.
  change.column.length = 0;
  EXPECT_EQ(OptimumOf(original, change, Dodecane(), Goal::kSpeed).found, efficiency::Found::kNone);
}

}  // namespace
}  // namespace method
