#pragma once

// The calculator's view of its window: the operations it needs on the
// controls (controls.h names them). The Qt window implements it on real widgets; TextView
// (textview.h) implements it on plain strings for tools and tests.

#include <optional>
#include <string>

namespace calc {

// Field numbers: the identity of each input, carried by its control.
enum class Field : int {
  kTime = 0,   // edTime, read-only: written, never read
  kLen = 1,    // edLen, m
  kDmr = 2,    // edDmr, mm
  kTemp = 3,   // edTemp, degrees C
  kPres = 4,   // edPres, in the selected unit
  kFlow = 5,   // edFlow, ml/min
  kVel = 6,    // edVel, cm/s
  kSplt = 7,   // edSplt, ml/min
  kRate = 8,   // edRate, split ratio
  kGas = 9,    // cbGas, drop-down list
  kUnit = 10,  // rgUnit, radio group
};

// Why the calculator did not take an edit's text, or kUsed when it did.
enum class Unused {
  kUsed,
  kNotANumber,   // not a number in the user's notation, or beyond double
  kNoColumn,     // a length or diameter not above zero, a temperature at or
                 // below absolute zero
  kNotPossible,  // a value no gas can have: an inlet pressure at or below
                 // an absolute zero
};

class IView {
 public:
  virtual ~IView() = default;

  // Text of an edit (field 0..8), UTF-8.
  virtual std::string EditText(Field edit) const = 0;
  // Writes an edit's text. A real edit raises its change notification when
  // the text differs (once the window is shown), which may call straight back
  // into the calculator.
  virtual void SetEditText(Field edit, const std::string& text) = 0;

  // The gas list: entries with a display name and an integer item data.
  virtual void AddGas(const std::string& name, int itemData) = 0;
  // Selects an entry without raising a notification.
  virtual void SelectGas(int index) = 0;
  // Item data of the selected entry; nullopt when none is selected.
  virtual std::optional<int> SelectedGasData() const = 0;

  // Selected button of the unit group (0 kPa, 1 psi, 2 bar; -1 none).
  virtual int SelectedUnit() const = 0;

  // Marks an edit whose text the calculator did not take, with the reason,
  // or clears the mark (kUsed). The calculator calls it only when the mark
  // or its reason changes.
  virtual void MarkUnused(Field edit, Unused reason) = 0;
};

}  // namespace calc
