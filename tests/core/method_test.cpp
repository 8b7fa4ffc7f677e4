#include "method.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "methodtable.h"
#include "numtext.h"

namespace method {
namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr calc::Scale kBar{100000.0L, 0.0L};

// A GC-MS method: 30 m x 0.25 mm x 0.25 um, helium at 1.2 ml/min into a
// vacuum, 50 C for 2 min, 20 C/min to 300 C, held 3 min.
Method GcMs() {
  Method m;
  m.column = {30, 0.25L, 0.25L, gasnames::kHelium};
  m.conditions.outlet = Outlet::kVacuum;
  m.set = {Quantity::kFlow, 1.2L, calc::kAsTyped};
  m.program = OvenProgram{{0, 50, 2}, {20, 300, 3}};
  m.every = 2;
  return m;
}

// The GC-MS method's column made smaller, with hydrogen.
Change Smaller() {
  return {{20, 0.18L, 0.18L, gasnames::kHydrogen},
          GcMs().conditions,
          std::nullopt,
          1,
          {8.4L},
          std::nullopt};
}

std::string Describe(const std::vector<Problem>& problems) {
  std::string text;
  for (const Problem& p : problems)
    text += "(input " + std::to_string(static_cast<int>(p.input)) + ", reason " +
            std::to_string(static_cast<int>(p.reason)) + ", index " + std::to_string(p.index) +
            ") ";
  return text.empty() ? "none" : text;
}

TEST(Check, NamesTheInputAndTheReasonOfEachProblem) {
  struct Case {
    const char* name;
    std::function<void(Method&)> change;
    Input input;
    Reason reason;
    std::size_t index = 0;
  };
  const Case cases[] = {
      {"a length of zero", [](Method& m) { m.column.length = 0; }, Input::kLength,
       Reason::kNotAboveZero},
      {"a length that is no number", [](Method& m) { m.column.length = kNaN; }, Input::kLength,
       Reason::kNotANumber},
      {"an infinite length", [](Method& m) { m.column.length = -kInf; }, Input::kLength,
       Reason::kOutOfRange},
      {"a diameter too small for a double", [](Method& m) { m.column.diameter = 1e-400L; },
       Input::kDiameter, Reason::kNotAboveZero},
      {"a length no column has", [](Method& m) { m.column.length = 1e6L; }, Input::kLength,
       Reason::kNoSuchColumn},
      {"a diameter no column has", [](Method& m) { m.column.diameter = 1e6L; }, Input::kDiameter,
       Reason::kNoSuchColumn},
      {"a film below zero", [](Method& m) { m.column.film = -1; }, Input::kFilm,
       Reason::kBelowZero},
      {"a film that fills the bore", [](Method& m) { m.column.film = 125; }, Input::kFilm,
       Reason::kFillsBore},
      {"a flow below zero", [](Method& m) { m.set.value = -1; }, Input::kSetPoint,
       Reason::kBelowZero},
      {"a flow beyond the double range", [](Method& m) { m.set.value = 1e400L; }, Input::kSetPoint,
       Reason::kOutOfRange},
      {"a pressure beyond the double range in bar",
       [](Method& m) {
         m.set = {Quantity::kPressure, 1e305L, kBar};
       },
       Input::kSetPoint, Reason::kOutOfRange},
      {"a hold-up time of zero",
       [](Method& m) {
         m.set = {Quantity::kHoldUpTime, 0};
       },
       Input::kSetPoint, Reason::kNotAboveZero},
      {"an inlet below a given outlet",
       [](Method& m) {
         m.conditions.outlet = Outlet::kGiven;
         m.conditions.outletPressure = {150};
         m.set = {Quantity::kPressure, 10};
       },
       Input::kSetPoint, Reason::kInletBelowOutlet},
      {"the default pressure below a given outlet",
       [](Method& m) {
         m.conditions.outlet = Outlet::kGiven;
         m.conditions.outletPressure = {500};
         m.set = SetPoint{};
       },
       Input::kSetPoint, Reason::kInletBelowOutlet},
      {"a split flow below zero",
       [](Method& m) {
         m.split = {calc::SplitKind::kFlow, -1};
       },
       Input::kSplit, Reason::kBelowZero},
      {"an outlet below zero",
       [](Method& m) {
         m.conditions.outlet = Outlet::kGiven;
         m.conditions.outletPressure = {-1};
       },
       Input::kOutlet, Reason::kBelowZero},
      {"an ambient pressure of zero", [](Method& m) { m.conditions.ambient = {0}; },
       Input::kAmbient, Reason::kNotAboveZero},
      {"a reference pressure below zero", [](Method& m) { m.conditions.reference = {-1}; },
       Input::kReferencePressure, Reason::kNotAboveZero},
      {"a reference temperature below absolute zero",
       [](Method& m) { m.conditions.referenceTemperature = -300; }, Input::kReferenceTemperature,
       Reason::kAtOrBelowAbsoluteZero},
      {"a sweep from absolute zero",
       [](Method& m) {
         m.program = Sweep{-273.15L, 40, 10};
       },
       Input::kSweepFrom, Reason::kAtOrBelowAbsoluteZero},
      {"a temperature beyond the double range", [](Method& m) { m.program = At(1e400L); },
       Input::kSweepFrom, Reason::kOutOfRange},
      {"a sweep to below absolute zero",
       [](Method& m) {
         m.program = Sweep{100, -300, -100};
       },
       Input::kSweepTo, Reason::kAtOrBelowAbsoluteZero},
      {"a step of zero",
       [](Method& m) {
         m.program = Sweep{40, 320, 0};
       },
       Input::kSweepStep, Reason::kStepZero},
      {"a step that leads away",
       [](Method& m) {
         m.program = Sweep{40, 320, -20};
       },
       Input::kSweepStep, Reason::kStepLeadsAway},
      {"too many temperatures",
       [](Method& m) {
         m.program = Sweep{0, 1, 1e-6L};
       },
       Input::kSweepStep, Reason::kTooManyRows},
      {"an oven program without a step", [](Method& m) { m.program = OvenProgram{}; }, Input::kOven,
       Reason::kEmpty},
      {"a rate of zero", [](Method& m) { std::get<OvenProgram>(m.program)[1].rate = 0; },
       Input::kOvenRate, Reason::kNotAboveZero, 1},
      {"a hold below zero", [](Method& m) { std::get<OvenProgram>(m.program)[0].hold = -1; },
       Input::kOvenHold, Reason::kBelowZero, 0},
      {"a ramp to below absolute zero",
       [](Method& m) { std::get<OvenProgram>(m.program)[1].temperature = -300; },
       Input::kOvenTemperature, Reason::kAtOrBelowAbsoluteZero, 1},
      {"a run time beyond the double range",
       [](Method& m) {
         m.program = OvenProgram{{0, 50, 1.5e308L}, {10, 60, 1.5e308L}};
       },
       Input::kOven, Reason::kOutOfRange},
      {"an interval of zero", [](Method& m) { m.every = 0; }, Input::kEvery, Reason::kNotAboveZero},
      {"too many rows", [](Method& m) { m.every = 1e-4L; }, Input::kEvery, Reason::kTooManyRows},
      {"too many rows at one a minute",
       [](Method& m) {
         m.program = OvenProgram{{0, 50, 1e308L}};
       },
       Input::kEvery, Reason::kTooManyRows},
      {"the hold-up time kept", [](Method& m) { m.keep = Quantity::kHoldUpTime; }, Input::kKeep,
       Reason::kHoldUpTimeNotKept},
      {"a pressure program beside a sweep",
       [](Method& m) {
         m.program = At(50);
         m.pressureProgram = PressureProgram{{0, 100, 1}};
       },
       Input::kPressureProgram, Reason::kNeedsOvenProgram},
      {"a pressure program without a step", [](Method& m) { m.pressureProgram.emplace(); },
       Input::kPressureProgram, Reason::kEmpty},
      {"a pressure program's run time beyond the double range",
       [](Method& m) {
         m.pressureProgram = PressureProgram{{0, 100, 1.5e308L}, {10, 150, 1.5e308L}};
       },
       Input::kPressureProgram, Reason::kOutOfRange},
      {"a pressure program's pressure below the vacuum of the outlet",
       [](Method& m) {
         m.pressureProgram = PressureProgram{{0, 100, 1}, {10, -102, 1}};
       },
       Input::kPressureProgramPressure, Reason::kInletBelowOutlet, 1},
      {"a pressure program's pressure that is no number",
       [](Method& m) {
         m.pressureProgram = PressureProgram{{0, kNaN, 1}};
       },
       Input::kPressureProgramPressure, Reason::kNotANumber},
      {"a pressure beyond the double range",
       [](Method& m) {
         m.pressureProgram = PressureProgram{{0, 1e306L, 1}};
       },
       Input::kPressureProgramPressure, Reason::kOutOfRange},
      {"a pressure rate of zero",
       [](Method& m) {
         m.pressureProgram = PressureProgram{{0, 100, 1}, {0, 150, 1}};
       },
       Input::kPressureProgramRate, Reason::kNotAboveZero, 1},
      {"a pressure hold below zero",
       [](Method& m) {
         m.pressureProgram = PressureProgram{{0, 100, 1}, {5, 150, -1}};
       },
       Input::kPressureProgramHold, Reason::kBelowZero, 1},
      {"a kept quantity beside a pressure program",
       [](Method& m) {
         m.keep = Quantity::kFlow;
         m.pressureProgram = PressureProgram{{0, 100, 1}};
       },
       Input::kKeep, Reason::kPressureProgrammed},
      {"too many rows at the corners of a pressure program",
       [](Method& m) {
         m.program = OvenProgram{{0, 50, 1}};
         m.pressureProgram = PressureProgram{{0, 100, 1e-6L}};
         for (int i = 0; i < 50000; ++i)
           m.pressureProgram->push_back({1, 100.0L + (i % 2 == 0 ? 1e-6L : 0), 1e-6L});
       },
       Input::kEvery, Reason::kTooManyRows},
      {"a column solved for without a pressure",
       [](Method& m) {
         m.solve = SolveFor{calc::ColumnSize::kLength, 2};
       },
       Input::kSolve, Reason::kNeedsPressure},
      {"a column solved for from no hold-up time",
       [](Method& m) {
         m.set = {Quantity::kPressure, 100};
         m.solve = SolveFor{calc::ColumnSize::kLength, 0};
       },
       Input::kSolveHoldUpTime, Reason::kNotAboveZero},
      {"no column for that hold-up time",
       [](Method& m) {
         m.conditions.outlet = Outlet::kAtmosphere;
         m.set = {Quantity::kPressure, 0};
         m.solve = SolveFor{calc::ColumnSize::kLength, 2};
       },
       Input::kSolve, Reason::kNoColumn},
  };
  ASSERT_TRUE(Check(GcMs()).empty()) << Describe(Check(GcMs()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Method m = GcMs();
    c.change(m);
    const std::vector<Problem> problems = Check(m);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.front().input, c.input) << Describe(problems);
    EXPECT_EQ(problems.front().reason, c.reason) << Describe(problems);
    EXPECT_EQ(problems.front().index, c.index) << Describe(problems);
    EXPECT_TRUE(Rows(m).empty());
  }
}

TEST(Check, TakesAnInletBelowTheAmbientPressureThatIsNotBelowTheOutlet) {
  Method m = GcMs();
  m.set = {Quantity::kPressure, -60};
  EXPECT_TRUE(Check(m).empty());
  EXPECT_EQ(Rows(m).front().values.pressureAbsolute, 41325);
  m.set.value = -101.325L;  // the inlet at the vacuum of the outlet
  EXPECT_EQ(Check(m).front().reason, Reason::kInletNotAboveZero);
  m.set.value = -102;
  EXPECT_EQ(Check(m).front().reason, Reason::kInletBelowOutlet);
  m.conditions.outlet = Outlet::kAtmosphere;
  m.set.value = -5;
  EXPECT_EQ(Check(m).front().reason, Reason::kInletBelowOutlet);
  m.set.value = -0.0L;  // the inlet at the outlet: no flow
  EXPECT_TRUE(Check(m).empty());
}

TEST(Check, NamesTheLimitThatWasPassed) {
  // The sizes of columns, at both ends; the ends themselves are columns.
  const std::pair<long double, long double> lengths[] = {
      {1e-30L, 0.01L}, {0.009L, 0.01L}, {1000.5L, 1000}, {1e6L, 1000}};
  for (const auto& [length, bound] : lengths) {
    Method m;
    m.column.length = length;
    ASSERT_EQ(Check(m).size(), 1u);
    EXPECT_EQ(Check(m).front().bound, bound);
  }
  for (const long double length : {0.01L, 1000.0L}) {
    Method m;
    m.column.length = length;
    EXPECT_TRUE(Check(m).empty());
  }
  Method narrow;
  narrow.column.diameter = 0.0005L;
  EXPECT_EQ(Check(narrow).front().bound, 0.001L);
  Method m;
  m.column.film = 125;
  EXPECT_NEAR(Check(m).front().bound, 125, 1e-12);
  m = Method{};
  m.conditions.outlet = Outlet::kGiven;
  m.conditions.outletPressure = {500};
  EXPECT_EQ(Check(m).front().bound, 500000);
}

TEST(IsColumnSize, TakesTheEndsOfTheRangesAndNothingBeyond) {
  using calc::ColumnSize;
  const struct {
    ColumnSize size;
    long double typed;
    bool column;
  } cases[] = {
      {ColumnSize::kLength, 0.01L, true},
      {ColumnSize::kLength, 1000, true},
      {ColumnSize::kLength, 0.0099L, false},
      {ColumnSize::kLength, 1000.5L, false},
      {ColumnSize::kDiameter, 0.001L, true},
      {ColumnSize::kDiameter, 10, true},
      {ColumnSize::kDiameter, 0.0005L, false},
      {ColumnSize::kDiameter, 10.5L, false},
      {ColumnSize::kLength, kNaN, false},
      {ColumnSize::kDiameter, kInf, false},
      // A diameter's range is not a length's.
      {ColumnSize::kDiameter, 30, false},
      {ColumnSize::kLength, 0.005L, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsColumnSize(c.size, c.typed), c.column)
        << static_cast<int>(c.size) << " " << static_cast<double>(c.typed);
}

TEST(Check, GivesEveryProblemInTheOrderOfTheInputs) {
  Method m;
  m.program = Sweep{-300, 40, 0};
  m.column.length = 0;
  m.conditions.ambient = {0};
  const std::vector<Problem> problems = Check(m);
  ASSERT_EQ(problems.size(), 3u) << Describe(problems);
  EXPECT_EQ(problems[0].input, Input::kLength);
  EXPECT_EQ(problems[1].input, Input::kAmbient);
  EXPECT_EQ(problems[2].input, Input::kSweepFrom);
}

TEST(Stored, KeepsTheWindowsDefaultsExactly) {
  const calc::Conditions k = Stored(Conditions{});
  EXPECT_EQ(k.ambientPressure, 101325.0L);
  EXPECT_EQ(k.outletPressure, 101325.0L);
  EXPECT_EQ(k.referencePressure, 101325.0L);
  EXPECT_EQ(k.referenceTemperature, 298.0L);
  Conditions vacuum;
  vacuum.outlet = Outlet::kGiven;
  vacuum.outletPressure = {-0.0L};
  EXPECT_FALSE(std::signbit(static_cast<double>(Stored(vacuum).outletPressure)));
}

// Each row is the engine's answer at its temperature: the set point met at
// the first, then the kept quantity held at its value there.
TEST(Run, MeetsTheSetPointFirstAndThenHoldsTheKeptQuantity) {
  for (const Quantity keep : {Quantity::kPressure, Quantity::kFlow, Quantity::kVelocity}) {
    SCOPED_TRACE(static_cast<int>(keep));
    Method m = GcMs();
    m.keep = keep;
    m.split = {calc::SplitKind::kRatio, 20};
    const std::vector<Row> rows = Rows(m);
    ASSERT_EQ(rows.size(), 11u);
    const auto solve = [&](long double celsius, calc::SetQuantity set, double value) {
      calc::Problem p;
      p.length = 30;
      p.diameter = 0.25 * 1e-3;
      p.film = 0.25 * 1e-6;
      p.temperature = static_cast<double>(celsius + 273.15L);
      p.conditions = Stored(m.conditions);
      p.set = set;
      p.setValue = value;
      p.split = calc::SplitKind::kRatio;
      p.splitValue = 20;
      return calc::Solve(p);
    };
    const calc::Results first = solve(50, calc::SetQuantity::kFlow, 1.2);
    EXPECT_EQ(rows[0].values.pressure, first.pressure);
    const double kept = keep == Quantity::kPressure ? first.pressure
                        : keep == Quantity::kFlow   ? first.flow
                                                    : first.velocity;
    const calc::SetQuantity set = keep == Quantity::kPressure ? calc::SetQuantity::kPressure
                                  : keep == Quantity::kFlow   ? calc::SetQuantity::kFlow
                                                              : calc::SetQuantity::kVelocity;
    for (const Row& row : rows) {
      const calc::Results want = &row == &rows.front() ? first : solve(row.temperature, set, kept);
      EXPECT_EQ(row.values.pressure, want.pressure) << row.temperature;
      EXPECT_EQ(row.values.flow, want.flow) << row.temperature;
      EXPECT_EQ(row.values.splitFlow, want.splitFlow) << row.temperature;
    }
  }
}

// Under a pressure program each row has the program's pressure at its time,
// and a row at each of its corners within the oven program; after its end
// the last pressure holds.
TEST(Run, FollowsAPressureProgramInTime) {
  Method m = GcMs();
  m.pressureProgram = PressureProgram{{0, 50, 1}, {20, 150, 2}};  // corners at 0, 1, 6, 8
  ASSERT_TRUE(Check(m).empty()) << Describe(Check(m));
  EXPECT_EQ(Kept(m), Quantity::kPressure);
  const std::vector<Row> rows = Rows(m);
  std::vector<long double> times;
  for (const Row& row : rows) {
    times.push_back(*row.time);
    const long double kpa = PressureAt(*m.pressureProgram, *row.time);
    calc::Problem p;
    p.length = 30;
    p.diameter = 0.25 * 1e-3;
    p.film = 0.25 * 1e-6;
    p.temperature = static_cast<double>(row.temperature + 273.15L);
    p.conditions = Stored(m.conditions);
    p.set = calc::SetQuantity::kPressure;
    p.setValue = static_cast<double>(kpa * 1000);
    const calc::Results want = calc::Solve(p);
    EXPECT_EQ(row.values.pressure, want.pressure) << *row.time;
    EXPECT_EQ(row.values.holdUpTime, want.holdUpTime) << *row.time;
  }
  EXPECT_EQ(times, (std::vector<long double>{0, 1, 2, 4, 6, 8, 10, 12, 14, 14.5L, 16, 17.5L}));
  EXPECT_EQ(rows[5].values.pressure, 150000);
  EXPECT_EQ(rows.back().values.pressure, 150000);

  // What the pressure program holds beyond the oven program's end is not run.
  m.pressureProgram = PressureProgram{{0, 50, 1}, {5, 150, 100}};
  EXPECT_EQ(*Rows(m).back().time, 17.5L);
  EXPECT_EQ(Rows(m).back().values.pressure, 132500);  // 50 + 5 x 16.5

  // A translation starts from the program's first pressure.
  const Translation t = std::get<Translation>(Translate(m, Smaller()));
  EXPECT_EQ(t.original.values.pressure, 50000);
}

TEST(Run, HandsOutTheRowsOneAtATimeInTimeOrder) {
  const Method m = GcMs();
  std::vector<long double> times;
  const std::size_t count =
      method::Run(m, [&](const Row& row) { times.push_back(row.time.value()); });
  EXPECT_EQ(count, times.size());
  EXPECT_EQ(times.front(), 0);
  EXPECT_EQ(times.back(), 17.5L);
  EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));

