#include "calculator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstring>
#include <deque>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "flowcalc.h"
#include "fpfault.h"
#include "gasnames.h"
#include "textview.h"

namespace calc {
namespace {

// The program loads the name tables before it creates the window.
class NameTablesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { gasnames::LoadNameTables(); }
  void TearDown() override { gasnames::FreeNameTables(); }
};
const auto* const kNameTables = ::testing::AddGlobalTestEnvironment(new NameTablesEnvironment);

// Buttons of the unit group.
constexpr int kKPaButton = 0;
constexpr int kPsiButton = 1;
constexpr int kBarButton = 2;

constexpr std::array<Field, 9> kEdits{Field::kTime, Field::kLen,  Field::kDmr,
                                      Field::kTemp, Field::kPres, Field::kFlow,
                                      Field::kVel,  Field::kSplt, Field::kRate};

// A TextView that counts the texts the calculator reads and lets a test pick
// the unit group's answer and make a read fail.
class SpyView : public TextView {
 public:
  std::string EditText(Field edit) const override {
    ++reads;
    if (failRead) throw std::runtime_error("control gone");
    return TextView::EditText(edit);
  }
  int SelectedUnit() const override { return unit ? *unit : TextView::SelectedUnit(); }

  mutable int reads = 0;
  bool failRead = false;
  std::optional<int> unit;
};

// A calculator on a view, started and shown as the window does it. The
// separator setting answers from `answers` first, then `setting`.
class Calc {
 public:
  explicit Calc(std::optional<std::string> setting = ".") : setting_(std::move(setting)) {
    view.SetNotify([this](Field source) {
      echoes.push_back({source, calc.state().FBusy});
      calc.Change(source);
    });
    calc.FormCreate();
    view.Show();
    echoes.clear();
  }
  Calc(const Calc&) = delete;
  Calc& operator=(const Calc&) = delete;

  std::string Text(Field edit) const { return view.EditText(edit); }
  std::array<std::string, 9> Texts() const {
    std::array<std::string, 9> texts;
    for (Field f : kEdits) texts[static_cast<int>(f)] = view.TextView::EditText(f);
    return texts;
  }
  void Type(Field edit, const std::string& text) { view.UserType(edit, text); }

  std::optional<std::string> setting_;
  std::deque<std::optional<std::string>> answers;
  SpyView view;
  TCalculator calc{view, [this] {
                     if (answers.empty()) return setting_;
                     auto next = answers.front();
                     answers.pop_front();
                     return next;
                   }};
  // Every notification the view raised, with FBusy at that moment.
  std::vector<std::pair<Field, bool>> echoes;
};

bool SameState(const State& a, const State& b) {
  // Bitwise, so that -0 and 0 differ and nothing is hidden by tolerance.
  const auto bits = [](const State& s) {
    return std::vector<double>{s.FLen, s.FDmr,  s.FTemp, s.FPres, s.FFlow,
                               s.FVel, s.FSplt, s.FRate, s.FTime};
  };
  const auto x = bits(a), y = bits(b);
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (std::memcmp(&x[i], &y[i], sizeof(double)) != 0) return false;
  }
  return a.FGas == b.FGas && a.FUnit == b.FUnit && a.FBusy == b.FBusy;
}

TEST(CalculatorStartUp, ShowsTheStartUpValuesWithTheLocalesSeparator) {
  for (const std::string sep : {".", ","}) {
    SCOPED_TRACE("separator " + sep);
    Calc c(sep);
    EXPECT_EQ(c.Text(Field::kLen), "100");
    EXPECT_EQ(c.Text(Field::kDmr), "0" + sep + "25");
    EXPECT_EQ(c.Text(Field::kTemp), "35");
    EXPECT_EQ(c.Text(Field::kPres), "350");
    EXPECT_EQ(c.Text(Field::kFlow), "2" + sep + "63");
    EXPECT_EQ(c.Text(Field::kVel), "29" + sep + "8");
    EXPECT_EQ(c.Text(Field::kTime), "5" + sep + "589");
    EXPECT_EQ(c.Text(Field::kSplt), "0" + sep + "0");
    EXPECT_EQ(c.Text(Field::kRate), "");

    const std::vector<std::pair<std::string, int>> gases{
        {"Azot", 2}, {"Argon", 3}, {"Helium", 4}, {"Wasserstoff", 5}};
    EXPECT_EQ(c.view.GasEntries(), gases);
    EXPECT_EQ(c.view.GasIndex(), 2);
    EXPECT_EQ(c.view.SelectedUnit(), kKPaButton);

    const State& s = c.calc.state();
    EXPECT_EQ(s.FGas, gasnames::kHelium);
    EXPECT_EQ(s.FUnit, PressureUnit::kKPa);
    EXPECT_EQ(s.FLen, 100.0);
    EXPECT_EQ(s.FDmr, static_cast<double>(0.25L * 0.001L));
    EXPECT_EQ(s.FTemp, static_cast<double>(35.0L + 273.15L));
    EXPECT_EQ(s.FPres, 350000.0);
    EXPECT_EQ(s.FRate, 0.0);
    EXPECT_EQ(s.FSplt, 0.0);
    EXPECT_FALSE(s.FBusy);
  }
}

