// The platform the program picks before it makes its application object,
// for a table of environments.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "startup.h"

namespace {

using startup::Platform;

struct PlatformCase {
  const char* name;
  startup::PlatformEnvironment environment;
  bool xAnswers;  // what the probe says
  Platform expected;
  bool probed;  // whether the choice had to ask the X server
};

void PrintTo(const PlatformCase& c, std::ostream* os) {
  *os << c.name;
}

class PlatformChoice : public testing::TestWithParam<PlatformCase> {};

TEST_P(PlatformChoice, FollowsTheUserThenXThenWayland) {
  const PlatformCase& c = GetParam();
  std::vector<std::string> asked;
  const Platform chosen = startup::ChoosePlatform(c.environment, [&](const std::string& display) {
    asked.push_back(display);
    return c.xAnswers;
  });
  EXPECT_EQ(chosen, c.expected);
  if (c.probed)
    EXPECT_EQ(asked, std::vector<std::string>{*c.environment.display});
  else
    EXPECT_TRUE(asked.empty()) << "asked the X server at " << asked.front();
}

const std::string kX = ":0";
const std::string kWayland = "wayland-0";

INSTANTIATE_TEST_SUITE_P(
    Environments, PlatformChoice,
    testing::Values(
        PlatformCase{"WaylandSessionWithXwaylandRunsOnX",
                     {{}, kX, kWayland, false},
                     true,
                     Platform::kXcb,
                     true},
        PlatformCase{"WaylandSessionWithoutAnswerFromXStaysOnWayland",
                     {{}, kX, kWayland, false},
                     false,
                     Platform::kAsTold,
                     true},
        PlatformCase{"WaylandSessionWithoutXStaysOnWayland",
                     {{}, {}, kWayland, false},
                     false,
                     Platform::kAsTold,
                     false},
        PlatformCase{"XSessionRunsOnX", {{}, kX, {}, false}, true, Platform::kXcb, true},
        PlatformCase{"UnreachableXWithoutWaylandIsNoDisplay",
                     {{}, kX, {}, false},
                     false,
                     Platform::kNoDisplay,
                     true},
        PlatformCase{
            "NothingSetIsNoDisplay", {{}, {}, {}, false}, true, Platform::kNoDisplay, false},
        PlatformCase{"EmptyVariablesCountAsUnset",
                     {std::string(), std::string(), std::string(), false},
                     true,
                     Platform::kNoDisplay,
                     false},
        PlatformCase{"ChosenPlatformVariableIsTakenAsGiven",
                     {"wayland", kX, kWayland, false},
                     true,
                     Platform::kAsTold,
                     false},
        PlatformCase{"ChosenOffscreenNeedsNoDisplay",
                     {"offscreen", {}, {}, false},
                     false,
                     Platform::kAsTold,
                     false},
        PlatformCase{"PlatformArgumentIsTakenAsGiven",
                     {{}, kX, kWayland, true},
                     true,
                     Platform::kAsTold,
                     false},
        PlatformCase{
            "PlatformArgumentNeedsNoDisplay", {{}, {}, {}, true}, false, Platform::kAsTold, false}),
    [](const testing::TestParamInfo<PlatformCase>& info) { return std::string(info.param.name); });

TEST(PlatformArgument, IsFoundWithOneDashOrTwoAndNeedsItsValue) {
  struct Row {
    std::vector<const char*> argv;
    bool expected;
  };
  const Row rows[] = {
      {{"tessaron", "-platform", "xcb"}, true},
      {{"tessaron", "--platform", "offscreen"}, true},
      {{"tessaron", "-style", "fusion", "-platform", "xcb"}, true},
      {{"tessaron", "-platform"}, false},  // no value: Qt ignores it
      {{"tessaron", "-platformx", "xcb"}, false},
      {{"tessaron"}, false},
  };
  for (const Row& row : rows) {
    const startup::PlatformEnvironment environment =
        startup::ReadPlatformEnvironment(static_cast<int>(row.argv.size()), row.argv.data());
    EXPECT_EQ(environment.platformArgument, row.expected) << row.argv.back();
  }
}

TEST(NoDisplayMessage, SaysWhatIsMissingOnOneLine) {
  const std::string unset = startup::NoDisplayMessage({});
  const std::string unreachable = startup::NoDisplayMessage({{}, std::string(":7"), {}, false});
  for (const std::string& message : {unset, unreachable}) {
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_EQ(message.rfind("tessaron: ", 0), 0u) << message;
  }
  EXPECT_NE(unset.find("DISPLAY and WAYLAND_DISPLAY are unset"), std::string::npos) << unset;
  EXPECT_NE(unreachable.find("\":7\""), std::string::npos) << unreachable;
}

TEST(XServerReachable, IsFalseForADisplayWithNoServer) {
  EXPECT_FALSE(startup::XServerReachable(":8731"));
  EXPECT_FALSE(startup::XServerReachable("not a display"));
}

}  // namespace