  Method sweep = GcMs();
  sweep.program = Sweep{40, 300, 70};
  const std::vector<Row> rows = Rows(sweep);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_FALSE(rows.front().time);
  EXPECT_EQ(rows.back().temperature, 300);  // the end, though the steps miss it
  EXPECT_EQ(Temperatures(sweep), (std::vector<long double>{40, 110, 180, 250, 300}));
}

TEST(SolveColumn, GivesTheColumnWhoseHoldUpTimeIsTheOneAskedFor) {
  for (const calc::ColumnSize unknown : {calc::ColumnSize::kLength, calc::ColumnSize::kDiameter}) {
    Method m;
    m.column = {30, 0.32L, 0.5L, gasnames::kHelium};
    m.set = {Quantity::kPressure, 100};
    m.solve = SolveFor{unknown, 2.1L};
    const std::optional<Column> column = SolveColumn(m);
    ASSERT_TRUE(column);
    Method solved = m;
    solved.column = *column;
    solved.solve.reset();
    EXPECT_NEAR(Rows(solved).front().values.holdUpTime, 2.1, 2.1 * 1e-14);
    EXPECT_NEAR(Rows(m).front().values.holdUpTime, 2.1, 2.1 * 1e-14);
  }
  Method none;
  none.set = {Quantity::kPressure, 0};
  none.solve = SolveFor{calc::ColumnSize::kLength, 2};
  EXPECT_FALSE(SolveColumn(none));
}

