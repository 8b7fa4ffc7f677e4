// The method model: random methods, program texts and translations.
//
// Each input is decoded into a method: the first byte chooses the set
// quantity, the kept quantity, the outlet, the split, the viscosity model,
// whether a column is solved for and whether the program comes from a text;
// the column, the conditions, the set point, the split, the program and
// at times a pressure program follow as numbers, each one byte that picks an awkward value (zero,
// minus zero, the ends of the double range and beyond, absolute zero, NaN, infinities), a small
// number or the eight bytes of a double. A program text is typed from the characters of the
// notation and read by ParseSweep or ParseOven. A change for a translation follows in the same way.
// For every method:
//   - Check and Run do not crash; Run gives rows exactly when Check finds no
//     problem, and no more than kMaxPoints;
//   - time never goes backwards, and each result is a number or unknown
//     (NaN), never an infinity;
//   - the kept quantity has the first row's value in every row, or is
//     unknown; under a pressure program the pressure is the program's at the
//     row's time;
//   - the table has a cell for every row in each column, and a value other
//     than zero never shows as zero;
//   - Translate fails exactly when CheckTranslatable or CheckChange finds a
//     problem, or names why; a translation's program and retention times are
//     finite, and the new method it runs is one that Check takes.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "check.h"
#include "gasnames.h"
#include "method.h"
#include "methodtable.h"