TEST(CalculatorStartUp, IgnoresNotificationsRaisedWhileItWritesTheStartUpTexts) {
  // A view that notifies even before it is shown: FormCreate's own writes
  // must be turned away, so only the pressure is read (by step 9).
  SpyView view;
  TCalculator* calcPtr = nullptr;
  view.Show();
  view.SetNotify([&](Field source) { calcPtr->Change(source); });
  TCalculator calc(view, [] { return std::optional<std::string>("."); });
  calcPtr = &calc;
  calc.FormCreate();
  EXPECT_EQ(view.reads, 1);
  EXPECT_EQ(view.EditText(Field::kFlow), "2.63");
  EXPECT_FALSE(calc.state().FBusy);
}

// One row of the recalculation table: what the user does, and which other
// edits and which state fields it must change.
struct ChainRow {
  const char* name;
  Field source;
  const char* text;  // typed text; nullptr for the gas list and unit group
  int index;
  std::set<Field> rewritten;
  std::set<std::string> changed;
};

std::set<std::string> ChangedFields(const State& a, const State& b) {
  std::set<std::string> changed;
  const auto check = [&](const char* name, double x, double y) {
    if (std::memcmp(&x, &y, sizeof x) != 0) changed.insert(name);
  };
  check("FLen", a.FLen, b.FLen);
  check("FDmr", a.FDmr, b.FDmr);
  check("FTemp", a.FTemp, b.FTemp);
  check("FPres", a.FPres, b.FPres);
  check("FFlow", a.FFlow, b.FFlow);
  check("FVel", a.FVel, b.FVel);
  check("FSplt", a.FSplt, b.FSplt);
  check("FRate", a.FRate, b.FRate);
  check("FTime", a.FTime, b.FTime);
  if (a.FGas != b.FGas) changed.insert("FGas");
  if (a.FUnit != b.FUnit) changed.insert("FUnit");
  return changed;
}

const std::set<Field> kPressureChainEdits{Field::kFlow, Field::kVel, Field::kTime, Field::kSplt};

TEST(CalculatorRecalc, EachInputRunsItsOwnChainAndNeverRewritesItself) {
  const std::vector<ChainRow> rows{
      {"length",
       Field::kLen,
       "30",
       0,
       kPressureChainEdits,
       {"FLen", "FFlow", "FVel", "FTime", "FSplt"}},
      {"diameter",
       Field::kDmr,
       "0.32",
       0,
       kPressureChainEdits,
       {"FDmr", "FFlow", "FVel", "FTime", "FSplt"}},
      {"temperature",
       Field::kTemp,
       "120",
       0,
       kPressureChainEdits,
       {"FTemp", "FFlow", "FVel", "FTime", "FSplt"}},
      {"pressure",
       Field::kPres,
       "200.00",
       0,
       kPressureChainEdits,
       {"FPres", "FFlow", "FVel", "FTime", "FSplt"}},
      {"flow",
       Field::kFlow,
       "1.5",
       0,
       {Field::kPres, Field::kVel, Field::kTime, Field::kSplt},
       {"FFlow", "FPres", "FVel", "FTime", "FSplt"}},
      {"velocity",
       Field::kVel,
       "40",
       0,
       {Field::kPres, Field::kFlow, Field::kTime, Field::kSplt},
       {"FVel", "FPres", "FFlow", "FTime", "FSplt"}},
      {"split flow", Field::kSplt, "100", 0, {Field::kRate}, {"FSplt", "FRate"}},
      {"split ratio", Field::kRate, "20", 0, {Field::kSplt}, {"FRate", "FSplt"}},
      {"gas",
       Field::kGas,
       nullptr,
       3,
       kPressureChainEdits,
       {"FGas", "FFlow", "FVel", "FTime", "FSplt"}},
      {"unit", Field::kUnit, nullptr, 2, {Field::kPres}, {"FUnit"}},
  };
  for (const ChainRow& row : rows) {
    SCOPED_TRACE(row.name);
    Calc c;
    c.Type(Field::kRate, "50");  // so that the split flow is not 0
    const State before = c.calc.state();
    const auto textsBefore = c.Texts();

    if (row.source == Field::kGas) {
      c.view.UserPickGas(row.index);
    } else if (row.source == Field::kUnit) {
      c.view.UserClickUnit(row.index);
    } else {
      c.Type(row.source, row.text);
    }

    EXPECT_EQ(ChangedFields(before, c.calc.state()), row.changed);
    const auto texts = c.Texts();
    for (Field f : kEdits) {
      const int i = static_cast<int>(f);
      if (f == row.source) {
        EXPECT_EQ(texts[i], row.text) << "edit " << i << " was rewritten";
      } else {
        EXPECT_EQ(texts[i] != textsBefore[i], row.rewritten.count(f) == 1) << "edit " << i;
      }
    }
  }
}

