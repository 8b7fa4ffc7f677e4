#pragma once

// futils: the levelled diagnostic message writer.
//
// A message becomes one line: label + time of day + TAB + text + CR LF, and
// is written only when its level is not above the threshold LogLevel. Labels
// by level (variant 0 / variant 1): 0 none; 1 "Time! "; 2 "Message! "/"Error! ";
// 3 .../"Warning! "; 4 .../"Note! "; 5 .../"Info! "; 6 .../"State! "; any other
// level: neither label nor time. A variant other than 0 counts as 1.
//
// Destinations, in order: the handle argument, then LogHandle, then the
// process's standard output. -1 is the invalid handle; when the process's
// standard-output handle is -1, a message goes nowhere at all. Output failures
// never raise.
//
// The process's own pieces (standard-output handle, clock, the locale's time
// format, the writes) are seams collected in Platform; the process-wide writer
// uses the system's (SystemPlatform, one file per platform: futils_posix.cpp),
// a test builds a Writer with its own.
//
// Threads: a Writer, the process-wide one included, belongs to the GUI thread.
// Its LogLevel and LogHandle are plain fields that nothing guards, and the
// system seams read the environment (getenv, which races with setenv). Write
// messages from that thread only, or hand them to it.

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace futils {

using Handle = int;  // an operating-system file descriptor
inline constexpr Handle kInvalidHandle = -1;

// One argument of a printf-style format: an integer, a floating-point number
// or a text. Any integer or floating-point type and any text converts to it,
// so that a call site never has to pick the stored kind itself.
class LogArg {
 public:
  using Value = std::variant<long long, unsigned long long, long double, std::string>;

  template <std::signed_integral T>
  LogArg(T value) : value_(static_cast<long long>(value)) {}
  template <std::unsigned_integral T>
  LogArg(T value) : value_(static_cast<unsigned long long>(value)) {}
  template <std::floating_point T>
  LogArg(T value) : value_(static_cast<long double>(value)) {}
  LogArg(bool value) = delete;  // neither a number nor a text
  LogArg(std::string text) : value_(std::move(text)) {}
  LogArg(std::string_view text) : value_(std::string(text)) {}
  LogArg(const char* text) : value_(std::string(text != nullptr ? text : "")) {}

  const Value& value() const noexcept { return value_; }

 private:
  Value value_;
};

// A format text that does not fit its arguments.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TimeOfDay {
  int hour = 0;  // 0..23
  int minute = 0;
  int second = 0;
};

// How the user's locale writes a time of day.
struct TimeFormat {
  bool twelveHour = false;      // hours 12, 1, ..., 11 and a morning/afternoon marker
  bool leadingZero = true;      // two-digit hour
  std::string separator = ":";  // between hour, minutes and seconds
  std::string am = "AM";
  std::string pm = "PM";
  bool markerFirst = false;  // marker before the hour instead of after the seconds
};

struct Platform {
  std::function<Handle()> stdOutHandle;                       // -1 when the process has none
  std::function<TimeOfDay()> clock;                           // local time of day
  std::function<TimeFormat()> timeFormat;                     // the user's locale
  std::function<void(Handle, std::string_view)> writeHandle;  // result ignored
  std::function<bool(std::string_view)> writeStdOut;          // false on an I/O error,
                                                              // which it has cleared
};

// The system's seams. On POSIX systems: the C library's stdout, localtime_r,
// LC_TIME of the user's locale, write(2); no write can raise SIGPIPE in the
// program.
Platform SystemPlatform();

// How a time format of the C library (strftime conversions, as in the LC_TIME
// data of a locale) writes a time of day. timeFormat is the locale's time
// format, amPmFormat its 12-hour format (what %r stands for), am and pm its
// markers. A format without an hour followed by minutes gives the 24-hour
// "HH:MM:SS" form.
TimeFormat ReadTimeFormat(std::string_view timeFormat, std::string_view amPmFormat, std::string am,
                          std::string pm);

// The time of day as the format writes it, e.g. "09:05:03" or "9:05:03 PM".
std::string FormatTime(const TimeOfDay& time, const TimeFormat& format);

// printf-style expansion (fmt's printf) that never reads past its arguments:
// %s for a text; %d %i %u %x %X %o %c for an integer; %e %f %g %a for a
// floating-point number; %%; C's flags, width and precision, '*' and
// positional arguments (%1$d) included. As in C, a length modifier converts
// the integer (%hd of 70000 is 4464) and %d shows an unsigned beyond the
// signed range as a negative number. A floating-point number within the double
// range is written as the nearest double. A conversion without an argument, of
// the wrong kind or unknown, or a width beyond the int range throws
// FormatError (a precision beyond it counts as 0); arguments left over are
// ignored. Numbers never depend on the process locale.
std::string FormatArgs(std::string_view format, std::initializer_list<LogArg> args);

class Writer {
 public:
  explicit Writer(Platform platform);

  std::int32_t LogLevel = 0;
  Handle LogHandle = kInvalidHandle;

  void LogMessage(std::string_view format, std::initializer_list<LogArg> args, std::int32_t level,
                  std::uint8_t variant, Handle handle);
  void LogText(std::string_view message, std::int32_t level, std::uint8_t variant,
               Handle handle) noexcept;
  void WriteText(std::string_view text, Handle handle) noexcept;

 private:
  Platform platform_;
};

// The process-wide writer (the system's seams) whose LogLevel and LogHandle
// are the program's two settings, and the entries that use it. GUI thread
// only, as every Writer.
Writer& ProcessWriter();

void LogMessage(std::string_view format, std::initializer_list<LogArg> args, std::int32_t level,
                std::uint8_t variant, Handle handle);
void LogText(std::string_view message, std::int32_t level, std::uint8_t variant,
             Handle handle) noexcept;
void WriteText(std::string_view text, Handle handle) noexcept;

// ---- The threshold as the user sets it (futils_level.cpp) -------------------
// The program starts at LogLevel 0, which lets none of the labelled messages
// through: the faults the physics reports at level 2 stay unseen unless the
// user asks for them, with a program's --log-level option or the environment.

// The highest level with a label ("State! "); every message passes it.
inline constexpr std::int32_t kMaxLogLevel = 6;
// The environment variable that sets the threshold for every program.
inline constexpr const char* kLogLevelVariable = "TESSARON_LOG_LEVEL";

// The level a text names: decimal digits only (no sign, no spaces, read
// without the locale), of a value from 0 to kMaxLogLevel; nullopt for
// anything else.
std::optional<std::int32_t> ParseLogLevel(std::string_view text);

// Sets the process writer's LogLevel from TESSARON_LOG_LEVEL and returns the
// level set. Unset or empty, the threshold stays. A value that ParseLogLevel
// refuses is ignored with one line on standard error, "PROGRAM: ignoring
// TESSARON_LOG_LEVEL=...: ..."; a program's own option, applied after it,
// overrides it. GUI thread, before any other thread runs (getenv).
std::optional<std::int32_t> ApplyLogLevelEnvironment(std::string_view program);

}  // namespace futils
