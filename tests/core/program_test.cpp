/*
 * Tests the text notation of oven programs, pressure programs and temperature sweeps, and the
 * numbers derived from parsed programs. Each parser returns a Read variant holding either the
 * value or a TextError whose offset and length mark the offending characters. Parsed or hand-built
 * programs then go to evaluation (PressureAt, TemperatureAt, RunTime, CornerTimes), to Translated,
 * to the sweep and tick-table builders, and to the text writers. Hand-built programs here are
 * lists of {rate, level, hold} whose first entry has rate 0 and gives the start level.
 */
#include "program.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace method {
namespace {

// Offsets count characters from the start of the text. "40:abc:5" marks 3 characters at offset 3,
// and the empty step of "40:50:" is offset 6 with length 0. A wrong count of colon-separated
// numbers is kForm, and 1e-400 underflows a double to zero, so it is kOutOfRange over its six
// characters.
TEST(ParseSweep, ReadsOneTemperatureOrThreeNumbersAndNamesThePartThatIsNoNumber) {
  struct Case {
    const char* name;
    const char* text;
    std::variant<Sweep, TextError> want;
  };
  const Case cases[] = {
      {"one temperature is a sweep of one", "40", At(40)},
      {"three numbers", "40:320:-20", Sweep{40, 320, -20}},
      {"two numbers are not of the form", "40:320", TextError{TextError::Kind::kForm}},
      {"four numbers are not of the form", "1:2:3:4", TextError{TextError::Kind::kForm}},
      {"the second number", "40:abc:5", TextError{TextError::Kind::kNotANumber, 3, 3}},
      {"an empty step", "40:50:", TextError{TextError::Kind::kNotANumber, 6, 0}},
      {"a comma is no decimal point", "0,5", TextError{TextError::Kind::kNotANumber, 0, 3}},
      {"an exponent without digits", "40:1e:5", TextError{TextError::Kind::kNotANumber, 3, 2}},
      {"a lone point", ".", TextError{TextError::Kind::kNotANumber, 0, 1}},
      {"a step a double stores as zero", "40:50:1e-400",
       TextError{TextError::Kind::kOutOfRange, 6, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Read<Sweep> got = ParseSweep(c.text);
    // Comparing indices assumes Read<Sweep> orders its alternatives Sweep then TextError, as
    // Case::want does.
    ASSERT_EQ(got.index(), c.want.index());
    if (const auto* sweep = std::get_if<Sweep>(&got)) {
      const Sweep& want = std::get<Sweep>(c.want);
      EXPECT_EQ(sweep->from, want.from);
      EXPECT_EQ(sweep->to, want.to);
      EXPECT_EQ(sweep->step, want.step);
    } else {
      const TextError& e = std::get<TextError>(got);
      const TextError& want = std::get<TextError>(c.want);
      EXPECT_EQ(e.kind, want.kind);
      EXPECT_EQ(e.offset, want.offset);
      EXPECT_EQ(e.length, want.length);
    }
  }
}

TEST(ParseOven, ReadsTheInitialHoldAndEachRamp) {
  // Commas separate entries: the first is start:hold, and each later one is rate:temperature:hold.
  const Read<OvenProgram> read = ParseOven("50:2,20:300:3,-5:250:0.5");
  ASSERT_TRUE(std::holds_alternative<OvenProgram>(read));
  const OvenProgram& p = std::get<OvenProgram>(read);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].temperature, 50);
  EXPECT_EQ(p[0].hold, 2);
  EXPECT_EQ(p[1].rate, 20);
  EXPECT_EQ(p[1].temperature, 300);
  EXPECT_EQ(p[2].rate, -5);  // read as given; Check refuses it
  EXPECT_EQ(p[2].hold, 0.5L);

  const Read<OvenProgram> form = ParseOven("50:1,10:320");
  ASSERT_TRUE(std::holds_alternative<TextError>(form));
  EXPECT_EQ(std::get<TextError>(form).kind, TextError::Kind::kForm);
  const Read<OvenProgram> number = ParseOven("50:1,10:x:5");
  ASSERT_TRUE(std::holds_alternative<TextError>(number));
  EXPECT_EQ(std::get<TextError>(number).kind, TextError::Kind::kNotANumber);
  // Offset 8 is the x, because "50:1," takes five characters and "10:" takes three more.
  EXPECT_EQ(std::get<TextError>(number).offset, 8u);
  EXPECT_EQ(std::get<TextError>(number).length, 1u);
}

TEST(ParsePressureProgram, ReadsTheNotationOfAnOvenProgram) {
  const Read<PressureProgram> read = ParsePressureProgram("100:2,5:150:3,-4:120:0");
  ASSERT_TRUE(std::holds_alternative<PressureProgram>(read));
  const PressureProgram& p = std::get<PressureProgram>(read);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].pressure, 100);
  EXPECT_EQ(p[0].hold, 2);
  EXPECT_EQ(p[1].rate, 5);
  EXPECT_EQ(p[1].pressure, 150);
  EXPECT_EQ(p[2].rate, -4);  // read as given; Check refuses it
  EXPECT_EQ(PressureProgramText(p, 6), "100:2,5:150:3,-4:120:0");

  const Read<PressureProgram> form = ParsePressureProgram("100:2,5:150");
  ASSERT_TRUE(std::holds_alternative<TextError>(form));
  EXPECT_EQ(std::get<TextError>(form).kind, TextError::Kind::kForm);
  const Read<PressureProgram> number = ParsePressureProgram("100:2,5:kPa:1");
  ASSERT_TRUE(std::holds_alternative<TextError>(number));
  // "100:2," is six characters and "5:" is two, so kPa starts at offset 8 and spans 3.
  EXPECT_EQ(std::get<TextError>(number).offset, 8u);
  EXPECT_EQ(std::get<TextError>(number).length, 3u);
}

