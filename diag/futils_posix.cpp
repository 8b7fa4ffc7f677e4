// The POSIX seams of futils: standard output through the C library's stdout,
// writes with write(2), the local time and the time format of the user's
// locale (LC_TIME of the environment, read without touching the process
// locale).

#include "futils.h"

#include <langinfo.h>
#include <locale.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace futils {

namespace {

// ---- The locale's time format ----------------------------------------------

enum class Part { kText, kHour, kMinute, kSecond, kMarker, kOther };

struct Token {
  Part part = Part::kText;
  std::string text;  // kText only
  bool twelveHour = false;
  bool leadingZero = true;
};

// Splits a strftime format into texts and the fields of a time of day,
// expanding the conversions that stand for a whole time (%T %R %r %X).
class Tokenizer {
 public:
  Tokenizer(std::string_view timeFormat, std::string_view amPmFormat)
      : timeFormat_(timeFormat), amPmFormat_(amPmFormat) {}

  // False when the format is unfinished or refers to itself.
  bool Read(std::string_view format, int depth = 0) {
    if (depth > 4) return false;
    std::size_t pos = 0;
    while (pos < format.size()) {
      if (format[pos] != '%') {
        AddText(format.substr(pos++, 1));
        continue;
      }
      ++pos;
      char flag = 0;
      for (; pos < format.size() &&
             std::string_view("_-0^#").find(format[pos]) != std::string_view::npos;
           ++pos) {
        flag = format[pos];
      }
      while (pos < format.size() && format[pos] >= '0' && format[pos] <= '9') ++pos;  // width
      while (pos < format.size() && (format[pos] == 'E' || format[pos] == 'O')) ++pos;
      if (pos >= format.size()) return false;
      // %H and %I pad with zeros unless told otherwise; %k and %l only when told.
      const bool zeroUnlessTold = flag != '-' && flag != '_';
      const bool zeroWhenTold = flag == '0';
      switch (format[pos++]) {
        case 'H':
          Add(Field(Part::kHour, false, zeroUnlessTold));
          break;
        case 'k':
          Add(Field(Part::kHour, false, zeroWhenTold));
          break;
        case 'I':
          Add(Field(Part::kHour, true, zeroUnlessTold));
          break;
        case 'l':
          Add(Field(Part::kHour, true, zeroWhenTold));
          break;
        case 'M':
          Add(Field(Part::kMinute));
          break;
        case 'S':
          Add(Field(Part::kSecond));
          break;
        case 'p':
        case 'P':
          Add(Field(Part::kMarker));
          break;
        case 'T':
          if (!Read("%H:%M:%S", depth + 1)) return false;
          break;
        case 'R':
          if (!Read("%H:%M", depth + 1)) return false;
          break;
        case 'r':
          // The C library's own stand-in when a locale has no 12-hour format.
          if (!Read(amPmFormat_.empty() ? "%I:%M:%S %p" : amPmFormat_, depth + 1)) return false;
          break;
        case 'X':
          if (!Read(timeFormat_, depth + 1)) return false;
          break;
        case '%':
          AddText("%");
          break;
        case 'n':
          AddText("\n");
          break;
        case 't':
          AddText("\t");
          break;
        default:
          Add(Field(Part::kOther));
          break;
      }
    }
    return true;
  }

  const std::vector<Token>& tokens() const { return tokens_; }

 private:
  static Token Field(Part part, bool twelveHour = false, bool leadingZero = true) {
    Token token;
    token.part = part;
    token.twelveHour = twelveHour;
    token.leadingZero = leadingZero;
    return token;
  }
  void Add(Token token) { tokens_.push_back(std::move(token)); }
  void AddText(std::string_view text) {
    if (tokens_.empty() || tokens_.back().part != Part::kText) tokens_.push_back({});
    tokens_.back().text += text;
  }

  std::string_view timeFormat_;
  std::string_view amPmFormat_;
  std::vector<Token> tokens_;
};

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

TimeFormat ReadTimeFormat(std::string_view timeFormat, std::string_view amPmFormat, std::string am,
                          std::string pm) {
  Tokenizer tokenizer(timeFormat, amPmFormat);
  if (!tokenizer.Read(timeFormat)) return TimeFormat{};
  const std::vector<Token>& tokens = tokenizer.tokens();
  auto textAt = [&](std::size_t i) {
    return i < tokens.size() && tokens[i].part == Part::kText ? tokens[i].text : std::string();
  };
  auto partAt = [&](std::size_t i) { return i < tokens.size() ? tokens[i].part : Part::kOther; };

  std::size_t hour = 0;
  while (hour < tokens.size() && tokens[hour].part != Part::kHour) ++hour;
  if (hour == tokens.size()) return TimeFormat{};

  // hour [text] minute [text] second: one separator stands between the three.
  std::size_t minute = hour + 1;
  const std::string separator = textAt(minute);
  if (!separator.empty()) ++minute;
  if (partAt(minute) != Part::kMinute) return TimeFormat{};
  std::size_t second = minute + 1;
  const std::string secondSeparator = textAt(second);
  if (!secondSeparator.empty()) ++second;

  TimeFormat format;
  format.twelveHour = tokens[hour].twelveHour;
  format.leadingZero = tokens[hour].leadingZero;
  // A locale that names each field ("9h05m03s") has no single separator to
  // repeat; the plain colon reads better than a unit written twice.
  format.separator =
      partAt(second) == Part::kSecond && secondSeparator != separator ? ":" : separator;
  format.am = std::move(am);
  format.pm = std::move(pm);
  for (std::size_t i = 0; i < hour; ++i) {
    if (tokens[i].part == Part::kMarker) format.markerFirst = true;
  }
  return format;
}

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
