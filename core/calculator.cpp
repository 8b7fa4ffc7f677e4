#include "calculator.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "flowcalc.h"
#include "fpfault.h"

namespace calc {

namespace {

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

// Precision and decimals of each computed field.
struct Format {
  int precision;
  int decimals;
};
constexpr Format kPresKPaFormat{6, 1};
constexpr Format kPresPsiFormat{6, 1};
constexpr Format kPresBarFormat{6, 3};
constexpr Format kFlowFormat{6, 2};
constexpr Format kVelFormat{6, 1};
constexpr Format kTimeFormat{7, 3};
constexpr Format kSpltFormat{7, 1};
constexpr Format kRateFormat{7, 1};

// Clears FBusy when Recalc ends, by return or by a fault.
class BusyScope {
 public:
  explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
  ~BusyScope() { busy_ = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& busy_;
};

// value * factor in extended precision, faulting on overflow.
long double Scale(long double value, long double factor) {
  return fpfault::Checked([&] {
    fpfault::Pin(value, factor);
    return value * factor;
  });
}

// The store of a value read: scaled in extended precision and rounded to
// double, which faults beyond the double range.
double Store(long double value, long double factor) {
  return fpfault::ToDouble(Scale(value, factor));
}

// A flow function's result is rounded to double first and then scaled in
// extended precision; the scaled value is rounded again on the store.
double StoreScaled(long double result, long double factor) {
  return Store(fpfault::ToDouble(result), factor);
}

// op(a, b) in extended precision under the fault trap, rounded once on the
// store.
template <class Op>
double StoreExtended(long double a, long double b, Op op) {
  return fpfault::ToDouble(fpfault::Checked([&] {
    fpfault::Pin(a, b);
    return op(a, b);
  }));
}

}  // namespace

TCalculator::TCalculator(IView& view, numtext::DecimalSetting decimalSetting)
    : view_(view), decimalSetting_(std::move(decimalSetting)) {}

std::string TCalculator::Separator() const {
  return numtext::EffectiveSeparator(decimalSetting_ ? decimalSetting_() : std::nullopt);
}

void TCalculator::FormCreate() {
  s_.FBusy = true;
  for (const GasCode code :
       {gasnames::kNitrogen, gasnames::kArgon, gasnames::kHelium, gasnames::kHydrogen}) {
    view_.AddGas(std::string(gasnames::GasName(code)), GasToItemData(code));
  }
  view_.SelectGas(2);
  s_.FGas = gasnames::kHelium;

  view_.SetEditText(Field::kLen, numtext::FormatGeneral(100.0L, Separator()));
  s_.FLen = 100.0;
  view_.SetEditText(Field::kDmr, numtext::FormatGeneral(0.25L, Separator()));
  s_.FDmr = fpfault::ToDouble(0.25L * kMmToM);
  view_.SetEditText(Field::kTemp, numtext::FormatGeneral(35.0L, Separator()));
  s_.FTemp = fpfault::ToDouble(35.0L + kCelsiusToKelvin);
  view_.SetEditText(Field::kPres, numtext::FormatGeneral(350.0L, Separator()));
  s_.FPres = fpfault::ToDouble(350.0L * kKPaToPa);
  s_.FBusy = false;

  // Reads the pressure text back and fills the dependent fields. Nothing on
  // this road can fault with the start-up texts, so it runs without a trap.
  Recalc(Field::kPres);
}

void TCalculator::Change(Field source) noexcept {
  if (s_.FBusy) return;
  try {
    Recalc(source);
  } catch (...) {
    // A text that does not parse, or a value that does not fit, leaves the
    // state as it was; the user is not told.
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
      if (!data) throw std::out_of_range("no gas selected");
      return ItemDataToGas(*data);
    }
    case ControlKind::kOther:
      break;
  }
  return 0;
}

void TCalculator::Recalc(Field source) {
  BusyScope busy(s_.FBusy);
  const long double v = ReadValue(source);

  switch (source) {
    case Field::kLen:
      s_.FLen = fpfault::ToDouble(v);
      break;
    case Field::kDmr:
      s_.FDmr = Store(v, kMmToM);
      break;
    case Field::kTemp:
      s_.FTemp = fpfault::ToDouble(v + kCelsiusToKelvin);
      break;
    case Field::kPres:
      if (s_.FUnit == kUnitKPa) {
        s_.FPres = Store(v, kKPaToPa);
      } else if (s_.FUnit == kUnitPsi) {
        s_.FPres = Store(v, kPsiToPa);
      } else if (s_.FUnit == kUnitBar) {
        s_.FPres = Store(v, kBarToPa);
      }
      break;
    case Field::kFlow:
      s_.FFlow = fpfault::ToDouble(v);
      break;
    case Field::kVel:
      s_.FVel = fpfault::ToDouble(v);
      break;
    case Field::kSplt:
      s_.FSplt = fpfault::ToDouble(v);
      break;
    case Field::kRate:
      s_.FRate = fpfault::ToDouble(v);
      break;
    case Field::kGas:
      s_.FGas = static_cast<GasCode>(v);
      break;
    case Field::kUnit:
      s_.FUnit = static_cast<int>(v);
      break;
    default:
      return;
  }

  switch (source) {
    case Field::kLen:
    case Field::kDmr:
    case Field::kTemp:
    case Field::kPres:
    case Field::kGas:
      SetFlowFromPressure();
      SetVelocityFromPressure();
      SetHoldUpTime();
      SetSplitFlow();
      break;
    case Field::kFlow:
      SetPressureFromFlow();
      SetVelocityFromPressure();
      SetHoldUpTime();
      SetSplitFlow();
      break;
    case Field::kVel:
      SetPressureFromVelocity();
      SetFlowFromPressure();
      SetHoldUpTime();
      SetSplitFlow();
      break;
    case Field::kSplt:
      SetSplitRatio();
      break;
    case Field::kRate:
      SetSplitFlow();
      break;
    case Field::kUnit:
      ShowPressure();
      break;
    default:
      break;
  }
}

void TCalculator::WriteFixed(Field edit, long double value, int precision, int decimals) {
  view_.SetEditText(edit, numtext::FormatFixed(value, precision, decimals, Separator()));
}

void TCalculator::ShowPressure() {
  // Formatted from the extended product, not from a double.
  const long double pres = s_.FPres;
  switch (s_.FUnit) {
    case kUnitKPa:
      WriteFixed(Field::kPres, pres * kPaToKPa, kPresKPaFormat.precision, kPresKPaFormat.decimals);
      break;
    case kUnitPsi:
      WriteFixed(Field::kPres, pres * kPaToPsi, kPresPsiFormat.precision, kPresPsiFormat.decimals);
      break;
    case kUnitBar:
      WriteFixed(Field::kPres, pres * kPaToBar, kPresBarFormat.precision, kPresBarFormat.decimals);
      break;
    default:
      break;  // no such unit: the text stays
  }
}

// Each updater below runs under its own trap: a fault ends it with nothing
// stored after the fault, and the next updater of the chain still runs. The
// flow functions trap their own faults, so they are called outside the
// checked arithmetic; the viscosity is evaluated last, for each call.

void TCalculator::SetPressureFromFlow() noexcept {
  try {
    const long double flow = static_cast<long double>(s_.FFlow) / kM3PerSToMlPerMin;
    const long double len = s_.FLen;
    const long double radius = static_cast<long double>(s_.FDmr) / 2.0L;
    const long double temp = s_.FTemp;
    const long double eta = flowcalc::Viscosity(s_.FGas, temp);
    s_.FPres = fpfault::ToDouble(flowcalc::PressureFromFlow(
        flow, kOutletPressure, kReferencePressure, temp, kReferenceTemperature, len, radius, eta));
    ShowPressure();
  } catch (...) {
  }
}

void TCalculator::SetPressureFromVelocity() noexcept {
  try {
    const long double vel = static_cast<long double>(s_.FVel) * kCmToM;
    const long double len = s_.FLen;
    const long double radius = static_cast<long double>(s_.FDmr) / 2.0L;
    const long double eta = flowcalc::Viscosity(s_.FGas, s_.FTemp);
    s_.FPres =
        fpfault::ToDouble(flowcalc::PressureFromVelocity(vel, kOutletPressure, len, radius, eta));
    ShowPressure();
  } catch (...) {
  }
}

void TCalculator::SetFlowFromPressure() noexcept {
  try {
    const long double pIn = static_cast<long double>(s_.FPres) + kOutletPressure;
    const long double temp = s_.FTemp;
    const long double len = s_.FLen;
    const long double radius = static_cast<long double>(s_.FDmr) / 2.0L;
    const long double eta = flowcalc::Viscosity(s_.FGas, temp);
    const long double flow = flowcalc::FlowFromPressure(
        pIn, kOutletPressure, kReferencePressure, temp, kReferenceTemperature, len, radius, eta);
    s_.FFlow = StoreScaled(flow, kM3PerSToMlPerMin);
    WriteFixed(Field::kFlow, s_.FFlow, kFlowFormat.precision, kFlowFormat.decimals);
  } catch (...) {
  }
}

void TCalculator::SetVelocityFromPressure() noexcept {
  try {
    const long double pIn = static_cast<long double>(s_.FPres) + kOutletPressure;
    const long double len = s_.FLen;
    const long double radius = static_cast<long double>(s_.FDmr) / 2.0L;
    const long double eta = flowcalc::Viscosity(s_.FGas, s_.FTemp);
    const long double vel = flowcalc::VelocityFromPressure(pIn, kOutletPressure, len, radius, eta);
    s_.FVel = StoreScaled(vel, kMToCm);
    WriteFixed(Field::kVel, s_.FVel, kVelFormat.precision, kVelFormat.decimals);
  } catch (...) {
  }
}

void TCalculator::SetHoldUpTime() noexcept {
  try {
    // 100 * L / u / 60, left to right: a velocity of 0 divides by zero.
    s_.FTime = StoreExtended(s_.FLen, s_.FVel, [](long double len, long double vel) {
      return 100.0L * len / vel / 60.0L;
    });
    WriteFixed(Field::kTime, s_.FTime, kTimeFormat.precision, kTimeFormat.decimals);
  } catch (...) {
  }
}

void TCalculator::SetSplitFlow() noexcept {
  try {
    s_.FSplt = StoreExtended(s_.FRate, s_.FFlow,
                             [](long double rate, long double flow) { return rate * flow; });
    WriteFixed(Field::kSplt, s_.FSplt, kSpltFormat.precision, kSpltFormat.decimals);
  } catch (...) {
  }
}

void TCalculator::SetSplitRatio() noexcept {
  try {
    s_.FRate = StoreExtended(s_.FSplt, s_.FFlow,
                             [](long double split, long double flow) { return split / flow; });
    WriteFixed(Field::kRate, s_.FRate, kRateFormat.precision, kRateFormat.decimals);
  } catch (...) {
  }
}

}  // namespace calc
