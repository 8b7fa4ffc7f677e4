#include "solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "flowcalc.h"
#include "gasnames.h"
#include "viscref.h"

namespace calc {
namespace {

// The window's start-up column: 100 m x 0.25 mm at 35 degrees C, helium,
// 350 kPa above the atmosphere.
Problem StartUp() {
  Problem p;
  p.length = 100;
  p.diameter = static_cast<double>(0.25L * 0.001L);
  p.gas = gasnames::kHelium;
  p.temperature = static_cast<double>(35.0L + 273.15L);
  p.set = SetQuantity::kPressure;
  p.setValue = 350000;
  return p;
}

bool Unknown(double v) {
  return std::isnan(v);
}

TEST(Solve, RoundsWhereTheWindowRounds) {
  const Problem p = StartUp();
  const Results r = Solve(p);
  const long double eta = flowcalc::Viscosity(p.gas, p.temperature);
  const long double radius = p.diameter / 2.0L;
  const long double inlet = 350000.0L + 101325.0L;
  // The flow and velocity are rounded in SI, then scaled and rounded again.
  const double flowSi = static_cast<double>(
      flowcalc::FlowFromPressure(inlet, 101325, 101325, p.temperature, 298, 100, radius, eta));
  const double velSi =
      static_cast<double>(flowcalc::VelocityFromPressure(inlet, 101325, 100, radius, eta));
  EXPECT_EQ(r.flow, static_cast<double>(flowSi * 6E7L));
  EXPECT_EQ(r.velocity, static_cast<double>(velSi * 100.0L));
  // The hold-up time from the rounded velocity, left to right.
  EXPECT_EQ(r.holdUpTime, static_cast<double>(100.0L * 100 / r.velocity / 60.0L));
  EXPECT_EQ(r.pressure, 350000.0);
  EXPECT_EQ(r.pressureAbsolute, 451325.0);
  EXPECT_EQ(r.viscosity, static_cast<double>(eta));
  // No split given: no split values.
  EXPECT_TRUE(Unknown(r.splitFlow) && Unknown(r.splitRatio));

  // A flow gives the pressure, rounded, and the velocity from that pressure.
  Problem byFlow = p;
  byFlow.set = SetQuantity::kFlow;
  byFlow.setValue = 1.0;
  const Results f = Solve(byFlow);
  const double pres = static_cast<double>(flowcalc::PressureFromFlow(
      1.0L / 6E7L, 101325, 101325, p.temperature, 298, 100, radius, eta));
  EXPECT_EQ(f.pressure, pres);
  EXPECT_EQ(f.flow, 1.0);
  EXPECT_EQ(f.velocity, static_cast<double>(static_cast<double>(flowcalc::VelocityFromPressure(
                                                pres + 101325.0L, 101325, 100, radius, eta)) *
                                            100.0L));
}

TEST(Solve, TheOutletValuesFollowTheirClosedForms) {
  Problem p = StartUp();
  p.split = SplitKind::kRatio;
  p.splitValue = 50;
  const Results r = Solve(p);
  const long double P = r.pressureAbsolute / 101325.0L;
  EXPECT_DOUBLE_EQ(r.pressureRatio, static_cast<double>(P));
  EXPECT_DOUBLE_EQ(r.compressionFactor, static_cast<double>(1.5L * (P * P - 1) / (P * P * P - 1)));
  // The flow at the outlet is the reference flow at column temperature and
  // outlet pressure; the mean velocity is j times the outlet velocity.
  EXPECT_DOUBLE_EQ(r.outletFlow, r.flow * p.temperature / 298.0);
  EXPECT_NEAR(r.velocity / (r.compressionFactor * r.outletVelocity), 1.0, 1e-12);
  const double area = std::numbers::pi * 0.000125 * 0.000125;
  EXPECT_NEAR(r.outletVelocity, r.outletFlow / 6E7 / area * 100, 1e-12 * r.outletVelocity);
  EXPECT_DOUBLE_EQ(r.splitFlow, 50 * r.flow);

  // The same pressure into vacuum: P is not defined, j is its limit 0, and
  // the hold-up time has the closed form 32 eta L^2 / (3 r^2 p_in).
  p.conditions.outletPressure = 0;
  const Results v = Solve(p);
  EXPECT_TRUE(Unknown(v.pressureRatio));
  EXPECT_EQ(v.compressionFactor, 0.0);
  EXPECT_TRUE(Unknown(v.outletFlow) && Unknown(v.outletVelocity));
  const double eta = v.viscosity;
  EXPECT_NEAR(v.holdUpTime * 60, 32 * eta * 100 * 100 / (3 * 0.000125 * 0.000125 * 451325.0),
              1e-9 * v.holdUpTime * 60);
  // Equal pressures: j's limit 1, and nothing flows.
  p.conditions.outletPressure = 101325;
  p.setValue = 0;
  const Results still = Solve(p);
  EXPECT_EQ(still.compressionFactor, 1.0);
  EXPECT_EQ(still.pressureRatio, 1.0);
  EXPECT_EQ(still.flow, 0.0);
  EXPECT_TRUE(Unknown(still.holdUpTime));
}

struct UnknownCase {
  const char* name;
  std::function<void(Problem&)> change;
  std::vector<double Results::*> unknown;
  std::vector<double Results::*> known;
};

TEST(Solve, WhatCannotBeComputedIsUnknown) {
  using R = Results;
  // The set pressure stands without a column; what follows from it does not.
  const std::vector<double R::*> followers{&R::flow, &R::velocity, &R::holdUpTime};
  const std::vector<double R::*> setPressure{&R::pressure, &R::pressureAbsolute, &R::pressureRatio,
                                             &R::compressionFactor};
  const std::vector<UnknownCase> cases{
      {"length not above zero", [](Problem& p) { p.length = 0; }, followers, setPressure},
      {"unknown diameter", [](Problem& p) { p.diameter = NAN; }, followers, setPressure},
      {"temperature at absolute zero",
       [](Problem& p) { p.temperature = 0; },
       {&R::flow, &R::velocity, &R::holdUpTime, &R::viscosity},
       setPressure},
      {"viscosity fit below zero at 1 K",
       [](Problem& p) { p.temperature = 1; },
       {&R::flow, &R::velocity, &R::holdUpTime, &R::viscosity},
       setPressure},
      {"an inlet at absolute zero",
       [](Problem& p) { p.setValue = -101325; },
       {&R::pressure, &R::flow, &R::velocity, &R::holdUpTime, &R::pressureAbsolute,
        &R::pressureRatio, &R::compressionFactor},
       {&R::viscosity}},
      {"backward flow from a real inlet pressure",
       [](Problem& p) { p.setValue = -50000; },
       {&R::holdUpTime},
       {&R::pressure, &R::flow, &R::velocity}},
      {"a negative velocity",
       [](Problem& p) {
         p.set = SetQuantity::kVelocity;
         p.setValue = -10;
       },
       {&R::pressure, &R::flow, &R::holdUpTime},
       {&R::velocity}},
      {"zero velocity",
       [](Problem& p) {
         p.set = SetQuantity::kVelocity;
         p.setValue = 0;
       },
       {&R::holdUpTime},
       {&R::pressure, &R::flow, &R::velocity}},
      {"a backward flow larger than a vacuum inlet carries",
       [](Problem& p) {
         p.set = SetQuantity::kFlow;
         p.setValue = -100;
       },
       {&R::pressure, &R::velocity, &R::holdUpTime},
       {&R::flow}},
      {"the Newton solver overflows",
       [](Problem& p) {
         p.length = 1e308;
         p.diameter = 5e-321;
         p.set = SetQuantity::kVelocity;
         p.setValue = 1e308;
       },
       {&R::pressure, &R::flow},
       {&R::velocity, &R::holdUpTime}},
  };
  for (const UnknownCase& c : cases) {
    SCOPED_TRACE(c.name);
    Problem p = StartUp();
    c.change(p);
    const Results r = Solve(p);
    for (double R::*m : c.unknown) EXPECT_TRUE(Unknown(r.*m));
    for (double R::*m : c.known) EXPECT_FALSE(Unknown(r.*m));
  }

  // The backward flow's values have their sign.
  Problem back = StartUp();
  back.setValue = -50000;
  const Results b = Solve(back);
  EXPECT_LT(b.flow, 0);
  EXPECT_LT(b.velocity, 0);
  // No flow into a vacuum outlet: the inlet is at vacuum too.
  Problem none = StartUp();
  none.conditions.outletPressure = 0;
  none.set = SetQuantity::kFlow;
  none.setValue = 0;
  EXPECT_EQ(Solve(none).pressureAbsolute, 0.0);
}

// A result needs only what it follows from: a set velocity gives the hold-up
// time, a set flow the split and the outlet flow, while the rest of the column
// is unknown (a field whose text was refused), with the same bits as with it.
TEST(Solve, WhatFollowsWithoutTheColumnIsKnownWithTheSameBits) {
  using R = Results;
  struct Case {
    const char* name;
    SetQuantity set;
    double setValue;
    std::function<void(Problem&)> change;
    std::vector<double R::*> same;     // known, with the bits of the whole column
    std::vector<double R::*> unknown;  // needs what is missing
  };
  const std::vector<Case> cases{
      {"a velocity without a diameter",
       SetQuantity::kVelocity,
       30,
       [](Problem& p) { p.diameter = NAN; },
       {&R::velocity, &R::holdUpTime, &R::viscosity},
       {&R::pressure, &R::flow, &R::splitFlow, &R::outletVelocity, &R::pressureRatio}},
      {"a velocity without a temperature",
       SetQuantity::kVelocity,
       30,
       [](Problem& p) { p.temperature = NAN; },
       {&R::velocity, &R::holdUpTime},
       {&R::pressure, &R::flow, &R::viscosity, &R::outletFlow}},
      {"a velocity with a gas the viscosity has no value for",
       SetQuantity::kVelocity,
       30,
       [](Problem& p) { p.temperature = 1; },
       {&R::velocity, &R::holdUpTime},
       {&R::pressure, &R::flow, &R::viscosity}},
      {"a velocity without a length",
       SetQuantity::kVelocity,
       30,
       [](Problem& p) { p.length = NAN; },
       {&R::velocity, &R::viscosity},
       {&R::pressure, &R::flow, &R::holdUpTime}},
      {"a flow without a diameter",
       SetQuantity::kFlow,
       1.5,
       [](Problem& p) { p.diameter = NAN; },
       {&R::flow, &R::splitFlow, &R::splitRatio, &R::outletFlow, &R::viscosity},
       {&R::pressure, &R::velocity, &R::holdUpTime, &R::outletVelocity}},
      {"a flow without a length",
       SetQuantity::kFlow,
       1.5,
       [](Problem& p) { p.length = 0; },
       {&R::flow, &R::splitFlow, &R::outletFlow, &R::outletVelocity},
       {&R::pressure, &R::velocity, &R::holdUpTime}},
      {"a pressure without a diameter",
       SetQuantity::kPressure,
       200000,
       [](Problem& p) { p.diameter = 0; },
       {&R::pressure, &R::pressureAbsolute, &R::pressureRatio, &R::compressionFactor},
       {&R::flow, &R::velocity, &R::holdUpTime, &R::splitFlow}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Problem whole = StartUp();
    whole.set = c.set;
    whole.setValue = c.setValue;
    whole.split = SplitKind::kRatio;
    whole.splitValue = 40;
    Problem part = whole;
    c.change(part);
    const Results w = Solve(whole);
    const Results r = Solve(part);
    const Results shown = Solve(part, Extent::kShown);
    for (double R::*m : c.same) {
      EXPECT_FALSE(Unknown(r.*m));
      EXPECT_EQ(r.*m, w.*m);
    }
    for (double R::*m : c.unknown) EXPECT_TRUE(Unknown(r.*m));
    for (double R::*m : {&R::pressure, &R::flow, &R::velocity, &R::holdUpTime, &R::splitFlow})
      EXPECT_TRUE(Unknown(r.*m) ? Unknown(shown.*m) : shown.*m == r.*m)
          << "the window's extent has the same results";
  }
}

TEST(Solve, TheSplitFollowsFromTheRatioOrTheSplitFlow) {
  Problem p = StartUp();
  p.set = SetQuantity::kFlow;
  p.setValue = 2;
  p.split = SplitKind::kFlow;
  p.splitValue = 100;
  Results r = Solve(p);
  EXPECT_EQ(r.splitRatio, 50.0);
  EXPECT_EQ(r.splitFlow, 100.0);
  p.split = SplitKind::kRatio;
  p.splitValue = 20;
  r = Solve(p);
  EXPECT_EQ(r.splitFlow, 40.0);
  // A split flow over no column flow has no ratio; a ratio over an unknown
  // flow no split flow.
  p.setValue = 0;
  p.split = SplitKind::kFlow;
  EXPECT_TRUE(Unknown(Solve(p).splitRatio));
  p.setValue = NAN;
  p.split = SplitKind::kRatio;
  EXPECT_TRUE(Unknown(Solve(p).splitFlow));
}

TEST(Solve, TheReferenceViscosityChangesOnlyTheViscosity) {
  // 30 m x 0.25 mm, helium, 1.2 ml/min at 350 degrees C into vacuum: the
  // inlet pressure follows the closed form at either viscosity.
  Problem p = StartUp();
  p.length = 30;
  p.temperature = static_cast<double>(350.0L + 273.15L);
  p.conditions.outletPressure = 0;
  p.set = SetQuantity::kFlow;
  p.setValue = 1.2;
  for (const ViscosityModel model : {ViscosityModel::kCompatible, ViscosityModel::kReference}) {
    p.viscosity = model;
    const Results r = Solve(p);
    const long double eta = model == ViscosityModel::kReference
                                ? *viscref::TryReferenceViscosity(p.gas, p.temperature)
                                : flowcalc::Viscosity(p.gas, p.temperature);
    EXPECT_EQ(r.viscosity, static_cast<double>(eta));
    const long double r4 = std::pow(0.000125L, 4);
    const long double pIn =
        std::sqrt(16 * eta * 30 * (1.2L / 6E7L) * 101325 * (p.temperature / 298.0L) /
                  (std::numbers::pi_v<long double> * r4));
    EXPECT_NEAR(r.pressureAbsolute / static_cast<double>(pIn), 1.0, 1e-15);
  }
  p.viscosity = ViscosityModel::kCompatible;
  const double compatible = Solve(p).pressure;
  p.viscosity = ViscosityModel::kReference;
  const double reference = Solve(p).pressure;
  EXPECT_NEAR(compatible / 1000, 191.0, 0.05);
  EXPECT_NEAR(reference / 1000, 194.86, 0.05);
}

// --- film, hold-up time as a set point, the column solved for ---------------

TEST(Solve, AFilmIsANarrowerBore) {
  Problem filmed = StartUp();
  filmed.film = 1E-6;
  Problem bare = StartUp();
  bare.diameter = 0.248E-3;
  EXPECT_NEAR(Solve(filmed).flow, Solve(bare).flow, 1E-14 * Solve(bare).flow);
  // The phase ratio of 0.25 mm x 0.25 um, against r / (2 d_f) = 250.
  EXPECT_NEAR(PhaseRatio(0.25E-3, 0.25E-6), 249.2503, 5E-5);
  EXPECT_TRUE(Unknown(PhaseRatio(0.25E-3, 0)));
  // The film that keeps a phase ratio on another diameter.
  const double beta = PhaseRatio(0.25E-3, 0.25E-6);
  EXPECT_NEAR(FilmForPhaseRatio(0.18E-3, beta), 0.18E-6, 1E-18);
  // A film that fills the bore leaves no column.
  filmed.film = 0.125E-3;
  EXPECT_TRUE(Unknown(Solve(filmed).flow));
  EXPECT_TRUE(Unknown(PhaseRatio(0.25E-3, 0.125E-3)));
}

TEST(Solve, AHoldUpTimeSetsTheVelocity) {
  Problem p = StartUp();
  const double time = Solve(p).holdUpTime;
  p.set = SetQuantity::kVelocity;
  p.setValue = VelocityForHoldUpTime(p.length, time);
  const Results r = Solve(p);
  EXPECT_NEAR(r.pressure, 350000, 350000 * 1E-12);
  EXPECT_NEAR(r.holdUpTime, time, time * 1E-15);
  EXPECT_TRUE(Unknown(VelocityForHoldUpTime(30, 0)));
}

TEST(Solve, TheColumnForAHoldUpTime) {
  // Into a vacuum in closed form: L = sqrt(3 r^2 p_in t_M / (32 eta)).
  Problem p = StartUp();
  p.conditions.outletPressure = 0;
  p.setValue = 100000;
  const long double eta = flowcalc::Viscosity(p.gas, p.temperature);
  const long double r = p.diameter / 2.0L;
  const long double closed = std::sqrt(3 * r * r * 201325.0L * (2.1L * 60) / (32 * eta));
  EXPECT_NEAR(SolveColumn(p, ColumnSize::kLength, 2.1), closed, closed * 1E-14);
  // At an atmospheric outlet, with a film: the column found gives the time.
  p = StartUp();
  p.film = 0.5E-6;
  for (const ColumnSize size : {ColumnSize::kLength, ColumnSize::kDiameter}) {
    Problem found = p;
    (size == ColumnSize::kLength ? found.length : found.diameter) = SolveColumn(p, size, 3.3);
    EXPECT_NEAR(Solve(found).holdUpTime, 3.3, 3.3 * 1E-13);
  }
}

TEST(Solve, TheInletsNoteFollowsTheFlowsDirection) {
  struct Case {
    const char* name;
    long double outletKPa;  // absolute
    double gaugeKPa;
    InletNote note;
  };
  const Case cases[] = {
      {"above an atmospheric outlet", 101.325L, 350, InletNote::kNone},
      {"below an atmospheric outlet", 101.325L, -20, InletNote::kBackwardFlow},
      {"at an atmospheric outlet", 101.325L, 0, InletNote::kNone},
      {"below ambient at a vacuum outlet", 0, -26.7, InletNote::kBelowAmbient},
      {"above ambient at a vacuum outlet", 0, 26.7, InletNote::kNone},
      {"below ambient, above a given outlet", 90, -5, InletNote::kBelowAmbient},
      {"above ambient, below a given outlet", 150, 20, InletNote::kBackwardFlow},
      {"at a given outlet below ambient", 90, -11.325, InletNote::kNone},
  };
  for (const Case& c : cases) {
    Problem p = StartUp();
    p.conditions.outletPressure = c.outletKPa * 1000;
    p.setValue = c.gaugeKPa * 1000;
    EXPECT_EQ(NoteOfInlet(p.setValue, p.conditions), c.note) << c.name;
    // The note says what the engine computes: backward is a negative flow.
    const Results r = Solve(p);
    if (c.note == InletNote::kBackwardFlow) {
      EXPECT_LT(r.flow, 0) << c.name;
    }
    if (c.note == InletNote::kBelowAmbient) {
      EXPECT_GT(r.flow, 0) << c.name;
    }
  }
  Conditions unknown;
  unknown.ambientPressure = kNaN;
  EXPECT_EQ(NoteOfInlet(-1000, unknown), InletNote::kNone);
  EXPECT_EQ(NoteOfInlet(kNaN, Conditions{}), InletNote::kNone);
}

}  // namespace
}  // namespace calc
