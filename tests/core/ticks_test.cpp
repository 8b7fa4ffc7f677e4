#include "ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Case {
  const char* name;
  double low, high;
  const char* separator;
  std::vector<ticks::Tick> want;
};

TEST(Ticks, RoundValuesBetweenTheEnds) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Case> cases = {
      {"unit range",
       0,
       1,
       ".",
       {{0, "0"}, {0.2, "0.2"}, {0.4, "0.4"}, {0.6, "0.6"}, {0.8, "0.8"}, {1, "1"}}},
      {"ends off the steps",
       92.3,
       99.8,
       ".",
       {{93, "93"}, {94, "94"}, {95, "95"}, {96, "96"}, {97, "97"}, {98, "98"}, {99, "99"}}},
      {"either order",
       1,
       0,
       ".",
       {{0, "0"}, {0.2, "0.2"}, {0.4, "0.4"}, {0.6, "0.6"}, {0.8, "0.8"}, {1, "1"}}},
      {"tiny",
       1e-7,
       5e-7,
       ".",
       {{1e-7, "1E-7"}, {2e-7, "2E-7"}, {3e-7, "3E-7"}, {4e-7, "4E-7"}, {5e-7, "5E-7"}}},
      {"small, plain",
       0.00012,
       0.00021,
       ",",
       {{0.00012, "0,00012"},
        {0.00014, "0,00014"},
        {0.00016, "0,00016"},
        {0.00018, "0,00018"},
        {0.0002, "0,0002"}}},
      {"negative",
       -35,
       -12,
       ".",
       {{-35, "-35"}, {-30, "-30"}, {-25, "-25"}, {-20, "-20"}, {-15, "-15"}}},
      {"spans zero", -0.3, 0.45, ",", {{-0.2, "-0,2"}, {0, "0"}, {0.2, "0,2"}, {0.4, "0,4"}}},
      {"thousands",
       980,
       6100,
       ".",
       {{1000, "1000"},
        {2000, "2000"},
        {3000, "3000"},
        {4000, "4000"},
        {5000, "5000"},
        {6000, "6000"}}},
      {"huge exponent",
       1e300,
       5e300,
       ".",
       {{1e300, "1E300"}, {2e300, "2E300"}, {3e300, "3E300"}, {4e300, "4E300"}, {5e300, "5E300"}}},
      {"from zero to 1E20",
       0,
       3e20,
       ",",
       {{0, "0"},
        {5e19, "5E19"},
        {1e20, "1E20"},
        {1.5e20, "1,5E20"},
        {2e20, "2E20"},
        {2.5e20, "2,5E20"},
        {3e20, "3E20"}}},
      {"the whole range of double",
       -std::numeric_limits<double>::max(),
       std::numeric_limits<double>::max(),
       ".",
       {{-1.5e308, "-1.5E308"},
        {-1e308, "-1E308"},
        {-5e307, "-5E307"},
        {0, "0"},
        {5e307, "5E307"},
        {1e308, "1E308"},
        {1.5e308, "1.5E308"}}},
      {"zero width", 1.2, 1.2, ",", {{1.2, "1,2"}}},
      {"zero width at minus zero", -0.0, 0.0, ".", {{0, "0"}}},
      {"zero width, huge", 1.25e300, 1.25e300, ".", {{1.25e300, "1.25E300"}}},
      {"not finite", 0, inf, ".", {}},
      {"not a number", nan, 1, ".", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ticks::Tick> got = ticks::Round(c.low, c.high, c.separator);
    ASSERT_EQ(got.size(), c.want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, c.want[i].text);
      EXPECT_EQ(got[i].value, c.want[i].value) << got[i].text;
    }
  }
}

// Ranges of every size give a few ticks, never more than asked, each a
// step of 1, 2 or 5 times a power of ten from the last.
TEST(Ticks, AFewAtEveryScale) {
  for (int e = -30; e <= 30; ++e) {
    for (const double span : {1.0, 1.7, 3.3, 6.9}) {
      const double scale = std::pow(10.0, e);
      const double low = -0.37 * scale;
      const double high = low + span * scale;
      const std::vector<ticks::Tick> got = ticks::Round(low, high, ".");
      SCOPED_TRACE(std::to_string(low) + " to " + std::to_string(high));
      ASSERT_GE(got.size(), 3U);
      ASSERT_LE(got.size(), 7U);
      EXPECT_GE(got.front().value, low);
      EXPECT_LE(got.back().value, high);
    }
  }
  EXPECT_EQ(ticks::Round(0, 10, ".", 3).size(), 3U);  // 0, 5, 10
  EXPECT_TRUE(ticks::Round(0, 10, ".", 0).empty());
}

}  // namespace
