#pragma once

// What the program settles before it makes its application object: the Qt
// platform it runs on, and whether there is a display at all.
//
// The choice itself is a pure function of the environment, so that a table
// of environments can test it; whether an X server answers is asked through
// a callback, and only when the choice depends on it.

#include <functional>
#include <optional>
#include <string>

namespace startup {

// The parts of the environment and of the command line that decide the
// platform. An empty variable counts as unset, as it does for Qt.
struct PlatformEnvironment {
  std::optional<std::string> qpaPlatform;     // QT_QPA_PLATFORM
  std::optional<std::string> display;         // DISPLAY
  std::optional<std::string> waylandDisplay;  // WAYLAND_DISPLAY
  bool platformArgument = false;              // "-platform NAME" on the command line
};

enum class Platform {
  kAsTold,     // leave the choice to the user's setting or to Qt
  kXcb,        // run on the X server
  kNoDisplay,  // there is nothing to show the window on
};

using XServerProbe = std::function<bool(const std::string& display)>;

// The user's own choice wins. Otherwise a reachable X server is taken, also
// within a Wayland session (Xwayland): only there can the window stay on top
// and open centred. Without one, a Wayland session is left to Qt.
Platform ChoosePlatform(const PlatformEnvironment& environment, const XServerProbe& xReachable);

// The one line that says why there is no display (without a newline).
std::string NoDisplayMessage(const PlatformEnvironment& environment);

// The process's own environment and command line.
PlatformEnvironment ReadPlatformEnvironment(int argc, const char* const* argv);

// Whether an X server answers on DISPLAY (connects and disconnects).
bool XServerReachable(const std::string& display);

}  // namespace startup
