#pragma once

// A view on plain strings that behaves like the window's controls: writing a
// different text into an edit raises its change notification (once "shown"),
// picking a gas or clicking another unit button raises one too. Wired to a
// calculator it is a TextWindow (textwindow.h), which the replay tool, the
// page, the benchmarks, the fuzzers and the tests hold.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controls.h"
#include "view.h"

namespace calc {

class TextView : public IView {
 public:
  // Receives every notification the controls raise.
  using Notify = std::function<void(Field)>;

  void SetNotify(Notify notify) { notify_ = std::move(notify); }
  // Before Show() programmatic writes raise nothing, as in a real window.
  void Show() { shown_ = true; }

  // IView
  std::string EditText(Field edit) const override;
  void SetEditText(Field edit, const std::string& text) override;
  void AddGas(const std::string& name, int itemData) override;
  void SelectGas(int index) override;
  std::optional<int> SelectedGasData() const override;
  int SelectedUnit() const override { return unit_; }
  void MarkUnused(Field edit, Unused reason) override;

  // Buttons of the unit group: kPa, psi, bar.
  static constexpr int kUnitButtons = 3;

  // What the user does: always raises the edit's notification, even when the
  // text is unchanged (edTime, read-only, raises none).
  void UserType(Field edit, const std::string& text);
  // Picks list entry `index`; raises the list's notification. An index
  // without an entry is ignored, as there is nothing to click.
  void UserPickGas(int index);
  // Clicks unit button `index`; raises a notification only when the
  // selection changes. An index without a button is ignored.
  void UserClickUnit(int index);

  int GasIndex() const { return gasIndex_; }
  bool IsMarked(Field edit) const { return MarkOf(edit) != Unused::kUsed; }
  Unused MarkOf(Field edit) const;
  const std::vector<std::pair<std::string, int>>& GasEntries() const { return gases_; }

 private:
  void Raise(Field source) {
    if (notify_) notify_(source);
  }

  std::array<std::string, kEditCount> edits_{};
  std::array<Unused, kEditCount> marked_{};
  std::vector<std::pair<std::string, int>> gases_;
  int gasIndex_ = -1;
  int unit_ = 0;
  bool shown_ = false;
  Notify notify_;
};

}  // namespace calc
