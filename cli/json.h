#pragma once

// The JSON that tessaron-calc prints, written here whole: numbers as the
// shortest text that reads back as the same double (as in csv), texts
// escaped, nothing else to it.

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tcalc::json {

struct Value;
using Array = std::vector<Value>;
using Object = std::vector<std::pair<std::string, Value>>;

// true or false; a type of its own, so that no number turns into one.
struct Boolean {
  bool value;
};

// null, a number, a text, an array, an object or true or false. NaN is
// written as null.
struct Value {
  std::variant<std::nullptr_t, double, std::string, Array, Object, Boolean> v = nullptr;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(Boolean truth) : v(truth) {}
  Value(double number) : v(number) {}
  Value(std::string_view text) : v(std::string(text)) {}
  Value(const char* text) : v(std::string(text)) {}
  Value(Array array) : v(std::move(array)) {}
  Value(Object object) : v(std::move(object)) {}
};

// A number, or null where it is not known (NaN).
Value Known(double value);

// The shortest text that reads back as the same double ("0.1", "1e+300").
std::string Number(double value);

// The same, from the C library's printf and strtod: what Number does where
// the C++ library has no floating-point to_chars (emscripten's).
std::string PrintfShortest(double value);

// The value on one line: `{"a": 1, "b": [2, 3]}`.
std::string Write(const Value& value);

// The value as a cell of csv: a number in its shortest text (Number), empty
// where it is not known (null, infinite or NaN, which json writes as null);
// a truth as a word; a text quoted where it holds a comma, a quote, a line
// end or blanks at its ends (RFC 4180).
std::string CsvField(const Value& value);

// A record as a csv line, its fields by CsvField in its order, and the line
// of its keys that heads the file; each with its line end.
std::string CsvLine(const Object& record);
std::string CsvHeader(const Object& record);

}  // namespace tcalc::json
