#include "predict.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace method {
namespace {

constexpr long double kZeroCelsius = 273.15L;

// 30 m x 0.25 mm x 0.25 um, helium at 1.2 ml/min to an atmospheric outlet,
// 40 C for 1 min, 10 C/min to 300 C, held 5 min.
Method ConstantFlow() {
  Method m;
  m.column = {30, 0.25L, 0.25L, gasnames::kHelium};
  m.viscosity = calc::ViscosityModel::kReference;
  m.set = {Quantity::kFlow, 1.2L, calc::kAsTyped};
  m.program = OvenProgram{{0, 40, 1}, {10, 300, 5}};
  return m;
}

retention::Solute Compound(const char* name, long double tcharCelsius, double theta, double dcp) {
  retention::Solute s;
  s.name = name;
  s.characteristicTemperature = static_cast<double>(tcharCelsius + kZeroCelsius);
  s.characteristicConstant = theta;
  s.heatCapacityChange = dcp;
  return s;
}

// n-Octane to n-pentadecane as docs/examples/n-alkanes.csv has them, and one
// that the program leaves in the column.
const std::vector<retention::Solute> kSolutes{
    Compound("n-Octane", 67.344L, 26.778, 66.364),
    Compound("n-Undecane", 124.741L, 29.627, 83.819),
    Compound("n-Pentadecane", 184.745L, 32.117, 109.405),
    Compound("heavy", 420, 40, 150),
};

MethodPrediction Predicted(const Method& m) {
  const auto result = Predict(m, kSolutes);
  EXPECT_TRUE(std::holds_alternative<MethodPrediction>(result));
  return std::get<MethodPrediction>(result);
}

// The bridge asks the engine as Run does: at each row's time and temperature
// it gives that row's hold-up time, bit for bit.
TEST(HoldUpTimeAlong, IsTheHoldUpTimeOfTheMethodsRows) {
  struct Case {
    const char* name;
    std::function<void(Method&)> change;
  };
  const Case cases[] = {
      {"a constant flow", [](Method&) {}},
      {"a constant pressure", [](Method& m) { m.keep = Quantity::kPressure; }},
      {"a hold-up time set, the velocity kept",
       [](Method& m) {
         m.set = {Quantity::kHoldUpTime, 1.3L, calc::kAsTyped};
       }},
      {"a pressure program that ends before the oven program, with a split",
       [](Method& m) {
         m.pressureProgram = PressureProgram{{0, 60, 2}, {8, 140, 1}, {20, 100, 0}};
         m.split = {calc::SplitKind::kRatio, 50};
       }},
      {"a column solved for and a vacuum outlet",
       [](Method& m) {
         m.conditions.outlet = Outlet::kVacuum;
         m.set = {Quantity::kPressure, 80};
         m.solve = SolveFor{calc::ColumnSize::kLength, 1.5L};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Method m = ConstantFlow();
    m.every = 0.5L;
    c.change(m);
    const retention::HoldUpTime along = HoldUpTimeAlong(m);
    const std::vector<Row> rows = Rows(m);
    ASSERT_FALSE(rows.empty());
    for (const Row& row : rows)
      EXPECT_EQ(along(static_cast<double>(*row.time),
                      static_cast<double>(row.temperature + kZeroCelsius)),
                row.values.holdUpTime)
          << *row.time;
  }
}

TEST(HoldUpTimeAlong, HoldsAPressureProgramAtItsValueAtTheOvenProgramsEnd) {
  Method m = ConstantFlow();
  m.pressureProgram = PressureProgram{{0, 60, 2}, {2, 200, 0}};  // corners at 0, 2 and 72 min
  const retention::HoldUpTime along = HoldUpTimeAlong(m);
  const double end = static_cast<double>(RunTime(std::get<OvenProgram>(m.program)));
  const double hot = static_cast<double>(300 + kZeroCelsius);
  EXPECT_EQ(along(end + 20, hot), along(end, hot));
  EXPECT_NE(along(end - 1, hot), along(end, hot));
  // A corner at each corner of the pressure program within the oven program.
  const std::vector<retention::Corner> corners = RetentionProgram(m);
  EXPECT_EQ(corners.size(), RetentionProgram(ConstantFlow()).size() + 1);

  Method wrong = m;
  wrong.column.length = 0;
  EXPECT_TRUE(std::isnan(HoldUpTimeAlong(wrong)(0, hot)));
}

// The oven held at T: t_R = t_M(T) (1 + k(T)), within the hold or after it.
TEST(Predict, HoldsTheIsothermalRetentionTimeExactly) {
  Method m = ConstantFlow();
  m.program = OvenProgram{{0, 120, 10}};
  const MethodPrediction p = Predicted(m);
  const long double tm = Rows(m).front().values.holdUpTime;
  const long double kelvin = 120 + kZeroCelsius;
  ASSERT_EQ(p.rows.size(), kSolutes.size());
  EXPECT_EQ(p.runTime, 10);
  for (const retention::Prediction& row : p.rows) {
    const retention::Solute& s = kSolutes[row.solute];
    SCOPED_TRACE(s.name);
    const long double k = retention::RetentionFactor(s, kelvin, p.phaseRatio);
    EXPECT_NEAR(row.retentionTime, tm * (1 + k), 1e-12 * tm * (1 + k));
    EXPECT_EQ(row.elution, tm * (1 + k) < 10 ? retention::Elution::kInProgram
                                             : retention::Elution::kBeyondProgram);
    EXPECT_NEAR(row.elutionTemperature, static_cast<double>(kelvin), 1e-12);
  }
  EXPECT_NEAR(p.phaseRatio, 250, 1e-12);  // 0.25 mm / (4 x 0.25 um)
}

// At a vacuum outlet under a constant pressure t_M grows with the viscosity
// alone, so that half the length (the same phase ratio) runs exactly four
// times as fast at every temperature: the program run four times as fast
// elutes every compound at a quarter of its time.
TEST(Predict, ScalesByTheSpeedGainWhereItStaysConstant) {
  Method slow = ConstantFlow();
  slow.conditions.outlet = Outlet::kVacuum;
  slow.set = {Quantity::kPressure, 60};
  Method fast = slow;
  fast.column.length = 15;
  const long double gain =
      Rows(slow).front().values.holdUpTime / Rows(fast).front().values.holdUpTime;
  EXPECT_NEAR(gain, 4, 1e-12);
  fast.program = Translated(std::get<OvenProgram>(slow.program), gain);
  const MethodPrediction a = Predicted(slow), b = Predicted(fast);
  ASSERT_EQ(a.rows.size(), b.rows.size());
  for (std::size_t i = 0; i < a.rows.size(); ++i) {
    EXPECT_EQ(a.rows[i].solute, b.rows[i].solute);
    EXPECT_NEAR(b.rows[i].retentionTime, a.rows[i].retentionTime / gain,
                1e-8 * a.rows[i].retentionTime);
    EXPECT_EQ(a.rows[i].elution, b.rows[i].elution);
  }
  EXPECT_EQ(a.rows.back().elution, retention::Elution::kBeyondProgram);
}

// A pressure program that rises speeds every compound up against the same
// program at its first pressure.
TEST(Predict, FollowsAPressureProgram) {
  Method held = ConstantFlow();
  held.pressureProgram = PressureProgram{{0, 80, 0}};
  Method ramped = held;
  ramped.pressureProgram = PressureProgram{{0, 80, 2}, {10, 200, 0}};
  const MethodPrediction a = Predicted(held), b = Predicted(ramped);
  for (std::size_t i = 0; i < a.rows.size(); ++i) {
    if (a.rows[i].retentionTime < 2.5) {
      EXPECT_NEAR(b.rows[i].retentionTime, a.rows[i].retentionTime, 1e-9);
    } else {
      EXPECT_LT(b.rows[i].retentionTime, a.rows[i].retentionTime);
    }
  }
}

// --- the control of a translated method ------------------------------------------

// The example of a method moved to a narrow column: 30 m x 0.25 mm x 0.25 um
// at 1.0 ml/min, 50 C for 1 min, 10 C/min to 300 C, 5 min, to 10 m x 0.1 mm
// x 0.1 um at 40 cm/s (the same phase ratio), with the window's viscosity.
Method Wide() {
  Method m = ConstantFlow();
  m.viscosity = calc::ViscosityModel::kCompatible;
  m.set.value = 1;
  m.program = OvenProgram{{0, 50, 1}, {10, 300, 5}};
  return m;
}

Change Narrow(std::optional<Quantity> keep = std::nullopt) {
  Change c{{10, 0.1L, 0.1L, gasnames::kHelium},
           Conditions{},
           SetPoint{Quantity::kVelocity, 40, calc::kAsTyped},
           1,
           {},
           keep};
  return c;
}

Translation Translated(const Method& m, const Change& c) {
  const auto result = Translate(m, c);
  EXPECT_TRUE(std::holds_alternative<Translation>(result));
  return std::get<Translation>(result);
}

// By default the new method keeps the speed gain at every moment, so that
// the retention times the model predicts are the original's divided by it.
TEST(TranslateControl, KeepsTheSpeedGainAllAlongByDefault) {
  struct Case {
    const char* name;
    std::function<void(Method&)> change;
    bool program;  // a pressure program, or else a constant velocity
  };
  const Case cases[] = {
      {"from a constant flow", [](Method&) {}, true},
      {"from a constant pressure", [](Method& m) { m.keep = Quantity::kPressure; }, true},
      {"from a constant velocity", [](Method& m) { m.keep = Quantity::kVelocity; }, false},
      {"from a pressure program, with holds inside the oven's ramp",
       [](Method& m) {
         m.pressureProgram = PressureProgram{{0, 70, 5}, {10, 150, 4}, {5, 170, 0}};
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Method m = Wide();
    c.change(m);
    const Translation t = Translated(m, Narrow());
    EXPECT_EQ(t.originalControl.kept, Kept(m));
    EXPECT_EQ(t.translatedControl.pressureProgram.has_value(), c.program);
    EXPECT_EQ(t.run.pressureProgram.has_value(), c.program);
    if (!c.program) {
      EXPECT_EQ(t.translatedControl.kept, Quantity::kVelocity);
    }
    EXPECT_LE(t.gain.largest, kGainTolerance);
    EXPECT_NEAR(t.gain.last / t.speedGain, 1, kGainTolerance);
    const MethodPrediction before = Predicted(m), after = Predicted(t.run);
    for (std::size_t i = 0; i < before.rows.size(); ++i) {
      EXPECT_EQ(before.rows[i].solute, after.rows[i].solute);
      EXPECT_NEAR(after.rows[i].retentionTime * t.speedGain / before.rows[i].retentionTime, 1,
                  c.program ? kGainTolerance : 1e-9)
          << kSolutes[before.rows[i].solute].name;
    }
  }
}

// At a vacuum outlet t_M goes as the viscosity over the absolute inlet
// pressure: with the same gas, the new program's absolute pressures are the
// original's times one factor.
TEST(TranslateControl, ScalesAPressureProgramIntoAVacuum) {
  Method m = Wide();
  m.conditions.outlet = Outlet::kVacuum;
  m.pressureProgram = PressureProgram{{0, 50, 1}, {5, 175, 0}};
  Change c = Narrow();
  c.conditions.outlet = Outlet::kVacuum;
  const Translation t = Translated(m, c);
  ASSERT_TRUE(t.run.pressureProgram);
  const PressureProgram& p = *t.run.pressureProgram;
  const long double ambient = 101.325L;
  const long double factor = (p.front().pressure + ambient) / (50 + ambient);
  // At the original's corners (0, 1, 26 and 31 min: the oven's and the
  // pressure program's together) and inside its ramps.
  for (const long double original : {0.0L, 1.0L, 10.0L, 26.0L, 31.0L}) {
    const long double kpa = PressureAt(p, original / t.speedGain);
    EXPECT_NEAR((kpa + ambient) / (PressureAt(*m.pressureProgram, original) + ambient), factor,
                1e-4L * factor)
        << original;
  }
  EXPECT_LE(t.gain.largest, 1e-4L);
}

// Kept by the new method, a quantity other than the velocity lets the speed
// gain drift: G at the last temperature is the original's hold-up time there
// over the new one.
TEST(TranslateControl, GivesTheSpeedGainAtTheEndOfAKeptQuantity) {
  for (const Quantity keep : {Quantity::kFlow, Quantity::kPressure, Quantity::kVelocity}) {
    SCOPED_TRACE(static_cast<int>(keep));
    const Translation t = Translated(Wide(), Narrow(keep));
    EXPECT_EQ(t.translatedControl.kept, keep);
    EXPECT_FALSE(t.translatedControl.pressureProgram);
    EXPECT_EQ(t.gain.first, t.speedGain);
    const long double last = static_cast<long double>(Rows(Wide()).back().values.holdUpTime) /
                             Rows(t.run).back().values.holdUpTime;
    EXPECT_NEAR(t.gain.last, last, 1e-15L * last);
    if (keep == Quantity::kFlow) {
      // The worked example: G from 4.724 at 50 C to 4.138 at 300 C.
      EXPECT_NEAR(t.speedGain, 4.724L, 0.0005L);
      EXPECT_NEAR(t.gain.last, 4.138L, 0.0005L);
    }
  }
  Change kept = Narrow(Quantity::kHoldUpTime);
  ASSERT_FALSE(CheckChange(Wide(), kept).empty());
  EXPECT_EQ(CheckChange(Wide(), kept).front().input, Input::kKeep);
}

// CheckSolutes takes the oven program's temperatures and the column's phase
// ratio: the same compound never leaves the column at 50 °C, and does when
// the oven reaches its T_char.
TEST(CheckSolutes, AtTheTemperaturesOfTheMethod) {
  const retention::SoluteTable table =
      retention::ReadSolutes("Name,Tchar,thetachar,dCp\nturn,176.85,25,3e5\n");
  Method isothermal = ConstantFlow();
  isothermal.program = OvenProgram{{0, 50, 10}};
  const std::vector<retention::ReadError> errors = CheckSolutes(isothermal, table);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].line, 2);
  EXPECT_EQ(errors[0].column, retention::SoluteColumn::kDCp);
  EXPECT_TRUE(CheckSolutes(ConstantFlow(), table).empty());
  // Without a film there is nothing to check against.
  isothermal.column.film = 0;
  EXPECT_TRUE(CheckSolutes(isothermal, table).empty());
}

TEST(Predict, SaysWhyItCannot) {
  using Kind = PredictFailure::Kind;
  struct Case {
    const char* name;
    std::function<void(Method&, std::vector<retention::Solute>&)> change;
    Kind want;
  };
  const Case cases[] = {
      {"a method that Check refuses",
       [](Method& m, std::vector<retention::Solute>&) { m.column.length = -1; }, Kind::kInvalid},
      {"a sweep of temperatures",
       [](Method& m, std::vector<retention::Solute>&) { m.program = At(100); },
       Kind::kNoOvenProgram},
      {"a column without a film",
       [](Method& m, std::vector<retention::Solute>&) { m.column.film = 0; }, Kind::kNoFilm},
      {"a solute that is no compound",
       [](Method&, std::vector<retention::Solute>& s) { s[1].characteristicConstant = 0; },
       Kind::kBadSolute},
      {"no flow", [](Method& m, std::vector<retention::Solute>&) { m.set.value = 0; },
       Kind::kNoHoldUpTime},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Method m = ConstantFlow();
    std::vector<retention::Solute> solutes = kSolutes;
    c.change(m, solutes);
    const auto result = Predict(m, solutes);
    ASSERT_TRUE(std::holds_alternative<PredictFailure>(result));
    EXPECT_EQ(std::get<PredictFailure>(result).kind, c.want);
  }
  // A program of more rows than a table takes is predicted all the same.
  Method longer = ConstantFlow();
  longer.every = 1e-6L;
  EXPECT_TRUE(std::holds_alternative<MethodPrediction>(Predict(longer, kSolutes)));
}

}  // namespace
}  // namespace method
