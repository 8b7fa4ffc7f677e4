// The window against the calculator it hosts, on the offscreen platform: the
// same user events go to a TzelWnd and to a calculator on a TextView, and the
// eleven controls must agree after each one. A wrong field, a wrong signal or a
// missing show gate in the adapter shows up here, where no single-layer test
// sees it. Also how the window marks an edit whose text is not used.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "gasnames.h"
#include "gui_test.h"
#include "marks.h"
#include "textwindow.h"
#include "zelwin.h"

namespace {

using calc::Field;

// The edits in tab order, with their object names and fields, from the
// table of controls.
struct EditName {
  const char* name;
  Field field;
};
const std::vector<EditName> kEdits = [] {
  std::vector<EditName> edits;
  for (const calc::Control& control : calc::kControls)
    if (control.kind == calc::ControlKind::kEdit)
      edits.push_back({control.name.data(), control.field});  // names are literals
  return edits;
}();
const char* const kUnitButtons[] = {"rbKPa", "rbPsi", "rbBar"};

QString Description(QWidget* control) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
  return accessible != nullptr ? accessible->text(QAccessible::Description) : QString();
}

// A shown window and a calculator on strings, started alike, that take the
// same user events.
class TwoFaces {
 public:
  explicit TwoFaces(const std::string& separator)
      : wnd_(FixedSeparator(separator)), text_(FixedSeparator(separator)) {
    // Marks show at once here; how they wait for a pause is tested apart.
    wnd_.SetMarkDelay(std::chrono::milliseconds(0));
    wnd_.SetSingleBorder();
    wnd_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&wnd_));
  }

  // Select all and type key by key; the view sees every prefix, as the
  // edit's notifications do.
  void Type(const EditName& edit, const std::string& text) {
    QLineEdit* control = Find<QLineEdit>(edit.name);
    control->setFocus();
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    if (text.empty()) {
      // An edit that is empty already raises nothing.
      QTest::keyClick(control, Qt::Key_Delete);
      if (!view_.EditText(edit.field).empty()) view_.UserType(edit.field, "");
      return;
    }
    QTest::keyClicks(control, QString::fromStdString(text));
    for (std::size_t n = 1; n <= text.size(); ++n) {
      const std::string prefix = text.substr(0, n);
      if (prefix != view_.EditText(edit.field)) view_.UserType(edit.field, prefix);
    }
  }

  // Arrow keys through the list, one entry at a time.
  void PickGas(int index) {
    QComboBox* gas = Find<QComboBox>("cbGas");
    gas->setFocus();
    while (view_.GasIndex() != index) {
      const int step = view_.GasIndex() < index ? 1 : -1;
      QTest::keyClick(gas, step > 0 ? Qt::Key_Down : Qt::Key_Up);
      view_.UserPickGas(view_.GasIndex() + step);
    }
  }

  void ClickUnit(int index) {
    QRadioButton* button = Find<QRadioButton>(kUnitButtons[index]);
    const int indicator = button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(indicator / 2 + 1, button->height() / 2));
    view_.UserClickUnit(index);
  }

  void ExpectAlike(const std::string& after) {
    SCOPED_TRACE("after " + after);
    for (const EditName& edit : kEdits) {
      QLineEdit* control = Find<QLineEdit>(edit.name);
      EXPECT_EQ(control->text().toStdString(), view_.EditText(edit.field)) << edit.name;
      EXPECT_EQ(wnd_.ShownMark(edit.field), view_.MarkOf(edit.field)) << edit.name;
      EXPECT_EQ(Description(control), TMarks::Description(view_.MarkOf(edit.field))) << edit.name;
    }
    EXPECT_EQ(Find<QComboBox>("cbGas")->currentIndex(), view_.GasIndex());
    int checked = -1;
    for (int i = 0; i < 3; ++i)
      if (Find<QRadioButton>(kUnitButtons[i])->isChecked()) checked = i;
    EXPECT_EQ(checked, view_.SelectedUnit());
    // The states, bit for bit (unknown values included).
    const calc::State& a = wnd_.calculator().state();
    const calc::State& b = text_.calculator().state();
    const double x[] = {a.FLen, a.FDmr,  a.FTemp, a.FPres, a.FFlow,
                        a.FVel, a.FSplt, a.FRate, a.FTime};
    const double y[] = {b.FLen, b.FDmr,  b.FTemp, b.FPres, b.FFlow,
                        b.FVel, b.FSplt, b.FRate, b.FTime};
    EXPECT_EQ(std::memcmp(x, y, sizeof x), 0);
    EXPECT_EQ(a.FGas, b.FGas);
    EXPECT_EQ(a.FUnit, b.FUnit);
  }

  TzelWnd& wnd() { return wnd_; }

  template <class W>
  W* Find(const char* name) {
    return ChildNamed<W>(wnd_, name);
  }

 private:
  TzelWnd wnd_;
  calc::TextWindow text_;
  calc::TextView& view_ = text_.view();
};