TEST(CalculatorRecalc, OwnWritesEchoBackWhileBusyAndAreTurnedAway) {
  Calc c;
  c.Type(Field::kRate, "50");
  c.echoes.clear();
  c.view.reads = 0;
  c.Type(Field::kFlow, "1.5");
  // The user's notification, then one echo from each rewritten edit that
  // notifies (edTime does not).
  ASSERT_EQ(c.echoes.size(), 4u);
  EXPECT_EQ(c.echoes[0], std::make_pair(Field::kFlow, false));
  for (std::size_t i = 1; i < c.echoes.size(); ++i) EXPECT_TRUE(c.echoes[i].second);
  EXPECT_EQ(c.view.reads, 1);  // only the user's own edit was read
  EXPECT_FALSE(c.calc.state().FBusy);
}

TEST(CalculatorRecalc, ReadsAndWritesAskForTheSeparatorEachTime) {
  Calc c;
  // The read sees ",", then the four writes of the chain alternate.
  c.answers = {",", ".", ",", ".", ","};
  c.Type(Field::kDmr, "0,32");
  EXPECT_EQ(c.calc.state().FDmr, static_cast<double>(0.32L * 0.001L));
  EXPECT_EQ(c.Text(Field::kFlow), "7.05");
  EXPECT_EQ(c.Text(Field::kVel), "48,9");
  EXPECT_EQ(c.Text(Field::kTime), "3.411");
  EXPECT_EQ(c.Text(Field::kSplt), "0,0");
  EXPECT_TRUE(c.answers.empty());
}

TEST(CalculatorRecalc, ReadsAPressureWithItsUnitAndShowsItFromTheExtendedProduct) {
  Calc c;
  // Read: psi times 6894.7625831; shown: FPres times 1.45E-4.
  c.view.UserClickUnit(kPsiButton);
  EXPECT_EQ(c.Text(Field::kPres), "50.8");
  c.Type(Field::kPres, "50");
  EXPECT_EQ(c.calc.state().FPres, static_cast<double>(50.0L * 6894.7625831L));
  EXPECT_EQ(c.Text(Field::kPres), "50");
  c.view.UserClickUnit(kKPaButton);
  EXPECT_EQ(c.Text(Field::kPres), "344.7");

  // 10 kPa is 1.45 psi: the extended product lies just above the tie, a
  // double product just below it.
  c.Type(Field::kPres, "10");
  c.view.UserClickUnit(kPsiButton);
  EXPECT_EQ(c.Text(Field::kPres), "1.5");
  c.view.UserClickUnit(kBarButton);
  EXPECT_EQ(c.Text(Field::kPres), "0.100");
}

TEST(CalculatorRecalc, AnUnknownUnitStoresNoPressureButStillRunsTheChain) {
  Calc c;
  c.view.unit = 7;
  c.calc.Change(Field::kUnit);
  EXPECT_EQ(c.calc.state().FUnit, static_cast<PressureUnit>(7));
  EXPECT_EQ(c.Text(Field::kPres), "350");  // nothing to show it in

  c.Type(Field::kPres, "200");
  EXPECT_EQ(c.calc.state().FPres, 350000.0);
  EXPECT_EQ(c.Text(Field::kFlow), "2.63");
}

TEST(CalculatorRecalc, ASourceWithoutAFieldChangesNothing) {
  Calc c;
  const State before = c.calc.state();
  const auto texts = c.Texts();
  c.calc.Change(static_cast<Field>(42));
  c.calc.Change(Field::kTime);
  EXPECT_TRUE(SameState(before, c.calc.state()));
  EXPECT_EQ(c.Texts(), texts);
}

