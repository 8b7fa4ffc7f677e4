// The main window on the offscreen platform: start-up texts, what typing,
// picking a gas and clicking a unit recompute, focus order and the form's
// fixed settings. Widgets are found by their object names.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTranslator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "controls.h"
#include "gasnames.h"
#include "gui_test.h"
#include "qttext.h"
#include "zelwin.h"

namespace {

// Every edit of the form, by its object name from the table of controls.
std::vector<std::string> EditNames() {
  std::vector<std::string> names;
  for (const calc::Control& control : calc::kControls)
    if (control.kind == calc::ControlKind::kEdit) names.emplace_back(control.name);
  return names;
}

using Texts = std::map<std::string, QString>;

// A window as the program shows it, with the decimal separator stated.
class Window {
 public:
  explicit Window(const std::string& separator = ".") : wnd_(FixedSeparator(separator)) {}

  void Show() {
    wnd_.SetSingleBorder();
    wnd_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd_));
  }

  TzelWnd& wnd() { return wnd_; }

  template <class W>
  W* Find(const char* name) {
    W* widget = wnd_.findChild<W*>(name);
    if (widget == nullptr) ADD_FAILURE() << "no control " << name;
    return widget;
  }

  QString Text(const char* edit) { return Find<QLineEdit>(edit)->text(); }

  Texts AllTexts() {
    Texts texts;
    for (const std::string& edit : EditNames()) texts[edit] = Text(edit.c_str());
    return texts;
  }

  // Replaces an edit's text as a user does: select all, then type the new
  // text key by key (or delete the selection).
  void Type(const char* edit, const QString& text) {
    QLineEdit* control = Find<QLineEdit>(edit);
    control->setFocus();
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
      QTest::keyClick(control, Qt::Key_Delete);
    else
      QTest::keyClicks(control, text);
  }

  void ClickUnit(const char* button) {
    QRadioButton* control = Find<QRadioButton>(button);
    // Into the indicator: the rest of the button's box may lie beyond its
    // clickable part.
    const int indicator = control->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth);
    QTest::mouseClick(control, Qt::LeftButton, {},
                      QPoint(indicator / 2 + 1, control->height() / 2));
  }

 private:
  TzelWnd wnd_;
};

// The edits whose text differs between two snapshots.
std::set<std::string> Changed(const Texts& before, const Texts& after) {
  std::set<std::string> changed;
  for (const auto& [edit, text] : before)
    if (after.at(edit) != text) changed.insert(edit);
  return changed;
}

double Value(const QString& text) {
  return text.toDouble();
}

TEST(WindowStartUp, ShowsTheStartUpValuesWithTheUsersSeparator) {
  for (const std::string separator : {".", ","}) {
    SCOPED_TRACE("separator " + separator);
    Window w(separator);
    w.Show();
    const QString sep = QString::fromStdString(separator);
    EXPECT_EQ(w.Text("edLen"), "100");
    EXPECT_EQ(w.Text("edDmr"), "0" + sep + "25");
    EXPECT_EQ(w.Text("edTemp"), "35");
    EXPECT_EQ(w.Text("edPres"), "350");
    EXPECT_EQ(w.Text("edFlow"), "2" + sep + "63");
    EXPECT_EQ(w.Text("edVel"), "29" + sep + "8");
    EXPECT_EQ(w.Text("edSplt"), "0" + sep + "0");
    EXPECT_EQ(w.Text("edRate"), "");
    // About 5.59 min, with three decimals.
    const QString time = w.Text("edTime");
    ASSERT_EQ(time.size(), 5) << time.toStdString();
    EXPECT_EQ(time.mid(1, 1), sep);
    EXPECT_NEAR(Value(QString(time).replace(sep, ".")), 5.59, 0.006);

    const QComboBox* gas = w.Find<QComboBox>("cbGas");
    ASSERT_EQ(gas->count(), 4);
    const QString names[] = {"Azot", "Argon", "Helium", "Wasserstoff"};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(gas->itemText(i), names[i]);
      EXPECT_EQ(gas->itemData(i).toInt(), i + 2) << "item data is the gas's slot";
    }
    EXPECT_EQ(gas->currentText(), "Helium");
    EXPECT_TRUE(w.Find<QRadioButton>("rbKPa")->isChecked());
  }
}

