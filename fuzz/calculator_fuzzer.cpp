// The calculator driven by a stream of user events.
//
// Each input is decoded into up to 64 events on a fresh calculator after
// start-up, on a TextWindow: a TextView whose writes call back into Change
// as real edits do:
//   type into one of the eight editable fields any text (mostly built from
//     number characters, sometimes raw bytes), pick one of the four gases,
//     click one of the three unit buttons, or change the user's decimal
//     separator setting.
// After every event:
//   - FBusy is clear, no stored value is infinite, the column values are
//     above zero or unknown (NaN), a known hold-up time has a velocity above
//     zero, and a recalculation that writes the hold-up time leaves it known
//     where the length and a velocity above zero are, whatever else is;
//   - only the fields that the recalculation table names for the event have
//     changed their text; the typed field holds exactly the typed text;
//   - every field that changed shows its stored value in its display format,
//     with the separator in force, or nothing when the value is unknown;
//   - a text that does not read as a number, whose value does not fit a
//     double once converted, that describes no column, or that puts the inlet
//     at or below absolute zero makes its input unknown and marks its edit as
//     not used; a text that is taken clears the mark.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "calculator.h"
#include "check.h"
#include "gasnames.h"
#include "numtext.h"
#include "textwindow.h"

namespace {

using calc::Field;

constexpr int kEdits = static_cast<int>(calc::kEditCount);

// The fields a recalculation from `source` may write, as a bit set of
// field numbers.
constexpr unsigned Bit(Field f) {
  return 1u << static_cast<int>(f);
}
constexpr unsigned kColumnChain =
    Bit(Field::kFlow) | Bit(Field::kVel) | Bit(Field::kTime) | Bit(Field::kSplt);

unsigned WrittenBy(Field source) {
  switch (source) {
    case Field::kLen:
    case Field::kDmr:
    case Field::kTemp:
    case Field::kPres:
    case Field::kGas:
      return kColumnChain;
    case Field::kFlow:
      return Bit(Field::kPres) | Bit(Field::kVel) | Bit(Field::kTime) | Bit(Field::kSplt);
    case Field::kVel:
      return Bit(Field::kPres) | Bit(Field::kFlow) | Bit(Field::kTime) | Bit(Field::kSplt);
    case Field::kSplt:
      return Bit(Field::kRate);
    case Field::kRate:
      return Bit(Field::kSplt);
    case Field::kUnit:
      return Bit(Field::kPres);
    case Field::kTime:
      return 0;
  }
  return 0;
}

// Display format of each computed field.
struct Display {
  int precision;
  int decimals;
};

Display DisplayOf(Field f, calc::PressureUnit unit) {
  switch (f) {
    case Field::kPres:
      return {6, unit == calc::PressureUnit::kBar ? 3 : 1};
    case Field::kFlow:
      return {6, 2};
    case Field::kVel:
      return {6, 1};
    case Field::kTime:
      return {7, 3};
    default:
      return {7, 1};  // split flow and ratio
  }
}

// The stored value an edit shows; the pressure in the selected unit, in
// extended precision.
long double ShownValue(Field f, const calc::State& s) {
  if (f == Field::kPres) {
    constexpr long double kShow[] = {0.001L, 1.45E-4L, 1E-5L};
    return static_cast<long double>(s.FPres) * kShow[static_cast<int>(s.FUnit)];
  }
  return s.*calc::MemberOf(f);
}

// The value as it is stored from a typed number, before the rounding to
// double; used to tell whether the store must overflow.
long double AsStored(Field f, long double v, calc::PressureUnit unit) {
  constexpr long double kRead[] = {1000.0L, 6894.7625831L, 100000.0L};
  switch (f) {
    case Field::kDmr:
      return v * 0.001L;
    case Field::kTemp:
      return v + 273.15L;
    case Field::kPres:
      return v * kRead[static_cast<int>(unit)];
    default:
      return v;
  }
}

std::string Dump(const calc::State& s) {
  std::string out;
  for (const calc::StateField& f : calc::kStateFields)
    out += std::string(f.name) + "=" + fuzzcheck::Show(s.*f.member) + " ";
  return out + "FGas=" + std::to_string(s.FGas) +
         " FUnit=" + std::to_string(static_cast<int>(s.FUnit)) +
         " FBusy=" + std::to_string(s.FBusy);
}

// Reads the input a byte at a time; zeros once it is used up.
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

// What a user may type: number characters (weighted towards digits), the
// two-byte separator, and a few that no number contains.
constexpr std::string_view kKeys[] = {"0", "1",        "2", "3", "4", "5", "6",  "7", "8", "9", "0",
                                      "1", "2",        "5", ".", ",", ".", ",",  "e", "E", "+", "-",
                                      " ", "\xD9\xAB", "9", "3", "0", "x", "\t", "'", "1", "2"};

std::string DecodeText(Bytes& in) {
  // Head byte: 0xE0 and up for raw bytes, else keys; the low five bits give
  // the length (up to 23).
  const std::uint8_t head = in.Next();
  const int length = (head & 0x1F) % 24;
  const bool raw = head >= 0xE0;
  std::string text;
  for (int i = 0; i < length && !in.Empty(); ++i) {
    const std::uint8_t b = in.Next();
    if (raw) {
      text += static_cast<char>(b);
    } else {
      text += kKeys[b % std::size(kKeys)];
    }
  }
  return text;
}

// The user's decimal-separator settings tried: none, one character, two
// bytes of one character, and more than one character.
const std::optional<std::string> kSettings[] = {".", ",", std::nullopt, "\xD9\xAB", "", ".,", "'"};

class Session {
 public:
  Session() : window_([this] { return setting_; }) { Check("start-up", 0, Field::kTime, nullptr); }