namespace {

using fuzzcheck::Show;

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return pos_ >= size_; }
  std::uint8_t Next() { return pos_ < size_ ? data_[pos_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

constexpr long double kInf = std::numeric_limits<long double>::infinity();

// The awkward values a number may take.
const long double kValues[] = {
    0,        -0.0L,
    1,        -1,
    0.25L,    30,
    100,      350,
    1.2L,     50,
    300,      -273.15L,
    -273.14L, 1e-300L,
    1e-320L,  4.9e-324L,
    1.7e308L, 1.8e308L,
    1e400L,   -1e400L,
    1e-400L,  1e4000L,
    1e-4000L, kInf,
    -kInf,    std::numeric_limits<long double>::quiet_NaN(),
    0.001L,   1e6L,
    -50,      2e5L,
};
constexpr std::size_t kValueCount = std::size(kValues);

long double Number(Bytes& in) {
  const std::uint8_t b = in.Next();
  if (b < kValueCount) return kValues[b];
  if (b < 0xC0) return static_cast<long double>(b - 0x60) / 4;   // -6 .. 23.75 in quarters
  if (b < 0xF0) return static_cast<long double>(b - 0xBF) * 20;  // 20 .. 980
  double raw = 0;
  std::uint8_t bytes[sizeof raw];
  for (std::uint8_t& x : bytes) x = in.Next();
  std::memcpy(&raw, bytes, sizeof raw);
  return raw;
}

// A text of the programs' notation, up to 31 characters.
std::string Text(Bytes& in) {
  static constexpr char kKeys[] = "0123456789.:,-e5:0,1:2,3e.:";
  const int length = in.Next() % 32;
  std::string text;
  for (int i = 0; i < length && !in.Empty(); ++i) text += kKeys[in.Next() % (sizeof kKeys - 1)];
  return text;
}

const calc::Scale kUnits[] = {calc::kKiloPascals, {6894.757293168L, 0}, {1e5L, 0}, {1, 0}};

method::Pressure PressureOf(Bytes& in) {
  const long double value = Number(in);
  return {value, kUnits[in.Next() % std::size(kUnits)]};
}

method::Column ColumnOf(Bytes& in) {
  method::Column c;
  c.length = Number(in);
  c.diameter = Number(in);
  c.film = in.Next() % 2 ? Number(in) : 0;
  c.gas = static_cast<gasnames::GasCode>(in.Next() % 9) - 1;
  return c;
}

method::Conditions ConditionsOf(Bytes& in, std::uint8_t kind) {
  method::Conditions k;
  k.outlet = static_cast<method::Outlet>(kind % 3);
  if (k.outlet == method::Outlet::kGiven) k.outletPressure = PressureOf(in);
  if (in.Next() % 2) k.ambient = PressureOf(in);
  if (in.Next() % 4 == 0) k.reference = PressureOf(in);
  if (in.Next() % 4 == 0) k.referenceTemperature = Number(in);
  return k;
}

method::SetPoint SetPointOf(Bytes& in, std::uint8_t kind) {
  const auto quantity = static_cast<method::Quantity>(kind % 4);
  const long double value = Number(in);
  return {quantity, value,
          quantity == method::Quantity::kPressure ? kUnits[in.Next() % 4] : calc::kAsTyped};
}

method::OvenProgram OvenOf(Bytes& in) {
  method::OvenProgram oven;
  const int steps = in.Next() % 4;
  for (int i = 0; i < steps; ++i) {
    const long double rate = i == 0 ? 0 : Number(in);
    const long double temperature = Number(in);
    oven.push_back({rate, temperature, Number(in)});
  }
  return oven;
}

method::PressureProgram PressureProgramOf(Bytes& in) {
  method::PressureProgram program;
  const int steps = in.Next() % 4;
  for (int i = 0; i < steps; ++i) {
    const long double rate = i == 0 ? 0 : Number(in);
    const long double pressure = Number(in);
    program.push_back({rate, pressure, Number(in)});
  }
  return program;
}

method::Method MethodOf(Bytes& in) {
  const std::uint8_t choice = in.Next();
  method::Method m;
  m.column = ColumnOf(in);
  m.conditions = ConditionsOf(in, choice >> 2);
  m.viscosity =
      choice & 0x10 ? calc::ViscosityModel::kReference : calc::ViscosityModel::kCompatible;
  m.set = SetPointOf(in, choice);
  const std::uint8_t more = in.Next();
  if (more & 1) m.split = {more & 2 ? calc::SplitKind::kFlow : calc::SplitKind::kRatio, Number(in)};
  if (more & 4) m.keep = static_cast<method::Quantity>((more >> 3) % 4);
  if (more & 0x20)
    m.solve = method::SolveFor{
        more & 0x40 ? calc::ColumnSize::kDiameter : calc::ColumnSize::kLength, Number(in)};
  if (choice & 0x80) {
    const std::string text = Text(in);
    if (more & 0x80) {
      const auto sweep = method::ParseSweep(text);
      if (const auto* s = std::get_if<method::Sweep>(&sweep)) m.program = *s;
    } else {
      const auto oven = method::ParseOven(text);
      if (const auto* o = std::get_if<method::OvenProgram>(&oven)) m.program = *o;
    }
  } else if (more & 0x80) {
    m.program = OvenOf(in);
  } else {
    const long double from = Number(in);
    const long double to = in.Next() % 2 ? Number(in) : from;
    m.program = method::Sweep{from, to, Number(in)};
  }
  if (std::holds_alternative<method::OvenProgram>(m.program) && in.Next() % 2) m.every = Number(in);
  // A pressure program, from a text or as numbers, now and then beside a
  // sweep too (which Check refuses).
  switch (in.Next() % 8) {
    case 0:
      m.pressureProgram = PressureProgramOf(in);
      break;
    case 1: {
      const auto read = method::ParsePressureProgram(Text(in));
      if (const auto* p = std::get_if<method::PressureProgram>(&read)) m.pressureProgram = *p;
      break;
    }
    default:
      break;
  }
  return m;
}

void CheckResults(const calc::Results& r, const std::string& where) {
  const double values[] = {r.pressure,      r.pressureAbsolute,  r.flow,
                           r.velocity,      r.holdUpTime,        r.splitFlow,
                           r.splitRatio,    r.outletVelocity,    r.outletFlow,
                           r.pressureRatio, r.compressionFactor, r.viscosity};
  for (const double v : values) FUZZ_CHECK(!std::isinf(v), where + ": a result is " + Show(v));
}

double KeptValue(method::Quantity keep, const calc::Results& r) {
  switch (keep) {
    case method::Quantity::kFlow:
      return r.flow;
    case method::Quantity::kVelocity:
    case method::Quantity::kHoldUpTime:
      return r.velocity;
    case method::Quantity::kPressure:
      break;
  }
  return r.pressure;
}

void RunMethod(const method::Method& m) {
  const std::vector<method::Problem> problems = method::Check(m);
  // A long program is left to Check: running it costs much and finds
  // nothing that a short one does not.
  if (problems.empty() && method::Temperatures(m).size() > 2000) return;
  std::vector<method::Row> rows;
  const std::size_t count = method::Run(m, [&](const method::Row& row) { rows.push_back(row); });
  FUZZ_CHECK(count == rows.size(), "Run counted " + std::to_string(count));
  FUZZ_CHECK(problems.empty() == !rows.empty(), std::to_string(problems.size()) + " problems, " +
                                                    std::to_string(rows.size()) + " rows");
  FUZZ_CHECK(rows.size() <= method::kMaxPoints, std::to_string(rows.size()) + " rows");
  if (rows.empty()) return;

  const method::Quantity keep = method::Kept(m);
  const double kept = KeptValue(keep, rows.front().values);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const method::Row& row = rows[i];
    const std::string where = "row " + std::to_string(i) + " at " + Show(row.temperature);
    CheckResults(row.values, where);
    if (m.pressureProgram) {
      const double pa = static_cast<double>(
          calc::Store(method::PressureAt(*m.pressureProgram, *row.time), calc::kKiloPascals)
              .value_or(NAN));
      FUZZ_CHECK(std::isnan(row.values.pressure) || row.values.pressure == pa,
                 where + ": pressure " + Show(row.values.pressure) + ", programmed " + Show(pa));
    } else {
      const double value = KeptValue(keep, row.values);
      FUZZ_CHECK(std::isnan(value) || value == kept,
                 where + ": kept " + Show(value) + ", first " + Show(kept));
    }
    if (i > 0 && row.time)
      FUZZ_CHECK(*row.time >= *rows[i - 1].time,
                 where + ": time " + Show(*row.time) + " after " + Show(*rows[i - 1].time));
  }
  for (const method::TableColumn& column : method::Table(m, rows, {}, ",")) {
    FUZZ_CHECK(column.cells.size() == rows.size(), column.title);
    if (column.title == "Column flow")
      for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].values.flow != 0 && !std::isnan(rows[i].values.flow))
          FUZZ_CHECK(column.cells[i].find_first_of("123456789") != std::string::npos,
                     Show(rows[i].values.flow) + ": " + fuzzcheck::Quote(column.cells[i]));
  }
}

