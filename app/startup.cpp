#include "startup.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace startup {

namespace {

bool IsSet(const std::optional<std::string>& variable) {
  return variable.has_value() && !variable->empty();
}

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

Platform ChoosePlatform(const PlatformEnvironment& environment, const XServerProbe& xReachable) {
  if (environment.platformArgument || IsSet(environment.qpaPlatform)) return Platform::kAsTold;
  if (IsSet(environment.display) && xReachable(*environment.display)) return Platform::kXcb;
  if (IsSet(environment.waylandDisplay)) return Platform::kAsTold;
  return Platform::kNoDisplay;
}

std::string NoDisplayMessage(const PlatformEnvironment& environment) {
  if (IsSet(environment.display))
    return "tessaron: cannot connect to the X display \"" + *environment.display +
           "\", and WAYLAND_DISPLAY is unset";
  return "tessaron: no display (DISPLAY and WAYLAND_DISPLAY are unset); start it in a desktop "
         "session, or without a screen as: xvfb-run -a tessaron";
}

PlatformEnvironment ReadPlatformEnvironment(int argc, const char* const* argv) {
  PlatformEnvironment environment{Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"),
                                  Variable("WAYLAND_DISPLAY")};
  // Qt takes its options with one dash or two.
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-platform" || argument == "--platform") environment.platformArgument = true;
  }
  return environment;
}

bool XServerReachable(const std::string& display) {
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  const bool reachable = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return reachable;
}

}  // namespace startup
