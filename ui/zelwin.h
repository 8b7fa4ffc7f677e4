#pragma once

// The main window: the form of zelwin.ui hosting the calculator.
//
// The window computes nothing. It implements the calculator's view on its
// controls and forwards their notifications to TCalculator::Change. Each
// control's field comes from the table of controls (controls.h), where the
// form's object name finds it.

#include <QWidget>
#include <array>
#include <chrono>

#include "calculator.h"
#include "numtext.h"
#include "ui_zelwin.h"

class QButtonGroup;
class QLineEdit;
class TMarks;

class TzelWnd : public QWidget, private calc::IView {
  Q_OBJECT

 public:
  // The decimal separator comes from the user's locale unless a test hands
  // in its own.
  explicit TzelWnd(numtext::DecimalSetting decimalSetting = numtext::SystemDecimalSetting,
                   QWidget* parent = nullptr);

  // The border the program runs with: single, not sizeable, with the system
  // menu and the minimise button, and no maximise button.
  void SetSingleBorder();

  const calc::TCalculator& calculator() const { return FCalc; }

  // How long typing in an edit must pause before the edit shows that its
  // text is not used (TMarks); zero shows it at once.
  void SetMarkDelay(std::chrono::milliseconds delay);
  // Why the edit shows itself as not used, or kUsed when it shows no mark.
  calc::Unused ShownMark(calc::Field edit) const;

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void FormCreate();
  void Change(calc::Field source);
  void ConnectNotifications();
  // The accessible names that the labels alone do not give.
  void NameControls();
  // The pressure's accessible name carries the unit selected now; called
  // whenever the selection changes.
  void UpdatePressureName();
  // The hold-up time, read-only, on the window's colour of the palette in
  // force.
  void FollowPalette();

  // calc::IView
  std::string EditText(calc::Field edit) const override;
  void SetEditText(calc::Field edit, const std::string& text) override;
  void AddGas(const std::string& name, int itemData) override;
  void SelectGas(int index) override;
  std::optional<int> SelectedGasData() const override;
  int SelectedUnit() const override;
  void MarkUnused(calc::Field edit, calc::Unused reason) override;

  QLineEdit* Edit(calc::Field edit) const;

  Ui::zelWnd FUi;
  std::array<QLineEdit*, calc::kEditCount> FEdits{};  // by field number
  QButtonGroup* FUnits = nullptr;                     // the unit buttons, by unit index
  TMarks* FMarks = nullptr;
  calc::TCalculator FCalc;
  bool FShown = false;  // notifications reach the calculator only once shown
};