// Texts that must not change anything, with the separator they are read under.
struct RejectRow {
  const char* name;
  const char* separator;
  Field field;
  const char* text;
  Unused reason;
};

// What becomes unknown and empty when an input is unknown.
std::set<Field> FollowersOf(Field input) {
  switch (input) {
    case Field::kFlow:
      return {Field::kPres, Field::kVel, Field::kTime, Field::kSplt};
    case Field::kVel:
      return {Field::kPres, Field::kFlow, Field::kTime, Field::kSplt};
    case Field::kSplt:
      return {Field::kRate};
    case Field::kRate:
      return {Field::kSplt};
    default:
      return {Field::kFlow, Field::kVel, Field::kTime, Field::kSplt};
  }
}

bool IsUnknown(double value) {
  return value != value;
}

double ValueOf(const State& s, Field field) {
  return s.*MemberOf(field);
}

TEST(CalculatorFailures, ATextNotUsedMakesItsInputAndWhatFollowsUnknown) {
  constexpr Unused kNaN = Unused::kNotANumber;
  constexpr Unused kNoColumn = Unused::kNoColumn;
  constexpr Unused kImpossible = Unused::kNotPossible;
  const std::vector<RejectRow> rows{
      {"empty", ".", Field::kLen, "", kNaN},
      {"spaces only", ".", Field::kDmr, "   ", kNaN},
      {"lone plus", ".", Field::kTemp, "+", kNaN},
      {"lone minus", ".", Field::kPres, "-", kNaN},
      {"exponent without mantissa", ".", Field::kFlow, "E5", kNaN},
      {"tab", ".", Field::kVel, "\t5", kNaN},
      {"grouping", ".", Field::kSplt, "1 000", kNaN},
      {"comma under point", ".", Field::kRate, "5,", kNaN},
      {"point under comma", ",", Field::kLen, "5.", kNaN},
      {"letter", ",", Field::kDmr, "3a", kNaN},
      {"exponent digit left over", ".", Field::kTemp, "1e5000", kNaN},
      {"beyond the extended range", ".", Field::kFlow, "1e4933", kNaN},
      // Valid texts whose value overflows on the store.
      {"1e600 length", ".", Field::kLen, "1e600", kNaN},
      {"-1e600 flow", ".", Field::kFlow, "-1e600", kNaN},
      {"1e600 velocity", ".", Field::kVel, "1e600", kNaN},
      {"1e600 split flow", ".", Field::kSplt, "1e600", kNaN},
      {"1e600 split ratio", ".", Field::kRate, "1e600", kNaN},
      {"1e600 temperature", ".", Field::kTemp, "1e600", kNaN},
      {"kPa times 1000 beyond a double", ".", Field::kPres, "1e306", kNaN},
      {"1e400 kPa", ".", Field::kPres, "1e400", kNaN},
      // Values that describe no column.
      {"length 0", ".", Field::kLen, "0", kNoColumn},
      {"negative length", ",", Field::kLen, "-30", kNoColumn},
      {"length too small for a double", ".", Field::kLen, "1e-400", kNoColumn},
      {"diameter 0", ",", Field::kDmr, "0", kNoColumn},
      {"negative diameter", ".", Field::kDmr, "-0.25", kNoColumn},
      {"diameter too small for a double once in m", ".", Field::kDmr, "1e-322", kNoColumn},
      {"absolute zero", ",", Field::kTemp, "-273,15", kNoColumn},
      {"below absolute zero", ".", Field::kTemp, "-300", kNoColumn},
      // Inlet pressures no gas has: at or below an absolute zero.
      {"an inlet at absolute zero", ".", Field::kPres, "-101.325", kImpossible},
      {"an inlet below absolute zero", ",", Field::kPres, "-300", kImpossible},
      // The other locale's separator: the field shows one number, the
      // calculator would compute with another.
      {"30.5 under a comma", ",", Field::kLen, "30.5", kNaN},
      {"0.25 under a comma", ",", Field::kDmr, "0.25", kNaN},
      {"1,5 under a point", ".", Field::kTemp, "1,5", kNaN},
  };
  for (const RejectRow& row : rows) {
    SCOPED_TRACE(row.name);
    Calc c(row.separator);
    c.Type(Field::kRate, "50");
    auto texts = c.Texts();
    c.Type(row.field, row.text);
    EXPECT_TRUE(IsUnknown(ValueOf(c.calc.state(), row.field)));
    const std::set<Field> followers = FollowersOf(row.field);
    texts[static_cast<int>(row.field)] = row.text;
    for (Field f : followers) {
      texts[static_cast<int>(f)] = "";
      EXPECT_TRUE(IsUnknown(ValueOf(c.calc.state(), f))) << "field " << static_cast<int>(f);
    }
    EXPECT_EQ(c.Texts(), texts);
    // Marked as not used, with the reason, in the core and on the view, and
    // no other edit.
    for (Field f : kEdits) {
      const Unused expected = f == row.field ? row.reason : Unused::kUsed;
      EXPECT_EQ(c.calc.UnusedReason(f), expected) << "edit " << static_cast<int>(f);
      EXPECT_EQ(c.view.MarkOf(f), expected) << "edit " << static_cast<int>(f);
    }
  }
}