TEST(WindowStartUp, NoWriteReachesTheCalculatorBeforeTheWindowIsShown) {
  Window w;
  const Texts startUp = w.AllTexts();
  w.Find<QLineEdit>("edDmr")->setText("0.5");
  EXPECT_DOUBLE_EQ(w.wnd().calculator().state().FDmr, 0.25e-3);
  EXPECT_EQ(w.Text("edFlow"), startUp.at("edFlow"));

  w.Show();
  // Once shown, a write of a different text is a change like any other.
  w.Find<QLineEdit>("edDmr")->setText("0.32");
  EXPECT_DOUBLE_EQ(w.wnd().calculator().state().FDmr, 0.32e-3);
  EXPECT_NE(w.Text("edFlow"), startUp.at("edFlow"));
}

// Typing into one field rewrites exactly the fields its recalculation
// reaches. A split ratio of 50 is typed first, so that split flow changes
// show.
struct TypingCase {
  const char* name;
  const char* edit;
  const char* typed;
  std::set<std::string> changed;
};

void PrintTo(const TypingCase& c, std::ostream* os) {
  *os << c.name;
}

class WindowTyping : public testing::TestWithParam<TypingCase> {};

TEST_P(WindowTyping, RewritesOnlyTheFieldsItsRecalculationReaches) {
  const TypingCase& c = GetParam();
  Window w;
  w.Show();
  w.Type("edRate", "50");
  ASSERT_NEAR(Value(w.Text("edSplt")), 50 * 2.63, 0.5);

  const Texts before = w.AllTexts();
  w.Type(c.edit, c.typed);
  EXPECT_EQ(w.Text(c.edit), c.typed) << "the edited field keeps its text";
  std::set<std::string> changed = Changed(before, w.AllTexts());
  changed.erase(c.edit);
  EXPECT_EQ(changed, c.changed);
}

const std::set<std::string> kColumnChain = {"edFlow", "edVel", "edTime", "edSplt"};

