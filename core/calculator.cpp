#include "calculator.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "flowcalc.h"
#include "fpfault.h"

namespace calc {

namespace {

using fpfault::FloatFault;

constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();

// Scale factors between the fields' units and the state's.
constexpr long double kMmToM = 0.001L;
constexpr long double kCelsiusToKelvin = 273.15L;
constexpr long double kKPaToPa = 1000.0L;
constexpr long double kPsiToPa = 6894.7625831L;
constexpr long double kBarToPa = 100000.0L;
// Shown psi is FPres * 1.45E-4, deliberately not the reciprocal of the
// reading factor (which would be about 1.4504E-4).
constexpr long double kPaToKPa = 0.001L;
constexpr long double kPaToPsi = 1.45E-4L;
constexpr long double kPaToBar = 1E-5L;
constexpr long double kM3PerSToMlPerMin = 6E7L;
constexpr long double kCmToM = 0.01L;
constexpr long double kMToCm = 100.0L;

// Per pressure unit: the factor of a typed value to Pa, the factor of a
// stored value to the unit, and how it is shown.
struct UnitRow {
  PressureUnit unit;
  long double toPa;
  long double fromPa;
  Format format;
};
constexpr UnitRow kUnitRows[] = {
    {PressureUnit::kKPa, kKPaToPa, kPaToKPa, {6, 1}},
    {PressureUnit::kPsi, kPsiToPa, kPaToPsi, {6, 1}},
    {PressureUnit::kBar, kBarToPa, kPaToBar, {6, 3}},
};

const UnitRow* UnitRowOf(PressureUnit unit) {
  for (const UnitRow& row : kUnitRows)
    if (row.unit == unit) return &row;
  return nullptr;
}

struct FormatRow {
  Field field;
  Format format;
};
constexpr FormatRow kFormatRows[] = {
    {Field::kFlow, {6, 2}}, {Field::kVel, {6, 1}},  {Field::kTime, {7, 3}},
    {Field::kSplt, {7, 1}}, {Field::kRate, {7, 1}},
};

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

// v * factor + offset in extended precision, rounded to double on the store,
// which faults beyond the double range. A factor of 1 and an offset of 0 are
// left out, so that the value read is stored as it is (a typed -0 stays -0).
double StoreScaled(long double v, long double factor, long double offset) {
  return fpfault::ToDouble(fpfault::Checked([&] {
    fpfault::Pin(v, factor, offset);
    long double x = v;
    if (factor != 1) x *= factor;
    if (offset != 0) x += offset;
    return x;
  }));
}

// How a field's value is stored.
enum class StoreKind {
  kValue,     // value = v * factor + offset
  kPressure,  // FPres = v * the reading factor of the selected unit
  kGas,       // FGas = v, a gas code
  kUnit,      // FUnit = v, a button index
};

}  // namespace

// One row per input: how its value is stored, and the updaters that follow,
// in order. Adding an input means adding a row.
struct TCalculator::FieldRow {
  Field field;
  StoreKind store;
  double State::*value;
  long double factor;
  long double offset;
  bool mustBePositive;  // a column length, diameter or kelvin temperature
  Chain chain;
};

// What follows from a new column, gas or pressure.
const TCalculator::Chain TCalculator::kPressureChain{
    &TCalculator::SetFlowFromPressure, &TCalculator::SetVelocityFromPressure,
    &TCalculator::SetHoldUpTime, &TCalculator::SetSplitFlow};

const TCalculator::FieldRow TCalculator::kFieldRows[] = {
    // clang-format off
    {Field::kLen,  StoreKind::kValue,    &State::FLen,  1, 0, true, kPressureChain},
    {Field::kDmr,  StoreKind::kValue,    &State::FDmr,  kMmToM, 0, true, kPressureChain},
    {Field::kTemp, StoreKind::kValue,    &State::FTemp, 1, kCelsiusToKelvin, true, kPressureChain},
    {Field::kPres, StoreKind::kPressure, &State::FPres, 1, 0, false, kPressureChain},
    {Field::kFlow, StoreKind::kValue,    &State::FFlow, 1, 0, false,
     {&TCalculator::SetPressureFromFlow, &TCalculator::SetVelocityFromPressure,
      &TCalculator::SetHoldUpTime, &TCalculator::SetSplitFlow}},
    {Field::kVel,  StoreKind::kValue,    &State::FVel,  1, 0, false,
     {&TCalculator::SetPressureFromVelocity, &TCalculator::SetFlowFromPressure,
      &TCalculator::SetHoldUpTime, &TCalculator::SetSplitFlow}},
    {Field::kSplt, StoreKind::kValue,    &State::FSplt, 1, 0, false,
     {&TCalculator::SetSplitRatio}},
    {Field::kRate, StoreKind::kValue,    &State::FRate, 1, 0, false,
     {&TCalculator::SetSplitFlow}},
    {Field::kGas,  StoreKind::kGas,      nullptr,       1, 0, false, kPressureChain},
    {Field::kUnit, StoreKind::kUnit,     nullptr,       1, 0, false,
     {&TCalculator::ShowPressure}},
    // clang-format on
};

std::optional<Format> DisplayFormat(Field field, PressureUnit unit) {
  if (field == Field::kPres) {
    const UnitRow* row = UnitRowOf(unit);
    return row ? std::optional<Format>(row->format) : std::nullopt;
  }
  for (const FormatRow& row : kFormatRows)
    if (row.field == field) return row.format;
  return std::nullopt;
}

std::optional<long double> PressureInUnit(double pres, PressureUnit unit) {
  const UnitRow* row = UnitRowOf(unit);
  if (!row) return std::nullopt;
  return static_cast<long double>(pres) * row->fromPa;
}

TCalculator::TCalculator(IView& view, numtext::DecimalSetting decimalSetting, Conditions conditions)
    : view_(view), decimalSetting_(std::move(decimalSetting)), conditions_(conditions) {}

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
    for (const GasCode code :
         {gasnames::kNitrogen, gasnames::kArgon, gasnames::kHelium, gasnames::kHydrogen}) {
      view_.AddGas(std::string(gasnames::GasName(code)), *GasToItemData(code));
    }
    view_.SelectGas(2);
    s_.FGas = gasnames::kHelium;

