/*
 * Keeps the edits' texts and marks in arrays indexed by field number, plus the gas entries, the
 * selected gas and the unit button. Program writes change state quietly, raising a notification
 * only for a changed text once shown, while the User calls stand for a person and raise through
 * the notify callback.
 */
#include "textview.h"

namespace calc {

namespace {

// Index of an edit's text, or -1 for a field that is not an edit.
int EditIndex(Field field) {
  // The field number is the array index, as controls.h asserts that the edits hold 0 .. kEditCount
  // - 1; kGas (9) gives -1.
  return KindOf(field) == ControlKind::kEdit ? static_cast<int>(field) : -1;
}

}  // namespace

std::string TextView::EditText(Field edit) const {
  const int i = EditIndex(edit);
  return i < 0 ? std::string() : edits_[i];
}

void TextView::SetEditText(Field edit, const std::string& text) {
  const int i = EditIndex(edit);
  if (i < 0 || edits_[i] == text) return;
  edits_[i] = text;
  // The read-only hold-up time has no notification.
  if (shown_ && edit != Field::kTime) Raise(edit);
}

void TextView::AddGas(const std::string& name, int itemData) {
  gases_.emplace_back(name, itemData);
}

void TextView::SelectGas(int index) {
  // An index outside the list clears the selection, so SelectedGasData then gives nullopt.
  gasIndex_ = index >= 0 && index < static_cast<int>(gases_.size()) ? index : -1;
}

std::optional<int> TextView::SelectedGasData() const {
  if (gasIndex_ < 0) return std::nullopt;
  return gases_[gasIndex_].second;
}

void TextView::MarkUnused(Field edit, Unused reason) {
  const int i = EditIndex(edit);
  if (i >= 0) marked_[i] = reason;
}

Unused TextView::MarkOf(Field edit) const {
  const int i = EditIndex(edit);
  return i >= 0 ? marked_[i] : Unused::kUsed;
}

void TextView::UserType(Field edit, const std::string& text) {
  const int i = EditIndex(edit);
  if (i < 0) return;
  edits_[i] = text;
  if (edit != Field::kTime) Raise(edit);
}

void TextView::UserPickGas(int index) {
  if (index < 0 || index >= static_cast<int>(gases_.size())) return;
  gasIndex_ = index;
  Raise(Field::kGas);
}

void TextView::UserClickUnit(int index) {
  if (index < 0 || index >= kUnitButtons || index == unit_) return;
  unit_ = index;
  Raise(Field::kUnit);
}

}  // namespace calc
