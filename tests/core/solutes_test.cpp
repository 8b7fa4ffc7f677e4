#include "solutes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace retention {
namespace {

struct Expected {
  std::string name;
  double tcharKelvin, theta, dcp, betaRef;
  std::string phase;
};

struct GoodCase {
  const char* what;
  std::string text;
  std::vector<Expected> solutes;
  std::vector<int> lines;
};

TEST(ReadSolutes, TheFilesItReads) {
  const GoodCase cases[] = {
      {"the plain header, T_char in °C",
       "Name,Tchar,thetachar,dCp\nC10,106.5,28.5,76.5\n",
       {{"C10", 379.65, 28.5, 76.5, 250, ""}},
       {2}},
      {"the tables' own symbols, in another order",
       "θchar,ΔCp,Name,Tchar\n28.5,76.5,C10,106.5\n",
       {{"C10", 379.65, 28.5, 76.5, 250, ""}},
       {2}},
      {"a published database's columns: DeltaCp and phi0, the rest ignored",
       "Name,CAS,Phase,Tchar,thetachar,DeltaCp,phi0,Source\n"
       "Hexan-1-ol,111-27-3,Rxi5SilMS,102.46,32.254,82.152,0.002,Brehmer2022_nominal\n",
       {{"Hexan-1-ol", 375.61, 32.254, 82.152, 125, "Rxi5SilMS"}},
       {2}},
      {"units in the header",
       "Name,Tchar (K),thetachar [°C],dCp (J/(mol K)),beta_ref\nC10,379.65,28.5,76.5,125\n",
       {{"C10", 379.65, 28.5, 76.5, 125, ""}},
       {2}},
      {"T_char in degrees Celsius by other names",
       "Name,Tchar [℃],thetachar (degC),dCp (J mol⁻¹ K⁻¹)\nC10,106.5,28.5,76.5\n",
       {{"C10", 379.65, 28.5, 76.5, 250, ""}},
       {2}},
      {"the header in capitals, beta0 for beta_ref",
       "NAME,TCHAR,THETACHAR,DCP,BETA0\nC10,106.5,28.5,76.5,62.5\n",
       {{"C10", 379.65, 28.5, 76.5, 62.5, ""}},
       {2}},
      {"a byte-order mark, CRLF, comments, blank lines and semicolons",
       "\xEF\xBB\xBF# parameters\r\n\r\nName;Tchar;thetachar;dCp\r\n  # "
       "more\r\nC10;106.5;28.5;76.5\r\n\r\n"
       "C11;124.7;29.6;83.8\r\n",
       {{"C10", 379.65, 28.5, 76.5, 250, ""}, {"C11", 397.85, 29.6, 83.8, 250, ""}},
       {5, 7}},
      {"quoted names with commas and quotes, spaces around values",
       "Name,Tchar,thetachar,dCp\n\"cis-5,8,11-x \"\"y\"\"\", 106.5 ,28.5,\t76.5\n",
       {{"cis-5,8,11-x \"y\"", 379.65, 28.5, 76.5, 250, ""}},
       {2}},
      {"a negative dCp, an empty phase and beta_ref, empty cells after the last",
       "Name,Tchar,thetachar,dCp,phase,beta_ref\n1-Pentanol,64.6,26.3,-65.3,,,,\n",
       {{"1-Pentanol", 337.75, 26.3, -65.3, 250, ""}},
       {2}},
  };
  for (const GoodCase& c : cases) {
    const SoluteTable table = ReadSolutes(c.text);
    ASSERT_TRUE(table.errors.empty()) << c.what << ": line " << table.errors[0].line;
    ASSERT_EQ(table.solutes.size(), c.solutes.size()) << c.what;
    EXPECT_EQ(table.lines, c.lines) << c.what;
    for (std::size_t i = 0; i < c.solutes.size(); ++i) {
      const Solute& s = table.solutes[i];
      const Expected& e = c.solutes[i];
      EXPECT_EQ(s.name, e.name) << c.what;
      EXPECT_DOUBLE_EQ(s.characteristicTemperature, e.tcharKelvin) << c.what;
      EXPECT_EQ(s.characteristicConstant, e.theta) << c.what;
      EXPECT_EQ(s.heatCapacityChange, e.dcp) << c.what;
      EXPECT_EQ(s.referencePhaseRatio, e.betaRef) << c.what;
      EXPECT_EQ(s.phase, e.phase) << c.what;
    }
  }
}

// Tabs separate the cells where the header has neither a comma nor a
// semicolon; a cell's blanks around it are still its own, and an empty cell
// stays one before a quoted one.
TEST(ReadSolutes, ATabSeparatedFile) {
  const SoluteTable table = ReadSolutes(
      "Name\tTchar\tthetachar\tdCp\tphase\n"
      "C10\t 106.5\t28.5\t76.5\tSLB-5ms\n"
      "\"a, b\"\t106.5\t28.5\t76.5\t\t\n");
  ASSERT_TRUE(table.errors.empty());
  ASSERT_EQ(table.solutes.size(), 2u);
  EXPECT_DOUBLE_EQ(table.solutes[0].characteristicTemperature, 379.65);
  EXPECT_EQ(table.solutes[0].phase, "SLB-5ms");
  EXPECT_EQ(table.solutes[1].name, "a, b");

  // One bad cell is one fault, and an empty one before a quoted one is empty.
  const SoluteTable bad = ReadSolutes(
      "Name\tTchar\tthetachar\tdCp\n"
      "C10\t1x6.5\t28.5\t76.5\n"
      "\t\"106.5\"\t28.5\t76.5\n");
  ASSERT_EQ(bad.errors.size(), 2u);
  EXPECT_EQ(bad.errors[0].line, 2);
  EXPECT_EQ(bad.errors[0].problem, ReadProblem::kNotANumber);
  EXPECT_EQ(bad.errors[0].column, SoluteColumn::kTchar);
  EXPECT_EQ(bad.errors[1].line, 3);
  EXPECT_EQ(bad.errors[1].problem, ReadProblem::kMissingValue);
  EXPECT_EQ(bad.errors[1].column, SoluteColumn::kName);

  // A tab around the cells of a header with commas is a blank.
  EXPECT_TRUE(ReadSolutes("Name,\tTchar,thetachar,dCp\t\nC10,106.5,28.5,76.5\n").errors.empty());
}

// The separator of the header decides whether a number may have a decimal
// comma: never in a comma-separated file, else as well as the point.
TEST(ReadSolutes, DecimalCommasOnlyWhereTheCommaSeparatesNothing) {
  struct Case {
    const char* what;
    std::string text;
    std::optional<double> tchar;  // K; nullopt: refused as no number
  };
  const std::string head = "Name;Tchar;thetachar;dCp\r\n";
  const Case cases[] = {
      {"the German spreadsheet form", "\xEF\xBB\xBF" + head + "C10;106,5;28,5;76,5\r\n", 379.65},
      {"semicolons with points", head + "C10;106.5;28.5;76.5\r\n", 379.65},
      {"a quoted decimal comma", head + "C10;\"106,5\";28,5;76,5\r\n", 379.65},
      {"tabs with decimal commas", "Name\tTchar\tthetachar\tdCp\nC10\t106,5\t28,5\t76,5\n", 379.65},
      {"commas with points", "Name,Tchar,thetachar,dCp\nC10,106.5,28.5,76.5\n", 379.65},
      {"commas with a quoted decimal comma", "Name,Tchar,thetachar,dCp\nC10,\"106,5\",28.5,76.5\n",
       std::nullopt},
      {"a thousands separator", head + "C10;1.106,5;28,5;76,5\r\n", std::nullopt},
      {"two commas", head + "C10;1,06,5;28,5;76,5\r\n", std::nullopt},
  };
  for (const Case& c : cases) {
    const SoluteTable table = ReadSolutes(c.text);
    if (!c.tchar) {
      ASSERT_EQ(table.errors.size(), 1u) << c.what;
      EXPECT_EQ(table.errors[0].problem, ReadProblem::kNotANumber) << c.what;
      EXPECT_EQ(table.errors[0].column, SoluteColumn::kTchar) << c.what;
      continue;
    }
    ASSERT_TRUE(table.errors.empty()) << c.what;
    ASSERT_EQ(table.solutes.size(), 1u) << c.what;
    EXPECT_DOUBLE_EQ(table.solutes[0].characteristicTemperature, *c.tchar) << c.what;
    EXPECT_EQ(table.solutes[0].characteristicConstant, 28.5) << c.what;
    EXPECT_EQ(table.solutes[0].heatCapacityChange, 76.5) << c.what;
  }
}

// A bare Tchar column whose every value lies above 273 is most likely
// kelvin: read as °C, with a note that names the lowest.
TEST(ReadSolutes, TcharsThatLookLikeKelvin) {
  struct Case {
    const char* what;
    std::string text;
    std::optional<long double> lowest;  // the note's; nullopt: no note
  };
  const Case cases[] = {
      {"every one above 273", "Name,Tchar,thetachar,dCp\na,379.65,28.5,76.5\nb,340.5,27,70\n",
       340.5L},
      {"in the German form", "Name;Tchar;thetachar;dCp\r\na;379,65;28,5;76,5\r\n", 379.65L},
      {"one at 273", "Name,Tchar,thetachar,dCp\na,379.65,28.5,76.5\nb,273,27,70\n", std::nullopt},
      {"kelvin said", "Name,Tchar (K),thetachar,dCp\na,379.65,28.5,76.5\n", std::nullopt},
      {"°C said", "Name,Tchar (°C),thetachar,dCp\na,379.65,28.5,76.5\n", std::nullopt},
      {"a file refused", "Name,Tchar,thetachar,dCp\na,379.65,28.5,76.5\nb,x,27,70\n", std::nullopt},
  };
  for (const Case& c : cases) {
    const SoluteTable table = ReadSolutes(c.text);
    if (!c.lowest) {
      EXPECT_TRUE(table.notes.empty()) << c.what;
      continue;
    }
    ASSERT_TRUE(table.errors.empty()) << c.what;
    ASSERT_EQ(table.notes.size(), 1u) << c.what;
    const auto* note = std::get_if<answer::TcharLooksKelvin>(&table.notes[0]);
    ASSERT_NE(note, nullptr) << c.what;
    EXPECT_EQ(note->lowest, *c.lowest) << c.what;
    EXPECT_DOUBLE_EQ(table.solutes[0].characteristicTemperature, 379.65 + 273.15) << c.what;
  }
}

// Values whose k lies beyond the double range at every temperature of the
// program, each with the column that puts it there; a k in range somewhere,
// at an end or only at the least k inside the program, is a compound.
TEST(CheckRetention, NamesTheRowsThatNeverLeaveTheColumn) {
  const SoluteTable table = ReadSolutes(
      "Name,Tchar,thetachar,dCp,beta_ref\n"
      "fine,44.7,25.5,60.9,250\n"    // 2
      "hot,5000,25,60,250\n"         // 3: T_char far above the program
      "steep,400,0.001,60,250\n"     // 4: T_char within reach, θ_char no table has
      "heavy,44.7,25.5,1e300,250\n"  // 5
      "thin,476.85,30,60,1e308\n"    // 6: the phase ratios' term
      "late,44.7,25.5,1e6,250\n"     // 7: k in range at the lowest temperature only
      "turn,176.85,25,3e5,250\n"     // 8: k in range only around T_char
      "cold,-200,25,60,250\n");      // 9
  ASSERT_TRUE(table.errors.empty());
  const std::vector<ReadError> errors = CheckRetention(table, 323.15, 573.15, 250);
  const std::vector<std::pair<int, SoluteColumn>> want{{3, SoluteColumn::kTchar},
                                                       {4, SoluteColumn::kThetachar},
                                                       {5, SoluteColumn::kDCp},
                                                       {6, SoluteColumn::kReferencePhaseRatio}};
  ASSERT_EQ(errors.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(errors[i].line, want[i].first);
    EXPECT_EQ(errors[i].problem, ReadProblem::kNeverRetained);
    EXPECT_EQ(errors[i].column, want[i].second);
  }
  // Isothermal at 50 °C the compound of line 8 stays in the column too.
  const std::vector<ReadError> isothermal = CheckRetention(table, 323.15, 323.15, 250);
  ASSERT_FALSE(isothermal.empty());
  EXPECT_EQ(isothermal.back().line, 8);
}

struct Fault {
  int line;
  ReadProblem problem;
  std::optional<SoluteColumn> column;
};

struct BadCase {
  const char* what;
  std::string text;
  std::vector<Fault> faults;
};

TEST(ReadSolutes, WhatItRefusesAndWhere) {
  using P = ReadProblem;
  using C = SoluteColumn;
  const BadCase cases[] = {
      {"an empty file", "", {{1, P::kNoHeader, {}}}},
      {"comments only", "# nothing\n\n#\n", {{3, P::kNoHeader, {}}}},
      {"a header without rows", "# x\nName,Tchar,thetachar,dCp\n", {{2, P::kNoSolutes, {}}}},
      {"no dCp", "Name,Tchar,thetachar\nC10,106.5,28.5\n", {{1, P::kMissingColumn, C::kDCp}}},
      {"neither name nor theta",
       "Tchar,dCp\n",
       {{1, P::kMissingColumn, C::kName}, {1, P::kMissingColumn, C::kThetachar}}},
      {"T_char twice", "Name,Tchar,T_char,thetachar,dCp\n", {{1, P::kDuplicateColumn, C::kTchar}}},
      {"beta_ref and phi0",
       "Name,Tchar,thetachar,dCp,beta_ref,phi0\n",
       {{1, P::kDuplicateColumn, C::kReferencePhaseRatio}}},
      {"T_char in °F", "Name,Tchar (°F),thetachar,dCp\n", {{1, P::kUnknownUnit, C::kTchar}}},
      {"a header that is no UTF-8", "Name,Tchar\xFF,thetachar,dCp\n", {{1, P::kBadText, {}}}},
      {"a header with an open quote", "Name,\"Tchar,thetachar,dCp\n", {{1, P::kUnclosedQuote, {}}}},
      {"every bad row, each with its line",
       "# comment\n"                      // 1
       "Name,Tchar,thetachar,dCp,phi0\n"  // 2
       "good,100,30,80,0.001\n"           // 3
       ",100,30,80\n"                     // 4
       "b,abc,30,80\n"                    // 5
       "c,-300,30,80\n"                   // 6
       "d,100,0,80\n"                     // 7
       "e,100,30\n"                       // 8
       "f,100,30,80,0.001,9\n"            // 9
       "\"g,100,30,80\n"                  // 10
       "h,1e400,30,80\n"                  // 11
       "i\x01,100,30,80\n"                // 12
       "j,100,30,8\xC3\n"                 // 13
       "k,100,30,nan\n"                   // 14
       "l,\"1,5\",30,80\n"                // 15
       "m,100,30,80,0\n"                  // 16
       "n,100,-2,80,-0.001\n"             // 17
       "\xC2\x9B"
       "31m,100,30,80\n"     // 18
       "o,1.5e,30,80\n"      // 19
       "p,100,30,1e-400\n",  // 20
       {{4, P::kMissingValue, C::kName},
        {5, P::kNotANumber, C::kTchar},
        {6, P::kOutOfRange, C::kTchar},
        {7, P::kOutOfRange, C::kThetachar},
        {8, P::kMissingValue, C::kDCp},
        {9, P::kExtraValue, {}},
        {10, P::kUnclosedQuote, {}},
        {11, P::kBeyondDouble, C::kTchar},
        {12, P::kBadText, C::kName},
        {13, P::kBadText, {}},
        {14, P::kNotANumber, C::kDCp},
        {15, P::kNotANumber, C::kTchar},
        {16, P::kOutOfRange, C::kReferencePhaseRatio},
        {17, P::kOutOfRange, C::kThetachar},
        {17, P::kOutOfRange, C::kReferencePhaseRatio},
        {18, P::kBadText, C::kName},
        {19, P::kNotANumber, C::kTchar},
        {20, P::kBeyondDouble, C::kDCp}}},
  };
  for (const BadCase& c : cases) {
    const SoluteTable table = ReadSolutes(c.text);
    EXPECT_TRUE(table.solutes.empty()) << c.what;
    EXPECT_TRUE(table.lines.empty()) << c.what;
    ASSERT_EQ(table.errors.size(), c.faults.size()) << c.what;
    for (std::size_t i = 0; i < c.faults.size(); ++i) {
      const ReadError& e = table.errors[i];
      EXPECT_EQ(e.line, c.faults[i].line) << c.what << ", fault " << i;
      EXPECT_EQ(e.problem, c.faults[i].problem) << c.what << ", line " << e.line;
      EXPECT_EQ(e.column, c.faults[i].column) << c.what << ", line " << e.line;
    }
  }
}

TEST(ReadSolutes, AFaultKeepsTheCellsText) {
  const SoluteTable tchar = ReadSolutes("Name,Tchar,thetachar,dCp\nx, twelve ,30,80\n");
  ASSERT_EQ(tchar.errors.size(), 1u);
  EXPECT_EQ(tchar.errors[0].text, "twelve");
}

}  // namespace
}  // namespace retention