TEST(OutsideViscosityRange, NamesBothEndsThatLieOutside) {
  const std::vector<long double> celsius{-50, 0, 50, 100, 150, 200, 250, 300, 350, 400};
  const auto outside =
      OutsideViscosityRange(gasnames::kNitrogen, calc::ViscosityModel::kCompatible, celsius);
  ASSERT_TRUE(outside);
  ASSERT_TRUE(outside->below);
  ASSERT_TRUE(outside->above);
  EXPECT_EQ(outside->below->low, -50);
  EXPECT_LT(outside->below->high, outside->validLow);
  EXPECT_GT(outside->above->low, outside->validHigh);
  EXPECT_EQ(outside->above->high, 400);
  EXPECT_FALSE(OutsideViscosityRange(gasnames::kHelium, calc::ViscosityModel::kReference, {350}));
}

// --- translation -----------------------------------------------------------------------

TEST(Translate, RunsTheProgramAsManyTimesFasterAsTheHoldUpTimeIsShorter) {
  Change change = Smaller();
  change.set = SetPoint{Quantity::kVelocity, 50, calc::kAsTyped};
  const auto result = Translate(GcMs(), change);
  ASSERT_TRUE(std::holds_alternative<Translation>(result));
  const Translation& t = std::get<Translation>(result);
  const long double gain =
      static_cast<long double>(t.original.values.holdUpTime) / t.translated.values.holdUpTime;
  EXPECT_EQ(t.speedGain, gain);
  EXPECT_EQ(t.translated.values.velocity, 50);
  EXPECT_EQ(t.translated.oven[1].rate, 20 * gain);
  EXPECT_EQ(t.translated.oven[1].hold, 3 / gain);
  EXPECT_EQ(t.translated.runTime, RunTime(t.translated.oven));
  EXPECT_EQ(t.retentionTimes.front(), 8.4L / gain);
  EXPECT_FALSE(t.phaseRatio);  // 0.25 mm x 0.25 um and 0.18 x 0.18 keep it

  change.set.reset();
  change.speedGain = 2;
  const Translation twice = std::get<Translation>(Translate(GcMs(), change));
  EXPECT_EQ(twice.speedGain, 2);
  EXPECT_NEAR(twice.translated.values.holdUpTime, twice.original.values.holdUpTime / 2, 1e-15);
}