TEST(CalculatorFailures, TheMarkStaysUntilATextIsTakenOrTheProgramWritesTheField) {
  Calc c(",");
  c.Type(Field::kLen, "30.5");
  c.Type(Field::kFlow, "x");
  c.Type(Field::kDmr, "0,32");  // rewrites the flow, not the length
  EXPECT_TRUE(c.view.IsMarked(Field::kLen));
  EXPECT_FALSE(c.view.IsMarked(Field::kFlow));
  EXPECT_TRUE(IsUnknown(c.calc.state().FLen));
  EXPECT_EQ(c.Text(Field::kFlow), "");  // still nothing to compute with
  c.Type(Field::kLen, "30,5");
  EXPECT_FALSE(c.view.IsMarked(Field::kLen));
  EXPECT_EQ(c.calc.state().FLen, 30.5);

  // A pressure typed in no known unit parses and is taken, though not stored.
  c.Type(Field::kPres, "-");
  EXPECT_TRUE(c.view.IsMarked(Field::kPres));
  c.view.unit = 7;
  c.Type(Field::kPres, "5");
  EXPECT_FALSE(c.view.IsMarked(Field::kPres));
}

TEST(CalculatorFailures, AnUnusedTextEndsNoRecalc) {
  Calc c;
  c.view.SetNotify(nullptr);  // the test calls the calculator itself
  for (const char* text : {"abc", "1e600", "0"}) {
    c.view.UserType(Field::kLen, text);
    EXPECT_NO_THROW(c.calc.Recalc(Field::kLen));
    EXPECT_TRUE(IsUnknown(c.calc.state().FLen));
    EXPECT_FALSE(c.calc.state().FBusy);
  }
  c.view.UserType(Field::kLen, "50");
  c.calc.Change(Field::kLen);
  EXPECT_EQ(c.calc.state().FLen, 50.0);
}

TEST(CalculatorFailuresDeathTest, AFaultTheDesignDoesNotNameEndsTheProgramWithAMessage) {
  // A control that fails to answer is a defect, not an input to ignore.
  Calc c;
  c.view.failRead = true;
  EXPECT_DEATH(c.calc.Change(Field::kDmr), "control gone");
}

TEST(CalculatorStartUp, AViewThatThrowsDoesNotLeaveTheCalculatorBusy) {
  SpyView view;
  TCalculator calc(view, [] { return std::optional<std::string>("."); });
  view.failRead = true;  // FormCreate's read of the pressure fails
  EXPECT_THROW(calc.FormCreate(), std::runtime_error);
  EXPECT_FALSE(calc.state().FBusy);
}

TEST(CalculatorGasItemData, HasNoOverflowAtTheEndsOfTheIntRange) {
  EXPECT_EQ(GasToItemData(gasnames::kHelium), 4);
  EXPECT_EQ(ItemDataToGas(4), gasnames::kHelium);
  EXPECT_EQ(GasToItemData(INT_MAX), std::nullopt);
  EXPECT_EQ(ItemDataToGas(INT_MIN), std::nullopt);
  EXPECT_EQ(ItemDataToGas(INT_MIN + 1), INT_MIN);
}

TEST(CalculatorFailures, AGasListWithoutSelectionStoresNothing) {
  SpyView view;
  TCalculator calc(view, [] { return std::optional<std::string>("."); });
  view.Show();
  calc.Change(Field::kGas);  // before FormCreate the list is empty
  EXPECT_EQ(calc.state().FGas, 0);
  EXPECT_EQ(view.EditText(Field::kFlow), "");  // no updater ran
  EXPECT_FALSE(calc.state().FBusy);
}

// Replaces "{sep}" in a text by the separator.
std::string WithSeparator(std::string text, const std::string& sep) {
  for (std::size_t at; (at = text.find("{sep}")) != std::string::npos;) text.replace(at, 5, sep);
  return text;
}

// A value that cannot be computed: what the user types, and which edits are
// then empty with their state fields unknown. The steps' texts use {sep}.
struct UnknownRow {
  const char* name;
  std::vector<std::pair<Field, const char*>> steps;
  std::set<Field> unknown;
};

