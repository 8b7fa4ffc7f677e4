#include "calculator.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "gases.h"

namespace calc {

namespace {

constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();

// Sets a flag for the lifetime of the scope, however the scope ends.
class BusyScope {
 public:
  explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
  ~BusyScope() { busy_ = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& busy_;
};

// How a field's value is stored.
enum class StoreKind {
  kValue,     // value = v scaled
  kPressure,  // FPres = v scaled by the reading of the selected unit
  kGas,       // FGas = v, a gas code
  kUnit,      // FUnit = v, a button index
};

// Which results a field's change rewrites, in the order they are written.
constexpr Field kFromPressure[] = {Field::kFlow, Field::kVel, Field::kTime, Field::kSplt};
constexpr Field kFromFlow[] = {Field::kPres, Field::kVel, Field::kTime, Field::kSplt};
constexpr Field kFromVelocity[] = {Field::kPres, Field::kFlow, Field::kTime, Field::kSplt};
constexpr Field kSplitRatio[] = {Field::kRate};
constexpr Field kSplitFlow[] = {Field::kSplt};

// The result each computed field shows.
struct ResultRow {
  Field field;
  double Results::*result;
};
constexpr ResultRow kResultRows[] = {
    {Field::kPres, &Results::pressure},  {Field::kFlow, &Results::flow},
    {Field::kVel, &Results::velocity},   {Field::kTime, &Results::holdUpTime},
    {Field::kSplt, &Results::splitFlow}, {Field::kRate, &Results::splitRatio},
};

// The field of a set quantity.
Field SetField(SetQuantity set) {
  switch (set) {
    case SetQuantity::kPressure:
      return Field::kPres;
    case SetQuantity::kFlow:
      return Field::kFlow;
    case SetQuantity::kVelocity:
      break;
  }
  return Field::kVel;
}

double Results::*ResultOf(Field field) {
  for (const ResultRow& row : kResultRows)
    if (row.field == field) return row.result;
  std::abort();  // every field a row writes has a result
}

}  // namespace

// One row per input: how its value is stored, which quantity the column then
// follows from, and which fields it rewrites. Adding an input means adding a
// row.
struct TCalculator::FieldRow {
  Field field;
  StoreKind store;
  double State::*value;
  Scale scale;
  bool mustBePositive;             // a column length, diameter or kelvin temperature
  std::optional<SetQuantity> set;  // the column follows from; none: only the split
  SplitKind split;                 // the split value given
  std::span<const Field> writes;   // empty: only the pressure is shown again
};

const TCalculator::FieldRow TCalculator::kFieldRows[] = {
    // clang-format off
    {Field::kLen,  StoreKind::kValue,    &State::FLen,  kAsTyped,     true,
     SetQuantity::kPressure, SplitKind::kRatio, kFromPressure},
    {Field::kDmr,  StoreKind::kValue,    &State::FDmr,  kMillimetres, true,
     SetQuantity::kPressure, SplitKind::kRatio, kFromPressure},
    {Field::kTemp, StoreKind::kValue,    &State::FTemp, kCelsius,     true,
     SetQuantity::kPressure, SplitKind::kRatio, kFromPressure},
    {Field::kPres, StoreKind::kPressure, &State::FPres, kAsTyped,     false,
     SetQuantity::kPressure, SplitKind::kRatio, kFromPressure},
    {Field::kFlow, StoreKind::kValue,    &State::FFlow, kAsTyped,     false,
     SetQuantity::kFlow,     SplitKind::kRatio, kFromFlow},
    {Field::kVel,  StoreKind::kValue,    &State::FVel,  kAsTyped,     false,
     SetQuantity::kVelocity, SplitKind::kRatio, kFromVelocity},
    {Field::kSplt, StoreKind::kValue,    &State::FSplt, kAsTyped,     false,
     std::nullopt,           SplitKind::kFlow,  kSplitRatio},
    {Field::kRate, StoreKind::kValue,    &State::FRate, kAsTyped,     false,
     std::nullopt,           SplitKind::kRatio, kSplitFlow},
    {Field::kGas,  StoreKind::kGas,      nullptr,       kAsTyped,     false,
     SetQuantity::kPressure, SplitKind::kRatio, kFromPressure},
    {Field::kUnit, StoreKind::kUnit,     nullptr,       kAsTyped,     false,
     std::nullopt,           SplitKind::kNone,  {}},
    // clang-format on
};

std::optional<Format> DisplayFormat(Field field, PressureUnit unit) {
  switch (field) {
    case Field::kPres:
      return DisplayFormat(Displayed::kPressure, unit);
    case Field::kFlow:
      return DisplayFormat(Displayed::kFlow);
    case Field::kVel:
      return DisplayFormat(Displayed::kVelocity);
    case Field::kTime:
      return DisplayFormat(Displayed::kHoldUpTime);
    case Field::kSplt:
      return DisplayFormat(Displayed::kSplitFlow);
    case Field::kRate:
      return DisplayFormat(Displayed::kSplitRatio);
    default:
      return std::nullopt;
  }
}

TCalculator::TCalculator(IView& view, numtext::DecimalSetting decimalSetting, Conditions conditions,
                         ViscosityModel viscosity)
    : view_(view),
      decimalSetting_(std::move(decimalSetting)),
      conditions_(conditions),
      viscosity_(viscosity) {}

std::string TCalculator::Separator() const {
  return numtext::EffectiveSeparator(decimalSetting_ ? decimalSetting_() : std::nullopt);
}

Unused TCalculator::UnusedReason(Field edit) const {
  return KindOf(edit) == ControlKind::kEdit ? unused_[static_cast<std::size_t>(edit)]
                                            : Unused::kUsed;
}

void TCalculator::SetUnused(Field edit, Unused reason) {
  if (KindOf(edit) != ControlKind::kEdit || UnusedReason(edit) == reason) return;
  unused_[static_cast<std::size_t>(edit)] = reason;
  view_.MarkUnused(edit, reason);
}

void TCalculator::FormCreate() {
  {
    BusyScope busy(s_.FBusy);
    for (const gases::Gas& gas : gases::Offered())
      view_.AddGas(std::string(gasnames::GasName(gas.code)), *GasToItemData(gas.code));
    view_.SelectGas(2);
    s_.FGas = gasnames::kHelium;

    const std::pair<Field, long double> start[] = {
        {Field::kLen, 100.0L}, {Field::kDmr, 0.25L}, {Field::kTemp, 35.0L}, {Field::kPres, 350.0L}};
    for (const auto& [field, value] : start) {
      const FieldRow& row = *RowOf(field);
      view_.SetEditText(field, numtext::FormatGeneral(value, Separator()));
      s_.*row.value = *calc::Store(value, field == Field::kPres ? kKiloPascals : row.scale);
    }
  }
  // Reads the pressure text back and fills the dependent fields.
  Recalc(Field::kPres);
}

void TCalculator::Change(Field source) noexcept {
  if (s_.FBusy) return;
  try {
    Recalc(source);
  } catch (const SelectionError&) {
    // No gas selected: nothing to compute with, nothing changes.
  } catch (const std::exception& defect) {
    // Anything else is a fault of the program, not of the input: say what it
    // was and stop rather than compute on with a half-updated state.
    std::fputs("tessaron: internal error: ", stderr);
    std::fputs(defect.what(), stderr);
    std::fputs("\n", stderr);
    std::abort();
  }
}

std::optional<long double> TCalculator::ReadValue(Field source) const {
  switch (KindOf(source)) {
    case ControlKind::kEdit:
      return numtext::Parse(view_.EditText(source), Separator());
    case ControlKind::kUnitGroup:
      return view_.SelectedUnit();
    case ControlKind::kGasList: {
      const std::optional<int> data = view_.SelectedGasData();
      const std::optional<GasCode> gas = data ? ItemDataToGas(*data) : std::nullopt;
      if (!gas) throw SelectionError("no gas selected");
      return *gas;
    }
    case ControlKind::kOther:
      break;
  }
  return 0;
}

// The row of an input; none for the hold-up time, which is never read, and
// for any other control, which stores nothing.
const TCalculator::FieldRow* TCalculator::RowOf(Field source) {
  for (const FieldRow& row : kFieldRows)
    if (row.field == source) return &row;
  return nullptr;
}

void TCalculator::Recalc(Field source) {
  const FieldRow* row = RowOf(source);
  if (row == nullptr) return;
  BusyScope busy(s_.FBusy);
  SetUnused(row->field, Store(*row, ReadValue(source)));
  Follow(*row);
}

Unused TCalculator::Store(const FieldRow& row, std::optional<long double> read) {
  Unused reason = read ? Unused::kUsed : Unused::kNotANumber;
  const long double v = read.value_or(0);
  std::optional<double> stored;
  switch (row.store) {
    case StoreKind::kValue:
      if (reason != Unused::kUsed) break;
      stored = calc::Store(v, row.scale);
      if (!stored) {
        reason = Unused::kNotANumber;
      } else if (row.mustBePositive && !(*stored > 0)) {
        reason = Unused::kNoColumn;
      } else if (accepts_) {
        reason = accepts_(row.field, *stored);
      }
      break;
    case StoreKind::kPressure: {
      // An unknown unit stores nothing; what follows still runs.
      const PressureUnitRow* unit = PressureUnitOf(s_.FUnit);
      if (!unit || reason != Unused::kUsed) break;
      stored = calc::Store(v, unit->reading);
      if (!stored) {
        reason = Unused::kNotANumber;
      } else if (static_cast<long double>(*stored) + conditions_.ambientPressure <= 0) {
        // At or below absolute zero. Under an unknown ambient pressure the
        // text is still a pressure: it is used, and what needs the ambient
        // is unknown.
        reason = Unused::kNotPossible;
      }
      // Leaves the pressure alone when the unit is unknown.
      if (reason == Unused::kUsed) s_.FPres = *stored;
      break;
    }
    case StoreKind::kGas:
      if (!(v >= INT32_MIN && v <= INT32_MAX)) throw SelectionError("no such gas");
      s_.FGas = static_cast<GasCode>(v);
      return reason;
    case StoreKind::kUnit:
      s_.FUnit = v >= 0 && v <= INT_MAX ? static_cast<PressureUnit>(static_cast<int>(v))
                                        : static_cast<PressureUnit>(-1);
      return reason;
  }
  if (reason != Unused::kUsed) {
    s_.*row.value = kUnknown;
  } else if (row.store == StoreKind::kValue) {
    s_.*row.value = *stored;
  }
  return reason;
}

Problem TCalculator::ProblemOf(SetQuantity set) const {
  Problem p;
  p.length = s_.FLen;
  p.diameter = s_.FDmr;
  p.gas = s_.FGas;
  p.temperature = s_.FTemp;
  p.conditions = conditions_;
  p.set = set;
  p.setValue = s_.*MemberOf(SetField(set));
  p.split = SplitKind::kRatio;
  p.splitValue = s_.FRate;
  p.viscosity = viscosity_;
  p.film = film_;
  return p;
}

void TCalculator::Rest(SetQuantity set, double value) {
  const FieldRow& row = *RowOf(SetField(set));
  BusyScope busy(s_.FBusy);
  s_.*row.value = value;
  if (row.field == Field::kPres) {
    ShowPressure();
  } else {
    Write(row.field, value);
  }
  Follow(row);
}

void TCalculator::Follow(const FieldRow& row) {
  Results results;
  if (row.set) {
    results = Solve(ProblemOf(*row.set), Extent::kShown);
  } else if (row.split != SplitKind::kNone) {
    // The split alone: the column flow stays as it is.
    const Split split = SolveSplit(s_.FFlow, row.split, s_.*row.value);
    results.splitFlow = split.flow;
    results.splitRatio = split.ratio;
  } else {
    ShowPressure();
    return;
  }
  for (const Field field : row.writes) {
    double& value = s_.*MemberOf(field);
    value = results.*ResultOf(field);
    if (field == Field::kPres) {
      ShowPressure();
    } else {
      Write(field, value);
    }
  }
}

void TCalculator::Write(Field edit, double value) {
  const std::optional<Format> format = DisplayFormat(edit, s_.FUnit);
  std::string text;
  if (format && !std::isnan(value))
    text = numtext::FormatFixed(value, format->precision, format->decimals, Separator());
  view_.SetEditText(edit, text);
  SetUnused(edit, Unused::kUsed);
}

void TCalculator::ShowPressure() {
  const std::optional<Format> format = DisplayFormat(Field::kPres, s_.FUnit);
  if (!format) return;  // no such unit: the text stays
  std::string text;
  // Formatted from the extended product, not from a double.
  if (!std::isnan(s_.FPres))
    text = numtext::FormatFixed(*PressureInUnit(s_.FPres, s_.FUnit), format->precision,
                                format->decimals, Separator());
  view_.SetEditText(Field::kPres, text);
  SetUnused(Field::kPres, Unused::kUsed);
}

}  // namespace calc