TEST(Translate, SaysWhyItCannot) {
  struct Case {
    const char* name;
    std::function<void(Method&, Change&)> change;
    TranslateFailure::Kind want;
    std::size_t index = 0;
  };
  const Case cases[] = {
      {"an original that Check refuses", [](Method& m, Change&) { m.column.length = 0; },
       TranslateFailure::Kind::kInvalid},
      {"a change that CheckChange refuses", [](Method&, Change& c) { c.speedGain = 0; },
       TranslateFailure::Kind::kInvalid},
      {"an original without a hold-up time",
       [](Method& m, Change&) {
         m.set = {Quantity::kVelocity, 0};
       },
       TranslateFailure::Kind::kNoHoldUpTime},
      {"a new method without a hold-up time",
       [](Method&, Change& c) {
         c.set = SetPoint{Quantity::kVelocity, 0};
       },
       TranslateFailure::Kind::kNewNoHoldUpTime},
      {"a rate beyond the double range", [](Method&, Change& c) { c.speedGain = 1e308L; },
       TranslateFailure::Kind::kProgramOutOfRange},
      {"a rate slowed below the double range",
       [](Method& m, Change& c) {
         m.program = OvenProgram{{0, 50, 0}, {4.9e-324L, 50, 0}};
         c.speedGain = 0.4L;
       },
       TranslateFailure::Kind::kProgramOutOfRange},
      {"a new hold-up time beyond the double range at one temperature",
       [](Method& m, Change& c) {
         m.program = At(50);
         c.speedGain = 4.9e-324L;
       },
       TranslateFailure::Kind::kProgramOutOfRange},
      {"a retention time beyond the double range",
       [](Method& m, Change& c) {
         m.program = At(50);
         c.speedGain = 1e-300L;
         c.retentionTimes = {1, 1e10L};
       },
       TranslateFailure::Kind::kRetentionTimeOutOfRange, 1},
      {"a kept flow that leaves the new method no hold-up time along the program",
       [](Method&, Change& c) {
         c.speedGain = 1e-20L;
         c.keep = Quantity::kFlow;
       },
       TranslateFailure::Kind::kNoGainAlong},
      {"a pressure program that would keep the outlet's pressure at the inlet",
       [](Method& m, Change& c) {
         m.conditions.outlet = Outlet::kAtmosphere;
         m.set = {Quantity::kPressure, 350};
         c.conditions = m.conditions;
         c.speedGain = 1e-20L;
       },
       TranslateFailure::Kind::kNoPressureProgram},
      {"a pressure program whose pressures as written miss the speed gain",
       [](Method&, Change& c) {
         c.column = {1, 0.53L, 0, gasnames::kHydrogen};
         c.speedGain = 0.1L;
       },
       TranslateFailure::Kind::kNoPressureProgram},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Method m = GcMs();
    Change change = Smaller();
    c.change(m, change);
    const auto result = Translate(m, change);
    ASSERT_TRUE(std::holds_alternative<TranslateFailure>(result));
    EXPECT_EQ(std::get<TranslateFailure>(result).kind, c.want);
    EXPECT_EQ(std::get<TranslateFailure>(result).index, c.index);
  }
}

