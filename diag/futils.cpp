#include "futils.h"

#include <array>
#include <charconv>
#include <cmath>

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

// Width and precision beyond this are a broken format, not a wish for a
// gigabyte of padding.
constexpr int kMaxFieldSize = 9999;

void AppendTwoDigits(std::string& out, int value) {
  out += static_cast<char>('0' + value / 10 % 10);
  out += static_cast<char>('0' + value % 10);
}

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

struct Conversion {
  bool leftAlign = false;
  bool zeroPad = false;
  int width = 0;
  int precision = -1;  // none given
  char kind = 0;
  std::string_view text;  // as written, for messages
};

[[noreturn]] void Fail(const std::string& what, std::string_view conversion) {
  throw FormatError(what + " \"" + std::string(conversion) + "\"");
}

int ReadFieldSize(std::string_view format, std::size_t& pos) {
  int value = 0;
  while (pos < format.size() && format[pos] >= '0' && format[pos] <= '9') {
    value = value * 10 + (format[pos] - '0');
    if (value > kMaxFieldSize) Fail("field size too large in", format.substr(pos));
    ++pos;
  }
  return value;
}

// Pads body to the width: spaces on the left or right, or zeros after the sign
// when zeroPad holds.
void AppendPadded(std::string& out, std::string_view body, const Conversion& conv, bool zeroPad) {
  const std::size_t width = static_cast<std::size_t>(conv.width);
  if (body.size() >= width) {
    out += body;
    return;
  }
  const std::size_t fill = width - body.size();
  if (conv.leftAlign) {
    out += body;
    out.append(fill, ' ');
  } else if (zeroPad) {
    const std::size_t sign = !body.empty() && (body[0] == '-' || body[0] == '+') ? 1 : 0;
    out += body.substr(0, sign);
    out.append(fill, '0');
    out += body.substr(sign);
  } else {
    out.append(fill, ' ');
    out += body;
  }
}

void AppendText(std::string& out, const std::string& text, const Conversion& conv) {
  std::string_view body = text;
  if (conv.precision >= 0) body = body.substr(0, static_cast<std::size_t>(conv.precision));
  AppendPadded(out, body, conv, false);
}

void AppendInteger(std::string& out, bool negative, unsigned long long magnitude,
                   const Conversion& conv) {
  const int base = conv.kind == 'x' || conv.kind == 'X' ? 16 : 10;
  std::array<char, 32> buffer{};
  char* end = buffer.data();
  if (!(magnitude == 0 &&
        conv.precision == 0)) {  // printf writes no digit for a zero of precision 0
    end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, base).ptr;
  }
  std::string digits(buffer.data(), end);
  if (conv.kind == 'X') {
    for (char& c : digits) {
      if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    }
  }
  if (conv.precision > 0 && digits.size() < static_cast<std::size_t>(conv.precision)) {
    digits.insert(0, static_cast<std::size_t>(conv.precision) - digits.size(), '0');
  }
  if (negative) digits.insert(0, 1, '-');
  AppendPadded(out, digits, conv, conv.zeroPad && conv.precision < 0);
}

void AppendFloating(std::string& out, long double value, const Conversion& conv) {
  const std::chars_format format = conv.kind == 'e'   ? std::chars_format::scientific
                                   : conv.kind == 'f' ? std::chars_format::fixed
                                                      : std::chars_format::general;
  const int precision = conv.precision >= 0 ? conv.precision : 6;
  // The widest fixed text of a long double has some 4933 digits before the point.
  std::string buffer(static_cast<std::size_t>(precision) + 5000, '\0');
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
  buffer.resize(static_cast<std::size_t>(result.ptr - buffer.data()));
  AppendPadded(out, buffer, conv, conv.zeroPad && std::isfinite(value));
}

void AppendConversion(std::string& out, const Conversion& conv, const LogArg& arg) {
  const LogArg::Value& value = arg.value();
  switch (conv.kind) {
    case 's':
      if (const auto* text = std::get_if<std::string>(&value)) return AppendText(out, *text, conv);
      break;
    case 'd':
      if (const auto* v = std::get_if<long long>(&value)) {
        const bool negative = *v < 0;
        const auto bits = static_cast<unsigned long long>(*v);
        return AppendInteger(out, negative, negative ? 0 - bits : bits, conv);
      }
      if (const auto* v = std::get_if<unsigned long long>(&value)) {
        return AppendInteger(out, false, *v, conv);
      }
      break;
    case 'u':
    case 'x':
    case 'X':
      // A negative integer shows its 64-bit two's complement, as printf's %llx does.
      if (const auto* v = std::get_if<long long>(&value)) {
        return AppendInteger(out, false, static_cast<unsigned long long>(*v), conv);
      }
      if (const auto* v = std::get_if<unsigned long long>(&value)) {
        return AppendInteger(out, false, *v, conv);
      }
      break;
    case 'e':
    case 'f':
    case 'g':
      if (const auto* v = std::get_if<long double>(&value)) return AppendFloating(out, *v, conv);
      break;
  }
  Fail("argument of the wrong kind for", conv.text);
}

bool IsConversionKind(char c) {
  return std::string_view("sduxXefg").find(c) != std::string_view::npos;
}

}  // namespace

std::string FormatTime(const TimeOfDay& time, const TimeFormat& format) {
  int hour = time.hour;
  if (format.twelveHour) {
    hour %= 12;
    if (hour == 0) hour = 12;
  }
  const std::string& marker = time.hour < 12 ? format.am : format.pm;
  std::string out;
  if (format.twelveHour && format.markerFirst) out += marker + ' ';
  if (format.leadingZero || hour >= 10) {
    AppendTwoDigits(out, hour);
  } else {
    out += static_cast<char>('0' + hour);
  }
  out += format.separator;
  AppendTwoDigits(out, time.minute);
  out += format.separator;
  AppendTwoDigits(out, time.second);
  if (format.twelveHour && !format.markerFirst) out += ' ' + marker;
  return out;
}

std::string FormatArgs(std::string_view format, std::initializer_list<LogArg> args) {
  std::string out;
  auto next = args.begin();
  std::size_t pos = 0;
  while (pos < format.size()) {
    const std::size_t percent = format.find('%', pos);
    if (percent == std::string_view::npos) {
      out += format.substr(pos);
      break;
    }
    out += format.substr(pos, percent - pos);
    pos = percent + 1;
    if (pos < format.size() && format[pos] == '%') {
      out += '%';
      ++pos;
      continue;
    }
    Conversion conv;
    for (; pos < format.size() && (format[pos] == '-' || format[pos] == '0'); ++pos) {
      (format[pos] == '-' ? conv.leftAlign : conv.zeroPad) = true;
    }
    conv.width = ReadFieldSize(format, pos);
    if (pos < format.size() && format[pos] == '.') {
      ++pos;
      conv.precision = ReadFieldSize(format, pos);
    }
    if (pos >= format.size()) Fail("unfinished conversion", format.substr(percent));
    conv.kind = format[pos++];
    conv.text = format.substr(percent, pos - percent);
    if (!IsConversionKind(conv.kind)) Fail("unknown conversion", conv.text);
    if (next == args.end()) Fail("no argument for", conv.text);
    AppendConversion(out, conv, *next++);
  }
  return out;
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
