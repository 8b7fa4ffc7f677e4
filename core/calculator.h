#pragma once

// The calculator: one set of column, carrier-gas and flow values, and the
// recalculation that runs when the user changes one input.
//
// The road of one change, e.g. the user typing "0.32" into the diameter:
//
//   edit text changed ──> window ──> Change(Field::kDmr)
//     FBusy set?  yes ──> ignored (it is our own write echoing back)
//     no ──> Recalc(kDmr):  set FBusy
//              read:  numtext::Parse(view.EditText(kDmr), separator)
//                     invalid text ──> stop, nothing stored
//              store: FDmr = v * 0.001 (overflow beyond double ──> stop)
//              chain for the field, each updater under its own fault trap:
//                SetFlowFromPressure      flowcalc  ──> FFlow ──> edFlow
//                SetVelocityFromPressure  flowcalc  ──> FVel  ──> edVel
//                SetHoldUpTime            L / u     ──> FTime ──> edTime
//                SetSplitFlow             FRate*FFlow ──> FSplt ──> edSplt
//              clear FBusy
//
// Each write into an edit may raise that edit's notification at once; it
// reaches Change while FBusy is set and is turned away. The edited field
// itself is never rewritten; only a unit change rewrites a field (the
// pressure).

#include <stdexcept>
#include <string>

#include "gasnames.h"
#include "numtext.h"
#include "view.h"

namespace calc {

using gasnames::GasCode;

// The gas list keeps, as item data of each entry, the slot of its gas.
constexpr int GasToItemData(GasCode code) {
  return code + 1;
}
constexpr GasCode ItemDataToGas(int data) {
  return data - 1;
}

// Pressure units of the unit group.
inline constexpr int kUnitKPa = 0;
inline constexpr int kUnitPsi = 1;
inline constexpr int kUnitBar = 2;

// Fixed physical values handed to the flow equations.
inline constexpr long double kOutletPressure = 101325.0L;     // Pa, one atmosphere
inline constexpr long double kReferencePressure = 101325.0L;  // Pa
inline constexpr long double kReferenceTemperature = 298.0L;  // K

// A text that does not parse as a number.
class ConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The calculator's state; all zero at creation.
struct State {
  double FLen = 0;   // column length, m
  double FDmr = 0;   // inner diameter, m
  double FTemp = 0;  // column temperature, K
  double FPres = 0;  // inlet pressure above the outlet (gauge), Pa
  double FFlow = 0;  // column flow at 298 K and 101325 Pa, ml/min
  double FVel = 0;   // mean linear velocity, cm/s
  double FSplt = 0;  // split flow, ml/min
  double FRate = 0;  // split ratio, split flow per column flow
  double FTime = 0;  // hold-up time, min
  GasCode FGas = 0;  // carrier gas
  int FUnit = 0;     // pressure unit: 0 kPa, 1 psi, 2 bar
  bool FBusy = false;
};

class TCalculator {
 public:
  // The separator setting is asked afresh at every number read or written.
  TCalculator(IView& view, numtext::DecimalSetting decimalSetting);

  // Start-up: fills the gas list, writes the start-up values and computes
  // the dependent fields from the pressure.
  void FormCreate();

  // A control's change notification. Ignored while FBusy is set; otherwise
  // runs Recalc and swallows any fault that leaves it.
  void Change(Field source) noexcept;

  // Reads the source's value, stores it and runs its chain of updaters.
  // Throws ConvertError for a text that does not parse,
  // fpfault::FloatFault for a value beyond the double range and
  // std::out_of_range for a gas list without a selection; nothing is stored
  // then. FBusy is set while it runs and cleared however it ends.
  void Recalc(Field source);

  const State& state() const { return s_; }

 private:
  // Updaters. All but ShowPressure trap their own faults.
  void ShowPressure();
  void SetPressureFromFlow() noexcept;
  void SetPressureFromVelocity() noexcept;
  void SetFlowFromPressure() noexcept;
  void SetVelocityFromPressure() noexcept;
  void SetHoldUpTime() noexcept;
  void SetSplitFlow() noexcept;
  void SetSplitRatio() noexcept;

  // The value of the source's control: a parsed edit text, the selected
  // unit, or the gas of the selected list entry; 0 for any other control.
  long double ReadValue(Field source) const;
  void WriteFixed(Field edit, long double value, int precision, int decimals);
  std::string Separator() const;

  IView& view_;
  numtext::DecimalSetting decimalSetting_;
  State s_;
};

}  // namespace calc