// At a speed gain far from 1 a translation is computed, with a speed gain
// known all along, or refused; never a gain of NaN.
TEST(Translate, KnowsItsSpeedGainAllAlongOrRefuses) {
  Method atmosphere = GcMs();
  atmosphere.conditions.outlet = Outlet::kAtmosphere;
  atmosphere.set = {Quantity::kPressure, 350};
  Method velocity = GcMs();
  velocity.set = {Quantity::kVelocity, 30};
  const std::optional<Quantity> keeps[] = {std::nullopt, Quantity::kFlow, Quantity::kPressure};
  for (const Method& m : {GcMs(), atmosphere, velocity}) {
    for (const long double gain : {1e-300L, 1e-20L, 1e-10L, 1e-3L, 1e3L, 1e10L, 1e20L, 1e300L}) {
      for (const std::optional<Quantity>& keep : keeps) {
        Change change{m.column, m.conditions, std::nullopt, gain, {}, keep};
        const auto result = Translate(m, change);
        const auto* t = std::get_if<Translation>(&result);
        if (t == nullptr) continue;
        SCOPED_TRACE(std::to_string(static_cast<double>(gain)));
        EXPECT_TRUE(std::isfinite(t->gain.first));
        EXPECT_TRUE(std::isfinite(t->gain.last));
        EXPECT_TRUE(std::isfinite(t->gain.largest));
        if (t->translatedControl.pressureProgram) {
          EXPECT_LE(t->gain.largest, kGainMiss);
        }
      }
    }
  }
}