// 100 kPa for 2 min, 5 kPa/min to 150 (10 min), held 3 min, then down at
// 10 kPa/min to 120 (3 min).
TEST(PressureAt, FollowsTheRampsAndHoldsTheEnds) {
  const PressureProgram p{{0, 100, 2}, {5, 150, 3}, {10, 120, 0}};
  struct Case {
    const char* name;
    long double time;
    long double want;
  };
  const Case cases[] = {
      {"before the start", -1, 100}, {"in the first hold", 1, 100}, {"in a ramp", 4, 110},
      {"at a corner", 12, 150},      {"in a hold", 14, 150},        {"falling", 16, 140},
      {"at the end", 18, 120},       {"after the end", 1e9L, 120},
  };
  for (const Case& c : cases) EXPECT_NEAR(PressureAt(p, c.time), c.want, 1e-15L) << c.name;
  EXPECT_EQ(RunTime(p), 18);
  // Every hold and ramp end is listed, so the zero-length final hold repeats 18.
  EXPECT_EQ(CornerTimes(p), (std::vector<long double>{0, 2, 12, 15, 18, 18}));
  EXPECT_TRUE(std::isnan(PressureAt({}, 1)));
  // 50 held for 2 min, then 20 per min: at 4 min the value is 50 + 20 × 2 = 90.
  EXPECT_EQ(TemperatureAt({{0, 50, 2}, {20, 300, 3}}, 4), 90);
  const PressureProgram t = Translated(p, 2);
  EXPECT_EQ(t[1].rate, 10);
  EXPECT_EQ(RunTime(t), 9);
}