  void Run(Bytes& in) {
    for (int event = 0; event < 64 && !in.Empty(); ++event) {
      const std::uint8_t op = in.Next() % 11;
      if (op < 8) {
        const auto f = static_cast<Field>(op + 1);
        const std::string text = DecodeText(in);
        Do("type " + std::to_string(op + 1) + " " + fuzzcheck::Quote(text), f, &text,
           [&] { view_.UserType(f, text); });
      } else if (op == 8) {
        const int index = in.Next() % 4;
        Do("pick gas " + std::to_string(index), Field::kGas, nullptr,
           [&] { view_.UserPickGas(index); });
        FUZZ_CHECK(calc_.state().FGas == index + 1, history_ + Dump(calc_.state()));
      } else if (op == 9) {
        const int index = in.Next() % 3;
        Do("click unit " + std::to_string(index), Field::kUnit, nullptr,
           [&] { view_.UserClickUnit(index); });
        FUZZ_CHECK(calc_.state().FUnit == static_cast<calc::PressureUnit>(index),
                   history_ + Dump(calc_.state()));
      } else {
        const auto& setting = kSettings[in.Next() % std::size(kSettings)];
        Do("separator setting " + (setting ? fuzzcheck::Quote(*setting) : "none"), Field::kTime,
           nullptr, [&] { setting_ = setting; });
      }
    }
  }

 private:
  template <class Action>
  void Do(const std::string& what, Field source, const std::string* typed, Action action) {
    before_ = calc_.state();
    for (int i = 0; i < kEdits; ++i) texts_[i] = view_.EditText(static_cast<Field>(i));
    history_ += what + "\n";
    action();
    Check(what, WrittenBy(source), source, typed);
  }