INSTANTIATE_TEST_SUITE_P(
    EachKindOfField, WindowTyping,
    testing::Values(
        TypingCase{"LengthRecomputesFlowVelocityTimeAndSplitFlow", "edLen", "30", kColumnChain},
        TypingCase{"DiameterRecomputesFlowVelocityTimeAndSplitFlow", "edDmr", "0.32", kColumnChain},
        TypingCase{"TemperatureRecomputesFlowVelocityTimeAndSplitFlow", "edTemp", "120",
                   kColumnChain},
        TypingCase{"PressureRecomputesFlowVelocityTimeAndSplitFlow", "edPres", "200", kColumnChain},
        TypingCase{"FlowRecomputesPressureVelocityTimeAndSplitFlow",
                   "edFlow",
                   "1.5",
                   {"edPres", "edVel", "edTime", "edSplt"}},
        TypingCase{"VelocityRecomputesPressureFlowTimeAndSplitFlow",
                   "edVel",
                   "40",
                   {"edPres", "edFlow", "edTime", "edSplt"}},
        TypingCase{"SplitFlowRecomputesOnlyTheRatio", "edSplt", "100", {"edRate"}},
        TypingCase{"SplitRatioRecomputesOnlyTheSplitFlow", "edRate", "20", {"edSplt"}},
        TypingCase{"ClearedDiameterEmptiesWhatFollows",
                   "edDmr",
                   "",
                   {"edFlow", "edVel", "edTime", "edSplt"}}),
    [](const testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

TEST(WindowUnits, AClickThatChangesTheUnitRewritesOnlyThePressure) {
  Window w;
  w.Show();
  const Texts startUp = w.AllTexts();

  w.ClickUnit("rbPsi");
  EXPECT_TRUE(w.Find<QRadioButton>("rbPsi")->isChecked());
  EXPECT_EQ(Changed(startUp, w.AllTexts()), std::set<std::string>{"edPres"});
  EXPECT_NEAR(Value(w.Text("edPres")), 350 * 1000 * 1.45e-4, 0.06);

  w.ClickUnit("rbBar");
  EXPECT_EQ(w.Text("edPres"), "3.500");
  w.ClickUnit("rbKPa");
  EXPECT_EQ(w.Text("edPres"), "350.0");
  EXPECT_DOUBLE_EQ(w.wnd().calculator().state().FPres, 350000.0);

  w.Type("edPres", "200");
  // A click on the unit already selected changes nothing, so the pressure
  // keeps its text as typed.
  w.ClickUnit("rbKPa");
  EXPECT_EQ(w.Text("edPres"), "200");
  EXPECT_EQ(w.wnd().calculator().state().FUnit, calc::PressureUnit::kKPa);
}

TEST(WindowGas, APickRecomputesTheColumnButNotThePressure) {
  Window w;
  w.Show();
  QComboBox* gas = w.Find<QComboBox>("cbGas");
  const Texts startUp = w.AllTexts();

  // Selecting from the program is no pick: nothing is recomputed.
  gas->setCurrentIndex(0);
  EXPECT_EQ(w.AllTexts(), startUp);
  EXPECT_EQ(w.wnd().calculator().state().FGas, 3);
  gas->setCurrentIndex(2);

  // The user picks the next entry, "Wasserstoff", with the arrow key.
  gas->setFocus();
  QTest::keyClick(gas, Qt::Key_Down);
  ASSERT_EQ(gas->currentText(), "Wasserstoff");
  EXPECT_EQ(w.wnd().calculator().state().FGas, 4);
  EXPECT_EQ(Changed(startUp, w.AllTexts()), (std::set<std::string>{"edFlow", "edVel", "edTime"}))
      << "split flow stays 0 with no split ratio";
}

// Names the focus holder; a button of the unit group stands for the group.
std::string FocusName() {
  const QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) return "(none)";
  if (qobject_cast<const QRadioButton*>(focus) != nullptr)
    return focus->parentWidget()->objectName().toStdString();
  return focus->objectName().toStdString();
}

TEST(WindowFocus, TabVisitsTheControlsInTheFormsOrderAndWrapsAround) {
  Window w;
  w.Show();
  w.wnd().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.wnd()));
  w.Find<QLineEdit>("edLen")->setFocus();

  std::vector<std::string> visited = {FocusName()};
  for (int i = 0; i < 11; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(FocusName());
  }
  const std::vector<std::string> expected = {"edLen",  "edDmr",  "edTemp", "cbGas",
                                             "edPres", "edFlow", "edVel",  "rgUnit",
                                             "edSplt", "edRate", "edTime", "edLen"};
  EXPECT_EQ(visited, expected);
}

TEST(WindowFocus, TheHoldUpTimeTakesFocusButNoTyping) {
  Window w;
  w.Show();
  w.wnd().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.wnd()));
  w.Find<QLineEdit>("edRate")->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(FocusName(), "edTime");

  const Texts before = w.AllTexts();
  QLineEdit* time = w.Find<QLineEdit>("edTime");
  QTest::keyClick(time, Qt::Key_End);
  QTest::keyClicks(time, "12");
  QTest::keyClick(time, Qt::Key_Backspace);
  EXPECT_EQ(w.AllTexts(), before);
}

