// The yardstick of the start-up measurement: a plain Qt Widgets window of the
// program's size with the same controls (labels, sunken frames, edits, the
// gas list, the unit buttons) in the same places and the same font, showing
// the start-up texts, but built in code and with no calculator behind it.

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRect>
#include <QWidget>

namespace {

struct Place {
  const char* text;
  QRect box;
};

constexpr Place kFrames[] = {
    {"", {8, 24, 170, 128}}, {"", {192, 24, 170, 128}}, {"", {192, 176, 170, 68}}};

constexpr Place kLabels[] = {
    {"Sдule:", {8, 8, 46, 13}},
    {"Lдnge, m", {16, 32, 47, 13}},
    {"Diam, mm", {16, 60, 54, 13}},
    {"Temp, C", {16, 90, 47, 13}},
    {"Ansprechzeit, min", {16, 121, 60, 26}},
    {"Trдger-Gas:", {192, 8, 71, 13}},
    {"Eingang Drьck", {200, 60, 55, 26}},
    {"Strom, ml/min", {200, 90, 55, 26}},
    {"Geschwindigkeit, cm/s", {200, 121, 55, 26}},
    {"Split Strom:", {192, 160, 69, 13}},
    {"Strom, ml/min", {200, 184, 55, 26}},
    {"Split Ratio", {200, 214, 55, 26}},
};

constexpr Place kEdits[] = {
    {"100", {80, 32, 70, 21}},    {"0.25", {80, 60, 70, 21}},  {"35", {80, 90, 70, 21}},
    {"5.592", {80, 121, 70, 21}}, {"350", {264, 60, 70, 21}},  {"2.63", {264, 90, 70, 21}},
    {"29.8", {264, 121, 70, 21}}, {"0.0", {264, 184, 70, 21}}, {"", {264, 214, 70, 21}},
};

constexpr const char* kGases[] = {"Azot", "Argon", "Helium", "Wasserstoff"};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);

  QWidget window;
  window.setWindowTitle(QStringLiteral("Tessaron minimal"));
  window.setFont(QFont(QStringLiteral("DejaVu Sans Condensed"), 8));
  window.setFixedSize(369, 251);
  window.setWindowFlag(Qt::WindowStaysOnTopHint);

  for (const Place& p : kFrames) {
    auto* frame = new QFrame(&window);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(p.box);
  }
  for (const Place& p : kLabels) {
    auto* label = new QLabel(QString::fromUtf8(p.text), &window);
    label->setWordWrap(p.box.height() > 13);
    label->setGeometry(p.box);
  }
  auto* ratio = new QLabel(QStringLiteral(": 1"), &window);
  QFont bold = ratio->font();
  bold.setBold(true);
  ratio->setFont(bold);
  ratio->setGeometry(339, 214, 16, 13);
  for (const Place& p : kEdits) {
    auto* edit = new QLineEdit(QString::fromUtf8(p.text), &window);
    edit->setGeometry(p.box);
  }

  auto* gases = new QComboBox(&window);
  for (const char* name : kGases) gases->addItem(QString::fromUtf8(name));
  gases->setCurrentIndex(2);
  gases->setGeometry(200, 32, 153, 21);

  auto* units = new QGroupBox(QString::fromUtf8("Drьck Einheten:"), &window);
  units->setGeometry(8, 167, 170, 42);
  auto* row = new QHBoxLayout(units);
  for (const char* name : {"kPa", "psi", "bar"}) row->addWidget(new QRadioButton(name, units));
  static_cast<QRadioButton*>(row->itemAt(0)->widget())->setChecked(true);

  window.show();
  return QApplication::exec();
}
