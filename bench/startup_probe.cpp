// startup-probe: starts a program on the X display of $DISPLAY and measures
// from outside how long it takes until its top-level window is mapped, and
// its peak memory (VmHWM) at that moment; then ends it with SIGTERM.
//
// Usage: startup-probe PROGRAM [ARG...]
// Prints one line: "<milliseconds> <peak kB>". Exit status 1 when the program
// maps no window within 30 seconds or ends before it does.
//
// The window is recognised by its _NET_WM_PID, so the probe needs no hook in
// the program. Without a window manager a top-level window is a child of the
// root window, and its MapNotify reaches whoever listens on the root.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

long WindowPid(Display* display, Window window) {
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
  if (pidAtom == None) return -1;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr && format == 32 && count == 1) {
    pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
  }
  if (data) XFree(data);
  return pid;
}

// Peak resident set of a process in kB, from /proc/PID/status.
long PeakKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: startup-probe PROGRAM [ARG...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "startup-probe: cannot open the display\n");
    return 2;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const double start = Now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(ConnectionNumber(display));
    execv(argv[1], argv + 1);
    _exit(127);
  }
  if (pid < 0) return 2;

  double mapped = -1;
  const double deadline = start + 30000;
  while (mapped < 0 && Now() < deadline) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect &&
          WindowPid(display, event.xmap.window) == pid) {
        mapped = Now();
        break;
      }
    }
    if (mapped >= 0) break;
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      std::fprintf(stderr, "startup-probe: %s ended before mapping a window\n", argv[1]);
      return 1;
    }
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, 5);
  }

  const long peak = PeakKb(pid);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  XCloseDisplay(display);
  if (mapped < 0) {
    std::fprintf(stderr, "startup-probe: %s mapped no window in 30 s\n", argv[1]);
    return 1;
  }
  std::printf("%.1f %ld\n", mapped - start, peak);
  return 0;
}
