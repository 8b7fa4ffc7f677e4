// How the user's locale writes a time of day: reading the strftime
// conversions of its LC_TIME data, and writing a time by what was read. Plain
// text work, the same on every platform; the platform's file asks the
// operating system for the locale's formats.

#include "futils.h"

#include <vector>

namespace futils {

namespace {

void AppendTwoDigits(std::string& out, int value) {
  out += static_cast<char>('0' + value / 10 % 10);
  out += static_cast<char>('0' + value % 10);
}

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

}  // namespace futils
