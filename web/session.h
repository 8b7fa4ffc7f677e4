#pragma once

// The page's calculator: the window's presenter on a view of strings
// (calc::TextView), with the page's decimal separator and outlet conditions.
// The bindings of webapi.cpp drive one of these for JavaScript; the page
// itself computes nothing.

#include <optional>
#include <string>
#include <vector>

#include "calculator.h"
#include "textview.h"
#include "textwindow.h"

namespace web {

// One row of the oven-program table: the window's texts of the temperature
// (degrees C, as typed), inlet pressure (the selected unit), column flow,
// velocity and hold-up time.
struct OvenRow {
  std::string temp, pres, flow, vel, time;
};

class Session {
 public:
  Session(const calc::Conditions& conditions, std::string separator,
          calc::ViscosityModel viscosity = calc::ViscosityModel::kCompatible);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // What the user does, as on the window's controls.
  void Type(calc::Field edit, const std::string& text);
  void PickGas(int index);
  void ClickUnit(int index);

  const calc::TextView& view() const { return view_; }
  const calc::TCalculator& calculator() const { return calc_; }

  // The input that the pressure, flow and velocity rest on: the one of the
  // three typed last, or the pressure once a column, gas or temperature
  // change has computed the other two from it (as the window's chains do).
  calc::Field Basis() const { return basis_; }
  // The split field typed last, or kTime while neither was typed (the ratio
  // field starts empty). A change that rewrites the split flow rests it on
  // the ratio again.
  calc::Field SplitBasis() const { return splitBasis_; }

  // The carrier gas's viscosity at the column temperature in uPa*s, in the
  // model in use, as text with three decimals; empty when unknown.
  std::string Viscosity() const;

  // The oven program: the fields at each temperature from `fromC` to `toC`
  // (inclusive, within a rounding of the step) in steps of `stepC`, computed
  // by the engine as tessaron-calc does: the basis met at the first
  // temperature, then `kept` (pressure, flow or velocity) held. At most
  // `maxRows` rows; none for a step that does not move from `fromC` toward
  // `toC`.
  std::vector<OvenRow> Oven(double fromC, double toC, double stepC, calc::Field kept,
                            int maxRows) const;

 private:
  std::string Text(calc::Field field, double value, calc::PressureUnit unit) const;
  // The problem the fields describe now, resting on Basis().
  calc::Problem ProblemNow() const;

  std::string separator_;
  calc::TextWindow window_;
  calc::TextView& view_ = window_.view();
  calc::TCalculator& calc_ = window_.calculator();
  calc::Field basis_ = calc::Field::kPres;
  calc::Field splitBasis_ = calc::Field::kTime;
};

}  // namespace web
