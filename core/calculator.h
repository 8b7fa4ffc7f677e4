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
//              store: the field's row of kFieldRows (calculator.cpp):
//                     FDmr = v * 0.001, which must be above zero
//                     not a number, beyond double, no column ──> stop,
//                     nothing stored, the edit is marked as not used
//              chain: the same row names the updaters, each under the
//                     fault guard of Update():
//                SetFlowFromPressure      flowcalc  ──> FFlow ──> edFlow
//                SetVelocityFromPressure  flowcalc  ──> FVel  ──> edVel
//                SetHoldUpTime            L / u     ──> FTime ──> edTime
//                SetSplitFlow             FRate*FFlow ──> FSplt ──> edSplt
//              clear FBusy
//
// A value that cannot be computed (a failed flow equation, a division by
// zero, an unknown input) is unknown: NaN in the state and an empty text.
// Each write into an edit may raise that edit's notification at once; it
// reaches Change while FBusy is set and is turned away. The edited field
// itself is never rewritten; only a unit change rewrites a field (the
// pressure).

#include <array>
#include <climits>
#include <optional>
#include <stdexcept>
#include <string>

#include "gasnames.h"
#include "numtext.h"
#include "view.h"

namespace calc {

using gasnames::GasCode;

// The gas list keeps, as item data of each entry, the slot of its gas. The
// one code and the one item data at the ends of the int range have no
// counterpart.
constexpr std::optional<int> GasToItemData(GasCode code) {
  if (code == INT_MAX) return std::nullopt;
  return code + 1;
}
constexpr std::optional<GasCode> ItemDataToGas(int data) {
  if (data == INT_MIN) return std::nullopt;
  return data - 1;
}

// Pressure units, in the order of the unit group's buttons. The group may
// report an index outside these (no button selected).
enum class PressureUnit : int { kKPa = 0, kPsi = 1, kBar = 2 };

// Conditions of the flow equations. The defaults are the window's: the column
// ends at one standard atmosphere and flows are given at 298 K and 1 atm.
struct Conditions {
  long double outletPressure = 101325.0L;     // Pa, absolute
  long double ambientPressure = 101325.0L;    // Pa, absolute; FPres is above it
  long double referencePressure = 101325.0L;  // Pa, of the column and split flow
  long double referenceTemperature = 298.0L;  // K, of the column and split flow
};

// How a computed value is written: `precision` significant digits and
// `decimals` decimals (numtext::FormatFixed).
struct Format {
  int precision;
  int decimals;
};

// The display format of a computed field; the pressure's depends on the unit.
// nullopt for a field that is never computed, or a unit without a format.
std::optional<Format> DisplayFormat(Field field, PressureUnit unit = PressureUnit::kKPa);

// The inlet pressure above ambient in `unit`, as shown: FPres times the
// display factor, in extended precision (0.145 psi per kPa, as shown, not the
// reciprocal of the reading factor). nullopt for an unknown unit.
std::optional<long double> PressureInUnit(double pres, PressureUnit unit);

// Why an input was not used. Each ends Recalc with nothing stored.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// A text that does not parse as a number.
class ConvertError : public InputError {
 public:
  using InputError::InputError;
};
// A value that describes no column: a length or diameter not above zero, a
// temperature not above absolute zero.
class RangeError : public InputError {
 public:
  using InputError::InputError;
};
// A gas list without a selected gas.
class SelectionError : public InputError {
 public:
  using InputError::InputError;
};

// The calculator's state; all zero at creation. NaN marks a value that could
// not be computed.
struct State {
  double FLen = 0;   // column length, m
  double FDmr = 0;   // inner diameter, m
  double FTemp = 0;  // column temperature, K
  double FPres = 0;  // inlet pressure above ambient (gauge), Pa
  double FFlow = 0;  // column flow at the reference conditions, ml/min
  double FVel = 0;   // mean linear velocity, cm/s
  double FSplt = 0;  // split flow, ml/min
  double FRate = 0;  // split ratio, split flow per column flow
  double FTime = 0;  // hold-up time, min
  GasCode FGas = 0;  // carrier gas
  PressureUnit FUnit = PressureUnit::kKPa;
  bool FBusy = false;
};

class TCalculator {
 public:
  // The separator setting is asked afresh at every number read or written.
  TCalculator(IView& view, numtext::DecimalSetting decimalSetting, Conditions conditions = {});

  // Start-up: fills the gas list, writes the start-up values and computes
  // the dependent fields from the pressure.
  void FormCreate();

  // A control's change notification. Ignored while FBusy is set; otherwise
  // runs Recalc. An input that is not used (InputError, or an arithmetic
  // fault on its store) is swallowed; anything else is a defect and ends the
  // program.
  void Change(Field source) noexcept;

  // Reads the source's value, stores it and runs its chain of updaters.
  // Throws ConvertError, RangeError or SelectionError for an input that is
  // not used, fpfault::FloatFault for a value beyond the double range; nothing
  // is stored then, and an edit is marked as not used. FBusy is set while it
  // runs and cleared however it ends.
  void Recalc(Field source);

  // As Recalc, with the value given instead of read from the control (in the
  // control's unit: m, mm, degrees C, the selected pressure unit, ml/min,
  // cm/s, a ratio, a gas code, a unit index). For callers without a window.
  void Enter(Field source, long double value);

  const State& state() const { return s_; }
  // Whether the calculator did not take the current text of an edit.
  bool IsUnused(Field edit) const { return UnusedReason(edit) != Unused::kUsed; }
  // Why the calculator did not take the current text of an edit.
  Unused UnusedReason(Field edit) const;

 private:
  struct FieldRow;
  using Updater = void (TCalculator::*)();
  using Chain = std::array<Updater, 4>;  // run in order; unused places are null
  static const Chain kPressureChain;
  static const FieldRow kFieldRows[];
  static const FieldRow* RowOf(Field source);

  // Stores the value read by the row and runs its chain. Throws as Recalc.
  template <class Read>
  void Apply(const FieldRow& row, Read read);
  long double ReadValue(Field source) const;
  void SetUnused(Field edit, Unused reason);

  // Updaters.
  void ShowPressure();
  void SetPressureFromFlow();
  void SetPressureFromVelocity();
  void SetFlowFromPressure();
  void SetVelocityFromPressure();
  void SetHoldUpTime();
  void SetSplitFlow();
  void SetSplitRatio();

  // Runs one updater's computation under its guard: an arithmetic fault or
  // no result makes the target unknown. The value is rounded to double on
  // the store, and its text written into `edit` (empty when unknown).
  template <class Compute>
  void Update(double State::*target, Field edit, Compute compute);
  // Writes a computed value other than the pressure; empty when unknown.
  void Write(Field edit, double value);
  std::string Separator() const;

  IView& view_;
  numtext::DecimalSetting decimalSetting_;
  Conditions conditions_;
  State s_;
  std::array<Unused, 9> unused_{};  // per edit: why its text was not taken
};

}  // namespace calc