    const auto start = [this](Field field, long double text, long double stored) {
      view_.SetEditText(field, numtext::FormatGeneral(text, Separator()));
      return fpfault::ToDouble(stored);
    };
    s_.FLen = start(Field::kLen, 100.0L, 100.0L);
    s_.FDmr = start(Field::kDmr, 0.25L, 0.25L * kMmToM);
    s_.FTemp = start(Field::kTemp, 35.0L, 35.0L + kCelsiusToKelvin);
    s_.FPres = start(Field::kPres, 350.0L, 350.0L * kKPaToPa);
  }
  // Reads the pressure text back and fills the dependent fields. Nothing on
  // this road can fault with the start-up texts, so it runs without a trap.
  Recalc(Field::kPres);
}

void TCalculator::Change(Field source) noexcept {
  if (s_.FBusy) return;
  try {
    Recalc(source);
  } catch (const InputError&) {
    // Not used: the state keeps its last good value, the edit is marked.
  } catch (const FloatFault&) {
    // A value beyond the double range on its store: the same.
  } catch (const std::exception& defect) {
    // Anything else is a fault of the program, not of the input: say what it
    // was and stop rather than compute on with a half-updated state.
    std::fputs("tessaron: internal error: ", stderr);
    std::fputs(defect.what(), stderr);
    std::fputs("\n", stderr);
    std::abort();
  }
}

