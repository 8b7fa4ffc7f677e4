#pragma once

// The calculator on a view of strings, wired as the window wires it: every
// notification of the view goes to TCalculator::Change, the calculator has
// run FormCreate and the view is shown, so that from then on each user event
// on the view recalculates and each write echoes back. The replay tool, the
// page's session, the fuzzer, the benchmarks and the window test hold one.

#include "calculator.h"
#include "numtext.h"
#include "solver.h"
#include "textview.h"

namespace calc {

class TextWindow {
 public:
  // As TCalculator's; the name tables must be loaded (FormCreate names the
  // gases).
  explicit TextWindow(numtext::DecimalSetting decimalSetting, Conditions conditions = {},
                      ViscosityModel viscosity = ViscosityModel::kCompatible);
  // The view's notifications hold this object's address.
  TextWindow(const TextWindow&) = delete;
  TextWindow& operator=(const TextWindow&) = delete;

  TextView& view() { return view_; }
  const TextView& view() const { return view_; }
  TCalculator& calculator() { return calc_; }
  const TCalculator& calculator() const { return calc_; }

 private:
  TextView view_;
  TCalculator calc_;
};

}  // namespace calc