TEST(WindowForm, HasAFixedClientAreaAndNoMaximiseButton) {
  Window w;
  w.Show();
  TzelWnd& wnd = w.wnd();
  EXPECT_EQ(wnd.windowTitle(), "Tessaron");
  EXPECT_EQ(wnd.size(), QSize(369, 251));
  EXPECT_EQ(wnd.minimumSize(), QSize(369, 251));
  EXPECT_EQ(wnd.maximumSize(), QSize(369, 251));
  wnd.resize(500, 400);
  EXPECT_EQ(wnd.size(), QSize(369, 251));

  const Qt::WindowFlags flags = wnd.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

// Each label with the lines it shows: a wrapped label breaks only between
// words, never inside a word or a unit such as "ml/min".
TEST(WindowForm, EveryLabelShowsItsTextWholeInItsBoxBrokenOnlyBetweenWords) {
  const std::map<std::string, std::pair<QString, QString>> labels = {
      {"Label4", {"Sдule:", "Sдule:"}},
      {"Label1", {"Lдnge, m", "Lдnge, m"}},
      {"Label2", {"Diam, mm", "Diam, mm"}},
      {"Label3", {"Temp, C", "Temp, C"}},
      {"Label14", {"Ansprechzeit, min", "Ansprechzeit,\nmin"}},
      {"Label6", {"Trдger-Gas:", "Trдger-Gas:"}},
      {"Label7", {"Eingang Drьck", "Eingang\nDrьck"}},
      {"Label8", {"Strom, ml/min", "Strom,\nml/min"}},
      {"Label9", {"Geschwindigkeit, cm/s", "Geschwindigkeit,\ncm/s"}},
      {"Label10", {"Split Strom:", "Split Strom:"}},
      {"Label11", {"Strom, ml/min", "Strom,\nml/min"}},
      {"Label12", {"Split Ratio", "Split Ratio"}},
      {"Label13", {": 1", ": 1"}}};
  Window w;
  w.Show();
  for (const auto& [name, texts] : labels) {
    const auto& [text, lines] = texts;
    SCOPED_TRACE(name);
    QLabel* label = w.Find<QLabel>(name.c_str());
    EXPECT_EQ(label->text(), text);
    const QRect box = label->contentsRect();
    const QRect needed =
        label->fontMetrics().boundingRect(box, static_cast<int>(label->alignment()), lines);
    EXPECT_TRUE(box.contains(needed)) << "needs " << needed.width() << "x" << needed.height()
                                      << " in " << box.width() << "x" << box.height();
    // What the label paints is what a label of these lines paints.
    QWidget page;
    QLabel shown(lines, &page);
    shown.setFont(label->font());
    shown.setAlignment(label->alignment());
    shown.setGeometry(label->geometry());
    EXPECT_EQ(label->grab().toImage(), shown.grab().toImage()) << "shows other lines";
  }
  EXPECT_TRUE(w.Find<QLabel>("Label13")->font().bold());
  EXPECT_EQ(w.Find<QGroupBox>("rgUnit")->title(), "Drьck Einheten:");
}

// The form and the table of controls (controls.h) name the same controls:
// each control of the form that takes or shows a value has its row, of its
// kind, and each row its control. A control without a row would reach no
// field of the calculator; the window finds every field through the table.
TEST(WindowForm, EachInputControlIsARowOfTheTableOfControls) {
  Window w;
  TzelWnd& wnd = w.wnd();
  const auto rowOf = [](const QObject* control) {
    const calc::Control* row = calc::ControlNamed(control->objectName().toStdString());
    if (row == nullptr) ADD_FAILURE() << "no row for " << control->objectName().toStdString();
    return row;
  };
  for (const QLineEdit* edit : wnd.findChildren<QLineEdit*>()) {
    if (const calc::Control* row = rowOf(edit)) {
      EXPECT_EQ(row->kind, calc::ControlKind::kEdit) << row->name;
      EXPECT_EQ(row->readOnly, edit->isReadOnly()) << row->name;
    }
  }
  for (const QComboBox* list : wnd.findChildren<QComboBox*>()) {
    if (const calc::Control* row = rowOf(list)) {
      EXPECT_EQ(row->kind, calc::ControlKind::kGasList) << row->name;
    }
  }
  for (const QRadioButton* button : wnd.findChildren<QRadioButton*>()) {
    if (const calc::Control* row = rowOf(button->parentWidget())) {
      EXPECT_EQ(row->kind, calc::ControlKind::kUnitGroup) << row->name;
    }
  }

  for (const calc::Control& row : calc::kControls) {
    SCOPED_TRACE(std::string(row.name));
    QWidget* control = wnd.findChild<QWidget*>(QString::fromUtf8(row.name.data(), row.name.size()));
    ASSERT_NE(control, nullptr) << "a row without its control in the form";
    switch (row.kind) {
      case calc::ControlKind::kEdit:
        EXPECT_NE(qobject_cast<QLineEdit*>(control), nullptr);
        break;
      case calc::ControlKind::kGasList:
        EXPECT_NE(qobject_cast<QComboBox*>(control), nullptr);
        break;
      case calc::ControlKind::kUnitGroup:
        EXPECT_EQ(control->findChildren<QRadioButton*>().size(), 3);
        break;
      case calc::ControlKind::kOther:
        ADD_FAILURE() << "a row of no kind";
        break;
    }
  }
}

// A screen reader names each field after the label that the form sets
// beside it.
TEST(WindowForm, EachFieldIsLabelledForAScreenReader) {
  const std::map<std::string, QString> labels = {
      {"edLen", "Lдnge, m"},       {"edDmr", "Diam, mm"},
      {"edTemp", "Temp, C"},       {"edTime", "Ansprechzeit, min"},
      {"cbGas", "Trдger-Gas:"},    {"edPres", "Eingang Drьck"},
      {"edFlow", "Strom, ml/min"}, {"edVel", "Geschwindigkeit, cm/s"},
      {"edSplt", "Strom, ml/min"}, {"edRate", "Split Ratio"}};
  Window w;
  w.Show();
  for (const auto& [name, label] : labels) {
    SCOPED_TRACE(name);
    QAccessibleInterface* field =
        QAccessible::queryAccessibleInterface(w.Find<QWidget>(name.c_str()));
    ASSERT_NE(field, nullptr);
    QStringList labelledBy;
    for (const auto& [other, relation] : field->relations(QAccessible::Label))
      labelledBy << other->text(QAccessible::Name);
    EXPECT_EQ(labelledBy, QStringList{label});
  }
}

QString AccessibleName(QWidget* control) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
  return face != nullptr ? face->text(QAccessible::Name) : QStringLiteral("(no interface)");
}