TEST(Translate, WarnsOfAGainThatDriftsAtAKeptQuantity) {
  Change keep = Smaller();
  keep.keep = Quantity::kPressure;
  const Translation kept = std::get<Translation>(Translate(GcMs(), keep));
  const std::optional<TranslationWarning> w = GainWarningOf(keep, kept);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->id, TranslationWarning::Id::kGainDrifts);
  EXPECT_EQ(w->kept, Quantity::kPressure);
  EXPECT_EQ(w->first, kept.gain.first);
  EXPECT_EQ(w->last, kept.gain.last);
  EXPECT_GT(std::fabs(w->last / w->first - 1), kGainDrift);
  EXPECT_EQ(w->firstCelsius, 50);
  EXPECT_EQ(w->lastCelsius, 300);

  // The default control keeps the gain; a kept quantity at one temperature
  // has nothing to drift along.
  const Translation matched = std::get<Translation>(Translate(GcMs(), Smaller()));
  EXPECT_FALSE(GainWarningOf(Smaller(), matched));
  Method once = GcMs();
  once.program = At(50);
  EXPECT_FALSE(GainWarningOf(keep, std::get<Translation>(Translate(once, keep))));
}

TEST(Translate, NotesAPhaseRatioThatChangesOrAFilmOnOneSideOnly) {
  Change thicker = Smaller();
  thicker.column.film = 0.5L;
  const Translation t = std::get<Translation>(Translate(GcMs(), thicker));
  ASSERT_TRUE(t.phaseRatio);
  EXPECT_NEAR(t.phaseRatio->film, 0.18L, 1e-12L);  // 0.18 mm x 0.18 um keeps it

  Change bare = Smaller();
  bare.column.film = 0;
  const Translation u = std::get<Translation>(Translate(GcMs(), bare));
  ASSERT_TRUE(u.phaseRatio);
  EXPECT_NEAR(u.phaseRatio->before, 249.25, 0.01);
  EXPECT_TRUE(std::isnan(u.phaseRatio->after));

  Method original = GcMs();
  original.column.film = 0;
  const Translation v = std::get<Translation>(Translate(original, Smaller()));
  ASSERT_TRUE(v.phaseRatio);
  EXPECT_TRUE(std::isnan(v.phaseRatio->before));
  EXPECT_EQ(v.phaseRatio->film, 0);
}