TEST(CalculatorUnknownValues, AreEmptyAndNaNNeverStaleOrAnErrorCode) {
  const std::set<Field> fromViscosity{Field::kFlow, Field::kVel, Field::kTime, Field::kSplt};
  const std::vector<UnknownRow> rows{
      {"velocity 0: the hold-up time would be infinite", {{Field::kVel, "0"}}, {Field::kTime}},
      {"flow 0: the split ratio divides by zero",
       {{Field::kFlow, "0"}, {Field::kSplt, "10"}},
       {Field::kTime, Field::kRate}},
      {"0/0 split ratio", {{Field::kFlow, "0"}, {Field::kSplt, "0"}}, {Field::kTime, Field::kRate}},
      {"split flow beyond the double range", {{Field::kRate, "1e308"}}, {Field::kSplt}},
      {"split ratio beyond the double range",
       {{Field::kLen, "1000"}, {Field::kSplt, "1{sep}7e308"}},
       {Field::kRate}},
      // The Newton solver overflows: the pressure equation fails, and what is
      // computed from the pressure is unknown too.
      {"failed flow equation",
       {{Field::kLen, "1e308"}, {Field::kDmr, "5e-321"}, {Field::kVel, "1e308"}},
       {Field::kPres, Field::kFlow, Field::kSplt}},
      // The viscosity fit is below zero at 1 K.
      {"viscosity not above zero", {{Field::kTemp, "-272{sep}15"}}, fromViscosity},
      {"an unknown pressure spreads to the next input",
       {{Field::kTemp, "-272{sep}15"}, {Field::kFlow, "1"}, {Field::kTemp, "35"}},
       {Field::kPres, Field::kFlow, Field::kVel, Field::kTime, Field::kSplt}},
      // What needs only known inputs is known without the column: the
      // hold-up time from the length and a typed velocity, the split from a
      // typed flow; never what needs the column.
      {"a velocity over a refused diameter still has its hold-up time",
       {{Field::kDmr, "x"}, {Field::kVel, "40"}},
       {Field::kPres, Field::kFlow, Field::kSplt}},
      {"a velocity at no temperature still has its hold-up time",
       {{Field::kTemp, "-300"}, {Field::kVel, "40"}},
       {Field::kPres, Field::kFlow, Field::kSplt}},
      {"a velocity where the viscosity has no value still has its hold-up time",
       {{Field::kTemp, "-272{sep}15"}, {Field::kVel, "40"}},
       {Field::kPres, Field::kFlow, Field::kSplt}},
      {"a velocity over a refused length has no hold-up time",
       {{Field::kLen, ""}, {Field::kVel, "40"}},
       {Field::kPres, Field::kFlow, Field::kTime, Field::kSplt}},
      {"a flow over no diameter still has its split flow",
       {{Field::kDmr, "0"}, {Field::kFlow, "2"}},
       {Field::kPres, Field::kVel, Field::kTime}},
      {"a split flow over a typed flow and no diameter has its ratio",
       {{Field::kDmr, "0"}, {Field::kFlow, "2"}, {Field::kSplt, "100"}},
       {Field::kPres, Field::kVel, Field::kTime}},
      {"a refused diameter after a velocity: the column is the pressure's again",
       {{Field::kVel, "40"}, {Field::kDmr, "x"}},
       {Field::kFlow, Field::kVel, Field::kTime, Field::kSplt}},
  };
  for (const std::string sep : {".", ","}) {
    for (const UnknownRow& row : rows) {
      SCOPED_TRACE(row.name + (" under " + sep));
      Calc c(sep);
      c.Type(Field::kRate, "20");
      for (const auto& [field, text] : row.steps) c.Type(field, WithSeparator(text, sep));
      const State& s = c.calc.state();
      const std::pair<Field, double> values[] = {{Field::kPres, s.FPres}, {Field::kFlow, s.FFlow},
                                                 {Field::kVel, s.FVel},   {Field::kTime, s.FTime},
                                                 {Field::kSplt, s.FSplt}, {Field::kRate, s.FRate}};
      for (const auto& [field, value] : values) {
        const bool typed = std::any_of(row.steps.begin(), row.steps.end(),
                                       [f = field](const auto& step) { return step.first == f; });
        if (typed) continue;
        const bool unknown = row.unknown.count(field) == 1;
        EXPECT_EQ(IsUnknown(value), unknown) << "field " << static_cast<int>(field);
        EXPECT_EQ(c.Text(field).empty(), unknown) << "field " << static_cast<int>(field);
      }
      EXPECT_FALSE(s.FBusy);
    }
  }
}