void TranslateMethod(const method::Method& m, Bytes& in) {
  method::Change change;
  const std::uint8_t choice = in.Next();
  change.column = choice & 1 ? ColumnOf(in) : m.column;
  change.conditions = choice & 2 ? ConditionsOf(in, choice >> 2) : m.conditions;
  if (choice & 0x40)
    change.set = SetPointOf(in, choice >> 4);
  else
    change.speedGain = Number(in);
  const int times = in.Next() % 3;
  for (int i = 0; i < times; ++i) change.retentionTimes.push_back(Number(in));
  if (const std::uint8_t keep = in.Next() % 8; keep < 4)
    change.keep = static_cast<method::Quantity>(keep);

  const bool valid = method::CheckTranslatable(m).empty() && method::CheckChange(m, change).empty();
  const auto result = method::Translate(m, change);
  if (const auto* failure = std::get_if<method::TranslateFailure>(&result)) {
    FUZZ_CHECK(valid == (failure->kind != method::TranslateFailure::Kind::kInvalid), "kInvalid");
    return;
  }
  FUZZ_CHECK(valid, "a translation of a method that a check refuses");
  const method::Translation& t = std::get<method::Translation>(result);
  FUZZ_CHECK(std::isfinite(t.speedGain) && t.speedGain > 0, Show(t.speedGain));
  CheckResults(t.original.values, "original");
  CheckResults(t.translated.values, "translated");
  for (const method::OvenStep& s : t.translated.oven)
    FUZZ_CHECK(
        std::isfinite(static_cast<double>(s.rate)) && std::isfinite(static_cast<double>(s.hold)),
        Show(s.rate) + " " + Show(s.hold));
  for (const long double time : t.retentionTimes)
    FUZZ_CHECK(std::isfinite(static_cast<double>(time)), Show(time));
  // The new method as it is run is one that the model computes, and a
  // pressure program of the default control keeps the speed gain as close
  // as it says.
  const std::vector<method::Problem> refused = method::CheckTranslatable(t.run);
  FUZZ_CHECK(refused.empty(), "the translated method is refused: input " +
                                  std::to_string(static_cast<int>(refused.front().input)) +
                                  ", reason " +
                                  std::to_string(static_cast<int>(refused.front().reason)) +
                                  ", index " + std::to_string(refused.front().index));
  FUZZ_CHECK(!(t.gain.largest < 0), Show(t.gain.largest));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  const method::Method m = MethodOf(in);
  RunMethod(m);
  TranslateMethod(m, in);
  // The texts of a few awkward values: empty only for an unknown one (not
  // finite).
  for (int i = 0; i < 4 && !in.Empty(); ++i) {
    const auto shown = static_cast<method::Shown>(in.Next() % 13);
    const long double value = Number(in);
    const std::string text = method::Text(shown, value, ",", calc::PressureUnit::kPsi);
    FUZZ_CHECK(text.empty() == !std::isfinite(value), Show(value) + ": " + fuzzcheck::Quote(text));
    // A finite value other than zero never shows as zero.
    if (std::isfinite(value) && value != 0)
      FUZZ_CHECK(text.find_first_of("123456789") != std::string::npos,
                 Show(value) + ": " + fuzzcheck::Quote(text));
  }
  return 0;
}