TEST(Translate, TakesAProgramOfAnyNumberOfRows) {
  Method longer = GcMs();
  longer.program = OvenProgram{{0, 50, 1e300L}};
  EXPECT_EQ(Check(longer).front().reason, Reason::kTooManyRows);
  EXPECT_TRUE(CheckTranslatable(longer).empty());
  const auto result = Translate(longer, Smaller());
  ASSERT_TRUE(std::holds_alternative<Translation>(result));
  // Solving for the column is checked all the same.
  longer.conditions.outlet = Outlet::kAtmosphere;
  longer.set = {Quantity::kPressure, 0};
  longer.solve = SolveFor{calc::ColumnSize::kLength, 2};
  ASSERT_FALSE(CheckTranslatable(longer).empty());
  EXPECT_EQ(CheckTranslatable(longer).front().reason, Reason::kNoColumn);
}

TEST(CheckChange, NamesTheNewMethodsInputs) {
  Change change = Smaller();
  change.retentionTimes = {5, -1};
  change.speedGain = 0;
  change.column.film = 90;
  const std::vector<Problem> problems = CheckChange(GcMs(), change);
  ASSERT_EQ(problems.size(), 3u) << Describe(problems);
  EXPECT_EQ(problems[0].input, Input::kFilm);
  EXPECT_NEAR(problems[0].bound, 90, 1e-12);
  EXPECT_EQ(problems[1].input, Input::kSpeedGain);
  EXPECT_EQ(problems[2].input, Input::kRetentionTime);
  EXPECT_EQ(problems[2].index, 1u);
}

// --- the table's texts -----------------------------------------------------------------

TEST(Table, HasTheColumnsOfTheMethodInTheWindowsDigits) {
  Method m = GcMs();
  m.split = {calc::SplitKind::kRatio, 20};
  const std::vector<Row> rows = Rows(m);
  const std::vector<TableColumn> columns = Table(m, rows, {calc::PressureUnit::kBar, true}, ",");
  std::vector<std::string> titles;
  for (const TableColumn& c : columns) titles.push_back(c.title);
  EXPECT_EQ(titles, (std::vector<std::string>{
                        "Time", "Temperature", "Inlet pressure", "Inlet pressure", "Column flow",
                        "Velocity", "Hold-up time", "Split flow", "Split ratio", "Outlet velocity",
                        "Outlet flow", "Pressure ratio", "Compression"}));
  EXPECT_EQ(columns[2].unit, "bar gauge");
  EXPECT_EQ(columns[0].cells[1], "2,00");
  EXPECT_EQ(columns[1].cells[1], "50,0");
  EXPECT_EQ(columns[4].cells[1], "1,20");
  EXPECT_EQ(columns[7].cells[1], "24,0");
  EXPECT_EQ(columns[11].cells[1], "");  // no pressure ratio at a vacuum outlet

  Method sweep;
  sweep.program = Sweep{40, 60, 20};
  const std::vector<TableColumn> plain = Table(sweep, Rows(sweep), {}, ".");
  ASSERT_EQ(plain.size(), 6u);
  EXPECT_EQ(plain[0].cells, (std::vector<std::string>{"40", "60"}));
  EXPECT_EQ(plain[1].cells[0], "350.0");
}