TEST(CalculatorUnknownValues, AreReplacedOnceAValueCanBeComputed) {
  Calc c;
  c.Type(Field::kVel, "0");
  ASSERT_TRUE(IsUnknown(c.calc.state().FTime));
  c.Type(Field::kVel, "40");
  EXPECT_EQ(c.Text(Field::kTime), "4.167");

  c.Type(Field::kTemp, "-272.15");
  c.Type(Field::kFlow, "1");
  ASSERT_EQ(c.Text(Field::kPres), "");
  // Every unit shows an unknown pressure as empty.
  for (const int unit : {1, 2, 0}) {
    c.view.UserClickUnit(unit);
    EXPECT_EQ(c.Text(Field::kPres), "");
  }
  c.Type(Field::kPres, "350");
  c.Type(Field::kTemp, "35");
  EXPECT_EQ(c.Text(Field::kFlow), "2.63");
  EXPECT_EQ(c.Text(Field::kTime), "5.589");
}

TEST(CalculatorUnknownValues, TheHoldUpTimeIsTheLengthOverATypedVelocityWithOrWithoutTheColumn) {
  Calc whole;
  whole.Type(Field::kVel, "37.5");
  Calc part;
  part.Type(Field::kDmr, "");
  part.Type(Field::kVel, "37.5");
  EXPECT_EQ(part.Text(Field::kTime), "4.444");
  EXPECT_EQ(part.calc.state().FTime, whole.calc.state().FTime);
  EXPECT_EQ(part.Text(Field::kFlow), "");
  // A new length rests the column on the pressure, which is unknown.
  part.Type(Field::kLen, "30");
  EXPECT_EQ(part.Text(Field::kTime), "");
  part.Type(Field::kVel, "37.5");
  EXPECT_EQ(part.Text(Field::kTime), "1.333");
}

TEST(CalculatorUnknownValues, BackwardFlowIsAResultButNoHoldUpTime) {
  Calc c;
  c.Type(Field::kRate, "10");
  c.Type(Field::kFlow, "-0.1");
  EXPECT_EQ(c.Text(Field::kPres), "-47.5");
  EXPECT_EQ(c.Text(Field::kVel), "-4.4");
  EXPECT_EQ(c.Text(Field::kTime), "");  // no gas reaches the outlet
  EXPECT_EQ(c.Text(Field::kSplt), "-1.0");

  c.Type(Field::kPres, "-50");
  EXPECT_FALSE(c.view.IsMarked(Field::kPres));
  EXPECT_LT(c.calc.state().FFlow, 0);
  EXPECT_LT(c.calc.state().FVel, 0);
  EXPECT_EQ(c.Text(Field::kTime), "");

  // No inlet pressure drives the gas backwards at a mean velocity, nor
  // carries a backward flow larger than the column carries from a vacuum; a
  // typed flow still gives its split flow.
  c.Type(Field::kVel, "-10");
  EXPECT_FALSE(c.view.IsMarked(Field::kVel));
  EXPECT_EQ(c.calc.state().FVel, -10.0);
  for (Field f : FollowersOf(Field::kVel)) EXPECT_EQ(c.Text(f), "") << static_cast<int>(f);
  c.Type(Field::kFlow, "-100");
  EXPECT_EQ(c.Text(Field::kPres), "");
  EXPECT_EQ(c.Text(Field::kVel), "");
  EXPECT_EQ(c.Text(Field::kTime), "");
  EXPECT_EQ(c.Text(Field::kSplt), "-1000.0");
}

TEST(CalculatorRecalc, UnfinishedTextsAreReadWithTheirValue) {
  const std::vector<std::tuple<const char*, const char*, double>> rows{
      {".", ".", 0.0},  {",", ",", 0.0},   {"5.", ".", 5.0},  {"5,", ",", 5.0},
      {"1e", ".", 1.0}, {"1E-", ".", 1.0}, {" 7 ", ".", 7.0}, {"-.5", ".", -0.5},
  };
  for (const auto& [text, sep, value] : rows) {
    SCOPED_TRACE(text);
    Calc c(sep);
    c.Type(Field::kRate, text);
    EXPECT_EQ(c.calc.state().FRate, value);
  }
}

TEST(CalculatorRecalc, TheSameTextAgainRecomputesWithTheSameResult) {
  Calc c;
  c.view.UserClickUnit(kPsiButton);  // shows 50.8 for 350 kPa
  c.Type(Field::kPres, "50.8");      // the same text, read in psi
  const State once = c.calc.state();
  EXPECT_EQ(once.FPres, static_cast<double>(50.8L * 6894.7625831L));
  c.Type(Field::kPres, "50.8");
  EXPECT_TRUE(SameState(once, c.calc.state()));
}

