// What the page shares with tessaron-calc: numbers in json where the C++
// library has no floating-point to_chars, and options given as texts.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "given.h"
#include "json.h"
#include "output.h"
#include "request.h"

namespace {

// The printf fallback writes what to_chars writes: the same shortest
// digits, fixed or scientific by the same choice, whole numbers exactly.
TEST(PrintfShortest, SameTextAsToChars) {
  for (const double v :
       {0.1, -0.0, 1e22, 1e21, 1e-7, 100.0, 0.001, 1e16, 1.5e17, 123456789012345680000.0, 5e-324,
        1.7976931348623157e308, 350.0, 101.325, 2.0 / 3.0, -1e-300})
    EXPECT_EQ(tcalc::json::PrintfShortest(v), tcalc::json::Number(v)) << v;
  std::mt19937_64 bits(7);
  std::uniform_real_distribution<double> plain(-1e4, 1e4);
  for (int i = 0; i < 100000; ++i) {
    const auto v = std::bit_cast<double>(static_cast<std::uint64_t>(bits()));
    if (std::isfinite(v)) {
      ASSERT_EQ(tcalc::json::PrintfShortest(v), tcalc::json::Number(v)) << v;
    }
    const double shown = std::round(plain(bits) * 1000) / 1000;
    ASSERT_EQ(tcalc::json::PrintfShortest(shown), tcalc::json::Number(shown)) << shown;
  }
}

// Options set one by one, as the page sets them, are read as the command
// line reads them; a text that its option cannot read names that option.
TEST(GivenTexts, ReadAsTheCommandLineReadsThem) {
  tcalc::Given given;
  given.Set(tcalc::Opt::kLength, "30");
  given.Set(tcalc::Opt::kDiameter, "0.25");
  given.Set(tcalc::Opt::kOven, "50:1,10:300:5");
  given.Set(tcalc::Opt::kFlow, "1.2");
  const tcalc::Request r = tcalc::RequestOf(given);
  EXPECT_EQ(r.method.column.length, 30.0L);
  EXPECT_NE(tcalc::RunJson(r.method, method::Rows(r.method)).find("\"time_min\": 0"),
            std::string::npos);

  const auto wrong = [](tcalc::Opt id, const char* text) {
    try {
      tcalc::Given g;
      g.Set(id, text);
      tcalc::RequestOf(g);
    } catch (const tcalc::UsageError& e) {
      EXPECT_EQ(e.option, id) << text;
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(wrong(tcalc::Opt::kLength, "abc"), "--length: \"abc\" is not a number");
  EXPECT_EQ(wrong(tcalc::Opt::kOven, ""), "--oven: needs a value");
  EXPECT_EQ(wrong(tcalc::Opt::kLength, "-1"), "--length: must be above zero");
}

}  // namespace
