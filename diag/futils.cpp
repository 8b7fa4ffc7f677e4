#include "futils.h"

#include <fmt/args.h>
#include <fmt/printf.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <type_traits>
#include <variant>

namespace futils {

namespace {

constexpr std::int32_t kLabelledLevels = 7;  // 0..6 carry a label (0 an empty one) and the time

constexpr std::array<std::array<std::string_view, 2>, kLabelledLevels> kLabels{{
    {"", ""},
    {"Time! ", "Time! "},
    {"Message! ", "Error! "},
    {"Message! ", "Warning! "},
    {"Message! ", "Note! "},
    {"Message! ", "Info! "},
    {"Message! ", "State! "},
}};

// The time goes into the line format ahead of the caller's format text, so a
// '%' in a locale's marker or separator must stay a plain character.
std::string EscapePercent(std::string_view text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '%') out += '%';
  }
  return out;
}

using ArgStore = fmt::dynamic_format_arg_store<fmt::printf_context>;

// fmt 9 writes a long double in the fixed format wrongly where digits are
// dropped ("%.2f" of 0.099L gives "0.1", of 1e-5L "0.00001"; fixed in fmt
// 10.1). Its double is right, and so is its long double beyond the double
// range: a number within the double range goes to fmt as the nearest double.
void PushFloating(ArgStore& store, long double value) {
  if (std::isfinite(value) && std::fabs(value) > DBL_MAX) {
    store.push_back(value);
  } else {
    store.push_back(static_cast<double>(value));
  }
}

}  // namespace

std::string FormatArgs(std::string_view format, std::initializer_list<LogArg> args) {
  // fmt's printf looks each argument up by its position in the store and
  // raises format_error for one that is not there or of the wrong kind.
  ArgStore store;
  for (const LogArg& arg : args) {
    std::visit(
        [&store](const auto& value) {
          if constexpr (std::is_same_v<decltype(value), const long double&>) {
            PushFloating(store, value);
          } else {
            store.push_back(value);
          }
        },
        arg.value());
  }
  try {
    return fmt::vsprintf(fmt::string_view(format.data(), format.size()),
                         fmt::basic_format_args<fmt::printf_context>(store));
  } catch (const fmt::format_error& error) {
    throw FormatError(std::string(error.what()) + " in \"" + std::string(format) + "\"");
  }
}

Writer::Writer(Platform platform) : platform_(std::move(platform)) {}

void Writer::LogMessage(std::string_view format, std::initializer_list<LogArg> args,
                        std::int32_t level, std::uint8_t variant, Handle handle) {
  if (level > LogLevel) return;

  std::string line;
  if (level >= 0 && level < kLabelledLevels) {
    line += kLabels[static_cast<std::size_t>(level)][variant != 0 ? 1 : 0];
    line += EscapePercent(FormatTime(platform_.clock(), platform_.timeFormat()));
    line += '\t';
  }
  line += format;
  line += "\r\n";

  // A process without any standard output writes nowhere, not even to a
  // handle it was given.
  if (platform_.stdOutHandle() == kInvalidHandle) return;

  WriteText(FormatArgs(line, args), handle);
}

void Writer::LogText(std::string_view message, std::int32_t level, std::uint8_t variant,
                     Handle handle) noexcept {
  if (level > LogLevel) return;
  try {
    LogMessage("%s", {LogArg(message)}, level, variant, handle);
  } catch (...) {
    // A diagnostic that cannot be written is dropped; the caller is usually
    // a fault trap that must not fail itself.
  }
}

void Writer::WriteText(std::string_view text, Handle handle) noexcept {
  try {
    if (handle != kInvalidHandle) {
      platform_.writeHandle(handle, text);
    } else if (LogHandle != kInvalidHandle) {
      platform_.writeHandle(LogHandle, text);
    } else if (platform_.stdOutHandle() != kInvalidHandle) {
      platform_.writeStdOut(text);  // an I/O error is cleared there and ignored here
    }
  } catch (...) {
  }
}

Writer& ProcessWriter() {
  static Writer writer(SystemPlatform());
  return writer;
}

void LogMessage(std::string_view format, std::initializer_list<LogArg> args, std::int32_t level,
                std::uint8_t variant, Handle handle) {
  ProcessWriter().LogMessage(format, args, level, variant, handle);
}

void LogText(std::string_view message, std::int32_t level, std::uint8_t variant,
             Handle handle) noexcept {
  ProcessWriter().LogText(message, level, variant, handle);
}

void WriteText(std::string_view text, Handle handle) noexcept {
  ProcessWriter().WriteText(text, handle);
}

}  // namespace futils
