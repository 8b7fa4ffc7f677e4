#pragma once

// The window's controls: the one table of which control carries which field
// number, by object name. The window finds its controls' fields here, and the
// replay tool, the page, the tests and the fuzzers walk it instead of counting
// or listing them again.

#include <array>
#include <cstddef>
#include <string_view>

#include "view.h"

namespace calc {

enum class ControlKind { kEdit, kGasList, kUnitGroup, kOther };

struct Control {
  Field field;
  std::string_view name;  // the control's object name
  ControlKind kind;
  bool readOnly = false;  // shown, never typed into
};

// In tab order.
inline constexpr std::array<Control, 11> kControls{{
    {Field::kLen, "edLen", ControlKind::kEdit},
    {Field::kDmr, "edDmr", ControlKind::kEdit},
    {Field::kTemp, "edTemp", ControlKind::kEdit},
    {Field::kGas, "cbGas", ControlKind::kGasList},
    {Field::kPres, "edPres", ControlKind::kEdit},
    {Field::kFlow, "edFlow", ControlKind::kEdit},
    {Field::kVel, "edVel", ControlKind::kEdit},
    {Field::kUnit, "rgUnit", ControlKind::kUnitGroup},
    {Field::kSplt, "edSplt", ControlKind::kEdit},
    {Field::kRate, "edRate", ControlKind::kEdit},
    {Field::kTime, "edTime", ControlKind::kEdit, true},
}};

// Each field number 0 .. kFieldCount - 1 is carried by exactly one control,
// and each control has a name of its own.
inline constexpr std::size_t kFieldCount = kControls.size();
static_assert([] {
  for (std::size_t n = 0; n < kFieldCount; ++n) {
    int carriers = 0;
    for (const Control& c : kControls) {
      if (static_cast<std::size_t>(c.field) == n) ++carriers;
      if (c.name.empty()) return false;
    }
    if (carriers != 1) return false;
  }
  for (std::size_t i = 0; i < kFieldCount; ++i)
    for (std::size_t j = i + 1; j < kFieldCount; ++j)
      if (kControls[i].name == kControls[j].name) return false;
  return true;
}());

// The controls' object names by field number: kFieldNames[n] names the
// control of field n. What another face (the page) reads to know its fields.
inline constexpr std::array<std::string_view, kFieldCount> kFieldNames = [] {
  std::array<std::string_view, kFieldCount> names{};
  for (const Control& c : kControls) names[static_cast<std::size_t>(c.field)] = c.name;
  return names;
}();

// The control of a field number; nullptr for a number no control carries.
constexpr const Control* ControlOf(Field field) {
  for (const Control& c : kControls)
    if (c.field == field) return &c;
  return nullptr;
}

// The control with an object name; nullptr for none.
constexpr const Control* ControlNamed(std::string_view name) {
  for (const Control& c : kControls)
    if (c.name == name) return &c;
  return nullptr;
}

// Kind of the control that carries a field number (kOther for none).
constexpr ControlKind KindOf(Field field) {
  const Control* c = ControlOf(field);
  return c ? c->kind : ControlKind::kOther;
}

// The edits carry the field numbers 0 .. kEditCount - 1, so that a table of
// edits can be indexed by field number.
inline constexpr std::size_t kEditCount = [] {
  std::size_t n = 0;
  for (const Control& c : kControls)
    if (c.kind == ControlKind::kEdit) ++n;
  return n;
}();
static_assert([] {
  for (const Control& c : kControls)
    if ((c.kind == ControlKind::kEdit) != (static_cast<std::size_t>(c.field) < kEditCount))
      return false;
  return true;
}());

}  // namespace calc
