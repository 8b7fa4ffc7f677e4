// The window as assistive technology sees it, under a German desktop (the
// test runs with LC_ALL=de_DE.UTF-8 and installs the window's translations
// for the system locale, as the program does): the tree of roles and names,
// with the roles as the Linux accessibility bus names them, and the
// description of a marked field in German.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QTranslator>
#include <chrono>
#include <map>

#include "gui_test.h"
#include "marks.h"
#include "wintext.h"
#include "zelwin.h"

namespace {

// The names AT-SPI gives Qt's roles, for the roles of this window. A
// top-level window is a "frame" there, as any application's main window; a
// QFrame's border role would be one too, and is told apart here.
QString RoleName(QAccessible::Role role) {
  static const std::map<QAccessible::Role, QString> names = {
      {QAccessible::Window, "frame"},       {QAccessible::Client, "filler"},
      {QAccessible::Grouping, "panel"},     {QAccessible::Border, "frame (border)"},
      {QAccessible::StaticText, "label"},   {QAccessible::EditableText, "text"},
      {QAccessible::ComboBox, "combo box"}, {QAccessible::RadioButton, "radio button"},
  };
  const auto it = names.find(role);
  return it != names.end() ? it->second : QStringLiteral("role %1").arg(role);
}

// One line per object, indented by depth: role, name, and the description
// when there is one. Controls are leaves; the window and groups are opened.
void Walk(QAccessibleInterface* object, int depth, QStringList& lines) {
  QString line = QString(depth * 2, QLatin1Char(' ')) + RoleName(object->role()) + " \"" +
                 object->text(QAccessible::Name) + "\"";
  const QString description = object->text(QAccessible::Description);
  if (!description.isEmpty()) line += " (" + description + ")";
  lines << line;
  const QAccessible::Role role = object->role();
  if (role != QAccessible::Window && role != QAccessible::Grouping) return;
  for (int i = 0; i < object->childCount(); ++i) Walk(object->child(i), depth + 1, lines);
}

class GermanDesktop : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QLocale().language(), QLocale::German) << "run with LC_ALL=de_DE.UTF-8";
    translator_ = InstallWindowTranslations(*QCoreApplication::instance(), QLocale());
    ASSERT_NE(translator_, nullptr) << "no German catalogue in the program";
    wnd_.SetMarkDelay(std::chrono::milliseconds(0));
    wnd_.SetSingleBorder();
    wnd_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd_));
  }
  void TearDown() override {
    QCoreApplication::removeTranslator(translator_);
    delete translator_;
  }

  QStringList Tree() {
    QStringList lines;
    Walk(QAccessible::queryAccessibleInterface(&wnd_), 0, lines);
    return lines;
  }

  TzelWnd wnd_{FixedSeparator(",")};
  QTranslator* translator_ = nullptr;
};

TEST_F(GermanDesktop, AScreenReaderFindsTheWindowItsGroupsTheirFieldsAndWhyAFieldIsNotUsed) {
  ChildNamed<QLineEdit>(wnd_, "edDmr")->setText("0");
  ChildNamed<QLineEdit>(wnd_, "edSplt")->setText("viel");
  const QStringList expected = {
      R"(frame "Tessaron")",
      R"(  panel "Sдule:")",
      R"(    label "Sдule:")",
      R"(    label "Lдnge, m")",
      R"(    text "Lдnge, m")",
      R"(    label "Diam, mm")",
      R"(    text "Diam, mm" (Nicht verwendet: keine Säule hat diesen Wert; Länge und )"
      R"(Durchmesser müssen über null liegen, die Temperatur über dem absoluten Nullpunkt))",
      R"(    label "Temp, C")",
      R"(    text "Temp, C")",
      R"(    label "Ansprechzeit, min")",
      R"(    text "Ansprechzeit, min")",
      R"(  panel "Trдger-Gas:")",
      R"(    label "Trдger-Gas:")",
      R"(    combo box "Helium")",
      R"(    label "Eingang Drьck")",
      R"(    text "Eingang Drьck, kPa")",
      R"(    label "Strom, ml/min")",
      R"(    text "Strom, ml/min")",
      R"(    label "Geschwindigkeit, cm/s")",
      R"(    text "Geschwindigkeit, cm/s")",
      R"(  panel "Drьck Einheten:")",
      R"(    radio button "kPa")",
      R"(    radio button "psi")",
      R"(    radio button "bar")",
      R"(  panel "Split Strom:")",
      R"(    label "Split Strom:")",
      R"(    label "Strom, ml/min")",
      R"(    text "Split Strom: Strom, ml/min" (Nicht verwendet: keine Zahl in Ihrer )"
      R"(Schreibweise))",
      R"(    label "Split Ratio")",
      R"(    text "Split Ratio")",
      R"(    label ": 1")",
  };
  const QStringList tree = Tree();
  EXPECT_EQ(tree, expected) << tree.join('\n').toStdString();
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&wnd_)->role(), QAccessible::Window);
}

// The gas list keeps the caption of its group as its label, the relation a
// screen reader follows from the list to the words that name it.
TEST_F(GermanDesktop, TheGasListIsLabelledByItsCaption) {
  QAccessibleInterface* gas =
      QAccessible::queryAccessibleInterface(ChildNamed<QWidget>(wnd_, "cbGas"));
  ASSERT_NE(gas, nullptr);
  QStringList labels;
  for (const auto& [label, relation] : gas->relations(QAccessible::Label))
    labels << label->text(QAccessible::Name);
  EXPECT_EQ(labels, QStringList{"Trдger-Gas:"});
  EXPECT_EQ(gas->parent()->role(), QAccessible::Grouping);
  EXPECT_EQ(gas->parent()->text(QAccessible::Name), "Trдger-Gas:");
}

TEST_F(GermanDesktop, EachReasonHasItsGermanDescription) {
  EXPECT_EQ(TMarks::Description(calc::Unused::kUsed), "");
  EXPECT_EQ(TMarks::Description(calc::Unused::kNotANumber),
            QString::fromUtf8("Nicht verwendet: keine Zahl in Ihrer Schreibweise"));
  EXPECT_TRUE(TMarks::Description(calc::Unused::kNoColumn)
                  .startsWith(QString::fromUtf8("Nicht verwendet: keine Säule hat diesen Wert")));
  EXPECT_EQ(TMarks::Description(calc::Unused::kNotPossible),
            QString::fromUtf8("Nicht verwendet: für eine Gasströmung nicht möglich"));

  // A field that is used again has no description.
  QLineEdit* length = ChildNamed<QLineEdit>(wnd_, "edLen");
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(length);
  length->setText("-1");
  EXPECT_EQ(face->text(QAccessible::Description), TMarks::Description(calc::Unused::kNoColumn));
  length->setText("30");
  EXPECT_EQ(face->text(QAccessible::Description), "");
}

// A translation installed while a field is marked reaches its description.
TEST_F(GermanDesktop, ADescriptionFollowsTheLanguageInstalled) {
  QLineEdit* length = ChildNamed<QLineEdit>(wnd_, "edLen");
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(length);
  QCoreApplication::removeTranslator(translator_);
  length->setText("abc");
  EXPECT_EQ(face->text(QAccessible::Description), "Not used: not a number in your notation");
  QCoreApplication::installTranslator(translator_);
  QApplication::processEvents();  // the language change reaches the window
  EXPECT_EQ(face->text(QAccessible::Description),
            QString::fromUtf8("Nicht verwendet: keine Zahl in Ihrer Schreibweise"));
}

}  // namespace
