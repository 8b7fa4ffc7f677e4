#pragma once

// The page's calculator: the window's presenter on a view of strings
// (calc::TextView), with the page's decimal separator and outlet conditions.
// The bindings of webapi.cpp drive one of these for JavaScript; the page
// itself computes nothing.

#include <optional>
#include <string>
#include <vector>

#include "answer.h"
#include "calculator.h"
#include "method.h"
#include "textview.h"
#include "textwindow.h"

namespace web {

// One row of the oven-program table: the texts of tessaron-calc's table for
// the temperature, inlet pressure (gauge, in the selected unit, converted
// exactly), column flow, velocity and hold-up time.
struct OvenRow {
  std::string temp, pres, flow, vel, time;
};

// A field of the oven program that is not used, and why: a text that is no
// number (method::Reason::kNotANumber), or what the method model's Check
// says of it.
struct OvenMark {
  int field;  // 0 from, 1 to, 2 step
  method::Reason reason;
};

// The oven program's table: at most the rows asked for, the number of rows
// the whole program has, and the marks of its fields. No rows where a field
// is marked or the calculator's fields describe no method.
struct OvenTable {
  std::vector<OvenRow> rows;
  std::size_t total = 0;
  std::vector<OvenMark> marks;
};

class Session {
 public:
  Session(const calc::Conditions& conditions, std::string separator,
          calc::ViscosityModel viscosity = calc::ViscosityModel::kCompatible);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // What the user does, as on the window's controls. A change of the
  // column, gas or temperature keeps the pressure, as the window's chains
  // do, except where the page holds another set point: a hold-up time
  // (SetHoldUp), or a flow or velocity typed while the pressure could not
  // be computed (a column not yet whole), which the page computes from once
  // the column is whole instead of losing it.
  void Type(calc::Field edit, const std::string& text);
  void PickGas(int index);
  void ClickUnit(int index);

  // The film of the method tools, as its field's text in um (the page's
  // separator): the calculator computes through the open bore inside it.
  // Empty is a bare column; a text that is no film (no number, below zero)
  // leaves the results unknown. The values follow from the set point.
  void SetFilm(const std::string& text);
  // The hold-up time set point of the method tools, in min: while it is a
  // time above zero the calculator rests on it (Basis() kTime), through
  // the column's length, and keeps it across changes of the column. Empty
  // or no time releases it: the velocity it gave stays the set point.
  // Typing a pressure, flow or velocity releases it too.
  void SetHoldUp(const std::string& text);
  // Rests the values on one of the calculator's own fields (pressure, flow
  // or velocity) at its present value, as if the user had typed it:
  // nothing changes but what the next change keeps.
  void RestOn(calc::Field field);

  const calc::TextView& view() const { return view_; }
  const calc::TCalculator& calculator() const { return calc_; }

  // The input that the pressure, flow and velocity rest on: the one of the
  // three typed last, or the pressure once a column, gas or temperature
  // change has computed the other two from it (as the window's chains do);
  // kTime while a hold-up time set point holds.
  calc::Field Basis() const { return basis_; }
  // The split field typed last, or kTime while neither was typed (the ratio
  // field starts empty). A change that rewrites the split flow rests it on
  // the ratio again.
  calc::Field SplitBasis() const { return splitBasis_; }

  // The notes on the values shown that are far off what a gas
  // chromatograph does (answer::FarOffNotes).
  std::vector<answer::Note> FarOff() const;

  // The carrier gas's viscosity at the column temperature in uPa*s, in the
  // model in use, as text with three decimals; empty when unknown.
  std::string Viscosity() const;

  // The method the fields describe over the sweep `program`: the column,
  // gas and conditions, the basis as its set point (met at the first
  // temperature), then `kept` (pressure, flow or velocity) held.
  method::Method MethodOf(const method::Sweep& program, calc::Field kept) const;

  // The oven program from the texts of its fields (degrees C, in the
  // page's separator), run by the method model as tessaron-calc runs
  // `-t FROM:TO:STEP --keep ...`: its first `maxRows` rows (the end of the
  // sweep among them when they are all), as tessaron-calc's table shows them.
  OvenTable Oven(const std::string& from, const std::string& to, const std::string& step,
                 calc::Field kept, std::size_t maxRows) const;

 private:
  // The page's test of a typed value beyond the window's
  // (calc::TCalculator::SetAccepts).
  static calc::Unused Accepts(calc::Field field, double stored);
  // The problem the fields describe now, resting on Basis().
  calc::Problem ProblemNow() const;
  // A change of the column, gas or temperature, done by `change`, with the
  // set point kept as Type says.
  template <class Change>
  void ChangeColumn(calc::Field edit, Change change);
  // Computes the values anew from the set point (after a film change).
  void Rest();

  std::string separator_;
  calc::Conditions conditions_;
  calc::ViscosityModel viscosity_;
  calc::TextWindow window_;
  calc::TextView& view_ = window_.view();
  calc::TCalculator& calc_ = window_.calculator();
  calc::Field basis_ = calc::Field::kPres;
  calc::Field splitBasis_ = calc::Field::kTime;
  long double film_ = 0;               // um, as typed; NaN: no film
  std::optional<long double> holdUp_;  // min, as typed
  // The column's field being typed while a flow or velocity without a
  // pressure holds (ChangeColumn).
  std::optional<calc::Field> mending_;
};

}  // namespace web
