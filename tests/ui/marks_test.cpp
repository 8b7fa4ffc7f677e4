// How the window shows what it does not use, on the offscreen platform: the
// mark waits for a pause in typing, pasted text is trimmed, and the colours
// follow a theme that changes while the window is open. Also that the form
// keeps every control where it was, now that the groups hold their fields.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QTest>
#include <chrono>
#include <cmath>
#include <map>
#include <string>

#include "gui_test.h"
#include "marks.h"
#include "paste.h"
#include "zelwin.h"

namespace {

using calc::Field;
using calc::Unused;
using namespace std::chrono_literals;

// A shown window with the decimal point, marks after `delay`.
struct ShownWindow {
  TzelWnd wnd{FixedSeparator(".")};

  explicit ShownWindow(std::chrono::milliseconds delay = TMarks::kDefaultDelay) {
    wnd.SetMarkDelay(delay);
    wnd.SetSingleBorder();
    wnd.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&wnd));
    wnd.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&wnd));
  }

  QLineEdit* Edit(const char* name) { return ChildNamed<QLineEdit>(wnd, name); }

  QString Description(const char* name) {
    return QAccessible::queryAccessibleInterface(Edit(name))->text(QAccessible::Description);
  }

  // Focus into the edit and select all of it, as before typing anew.
  QLineEdit* Enter(const char* name) {
    QLineEdit* edit = Edit(name);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    return edit;
  }
};

TEST(MarkPause, KeystrokesFasterThanThePauseShowNoMarkAndTheMarkFollowsThePause) {
  constexpr auto kPause = 1000ms;
  ShownWindow w(kPause);
  QLineEdit* diameter = w.Enter("edDmr");
  // "0" and "0." are not above zero: the calculator marks them at once, the
  // window does not while the keys come.
  QElapsedTimer typing;
  typing.start();
  for (const char key : std::string("0.32")) {
    QTest::keyClicks(diameter, QString(QChar::fromLatin1(key)));
    QTest::qWait(20);
    EXPECT_EQ(w.wnd.ShownMark(Field::kDmr), Unused::kUsed)
        << "after " << diameter->text().toStdString();
  }
  ASSERT_LT(typing.elapsed(), kPause.count()) << "the machine is too slow for this test";
  EXPECT_EQ(w.wnd.calculator().UnusedReason(Field::kDmr), Unused::kUsed);
  QTest::qWait(static_cast<int>(2 * kPause.count()));
  EXPECT_EQ(w.wnd.ShownMark(Field::kDmr), Unused::kUsed) << "0.32 is used";

  // A text that is not used: marked in the core at once, on screen only
  // after the pause, and from the last keystroke on.
  QTest::keyClick(diameter, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(diameter, "0");
  EXPECT_EQ(w.wnd.calculator().UnusedReason(Field::kDmr), Unused::kNoColumn);
  QElapsedTimer pause;
  pause.start();
  EXPECT_EQ(w.wnd.ShownMark(Field::kDmr), Unused::kUsed);
  EXPECT_EQ(w.Description("edDmr"), "");
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.wnd.ShownMark(Field::kDmr) != Unused::kUsed; },
                              static_cast<int>(5 * kPause.count())));
  EXPECT_GE(pause.elapsed(), kPause.count() * 9 / 10) << "a coarse timer may fire 5 % early";
  EXPECT_EQ(w.wnd.ShownMark(Field::kDmr), Unused::kNoColumn);
  EXPECT_EQ(w.Description("edDmr"), TMarks::Description(Unused::kNoColumn));

  // A usable text clears the mark at once.
  QTest::keyClicks(diameter, ".25");
  EXPECT_EQ(w.wnd.ShownMark(Field::kDmr), Unused::kUsed);
  EXPECT_EQ(w.Description("edDmr"), "");
}

TEST(MarkPause, LeavingTheFieldShowsTheMarkAtOnce) {
  ShownWindow w(10s);
  QLineEdit* length = w.Enter("edLen");
  QTest::keyClicks(length, "abc");
  EXPECT_EQ(w.wnd.ShownMark(Field::kLen), Unused::kUsed);
  QTest::keyClick(length, Qt::Key_Tab);
  EXPECT_EQ(w.wnd.ShownMark(Field::kLen), Unused::kNotANumber);
  EXPECT_EQ(w.Description("edLen"), TMarks::Description(Unused::kNotANumber));
}

TEST(MarkPause, AWriteOutsideTypingShowsTheMarkAtOnce) {
  ShownWindow w(10s);
  w.Edit("edTemp")->setText("-300");
  EXPECT_EQ(w.wnd.ShownMark(Field::kTemp), Unused::kNoColumn);
}

