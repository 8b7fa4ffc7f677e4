#include "startup.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string_view>
#include <vector>

namespace startup {

namespace {

bool IsSet(const std::optional<std::string>& variable) {
  return variable.has_value() && !variable->empty();
}

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// Qt takes "NAME:OPTIONS", and a list of them separated by ";" to try in
// turn; the plugin's key is the NAME.
std::vector<std::string> PlatformKeys(const std::string& platforms) {
  std::vector<std::string> keys;
  std::istringstream list(platforms);
  for (std::string entry; std::getline(list, entry, ';');)
    if (const std::string key = entry.substr(0, entry.find(':')); !key.empty()) keys.push_back(key);
  return keys;
}

PlatformChoice None(std::string message) {
  return {Platform::kNone, "tessaron: " + std::move(message)};
}

std::string NoPlugin(const std::string& key) {
  return "Qt has no platform plugin " + Quoted(key);
}

PlatformChoice AsTold(const std::string& platforms, const Probes& probes) {
  const std::vector<std::string> keys = PlatformKeys(platforms);
  for (const std::string& key : keys)
    if (probes.qtPlugin(key)) return {Platform::kAsTold, {}};
  return None(keys.empty() ? "no platform named in " + Quoted(platforms)
                           : NoPlugin(keys.front()) + " (asked for " + Quoted(platforms) + ")");
}

}  // namespace

std::optional<std::string> WaylandSocket(const PlatformEnvironment& environment) {
  if (!IsSet(environment.waylandDisplay)) return std::nullopt;
  if (environment.waylandDisplay->front() == '/') return environment.waylandDisplay;
  if (!IsSet(environment.runtimeDir)) return std::nullopt;
  return *environment.runtimeDir + "/" + *environment.waylandDisplay;
}

PlatformChoice ChoosePlatform(const PlatformEnvironment& environment, const Probes& probes) {
  if (IsSet(environment.platformArgument)) return AsTold(*environment.platformArgument, probes);
  if (IsSet(environment.qpaPlatform)) return AsTold(*environment.qpaPlatform, probes);

  const bool xSet = IsSet(environment.display);
  if (xSet && probes.xServer(*environment.display)) {
    if (probes.qtPlugin("xcb")) return {Platform::kXcb, {}};
    return None(NoPlugin("xcb") + " (Debian package libqt6gui6)");
  }
  const std::string x = xSet ? "the X display " + Quoted(*environment.display) + " does not answer"
                             : "DISPLAY is unset";
  if (!IsSet(environment.waylandDisplay)) {
    if (xSet)
      return None("cannot connect to the X display " + Quoted(*environment.display) +
                  ", and WAYLAND_DISPLAY is unset");
    return None(
        "no display (DISPLAY and WAYLAND_DISPLAY are unset); start it in a desktop session, or "
        "without a screen as: xvfb-run -a tessaron");
  }
  const std::optional<std::string> socket = WaylandSocket(environment);
  if (!socket)
    return None("cannot find the Wayland display " + Quoted(*environment.waylandDisplay) +
                " (XDG_RUNTIME_DIR is unset), and " + x);
  if (!probes.wayland(*socket))
    return None("cannot connect to the Wayland display " + Quoted(*environment.waylandDisplay) +
                " at " + *socket + ", and " + x);
  if (!probes.qtPlugin("wayland"))
    return None(NoPlugin("wayland") + " (Debian package qt6-wayland), and " + x);
  return {Platform::kWayland, {}};
}

PlatformEnvironment ReadPlatformEnvironment(int argc, const char* const* argv) {
  PlatformEnvironment environment{Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"),
                                  Variable("WAYLAND_DISPLAY"), std::nullopt,
                                  Variable("XDG_RUNTIME_DIR")};
  // Qt takes its options with one dash or two; the last one counts.
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-platform" || argument == "--platform")
      environment.platformArgument = argv[i + 1];
  }
  return environment;
}

bool XServerReachable(const std::string& display) {
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  const bool reachable = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return reachable;
}

bool WaylandReachable(const std::string& socketPath) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (socketPath.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return false;
  const bool reachable =
      ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(socket);
  return reachable;
}

}  // namespace startup
