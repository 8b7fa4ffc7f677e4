// The POSIX seams of futils: standard output through the C library's stdout,
// writes with write(2), the local time, and the formats of the user's LC_TIME
// locale (as the environment names it, read without touching the process
// locale) for ReadTimeFormat to read.

#include "futils.h"

#include <langinfo.h>
#include <locale.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace futils {

namespace {

// ---- The locale's time format and the clock -------------------------------

// The user's locale as the environment names it, for LC_TIME only.
TimeFormat LocaleTimeFormat() {
  const locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return TimeFormat{};
  TimeFormat format =
      ReadTimeFormat(nl_langinfo_l(T_FMT, locale), nl_langinfo_l(T_FMT_AMPM, locale),
                     nl_langinfo_l(AM_STR, locale), nl_langinfo_l(PM_STR, locale));
  freelocale(locale);
  return format;
}

TimeOfDay LocalTimeOfDay() {
  const time_t now = time(nullptr);
  tm local{};
  if (localtime_r(&now, &local) == nullptr) return TimeOfDay{};
  return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec};
}

// ---- Writes -----------------------------------------------------------------

// Runs a write with SIGPIPE blocked, so that a closed pipe or socket gives an
// EPIPE error instead of ending the program, and takes back the signal that
// write raised. A SIGPIPE that was already pending belongs to someone else and
// stays.
template <class Fn>
void WithoutSigpipe(Fn&& write) {
  sigset_t pipeOnly;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  sigset_t saved;
  pthread_sigmask(SIG_BLOCK, &pipeOnly, &saved);
  sigset_t pending;
  sigpending(&pending);
  const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
  const int savedErrno = errno;

  write();

  if (!wasPending) {
    const timespec noWait{};
    while (sigtimedwait(&pipeOnly, nullptr, &noWait) == -1 && errno == EINTR) {
    }
  }
  errno = savedErrno;
  pthread_sigmask(SIG_SETMASK, &saved, nullptr);
}

// Writes all of text unless the handle fails; an interrupted or short write
// goes on with the rest.
void WriteAll(Handle handle, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(handle, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Flushes before and after, so that the line stands in order with whatever
// else the program printed, and clears a failure so that it cannot stick to
// the stream.
bool WriteStdOut(std::string_view text) {
  bool ok = true;
  WithoutSigpipe([&] {
    std::fflush(stdout);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    ok = std::ferror(stdout) == 0;
    std::clearerr(stdout);
  });
  return ok;
}

}  // namespace

Platform SystemPlatform() {
  Platform platform;
  // fileno gives -1 only when the C library has no standard output stream at
  // all; a closed descriptor 1 passes, and its writes fail quietly.
  platform.stdOutHandle = [] { return static_cast<Handle>(fileno(stdout)); };
  platform.clock = LocalTimeOfDay;
  platform.timeFormat = LocaleTimeFormat;
  platform.writeHandle = [](Handle handle, std::string_view text) {
    WithoutSigpipe([&] { WriteAll(handle, text); });
  };
  platform.writeStdOut = WriteStdOut;
  return platform;
}

}  // namespace futils