TEST(MarkDescription, NamesEachReasonAndIsEmptyWithoutAMark) {
  EXPECT_EQ(TMarks::Description(Unused::kUsed), "");
  const QString reasons[] = {TMarks::Description(Unused::kNotANumber),
                             TMarks::Description(Unused::kNoColumn),
                             TMarks::Description(Unused::kNotPossible)};
  EXPECT_TRUE(reasons[0].contains("not a number"));
  EXPECT_TRUE(reasons[1].contains("no column"));
  EXPECT_TRUE(reasons[2].contains("not possible"));
}

TEST(PasteTrimming, RemovesOnlyTheSpaceAroundThePastedText) {
  const std::map<QString, QString> cases = {
      {"275\n", "275"},       {"275\r\n", "275"},
      {"\t275\t", "275"},     {QString::fromUtf8("\u00a0275\u202f"), "275"},
      {" 0,32 \n\n", "0,32"}, {"2 75", "2 75"},
      {"275x\n", "275x"},     {" \t\r\n", ""},
  };
  for (const auto& [pasted, kept] : cases)
    EXPECT_EQ(TrimPasted(pasted), kept) << pasted.toStdString();
}

TEST(PasteTrimming, APasteThroughTheClipboardIsUsedButTypedSpaceIsKept) {
  ShownWindow w(0ms);
  QLineEdit* length = w.Enter("edLen");
  // As a spreadsheet cell is copied.
  QGuiApplication::clipboard()->setText("30\r\n");
  QTest::keyClick(length, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(length->text(), "30");
  EXPECT_EQ(w.wnd.calculator().state().FLen, 30.0);
  EXPECT_EQ(w.wnd.ShownMark(Field::kLen), Unused::kUsed);

  // Pasted into the middle of a text, at the caret.
  QGuiApplication::clipboard()->setText("\t5 ");
  length->setCursorPosition(1);
  QTest::keyClick(length, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(length->text(), "350");

  // The context menu's Paste trims too.
  QGuiApplication::clipboard()->setText(QString::fromUtf8("\u00a042\n"));
  length->selectAll();
  QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                          length->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(length, &event);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QAction* paste = nullptr;
  for (QAction* action : menu->actions())
    if (action->text().startsWith("&Paste")) paste = action;
  ASSERT_NE(paste, nullptr);
  paste->trigger();
  menu->close();
  EXPECT_EQ(length->text(), "42");

  // Typed text stays as typed, and is not used.
  w.Enter("edLen");
  QTest::keyClicks(length, "30 ");
  EXPECT_EQ(length->text(), "30 ");
  QTest::keyClick(length, Qt::Key_Tab);
  EXPECT_EQ(w.wnd.ShownMark(Field::kLen), Unused::kUsed) << "trailing spaces parse";
  w.Enter("edLen");
  QTest::keyClicks(length, QString::fromUtf8("30\u00a0"));
  EXPECT_EQ(length->text(), QString::fromUtf8("30\u00a0"));
  EXPECT_EQ(w.wnd.calculator().UnusedReason(Field::kLen), Unused::kNotANumber);
}

QPalette Dark() {
  QPalette dark(QColor(0xe6, 0xe6, 0xe6), QColor(0x35, 0x35, 0x35), QColor(0x50, 0x50, 0x50),
                QColor(0x1a, 0x1a, 0x1a), QColor(0x3a, 0x3a, 0x3a), QColor(0xe6, 0xe6, 0xe6),
                Qt::white, QColor(0x1e, 0x1e, 0x1e), QColor(0x2b, 0x2b, 0x2b));
  return dark;
}

// The desktop switching between light and dark while the window is open.
TEST(ThemeSwitch, TheHoldUpTimeAndTheMarksFollowTheApplicationPalette) {
  const QPalette light = QApplication::palette();
  ShownWindow w(0ms);
  QLineEdit* time = w.Edit("edTime");
  QLineEdit* length = w.Edit("edLen");
  length->setText("");
  const QColor lightError = ErrorColour(length->palette());
  EXPECT_EQ(time->palette().color(QPalette::Base), light.color(QPalette::Window));

  QApplication::setPalette(Dark());
  QApplication::processEvents();
  EXPECT_EQ(time->palette().color(QPalette::Base), QColor(0x2b, 0x2b, 0x2b));
  EXPECT_EQ(time->palette().color(QPalette::Text), QColor(0xe6, 0xe6, 0xe6));
  const QColor darkError = ErrorColour(length->palette());
  EXPECT_GT(darkError.lightnessF(), lightError.lightnessF()) << "lighter on a dark background";
  const QImage shown = length->grab().toImage();
  EXPECT_EQ(QColor(shown.pixel(0, shown.height() / 2)).name(), darkError.name())
      << "the frame is repainted";

  QApplication::setPalette(light);
  QApplication::processEvents();
  EXPECT_EQ(time->palette().color(QPalette::Base), light.color(QPalette::Window));
  EXPECT_EQ(ErrorColour(length->palette()), lightError);
}

// The window's own widget palette changing (a style's palette) does the same.
TEST(ThemeSwitch, TheHoldUpTimeFollowsTheWindowsOwnPalette) {
  ShownWindow w(0ms);
  w.wnd.setPalette(Dark());
  EXPECT_EQ(w.Edit("edTime")->palette().color(QPalette::Base), QColor(0x2b, 0x2b, 0x2b));
}

TEST(ErrorColourChoice, StandsOutFromAnyBackgroundByFourAndAHalfToOne) {
  for (const QColor base : {QColor(Qt::white), QColor(Qt::black), QColor(0x80, 0x80, 0x80),
                            QColor(0x1e, 0x1e, 0x1e), QColor(0xff, 0xf0, 0xf0)}) {
    QPalette palette;
    palette.setColor(QPalette::Base, base);
    const QColor error = ErrorColour(palette);
    const auto luminance = [](const QColor& c) {
      const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
      };
      return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double a = luminance(error) + 0.05;
    const double b = luminance(base) + 0.05;
    EXPECT_GE(std::max(a, b) / std::min(a, b), 4.5) << base.name().toStdString();
    EXPECT_LT(error.hueF(), 0.05) << "a red";
  }
}

// Every label, edit and box stays where the form puts it in the window,
// though the groups now hold their fields.
TEST(FormLayout, EveryControlKeepsItsPlaceInTheWindow) {
  const std::map<std::string, QRect> places = {
      {"Label4", {8, 8, 46, 13}},      {"Label1", {16, 32, 47, 13}},
      {"edLen", {80, 32, 70, 21}},     {"Label2", {16, 60, 54, 13}},
      {"edDmr", {80, 60, 70, 21}},     {"Label3", {16, 90, 47, 13}},
      {"edTemp", {80, 90, 70, 21}},    {"Label14", {16, 121, 60, 26}},
      {"edTime", {80, 121, 70, 21}},   {"Label6", {192, 8, 71, 13}},
      {"cbGas", {200, 32, 153, 21}},   {"Label7", {200, 60, 55, 26}},
      {"edPres", {264, 60, 70, 21}},   {"Label8", {200, 90, 55, 26}},
      {"edFlow", {264, 90, 70, 21}},   {"Label9", {200, 121, 55, 26}},
      {"edVel", {264, 121, 70, 21}},   {"rgUnit", {8, 167, 170, 42}},
      {"Label10", {192, 160, 69, 13}}, {"Label11", {200, 184, 55, 26}},
      {"edSplt", {264, 184, 70, 21}},  {"Label12", {200, 214, 55, 26}},
      {"edRate", {264, 214, 70, 21}},  {"Label13", {339, 214, 16, 13}}};
  ShownWindow w;
  for (const auto& [name, place] : places) {
    const QWidget* control = ChildNamed<QWidget>(w.wnd, name.c_str());
    EXPECT_EQ(QRect(control->mapTo(&w.wnd, QPoint(0, 0)), control->size()), place) << name;
  }
  // The boxes, below their captions.
  const std::map<std::string, QRect> boxes = {{"Bevel1", {8, 24, 170, 128}},
                                              {"Bevel3", {192, 24, 170, 128}},
                                              {"Bevel4", {192, 176, 170, 68}}};
  for (const auto& [name, box] : boxes) {
    const auto* frame = ChildNamed<QFrame>(w.wnd, name.c_str());
    EXPECT_EQ(frame->frameRect().translated(frame->pos()), box) << name;
    EXPECT_EQ(frame->frameShape(), QFrame::Box);
    EXPECT_EQ(frame->frameShadow(), QFrame::Sunken);
  }
}

// A style sheet that sets colours only leaves every control in the form's
// font, inside the groups as well.
TEST(FormLayout, TheFormsFontHoldsUnderAStyleSheet) {
  qApp->setStyleSheet(
      "QWidget { background-color: #1f1f1f; color: #dddddd; }"
      "QLineEdit { background-color: #2d2d2d; color: #f0f0f0; border: 1px solid #555; }");
  {
    ShownWindow w;
    for (const char* name : {"Label1", "edLen", "cbGas", "edPres", "rbPsi", "edRate", "Label13"}) {
      const QWidget* control = ChildNamed<QWidget>(w.wnd, name);
      EXPECT_EQ(control->font().family(), w.wnd.font().family()) << name;
      EXPECT_EQ(control->font().pointSizeF(), w.wnd.font().pointSizeF()) << name;
    }
    EXPECT_TRUE(ChildNamed<QWidget>(w.wnd, "Label13")->font().bold());
  }
  qApp->setStyleSheet("");
}

}  // namespace