// One user event of the differential test.
struct Event {
  enum Kind { kType, kGas, kUnit } kind;
  int target;        // index into kEdits, a gas entry or a unit button
  const char* text;  // for kType
};

TEST(WindowAgainstCalculator, EveryControlAgreesAfterEachUserEvent) {
  // Under ",", with the edits numbered as in kEdits.
  const std::vector<Event> events{
      {Event::kType, 0, "30"},   {Event::kType, 1, "0,32"},  {Event::kType, 2, "120,5"},
      {Event::kGas, 3, nullptr}, {Event::kUnit, 1, nullptr}, {Event::kType, 3, "25"},
      {Event::kType, 4, "2,5"},  {Event::kType, 5, "40"},    {Event::kType, 7, "50"},
      {Event::kType, 6, "100"},  {Event::kType, 0, "30.5"},  {Event::kType, 5, ""},
      {Event::kType, 5, "0"},    {Event::kUnit, 2, nullptr}, {Event::kType, 2, "-273,15"},
      {Event::kGas, 0, nullptr}, {Event::kType, 1, "0"},     {Event::kUnit, 0, nullptr},
      {Event::kType, 4, "1"},    {Event::kType, 2, "-272"},  {Event::kType, 4, "3"},
      {Event::kType, 2, "35"},   {Event::kType, 3, "1e306"}, {Event::kType, 7, "1e308"},
      {Event::kType, 0, "100"},  {Event::kGas, 2, nullptr},  {Event::kType, 3, "350"},
  };
  TwoFaces faces(",");
  faces.ExpectAlike("start-up");
  for (const Event& e : events) {
    std::string what;
    switch (e.kind) {
      case Event::kType:
        what = std::string("typing \"") + e.text + "\" into " + kEdits[e.target].name;
        faces.Type(kEdits[e.target], e.text);
        break;
      case Event::kGas:
        what = "picking gas " + std::to_string(e.target);
        faces.PickGas(e.target);
        break;
      case Event::kUnit:
        what = "clicking unit " + std::to_string(e.target);
        faces.ClickUnit(e.target);
        break;
    }
    faces.ExpectAlike(what);
  }
}

TEST(WindowMarks, AValueInTheOtherLocalesNotationIsMarkedAndSaysSo) {
  TwoFaces faces(",");
  QLineEdit* len = faces.Find<QLineEdit>("edLen");
  QLineEdit* dmr = faces.Find<QLineEdit>("edDmr");
  faces.Type(kEdits[0], "30.5");
  EXPECT_EQ(faces.wnd().ShownMark(Field::kLen), calc::Unused::kNotANumber);
  EXPECT_EQ(Description(len), "Not used: not a number in your notation");
  EXPECT_EQ(Description(dmr), "");
  // "30" was taken on the way, but the field now shows a number that is not
  // used: the length is unknown, and so is what follows from it.
  EXPECT_TRUE(std::isnan(faces.wnd().calculator().state().FLen));
  EXPECT_EQ(faces.Find<QLineEdit>("edFlow")->text(), QString());
  // Typing stays quiet: the focus stays in the field.
  EXPECT_EQ(QApplication::focusWidget(), len);

  faces.Type(kEdits[0], "30,5");
  EXPECT_EQ(faces.wnd().ShownMark(Field::kLen), calc::Unused::kUsed);
  EXPECT_EQ(Description(len), "");
  EXPECT_EQ(faces.wnd().calculator().state().FLen, 30.5);
}

}  // namespace
