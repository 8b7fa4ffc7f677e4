#pragma once

// The calculator's presenter: one set of column, carrier-gas and flow values
// as the window's fields show them, and the recalculation that runs when the
// user changes one input. It reads and writes texts and keeps the marks; the
// numbers come from the engine (solver.h).
//
// The road of one change, e.g. the user typing "0.32" into the diameter:
//
//   edit text changed ──> window ──> Change(Field::kDmr)
//     FBusy set?  yes ──> ignored (it is our own write echoing back)
//     no ──> Recalc(kDmr):  set FBusy
//              read:  numtext::Parse(view.EditText(kDmr), separator)
//              store: the field's row of kFieldRows (calculator.cpp):
//                     FDmr = v * 0.001 (units.h), which must be above zero;
//                     a text not used (not a number, beyond double, no
//                     column, not possible) stores NaN and marks the edit
//              solve: Solve(the state's column, gas and temperature, the
//                     row's set quantity, here the pressure FPres, and the
//                     split ratio FRate)                         (solver.h)
//                     (a split value alone: SolveSplit of the column flow)
//              write: the row's fields, from the results:
//                     FFlow ──> edFlow, FVel ──> edVel,
//                     FTime ──> edTime, FSplt ──> edSplt
//              clear FBusy
//
// A value that cannot be computed is unknown: NaN in the state and an empty
// text. An unknown input makes everything that follows from it unknown until
// its field gets a usable text or the program writes it; what follows only
// from known inputs stays known (the engine's rule): a typed velocity and the
// length give the hold-up time while the diameter is refused. Each write into an
// edit may raise that edit's notification at once; it reaches Change while
// FBusy is set and is turned away. The edited field itself is never
// rewritten; only a unit change rewrites a field (the pressure).

#include <array>
#include <climits>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "controls.h"
#include "gasnames.h"
#include "numtext.h"
#include "solver.h"
#include "units.h"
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

// The display format of a computed field; the pressure's depends on the unit.
// nullopt for a field that is never computed, or a unit without a format.
std::optional<Format> DisplayFormat(Field field, PressureUnit unit = PressureUnit::kKPa);

// A gas list without a selected gas.
class SelectionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The calculator's state; all zero at creation. NaN marks a value that is
// unknown: not computable, or an input whose text was not used.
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

// The numeric fields of the state: the edit that shows each, its name and
// its member, for tools that print or check them.
struct StateField {
  Field field;
  std::string_view name;
  double State::*member;
};
inline constexpr std::array<StateField, 9> kStateFields{{
    {Field::kLen, "FLen", &State::FLen},
    {Field::kDmr, "FDmr", &State::FDmr},
    {Field::kTemp, "FTemp", &State::FTemp},
    {Field::kPres, "FPres", &State::FPres},
    {Field::kFlow, "FFlow", &State::FFlow},
    {Field::kVel, "FVel", &State::FVel},
    {Field::kSplt, "FSplt", &State::FSplt},
    {Field::kRate, "FRate", &State::FRate},
    {Field::kTime, "FTime", &State::FTime},
}};

// The state member of an edit's value.
constexpr double State::*MemberOf(Field edit) {
  for (const StateField& f : kStateFields)
    if (f.field == edit) return f.member;
  return nullptr;
}

class TCalculator {
 public:
  // The separator setting is asked afresh at every number read or written.
  // The window computes at its own conditions with its own viscosity fit;
  // other faces may choose theirs.
  TCalculator(IView& view, numtext::DecimalSetting decimalSetting, Conditions conditions = {},
              ViscosityModel viscosity = ViscosityModel::kCompatible);

  // Start-up: fills the gas list, writes the start-up values and computes
  // the dependent fields from the pressure.
  void FormCreate();

  // A control's change notification. Ignored while FBusy is set; otherwise
  // runs Recalc. A gas list without a selection is swallowed; anything else
  // that leaves Recalc is a defect and ends the program.
  void Change(Field source) noexcept;

  // Reads the source's value, stores it and writes the fields that follow
  // from it. A text that is not used stores NaN, marks the edit with the
  // reason and makes what follows unknown. Throws SelectionError, with
  // nothing stored, for a gas list without a selection. FBusy is set while
  // it runs and cleared however it ends.
  void Recalc(Field source);

  const State& state() const { return s_; }
  // Whether the calculator did not take the current text of an edit.
  bool IsUnused(Field edit) const { return UnusedReason(edit) != Unused::kUsed; }
  // Why the calculator did not take the current text of an edit.
  Unused UnusedReason(Field edit) const;
  // The problem the fields describe, resting on `set`, with the split ratio.
  Problem ProblemOf(SetQuantity set) const;

  // The film on the column's wall, m: the gas flows through the open bore
  // inside it. 0, the window's, is a bare column; NaN a film not known,
  // which leaves everything that follows from the column unknown. Stores
  // only: Rest computes with it.
  void SetFilm(double film) { film_ = film; }
  double Film() const { return film_; }

  // A further test of a typed value once stored (in the state's units):
  // the reason it is not used, or kUsed. The window has none; a face that
  // refuses more than the engine does (sizes no column has) sets one.
  using Accepts = std::function<Unused(Field, double)>;
  void SetAccepts(Accepts accepts) { accepts_ = std::move(accepts); }

  // Rests the column on `set` at `value` (the state's member of it: Pa
  // gauge, ml/min, cm/s) and writes the fields that follow, the set field
  // among them, as if it had been typed; nothing is read. For a face that
  // keeps a set point across changes the window's chains rest on the
  // pressure.
  void Rest(SetQuantity set, double value);

 private:
  struct FieldRow;
  static const FieldRow kFieldRows[];
  static const FieldRow* RowOf(Field source);

  // Stores the value read (nullopt: a text that does not parse) and tells
  // whether it was used.
  Unused Store(const FieldRow& row, std::optional<long double> read);
  // Solves with the row's set quantity and writes the row's fields.
  void Follow(const FieldRow& row);
  // The value of the source: an edit's number (nullopt when its text does
  // not parse), the unit group's index, the gas list's code.
  std::optional<long double> ReadValue(Field source) const;
  void SetUnused(Field edit, Unused reason);

  // Writes the pressure in the selected unit; empty when unknown, untouched
  // for a unit without a format.
  void ShowPressure();
  // Writes a computed value other than the pressure; empty when unknown.
  void Write(Field edit, double value);
  std::string Separator() const;

  IView& view_;
  numtext::DecimalSetting decimalSetting_;
  Conditions conditions_;
  ViscosityModel viscosity_;
  double film_ = 0;
  Accepts accepts_;
  State s_;
  std::array<Unused, kEditCount> unused_{};  // per edit: why its text was not taken
};

}  // namespace calc