// What a screen reader announces: every control by a name of its own, each
// frame by its caption, the pressure with its unit as selected now.
TEST(WindowAccessibility, EveryControlHasAUniqueNameInTheLabelsWords) {
  const std::map<std::string, QString> names = {
      {"edLen", "Lдnge, m"},
      {"edDmr", "Diam, mm"},
      {"edTemp", "Temp, C"},
      {"edTime", "Ansprechzeit, min"},
      {"cbGas", "Helium"},  // on Linux, Qt names a list by its entry, labelled by relation
      {"edPres", "Eingang Drьck, kPa"},
      {"edFlow", "Strom, ml/min"},
      {"edVel", "Geschwindigkeit, cm/s"},
      {"rgUnit", "Drьck Einheten:"},
      {"rbKPa", "kPa"},
      {"rbPsi", "psi"},
      {"rbBar", "bar"},
      {"edSplt", "Split Strom: Strom, ml/min"},
      {"edRate", "Split Ratio"},
      {"Bevel1", "Sдule:"},
      {"Bevel3", "Trдger-Gas:"},
      {"Bevel4", "Split Strom:"}};
  Window w;
  w.Show();
  for (const auto& [control, name] : names)
    EXPECT_EQ(AccessibleName(w.Find<QWidget>(control.c_str())), name) << control;

  // The controls are what takes focus, and the unit group.
  std::map<QString, QString> seen;
  QList<QWidget*> controls = w.wnd().findChildren<QWidget*>();
  for (QWidget* control : controls) {
    if (!control->isVisible() ||
        (control->focusPolicy() == Qt::NoFocus && control->objectName() != "rgUnit"))
      continue;
    const QString name = AccessibleName(control);
    EXPECT_FALSE(name.isEmpty()) << control->objectName().toStdString();
    const auto [it, fresh] = seen.emplace(name, control->objectName());
    EXPECT_TRUE(fresh) << name.toStdString() << " names both " << it->second.toStdString()
                       << " and " << control->objectName().toStdString();
  }
  EXPECT_EQ(seen.size(), 14u) << "nine edits, the gas list, the group and its three buttons";
}

