#include "json.h"

#include <utility>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tcalc::json {

namespace {

void Append(const Value& value, std::string& out);

void AppendText(std::string_view text, std::string& out) {
  out += '"';
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += ch;
    }
  }
  out += '"';
}

struct Appender {
  std::string& out;
  void operator()(std::nullptr_t) const { out += "null"; }
  void operator()(double number) const { out += std::isfinite(number) ? Number(number) : "null"; }
  void operator()(const std::string& text) const { AppendText(text, out); }
  void operator()(Boolean truth) const { out += truth.value ? "true" : "false"; }
  void operator()(const Array& array) const {
    out += '[';
    for (std::size_t i = 0; i < array.size(); ++i) {
      if (i > 0) out += ", ";
      Append(array[i], out);
    }
    out += ']';
  }
  void operator()(const Object& object) const {
    out += '{';
    for (std::size_t i = 0; i < object.size(); ++i) {
      if (i > 0) out += ", ";
      AppendText(object[i].first, out);
      out += ": ";
      Append(object[i].second, out);
    }
    out += '}';
  }
};

void Append(const Value& value, std::string& out) {
  std::visit(Appender{out}, value.v);
}

}  // namespace

std::string PrintfShortest(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  // The fewest significant digits that read back as the value, each count
  // rounded to nearest by printf. musl, the C library here, never takes
  // the decimal point from the locale; the point is looked for all the
  // same, as any character between the first digit and the others.
  char text[48];
  int count = 1;
  for (; count < 17; ++count) {
    std::snprintf(text, sizeof text, "%.*e", count - 1, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  std::snprintf(text, sizeof text, "%.*e", count - 1, value);
  const char* p = text;
  const bool negative = *p == '-';
  if (negative) ++p;
  std::string digits;
  for (; *p != 'e' && *p != 'E' && *p != '\0'; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  const int exponent = *p == '\0' ? 0 : std::atoi(p + 1);
  // Appended piece by piece: GCC 12 warns (-Wrestrict, wrongly) at
  // "literal" + std::string once inlined into a Release build.
  std::string scientific(negative ? "-" : "");
  scientific.append(digits, 0, 1);
  if (digits.size() > 1) scientific.append(".").append(digits, 1);
  const int magnitude = exponent < 0 ? -exponent : exponent;
  scientific.append(exponent < 0 ? "e-" : "e+")
      .append(magnitude < 10 ? "0" : "")
      .append(std::to_string(magnitude));

  const auto n = static_cast<int>(digits.size());
  std::string fixed(negative ? "-" : "");
  if (exponent >= n - 1) {
    // A whole number: its exact digits, as to_chars writes them, as many as
    // the shortest digits padded with zeros.
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", value);
    fixed = whole;
  } else if (exponent >= 0) {
    const auto point = static_cast<std::size_t>(exponent) + 1;
    fixed.append(digits, 0, point).append(".").append(digits, point);
  } else {
    fixed.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
  }
  // As to_chars chooses: the shorter, the fixed one on a tie.
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

std::string Number(double value) {
#if defined(__cpp_lib_to_chars)
  char text[64];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  (void)ec;  // 64 characters hold any double
  return std::string(text, end);
#else
  return PrintfShortest(value);
#endif
}

Value Known(double value) {
  return std::isnan(value) ? Value() : Value(value);
}

std::string Write(const Value& value) {
  std::string out;
  Append(value, out);
  return out;
}

std::string CsvField(const Value& value) {
  if (const double* number = std::get_if<double>(&value.v))
    return std::isfinite(*number) ? Number(*number) : "";
  if (const auto* truth = std::get_if<Boolean>(&value.v)) return truth->value ? "true" : "false";
  const auto* text = std::get_if<std::string>(&value.v);
  if (text == nullptr) return "";
  const bool plain = text->find_first_of(",\"\r\n") == std::string::npos &&
                     (text->empty() || (text->front() != ' ' && text->back() != ' '));
  if (plain) return *text;
  std::string quoted(1, '"');
  for (const char ch : *text) quoted.append(ch == '"' ? "\"\"" : std::string(1, ch));
  return quoted.append(1, '"');
}

std::string CsvLine(const Object& record) {
  std::string line;
  const char* comma = "";
  for (const auto& [key, value] : record)
    line.append(std::exchange(comma, ",")).append(CsvField(value));
  return line + '\n';
}

std::string CsvHeader(const Object& record) {
  std::string line;
  const char* comma = "";
  for (const auto& [key, value] : record) line.append(std::exchange(comma, ",")).append(key);
  return line + '\n';
}

}  // namespace tcalc::json
