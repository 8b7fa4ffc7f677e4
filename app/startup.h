#pragma once

// What the program settles before it makes its application object: the Qt
// platform it runs on, and whether it can run at all. Qt itself aborts when
// no platform works (status 134 and a note to reinstall); the program checks
// first and says in one line what is missing.
//
// The choice is a pure function of the environment and of three probes (does
// an X server answer, does a Wayland compositor answer, does Qt have the
// platform plugin), so that a table of environments can test it. A probe is
// asked only when the choice depends on it.

#include <functional>
#include <optional>
#include <string>

namespace startup {

// The parts of the environment and of the command line that decide the
// platform. An empty variable counts as unset, as it does for Qt.
struct PlatformEnvironment {
  std::optional<std::string> qpaPlatform;       // QT_QPA_PLATFORM
  std::optional<std::string> display;           // DISPLAY
  std::optional<std::string> waylandDisplay;    // WAYLAND_DISPLAY
  std::optional<std::string> platformArgument;  // NAME of "-platform NAME"
  std::optional<std::string> runtimeDir;        // XDG_RUNTIME_DIR
};

enum class Platform {
  kAsTold,   // the user's setting, as given
  kXcb,      // the X server
  kWayland,  // the Wayland compositor
  kNone,     // nothing the window can be shown on
};

struct PlatformChoice {
  Platform platform;
  std::string message;  // for kNone: one line, "tessaron: ..." without newline
};

struct Probes {
  std::function<bool(const std::string& display)> xServer;       // DISPLAY
  std::function<bool(const std::string& socketPath)> wayland;    // the compositor's socket
  std::function<bool(const std::string& platformKey)> qtPlugin;  // "xcb", "wayland", ...
};

// The user's own choice wins, if Qt has a plugin for it. Otherwise a
// reachable X server is taken, also within a Wayland session (Xwayland): only
// there can the window stay on top and open centred. Without one, a Wayland
// compositor that answers, if Qt has its plugin (Debian's qt6-wayland).
PlatformChoice ChoosePlatform(const PlatformEnvironment& environment, const Probes& probes);

// Where the compositor of WAYLAND_DISPLAY listens: the name itself when it is
// a path, else within XDG_RUNTIME_DIR; nullopt without either.
std::optional<std::string> WaylandSocket(const PlatformEnvironment& environment);

// The process's own environment and command line.
PlatformEnvironment ReadPlatformEnvironment(int argc, const char* const* argv);

// Whether an X server answers on DISPLAY (connects and disconnects).
bool XServerReachable(const std::string& display);

// Whether a Wayland compositor listens on the socket (connects and closes).
bool WaylandReachable(const std::string& socketPath);

}  // namespace startup