TEST(WindowAccessibility, ThePressuresNameFollowsTheUnit) {
  Window w;
  w.Show();
  QLineEdit* pressure = w.Find<QLineEdit>("edPres");
  w.ClickUnit("rbPsi");
  EXPECT_EQ(AccessibleName(pressure), "Eingang Drьck, psi");
  w.ClickUnit("rbBar");
  EXPECT_EQ(AccessibleName(pressure), "Eingang Drьck, bar");
  w.Find<QRadioButton>("rbKPa")->setChecked(true);
  EXPECT_EQ(AccessibleName(pressure), "Eingang Drьck, kPa");
}

// A screen reader can read and select the hold-up time, but not write it;
// the edits that take input stay writable.
TEST(WindowAccessibility, TheHoldUpTimeIsReadOnlyOnly) {
  Window w;
  w.Show();
  QLineEdit* time = w.Find<QLineEdit>("edTime");
  const QString shown = time->text();
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(time);
  ASSERT_NE(face, nullptr);
  EXPECT_TRUE(face->state().readOnly);
  EXPECT_FALSE(face->state().editable);
  EXPECT_EQ(face->editableTextInterface(), nullptr);
  EXPECT_EQ(face->text(QAccessible::Name), "Ansprechzeit, min");
  EXPECT_EQ(face->text(QAccessible::Value), shown);
  QAccessibleTextInterface* text = face->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(0, text->characterCount()), shown);
  text->setSelection(0, 1, 3);
  EXPECT_EQ(time->selectedText(), shown.mid(1, 2));
  int start = -1;
  int end = -1;
  text->selection(0, &start, &end);
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(1, 3));
  const QRect first = text->characterRect(0);
  EXPECT_TRUE(time->rect().contains(time->mapFromGlobal(first.center()))) << "on the field";
  EXPECT_EQ(text->offsetAtPoint(text->characterRect(2).center()), 2);
  EXPECT_EQ(time->text(), shown);

  QAccessibleInterface* length = QAccessible::queryAccessibleInterface(w.Find<QLineEdit>("edLen"));
  ASSERT_NE(length, nullptr);
  EXPECT_TRUE(length->state().editable);
  EXPECT_FALSE(length->state().readOnly);
  ASSERT_NE(length->editableTextInterface(), nullptr);
}

TEST(WindowForm, CarriesTheProgramsIconAtTheSizesOfItsResources) {
  Window w;
  const QList<QSize> sizes = w.wnd().windowIcon().availableSizes();
  for (const int size : {16, 32, 48, 64}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
  EXPECT_FALSE(w.wnd().windowIcon().pixmap(48).toImage().isNull());
}

// Qt's own texts follow the user's language: the context menu of an edit
// under German.
TEST(WindowLanguage, QtsOwnTextsFollowTheUsersLanguage) {
  Window w;
  w.Show();
  QLineEdit* length = w.Find<QLineEdit>("edLen");
  const auto menuTexts = [&] {
    std::unique_ptr<QMenu> menu(length->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
      if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
    return texts;
  };
  ASSERT_TRUE(menuTexts().contains("&Undo")) << menuTexts().join('|').toStdString();
  QTranslator* german = InstallQtTranslations(*QCoreApplication::instance(),
                                              QLocale(QLocale::German, QLocale::Germany));
  ASSERT_NE(german, nullptr) << "no German qtbase catalogue (qt6-translations-l10n)";
  const QStringList texts = menuTexts();
  QCoreApplication::removeTranslator(german);
  delete german;
  EXPECT_TRUE(texts.contains(QString::fromUtf8("&Rückgängig"))) << texts.join('|').toStdString();
  EXPECT_EQ(InstallQtTranslations(*QCoreApplication::instance(), QLocale::c()), nullptr)
      << "no catalogue for the C locale";
}

}  // namespace
