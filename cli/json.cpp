#include "json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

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

std::string Number(double value) {
  char text[64];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  (void)ec;  // 64 characters hold any double
  return std::string(text, end);
}

std::string Write(const Value& value) {
  std::string out;
  Append(value, out);
  return out;
}

}  // namespace tcalc::json