// A face finds a column by its key and plots its values, in the unit
// shown, without reading titles or cells; the German table has German
// titles and units and the same keys and values.
TEST(Table, NamesEachColumnByKeyAndHoldsItsValues) {
  Method m = GcMs();
  const std::vector<Row> rows = Rows(m);
  const TableOptions psi{calc::PressureUnit::kPsi, true};
  const std::vector<TableColumn> columns = Table(m, rows, psi, ".");
  TableOptions german = psi;
  german.german = true;
  const std::vector<TableColumn> de = Table(m, rows, german, ",");
  std::vector<std::string> keys, units, titles;
  for (const TableColumn& c : columns) keys.push_back(c.key), units.push_back(c.unitKey);
  for (const TableColumn& c : de) titles.push_back(c.title + ", " + c.unit);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"time", "temperature", "inlet_pressure", "inlet_pressure_abs",
                                      "column_flow", "velocity", "hold_up_time", "outlet_velocity",
                                      "outlet_flow", "pressure_ratio", "compression_factor"}));
  EXPECT_EQ(units, (std::vector<std::string>{"min", "c", "psi", "psi", "ml_min", "cm_s", "min",
                                             "cm_s", "ml_min", "", ""}));
  EXPECT_EQ(titles[2], "Eingangsdruck, psi Überdruck");
  EXPECT_EQ(titles[3], "Eingangsdruck, psi absolut");
  EXPECT_EQ(titles[9], "Druckverhältnis, P");
  for (std::size_t c = 0; c < columns.size(); ++c) {
    EXPECT_EQ(de[c].key, columns[c].key);
    ASSERT_EQ(columns[c].values.size(), rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const double v = columns[c].values[r];
      // An empty cell is an unknown value; a shown one is the value rounded.
      if (columns[c].cells[r].empty()) {
        EXPECT_TRUE(std::isnan(v)) << keys[c];
      } else {
        const std::string& cell = columns[c].cells[r];
        const auto shown = numtext::Parse(cell, ".");
        ASSERT_TRUE(shown.has_value()) << cell;
        const std::size_t point = cell.find('.');
        const int decimals = point == std::string::npos ? 0 : int(cell.size() - point - 1);
        EXPECT_NEAR(v, static_cast<double>(*shown), 0.5 * std::pow(10.0, -decimals) * 1.000001)
            << keys[c] << " " << cell;
      }
    }
  }
  // The gauge pressure in psi: the row's pascals by the psi's definition.
  EXPECT_NEAR(columns[2].values[1], static_cast<double>(rows[1].values.pressure) / 6894.757293168,
              1e-9);
}

TEST(Table, ShowsNoValueOtherThanZeroAsZero) {
  Method small;
  small.set = {Quantity::kFlow, 0.004L, calc::kAsTyped};
  small.split = {calc::SplitKind::kRatio, 400};
  small.program = Sweep{35, 45, 10};
  const std::vector<TableColumn> columns = Table(small, Rows(small), {}, ".");
  EXPECT_EQ(columns[3].cells, (std::vector<std::string>{"0.004", "0.004"}));
  EXPECT_EQ(columns[6].cells[0], "1.6");  // the split flow keeps its decimals

  // Rows a thousandth of a minute apart; the temperature a tenth of a degree.
  Method quick;
  quick.column.length = 30;
  quick.program = OvenProgram{{0, 50, 0}, {20, 50.1L, 0}};
  quick.every = 0.001L;
  const std::vector<TableColumn> rows = Table(quick, Rows(quick), {}, ".");
  EXPECT_EQ(rows[0].cells,
            (std::vector<std::string>{"0.000", "0.001", "0.002", "0.003", "0.004", "0.005"}));
  EXPECT_EQ(rows[1].cells[1], "50.0");

  // The usual decimals where no value needs more; scientific notation where
  // nine decimals would not do.
  EXPECT_EQ(Text(Shown::kFlow, 0.006L, "."), "0.01");
  EXPECT_EQ(Text(Shown::kFlow, 0.004L, ","), "0,004");
  EXPECT_EQ(Text(Shown::kFlow, -0.004L, "."), "-0.004");
  EXPECT_EQ(Text(Shown::kTime, 2e-302L, "."), "2E-302");
  EXPECT_EQ(Text(Shown::kFlow, 0, "."), "0.00");
}

// The window shows psi at the form's 0.145 per kPa; a method's texts convert
// by the definition of the psi.
TEST(Text, ConvertsPressuresByTheUnitsDefinition) {
  const long double pa = 1000 * 6894.757293168361336722673L;
  EXPECT_EQ(Text(Shown::kPressure, pa, ".", calc::PressureUnit::kPsi), "1000.0");
  EXPECT_EQ(*calc::PressureInUnit(static_cast<double>(pa), calc::PressureUnit::kPsi),
            static_cast<double>(pa) * 1.45E-4L);
  EXPECT_EQ(Text(Shown::kPressure, 150000, ".", calc::PressureUnit::kBar), "1.500");
  EXPECT_EQ(Text(Shown::kFlow, kNaN, "."), "");
}

}  // namespace
}  // namespace method
