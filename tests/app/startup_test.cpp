// The platform the program picks before it makes its application object,
// for a table of environments and what the probes find there.

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "qtplugins.h"
#include "startup.h"

namespace {

using startup::Platform;

// What the probes find: the X servers and compositor sockets that answer,
// the platform plugins Qt has.
struct World {
  std::set<std::string> xServers;
  std::set<std::string> waylandSockets;
  std::set<std::string> plugins = {"xcb", "wayland", "offscreen"};
};

struct PlatformCase {
  const char* name;
  startup::PlatformEnvironment environment;
  World world;
  Platform expected;
  const char* message;  // a part of the one line for kNone
};

void PrintTo(const PlatformCase& c, std::ostream* os) {
  *os << c.name;
}

class PlatformChoice : public testing::TestWithParam<PlatformCase> {};

TEST_P(PlatformChoice, FollowsTheUserThenXThenWaylandAndSaysWhatIsMissing) {
  const PlatformCase& c = GetParam();
  std::vector<std::string> asked;
  const auto probe = [&asked](const char* kind, const std::set<std::string>& found) {
    return [&asked, kind, &found](const std::string& what) {
      asked.push_back(std::string(kind) + " " + what);
      return found.count(what) > 0;
    };
  };
  const startup::PlatformChoice choice = startup::ChoosePlatform(
      c.environment, {probe("x", c.world.xServers), probe("wayland", c.world.waylandSockets),
                      probe("plugin", c.world.plugins)});
  EXPECT_EQ(choice.platform, c.expected);
  if (c.expected == Platform::kNone) {
    EXPECT_EQ(choice.message.rfind("tessaron: ", 0), 0u) << choice.message;
    EXPECT_EQ(choice.message.find('\n'), std::string::npos) << choice.message;
    EXPECT_NE(choice.message.find(c.message), std::string::npos) << choice.message;
  } else {
    EXPECT_EQ(choice.message, "");
  }
  // The X server is asked only when the user chose nothing.
  const bool toldByUser = c.environment.platformArgument || c.environment.qpaPlatform;
  for (const std::string& question : asked)
    if (toldByUser) {
      EXPECT_EQ(question.rfind("plugin ", 0), 0u) << question;
    }
}

const std::string kX = ":0";
const std::string kWayland = "wayland-0";
const std::string kRuntime = "/run/user/1000";
const std::string kSocket = "/run/user/1000/wayland-0";

startup::PlatformEnvironment Environment(std::optional<std::string> display,
                                         std::optional<std::string> wayland,
                                         std::optional<std::string> qpa = {},
                                         std::optional<std::string> argument = {}) {
  return {std::move(qpa), std::move(display), std::move(wayland), std::move(argument), kRuntime};
}

INSTANTIATE_TEST_SUITE_P(
    Environments, PlatformChoice,
    testing::Values(
        PlatformCase{"WaylandSessionWithXwaylandRunsOnX", Environment(kX, kWayland),
                     World{{kX}, {kSocket}}, Platform::kXcb, ""},
        PlatformCase{"WaylandSessionWithoutAnswerFromXRunsOnWayland", Environment(kX, kWayland),
                     World{{}, {kSocket}}, Platform::kWayland, ""},
        PlatformCase{"WaylandSessionWithoutXRunsOnWayland", Environment({}, kWayland),
                     World{{}, {kSocket}}, Platform::kWayland, ""},
        PlatformCase{"StaleWaylandDisplayWithoutXIsNone", Environment({}, kWayland), World{},
                     Platform::kNone,
                     "cannot connect to the Wayland display \"wayland-0\" at "
                     "/run/user/1000/wayland-0, and DISPLAY is unset"},
        PlatformCase{"StaleWaylandDisplayAndDeadXIsNone", Environment(kX, kWayland), World{},
                     Platform::kNone, "and the X display \":0\" does not answer"},
        PlatformCase{"WaylandWithoutRuntimeDirIsNone",
                     {{}, {}, kWayland, {}, {}},
                     World{{}, {kSocket}},
                     Platform::kNone,
                     "XDG_RUNTIME_DIR is unset"},
        PlatformCase{"WaylandDisplayAsAPathNeedsNoRuntimeDir",
                     {{}, {}, kSocket, {}, {}},
                     World{{}, {kSocket}},
                     Platform::kWayland,
                     ""},
        PlatformCase{"WaylandWithoutQtsWaylandPluginIsNone", Environment({}, kWayland),
                     World{{}, {kSocket}, {"xcb", "offscreen"}}, Platform::kNone,
                     "Qt has no platform plugin \"wayland\" (Debian package qt6-wayland)"},
        PlatformCase{"XSessionRunsOnX", Environment(kX, {}), World{{kX}, {}}, Platform::kXcb, ""},
        PlatformCase{"XWithoutQtsXcbPluginIsNone", Environment(kX, {}),
                     World{{kX}, {}, {"offscreen"}}, Platform::kNone,
                     "Qt has no platform plugin \"xcb\""},
        PlatformCase{"UnreachableXWithoutWaylandIsNone", Environment(kX, {}), World{},
                     Platform::kNone,
                     "cannot connect to the X display \":0\", and WAYLAND_DISPLAY is unset"},
        PlatformCase{"NothingSetIsNone", Environment({}, {}), World{{kX}, {}}, Platform::kNone,
                     "DISPLAY and WAYLAND_DISPLAY are unset"},
        PlatformCase{"EmptyVariablesCountAsUnset",
                     {std::string(), std::string(), std::string(), std::string(), kRuntime},
                     World{{""}, {kRuntime + "/"}},
                     Platform::kNone,
                     "DISPLAY and WAYLAND_DISPLAY are unset"},
        PlatformCase{"ChosenPlatformVariableIsTakenAsGiven", Environment(kX, kWayland, "wayland"),
                     World{{kX}, {}}, Platform::kAsTold, ""},
        PlatformCase{"ChosenOffscreenNeedsNoDisplay", Environment({}, {}, "offscreen"), World{},
                     Platform::kAsTold, ""},
        PlatformCase{"ChosenPlatformWithoutPluginIsNone", Environment(kX, {}, "nosuch"),
                     World{{kX}, {}}, Platform::kNone, "Qt has no platform plugin \"nosuch\""},
        PlatformCase{"AListOfPlatformsNeedsOnePlugin",
                     Environment({}, {}, "nosuch;offscreen:fontconfig"), World{}, Platform::kAsTold,
                     ""},
        PlatformCase{"PlatformArgumentWinsOverTheVariable",
                     Environment(kX, kWayland, "nosuch", "xcb"), World{{kX}, {}}, Platform::kAsTold,
                     ""},
        PlatformCase{"PlatformArgumentWithoutPluginIsNone", Environment({}, {}, {}, "nosuch"),
                     World{}, Platform::kNone, "Qt has no platform plugin \"nosuch\""}),
    [](const testing::TestParamInfo<PlatformCase>& info) { return std::string(info.param.name); });

TEST(PlatformArgument, IsFoundWithOneDashOrTwoAndNeedsItsValue) {
  struct Row {
    std::vector<const char*> argv;
    std::optional<std::string> expected;
  };
  const Row rows[] = {
      {{"tessaron", "-platform", "xcb"}, "xcb"},
      {{"tessaron", "--platform", "offscreen"}, "offscreen"},
      {{"tessaron", "-style", "fusion", "-platform", "xcb"}, "xcb"},
      {{"tessaron", "-platform"}, std::nullopt},  // no value: Qt ignores it
      {{"tessaron", "-platformx", "xcb"}, std::nullopt},
      {{"tessaron"}, std::nullopt},
  };
  for (const Row& row : rows) {
    const startup::PlatformEnvironment environment =
        startup::ReadPlatformEnvironment(static_cast<int>(row.argv.size()), row.argv.data());
    EXPECT_EQ(environment.platformArgument, row.expected) << row.argv.back();
  }
}

TEST(Probes, FindNothingWhereNothingListens) {
  EXPECT_FALSE(startup::XServerReachable(":8731"));
  EXPECT_FALSE(startup::XServerReachable("not a display"));
  EXPECT_FALSE(startup::WaylandReachable("/nonexistent/wayland-0"));
  EXPECT_FALSE(startup::WaylandReachable(std::string(200, 'x')));
}

TEST(Probes, FindQtsOwnPlatformPluginsByKey) {
  EXPECT_TRUE(QtHasPlatformPlugin("offscreen"));
  EXPECT_TRUE(QtHasPlatformPlugin("xcb"));
  EXPECT_TRUE(QtHasPlatformPlugin("XCB")) << "Qt compares keys without case";
  EXPECT_FALSE(QtHasPlatformPlugin("nosuch"));
}

}  // namespace