  void Check(const std::string& what, unsigned allowed, Field source, const std::string* typed) {
    const calc::State& s = calc_.state();
    auto seen = [&] { return "after " + what + "\nevents:\n" + history_ + Dump(s); };
    FUZZ_CHECK(!s.FBusy, seen());
    for (double v : {s.FLen, s.FDmr, s.FTemp})
      FUZZ_CHECK((std::isfinite(v) && v > 0) || std::isnan(v), seen());
    for (double v : {s.FPres, s.FFlow, s.FVel, s.FSplt, s.FRate, s.FTime})
      FUZZ_CHECK(!std::isinf(v), seen());
    FUZZ_CHECK(std::isnan(s.FTime) || s.FVel > 0, "a hold-up time without a velocity " + seen());
    // The hold-up time needs nothing but the length and the velocity: known
    // where both are, whatever the rest of the column (unless it overflows).
    if (allowed & Bit(Field::kTime)) {
      const bool fits =
          std::isfinite(s.FLen) && std::isfinite(s.FVel) && s.FVel > 0 &&
          100.0L * s.FLen / s.FVel / 60.0L < 0.5L * std::numeric_limits<double>::max();
      FUZZ_CHECK(!fits || !std::isnan(s.FTime),
                 "a known length and velocity without a hold-up time " + seen());
    }

    const int unit = static_cast<int>(s.FUnit);
    FUZZ_CHECK(unit >= 0 && unit <= 2 && s.FGas >= 1 && s.FGas <= 4, seen());
    if (history_.empty()) return;  // start-up: nothing to compare with

    // A text that does not read, whose value does not fit a double once
    // converted, that describes no column or gives no inlet pressure makes
    // its input unknown; what follows still runs.
    const std::string sep = numtext::EffectiveSeparator(setting_);
    if (typed) {
      const auto v = numtext::Parse(*typed, sep);
      const long double stored = v ? AsStored(source, *v, before_.FUnit) : 0;
      const bool overflows = v && std::fabs(stored) > 1.0000001L * 1.7976931348623157e308L;
      // Near zero the rounding to double decides; leave those to the tests.
      const bool column = source == Field::kLen || source == Field::kDmr || source == Field::kTemp;
      const bool noColumn = v && column && stored <= 0;
      const bool clearColumn = v && column && stored > 1e-300L;
      // The ambient pressure is 101325 Pa; near it the rounding decides.
      const bool noInlet = v && source == Field::kPres && stored + 101325.0L < -1e-6L;
      const bool clearInlet = !(v && source == Field::kPres && stored + 101325.0L < 1e-6L);
      if (!v || overflows || noColumn || noInlet) {
        FUZZ_CHECK(
            std::isnan(s.*calc::MemberOf(source)),
            "a rejected text left its input known; before: " + Dump(before_) + "\n" + seen());
        FUZZ_CHECK(view_.IsMarked(source), "a rejected text is not marked " + seen());
      } else if ((!column || clearColumn) && clearInlet) {
        FUZZ_CHECK(!view_.IsMarked(source), "a taken text is marked " + seen());
      }
    }

    for (int i = 0; i < kEdits; ++i) {
      const auto f = static_cast<Field>(i);
      const std::string now = view_.EditText(f);
      if (typed && f == source) {
        FUZZ_CHECK(now == *typed,
                   "typed field rewritten to " + fuzzcheck::Quote(now) + " " + seen());
        continue;
      }
      if (now == texts_[i]) continue;
      FUZZ_CHECK(allowed & Bit(f), "field " + std::to_string(i) + " changed from " +
                                       fuzzcheck::Quote(texts_[i]) + " to " +
                                       fuzzcheck::Quote(now) + " " + seen());
      const Display d = DisplayOf(f, s.FUnit);
      const long double value = ShownValue(f, s);
      const std::string expected = std::isnan(value)
                                       ? std::string()
                                       : numtext::FormatFixed(value, d.precision, d.decimals, sep);
      FUZZ_CHECK(now == expected, "field " + std::to_string(i) + " shows " + fuzzcheck::Quote(now) +
                                      ", its value writes " + fuzzcheck::Quote(expected) + " " +
                                      seen());
    }
  }

  std::optional<std::string> setting_ = ".";
  calc::TextWindow window_;
  calc::TextView& view_ = window_.view();
  const calc::TCalculator& calc_ = window_.calculator();
  calc::State before_;
  std::array<std::string, kEdits> texts_;
  std::string history_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const gasnames::NameTables tables;
  Bytes in(data, size);
  Session session;
  session.Run(in);
  return 0;
}
