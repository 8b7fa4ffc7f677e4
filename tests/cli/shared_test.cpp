// What the page shares with tessaron-calc: numbers in json where the C++
// library has no floating-point to_chars, and options given as texts.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "given.h"
#include "json.h"
#include "output.h"
#include "request.h"
#include "words.h"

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

// What the checks refuse carries its typed reason, which the page words in
// its own language beside the command line's message.
TEST(GivenTexts, ARefusalCarriesItsTypedReason) {
  using tcalc::Opt;
  struct Case {
    std::vector<std::pair<Opt, const char*>> options;
    bool efficiency;
    const char* message;
    const char* german;  // the page's
  };
  const Case cases[] = {
      {{{Opt::kEvery, "2"}}, false, "--every: only with --oven", "nur mit einem Ofenprogramm"},
      {{{Opt::kOven, "50:1"}, {Opt::kPressureProgram, "100:1"}, {Opt::kFlow, "1"}},
       false,
       "--flow: cannot be given with --pressure-program",
       "nicht zusammen mit einem Druckprogramm"},
      {{{Opt::kSolve, "length"}, {Opt::kPressure, "100"}},
       false,
       "--solve: needs --pressure and --hold-up-time",
       "braucht einen Eingangsdruck und eine Totzeit"},
      {{{Opt::kPressure, "100"}, {Opt::kFlow, "1"}},
       false,
       "--flow: cannot be given with --pressure",
       "nicht zusammen mit --pressure"},
      {{{Opt::kFilm, "1e999"}},
       false,
       "--film: \"1e999\" is out of range",
       "\"1e999\" liegt außerhalb des Zahlenbereichs"},
      {{{Opt::kSolute, "C6H6"}, {Opt::kDiffusion, "0.1"}},
       true,
       "--diffusion: cannot be given with --solute",
       "für D1 die Summenformel leeren"},
      {{},
       true,
       "efficiency: needs --solute or --diffusion",
       "braucht die Summenformel der Substanz oder D1 unter Bodenhöhe und optimale "
       "Geschwindigkeit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      tcalc::Given given;
      for (const auto& [id, text] : c.options) given.Set(id, text);
      if (c.efficiency)
        tcalc::EfficiencyRequestOf(given);
      else
        tcalc::RequestOf(given);
      ADD_FAILURE() << "not refused";
    } catch (const tcalc::UsageError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
      ASSERT_TRUE(e.refusal.has_value());
      EXPECT_EQ(words::Why(*e.refusal, words::Language::kGerman, ",", words::Face::kPage),
                c.german);
    }
  }
}

}  // namespace