long double TCalculator::ReadValue(Field source) const {
  switch (KindOf(source)) {
    case ControlKind::kEdit: {
      const std::optional<long double> v = numtext::Parse(view_.EditText(source), Separator());
      if (!v) throw ConvertError("not a number");
      return *v;
    }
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
  Apply(*row, [&] { return ReadValue(source); });
}

void TCalculator::Enter(Field source, long double value) {
  const FieldRow* row = RowOf(source);
  if (row == nullptr) return;
  BusyScope busy(s_.FBusy);
  Apply(*row, [value] { return value; });
}

template <class Read>
void TCalculator::Apply(const FieldRow& row, Read read) {
  long double v = 0;
  try {
    v = read();
  } catch (const ConvertError&) {
    SetUnused(row.field, Unused::kNotANumber);
    throw;
  }
  // Until the value is stored, any way out leaves the edit marked.
  SetUnused(row.field, Unused::kNotANumber);
  switch (row.store) {
    case StoreKind::kValue: {
      const double stored = StoreScaled(v, row.factor, row.offset);
      if (row.mustBePositive && !(stored > 0)) {
        SetUnused(row.field, Unused::kNoColumn);
        throw RangeError("describes no column");
      }
      s_.*row.value = stored;
      break;
    }
    case StoreKind::kPressure:
      // An unknown unit stores nothing; the updaters still run.
      if (const UnitRow* unit = UnitRowOf(s_.FUnit)) s_.FPres = StoreScaled(v, unit->toPa, 0);
      break;
    case StoreKind::kGas:
      if (!(v >= INT32_MIN && v <= INT32_MAX)) throw SelectionError("no such gas");
      s_.FGas = static_cast<GasCode>(v);
      break;
    case StoreKind::kUnit:
      s_.FUnit = v >= 0 && v <= INT_MAX ? static_cast<PressureUnit>(static_cast<int>(v))
                                        : static_cast<PressureUnit>(-1);
      break;
  }
  SetUnused(row.field, Unused::kUsed);
  for (const Updater updater : row.chain)
    if (updater != nullptr) (this->*updater)();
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

// Each updater computes under the guard of Update: an arithmetic fault, a
// flow equation that failed or a value read that is unknown leave its target
// unknown, and the next updater of the chain still runs. The flow functions
// trap their own faults and leave the fault flags as they found them.

template <class Compute>
void TCalculator::Update(double State::*target, Field edit, Compute compute) {
  double value = kUnknown;
  try {
    const std::optional<long double> result = fpfault::Checked(compute);
    if (result) value = fpfault::ToDouble(*result);
  } catch (const FloatFault&) {
    value = kUnknown;
  }
  s_.*target = value;
  if (edit == Field::kPres) {
    ShowPressure();
  } else {
    Write(edit, value);
  }
}

namespace {

// What the flow equations need of the column, read afresh for each call: the
// absolute inlet pressure (unknown with the pressure), length, radius and
// temperature, and the viscosity, evaluated last, which must be above zero
// (the fit turns negative just above absolute zero).
struct Column {
  long double inlet;
  long double len;
  long double radius;
  long double temp;
  long double eta;
};

std::optional<Column> ColumnOf(const State& s, const Conditions& conditions) {
  Column c{static_cast<long double>(s.FPres) + conditions.ambientPressure, s.FLen,
           static_cast<long double>(s.FDmr) / 2.0L, s.FTemp, 0};
  const std::optional<long double> eta = flowcalc::TryViscosity(s.FGas, c.temp);
  if (!eta || !(*eta > 0)) return std::nullopt;
  c.eta = *eta;
  return c;
}

bool Known(double value) {
  return !std::isnan(value);
}

// The pressure equations give the inlet pressure above the outlet; the state
// keeps it above ambient. At the window's conditions the two are the same and
// the result is stored untouched.
std::optional<long double> AboveAmbient(std::optional<long double> aboveOutlet,
                                        const Conditions& conditions) {
  if (!aboveOutlet) return std::nullopt;
  const long double offset = conditions.outletPressure - conditions.ambientPressure;
  return offset == 0 ? *aboveOutlet : *aboveOutlet + offset;
}

}  // namespace

void TCalculator::SetPressureFromFlow() {
  Update(&State::FPres, Field::kPres, [&]() -> std::optional<long double> {
    const std::optional<Column> c = ColumnOf(s_, conditions_);
    if (!c || !Known(s_.FFlow)) return std::nullopt;
    const long double flow = static_cast<long double>(s_.FFlow) / kM3PerSToMlPerMin;
    return AboveAmbient(flowcalc::TryPressureFromFlow(
                            flow, conditions_.outletPressure, conditions_.referencePressure,
                            c->temp, conditions_.referenceTemperature, c->len, c->radius, c->eta),
                        conditions_);
  });
}

void TCalculator::SetPressureFromVelocity() {
  Update(&State::FPres, Field::kPres, [&]() -> std::optional<long double> {
    const std::optional<Column> c = ColumnOf(s_, conditions_);
    if (!c || !Known(s_.FVel)) return std::nullopt;
    const long double vel = static_cast<long double>(s_.FVel) * kCmToM;
    // The Newton solver works in the ratio of inlet to outlet pressure, which
    // a vacuum outlet does not have; the velocity equation then gives the
    // inlet pressure in closed form.
    const std::optional<long double> aboveOutlet =
        conditions_.outletPressure == 0
            ? flowcalc::TryVacuumPressureFromVelocity(vel, c->len, c->radius, c->eta)
            : flowcalc::TryPressureFromVelocity(vel, conditions_.outletPressure, c->len, c->radius,
                                                c->eta);
    return AboveAmbient(aboveOutlet, conditions_);
  });
}

void TCalculator::SetFlowFromPressure() {
  Update(&State::FFlow, Field::kFlow, [&]() -> std::optional<long double> {
    const std::optional<Column> c = ColumnOf(s_, conditions_);
    if (!c || !Known(s_.FPres)) return std::nullopt;
    const std::optional<long double> flow = flowcalc::TryFlowFromPressure(
        c->inlet, conditions_.outletPressure, conditions_.referencePressure, c->temp,
        conditions_.referenceTemperature, c->len, c->radius, c->eta);
    // Rounded to double before it is scaled.
    if (!flow) return std::nullopt;
    return static_cast<long double>(fpfault::ToDouble(*flow)) * kM3PerSToMlPerMin;
  });
}

void TCalculator::SetVelocityFromPressure() {
  Update(&State::FVel, Field::kVel, [&]() -> std::optional<long double> {
    const std::optional<Column> c = ColumnOf(s_, conditions_);
    if (!c || !Known(s_.FPres)) return std::nullopt;
    const std::optional<long double> vel = flowcalc::TryVelocityFromPressure(
        c->inlet, conditions_.outletPressure, c->len, c->radius, c->eta);
    if (!vel) return std::nullopt;
    return static_cast<long double>(fpfault::ToDouble(*vel)) * kMToCm;
  });
}

void TCalculator::SetHoldUpTime() {
  Update(&State::FTime, Field::kTime, [&]() -> std::optional<long double> {
    if (!Known(s_.FVel)) return std::nullopt;
    // 100 * L / u / 60, left to right: a velocity of 0 divides by zero.
    long double len = s_.FLen;
    long double vel = s_.FVel;
    fpfault::Pin(len, vel);
    return 100.0L * len / vel / 60.0L;
  });
}

void TCalculator::SetSplitFlow() {
  Update(&State::FSplt, Field::kSplt, [&]() -> std::optional<long double> {
    if (!Known(s_.FRate) || !Known(s_.FFlow)) return std::nullopt;
    long double rate = s_.FRate;
    long double flow = s_.FFlow;
    fpfault::Pin(rate, flow);
    return rate * flow;
  });
}

void TCalculator::SetSplitRatio() {
  Update(&State::FRate, Field::kRate, [&]() -> std::optional<long double> {
    if (!Known(s_.FSplt) || !Known(s_.FFlow)) return std::nullopt;
    long double split = s_.FSplt;
    long double flow = s_.FFlow;
    fpfault::Pin(split, flow);
    return split / flow;
  });
}

}  // namespace calc