// A calculator on a view of strings, under other conditions than the window's.
struct Headless {
  explicit Headless(Conditions conditions)
      : calc(
            view, [] { return std::string("."); }, conditions) {
    view.SetNotify([this](Field source) { calc.Change(source); });
    calc.FormCreate();
    view.Show();
  }
  void Type(Field edit, double value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    view.UserType(edit, std::string(text, end));
  }
  TextView view;
  TCalculator calc;
};

TEST(CalculatorConditions, AVacuumOutletTakesTheInletPressureFromTheClosedForm) {
  Headless h({.outletPressure = 0});
  h.Type(Field::kLen, 30);
  h.Type(Field::kVel, 40);
  const State& s = h.calc.state();
  const long double eta = flowcalc::Viscosity(gasnames::kHelium, s.FTemp);
  const long double pIn =
      *flowcalc::TryVacuumPressureFromVelocity(40 * 0.01L, 30, s.FDmr / 2.0L, eta);
  EXPECT_EQ(s.FPres, static_cast<double>(pIn - 101325.0L)) << "kept above ambient";
  EXPECT_NEAR(s.FVel, 40, 1e-12) << "untouched: it was typed";
  EXPECT_NEAR(s.FTime, 100.0 * 30 / 40 / 60, 1e-12);

  // And back: the pressure gives the same velocity again.
  h.Type(Field::kPres, s.FPres / 1000.0);
  EXPECT_NEAR(s.FVel / 40, 1.0, 1e-15);
  EXPECT_EQ(h.view.EditText(Field::kVel), "40.0");
}

TEST(CalculatorConditions, AnOutletAboveZeroStillUsesTheNewtonSolver) {
  // At altitude: the column ends at the ambient 80 kPa.
  Headless h({.outletPressure = 80000, .ambientPressure = 80000});
  h.Type(Field::kVel, 40);
  const State& s = h.calc.state();
  const long double eta = flowcalc::Viscosity(gasnames::kHelium, s.FTemp);
  EXPECT_EQ(s.FPres, static_cast<double>(*flowcalc::TryPressureFromVelocity(40 * 0.01L, 80000, 100,
                                                                            s.FDmr / 2.0L, eta)));
}

TEST(CalculatorConditions, AnUnknownAmbientPressureLeavesAPressureInUse) {
  // The page's conditions when the ambient pressure's text is no number: a
  // pressure typed is still a pressure, and only what needs the ambient
  // pressure is unknown; below absolute zero under a known one it is not.
  Headless h({.outletPressure = kNaN, .ambientPressure = kNaN});
  h.Type(Field::kPres, 350);
  EXPECT_FALSE(h.calc.IsUnused(Field::kPres));
  EXPECT_EQ(h.calc.state().FPres, 350000);
  EXPECT_EQ(h.view.EditText(Field::kFlow), "");
  EXPECT_EQ(h.view.EditText(Field::kVel), "");

  Headless known({});
  known.Type(Field::kPres, -101.325);
  EXPECT_EQ(known.calc.UnusedReason(Field::kPres), Unused::kNotPossible);
}

TEST(TextViewNotifications, FollowTheRulesOfTheRealControls) {
  TextView view;
  std::vector<Field> raised;
  view.SetNotify([&](Field f) { raised.push_back(f); });
  view.AddGas("Azot", 2);
  view.AddGas("Argon", 3);

  view.SetEditText(Field::kLen, "1");  // not shown yet
  view.SelectGas(1);                   // programmatic
  view.Show();
  view.SetEditText(Field::kLen, "1");   // same text
  view.SetEditText(Field::kTime, "2");  // read-only edit
  EXPECT_TRUE(raised.empty());

  view.SetEditText(Field::kLen, "3");
  view.UserType(Field::kDmr, "");  // same (empty) text, typed by the user
  view.UserPickGas(1);             // the selected entry again
  view.UserClickUnit(0);           // the selected button: no change
  view.UserClickUnit(1);
  view.UserClickUnit(3);  // no such button
  view.UserPickGas(2);    // no such entry
  EXPECT_EQ(raised, (std::vector<Field>{Field::kLen, Field::kDmr, Field::kGas, Field::kUnit}));
  EXPECT_EQ(view.SelectedGasData(), 3);
  EXPECT_EQ(view.SelectedUnit(), 1);
}

}  // namespace
}  // namespace calc