TEST(Temperatures, StartAtFromAndEndAtTo) {
  struct Case {
    const char* name;
    Sweep sweep;
    std::vector<long double> want;
  };
  // The last value is set to `to` itself, so 0.1 steps that sum slightly off 0.3 still end on it.
  // A zero step, or a step pointing away from `to`, gives nothing unless from equals to.
  const Case cases[] = {
      {"steps that land on the end", {40, 120, 40}, {40, 80, 120}},
      {"a shorter last step", {40, 100, 25}, {40, 65, 90, 100}},
      {"falling", {200, 80, -40}, {200, 160, 120, 80}},
      {"a step that lands within rounding", {0, 0.3L, 0.1L}, {0, 0.1L, 0.2L, 0.3L}},
      {"one temperature, whatever the step", {40, 40, 0}, {40}},
      {"a step far longer than the way", {40, 100, 1e11L}, {40, 100}},
      {"a step of zero", {40, 320, 0}, {}},
      {"a step that leads away", {40, 320, -20}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<long double> got = Temperatures(c.sweep);
    ASSERT_EQ(got.size(), c.want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.want[i], 1e-15L);
    if (!got.empty()) {
      EXPECT_EQ(got.back(), c.sweep.to);
    }
  }
  // 0 to 1 in steps of 1e-6 would give a million and one values, and Count returns kMaxPoints + 1
  // to flag too many. 0 to 99999 in steps of 1 is exactly kMaxPoints.
  EXPECT_EQ(Count({0, 1, 1e-6L}), kMaxPoints + 1);
  EXPECT_EQ(Count({0, 99999, 1}), kMaxPoints);
}

TEST(Points, HaveATickEveryIntervalAndEachCornerOnce) {
  // 50 for 2 min, 20/min to 300 (12.5 min), held 3 min: corners at 0, 2,
  // 14.5 and 17.5; ticks every 2 min.
  const OvenProgram p{{0, 50, 2}, {20, 300, 3}};
  const std::vector<std::pair<long double, long double>> want{
      {0, 50},   {2, 50},   {4, 90},     {6, 130},  {8, 170},    {10, 210},
      {12, 250}, {14, 290}, {14.5, 300}, {16, 300}, {17.5, 300},
  };
  // Ticks at multiples of 2 are merged with the corners 14.5 and 17.5. Time 2 is both a tick and a
  // corner and appears once, and the table ends on the last corner, not on tick 18.
  const std::vector<OvenPoint> got = Points(p, 2);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].time, want[i].first, 1e-15L) << i;
    EXPECT_NEAR(got[i].temperature, want[i].second, 1e-13L) << i;
  }
  EXPECT_EQ(RunTime(p), 17.5L);
  // As the faces show it: the program's own digits, never the double's.
  EXPECT_EQ(RunTimeText(p), "17.5");
  // 1 + 50/3 min is 17.666…, written with six significant digits and a comma as the decimal
  // separator.
  EXPECT_EQ(RunTimeText({{0, 50, 1}, {3, 100, 0}}, ","), "17,6667");
  EXPECT_EQ(RunTimeText({{0, 40, 0}, {7, 100, 0}}), "8.57143");
  EXPECT_TRUE(Points({}, 1).empty());
  EXPECT_TRUE(Points(p, 0).empty());
  // The corners of a pressure program within it have rows of their own;
  // those at or beyond its ends add none.
  const long double pressureCorners[] = {0, 3, 14.5, 20};
  const std::vector<OvenPoint> with = Points(p, 2, pressureCorners);
  // Only 3 is new: 0 and 14.5 are already rows and 20 lies past the end. The one added row reads
  // 50 + 20 × 1 = 70.
  ASSERT_EQ(with.size(), want.size() + 1);
  EXPECT_EQ(with[2].time, 3);
  EXPECT_EQ(with[2].temperature, 70);
  EXPECT_EQ(with.back().time, 17.5L);
  // A program far longer than its interval stops one past the most rows.
  EXPECT_EQ(Points({{0, 50, 1e308L}}, 1).size(), kMaxPoints + 1);
}

TEST(Translated, MultipliesRatesAndDividesHolds) {
  const OvenProgram p{{0, 50, 2}, {20, 300, 3}};
  // With factor 2, holds 2 and 3 become 1 and 1.5, the rate 20 becomes 40, and temperatures stay
  // as they were.
  const OvenProgram t = Translated(p, 2);
  EXPECT_EQ(t[0].hold, 1);
  EXPECT_EQ(t[1].rate, 40);
  EXPECT_EQ(t[1].temperature, 300);
  EXPECT_EQ(t[1].hold, 1.5L);
  EXPECT_EQ(RunTime(t), RunTime(p) / 2);
}

TEST(OvenText, WritesEachNumberInItsSignificantDigits) {
  EXPECT_EQ(OvenText({{0, 50, 2}, {20, 300, 3}}, 6), "50:2,20:300:3");
  // With factor 1.8916573 and four digits: 2/1.8917 ≈ 1.057, 20 × 1.8917 ≈ 37.83 and 3/1.8917 ≈
  // 1.586.
  EXPECT_EQ(OvenText(Translated(OvenProgram{{0, 50, 2}, {20, 300, 3}}, 1.8916573L), 4),
            "50:1.057,37.83:300:1.586");
  // Six significant digits give 84.1160, and the trailing zero is dropped.
  EXPECT_EQ(Significant(84.1160389766496L, 6), "84.116");
  EXPECT_EQ(Significant(0.000123456789L, 3), "0.000123");
  EXPECT_EQ(Significant(1.5L, 6, ","), "1,5");
}

}  // namespace
}  // namespace method
