#include "storedtext.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "numtext.h"
#include "units.h"

namespace {

using calc::Scale;
using calc::StoredText;

// Whether `text`, read as a field reads it and stored with `reading`, is
// `stored`, bit for bit.
bool ReadsBackAs(const std::string& text, Scale reading, double stored) {
  const std::optional<long double> read = numtext::Parse(text, ".");
  if (!read) return false;
  const std::optional<double> again = calc::Store(*read, reading);
  return again && calc::SameBits(*again, stored);
}

// The stored value of a typed text.
double Stored(const char* typed, Scale reading) {
  return *calc::Store(*numtext::Parse(typed, "."), reading);
}

const Scale kPsiRead = calc::PressureUnitOf(calc::PressureUnit::kPsi)->reading;
const Scale kBarRead = calc::PressureUnitOf(calc::PressureUnit::kBar)->reading;

TEST(StoredText, GivesBackWhatWasTypedWhenThatIsShortest) {
  struct Row {
    const char* name;
    const char* typed;
    Scale reading;
    const char* expected;
  };
  const Row rows[] = {
      {"a length in m", "30", calc::kAsTyped, "30"},
      {"a diameter in mm", "0.25", calc::kMillimetres, "0.25"},
      {"a diameter with trailing zeros loses them", "0.2500", calc::kMillimetres, "0.25"},
      {"a temperature in degrees C", "35", calc::kCelsius, "35"},
      {"a temperature below zero", "-40.5", calc::kCelsius, "-40.5"},
      {"a temperature too small to move the kelvins is 0", "1E-20", calc::kCelsius, "0"},
      {"absolute zero", "-273.15", calc::kCelsius, "-273.15"},
      {"a pressure in kPa", "350", calc::kKiloPascals, "350"},
      {"a pressure in psi, read with the window's factor", "32.3", kPsiRead, "32.3"},
      {"a pressure in bar", "1.5", kBarRead, "1.5"},
      {"a flow", "1.2", calc::kAsTyped, "1.2"},
      {"a negative flow", "-0.004", calc::kAsTyped, "-0.004"},
      {"zero", "0", calc::kAsTyped, "0"},
      {"negative zero keeps its sign", "-0", calc::kAsTyped, "-0"},
      {"a large value in scientific form", "1.5E300", calc::kAsTyped, "1.5E300"},
      {"a small value in scientific form", "2.5E-7", calc::kAsTyped, "2.5E-7"},
      {"the smallest plain value", "0.00001", calc::kAsTyped, "0.00001"},
      {"a denormal", "5E-320", calc::kAsTyped, "5E-320"},
      {"the sum that is not 0.3", "0.30000000000000004", calc::kAsTyped, "0.30000000000000004"},
      {"more digits than a double holds", "1.00000000000000000001", calc::kAsTyped, "1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(StoredText(Stored(row.typed, row.reading), row.reading), row.expected);
  }
}

// The case a link met: 350 kPa shown in psi as "50.8" stores another
// pressure when typed back; the stored text in psi gives the same one.
TEST(StoredText, KeepsAPressureExactInAnotherUnit) {
  const double pa = Stored("350", calc::kKiloPascals);
  const std::optional<std::string> psi = StoredText(pa, kPsiRead);
  ASSERT_TRUE(psi);
  EXPECT_TRUE(ReadsBackAs(*psi, kPsiRead, pa)) << *psi;
  EXPECT_FALSE(ReadsBackAs("50.8", kPsiRead, pa));
  EXPECT_EQ(psi->substr(0, 5), "50.76");
}

TEST(SameBits, TellsZerosApartAndKnowsANaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(calc::SameBits(0.25, 0.25));
  EXPECT_FALSE(calc::SameBits(0.0, -0.0));
  EXPECT_TRUE(calc::SameBits(nan, nan));
  EXPECT_FALSE(calc::SameBits(1.0, std::nextafter(1.0, 2.0)));
}

TEST(StoredText, HasNoTextForValuesThatAreNotFinite) {
  EXPECT_EQ(StoredText(std::numeric_limits<double>::quiet_NaN(), calc::kAsTyped), std::nullopt);
  EXPECT_EQ(StoredText(std::numeric_limits<double>::infinity(), calc::kCelsius), std::nullopt);
  EXPECT_EQ(StoredText(-std::numeric_limits<double>::infinity(), kPsiRead), std::nullopt);
}

// Random doubles in every reading scale read back exactly. As typed, the text
// is never longer than the C++ library's shortest round trip of the double
// (std::to_chars), wherever that text reads back through the field's reading
// too (the reading rounds twice, to extended and then to double).
TEST(StoredText, ReadsBackExactlyAndIsAsShortAsTheLibrarysRoundTrip) {
  const Scale scales[] = {calc::kAsTyped,     calc::kMillimetres, calc::kCelsius,
                          calc::kKiloPascals, kPsiRead,           kBarRead};
  std::mt19937_64 random(21);
  std::uniform_real_distribution<double> exponent(-12, 12);
  std::uniform_int_distribution<std::uint64_t> anyBits;
  const auto significant = [](const std::string& text) {
    std::string digits;
    for (const char c : text.substr(0, text.find_first_of("eE")))
      if (c >= '0' && c <= '9') digits += c;
    const auto first = digits.find_first_not_of('0');
    const auto last = digits.find_last_not_of('0');
    return first == std::string::npos ? 0 : static_cast<int>(last - first + 1);
  };
  for (int i = 0; i < 20000; ++i) {
    double value = i % 4 == 0 ? std::bit_cast<double>(anyBits(random))
                              : std::pow(10.0, exponent(random)) * (i % 3 == 0 ? -1 : 1);
    if (!std::isfinite(value)) continue;
    const Scale reading = scales[i % std::size(scales)];
    const std::optional<double> stored = calc::Store(value, reading);
    if (!stored) continue;
    const std::optional<std::string> text = StoredText(*stored, reading);
    ASSERT_TRUE(text) << value;
    ASSERT_TRUE(ReadsBackAs(*text, reading, *stored)) << *text;
    if (reading.factor == 1 && reading.offset == 0) {
      char library[64];
      const auto end = std::to_chars(library, library + sizeof library, *stored).ptr;
      const std::string shortest(library, end);
      if (ReadsBackAs(shortest, reading, *stored)) {
        ASSERT_LE(significant(*text), significant(shortest)) << *text << " vs " << shortest;
      }
    }
  }
}

}  // namespace
