#include "zelwin.h"

#include <algorithm>

#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>
#include <QShowEvent>

namespace {

// The field number a control carries in its "Tag" property.
calc::Field FieldOf(const QWidget* control) {
  return static_cast<calc::Field>(control->property("Tag").toInt());
}

// Narrows a label's font until its text lies whole in the label's box, the
// way the form lays it out (word wrap, alignment). The boxes are sized for a
// compact font; a word such as "Geschwindigkeit," needs more width than its
// box gives in any sans font at a readable size. Every stretch tried loads a
// font, so each try scales the last one by how much too wide its text was
// (a condensed face does not narrow until the stretch falls below its own).
void FitToBox(QLabel* label) {
  constexpr int kNarrowest = 50;
  const int flags =
      static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
  const QRect box = label->contentsRect();
  const auto needed = [&](const QFont& font) {
    return QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), box.size()), flags, label->text());
  };
  QFont font = label->font();
  QRect text = needed(font);
  int stretch = 100;
  while ((text.width() > box.width() || text.height() > box.height()) && stretch > kNarrowest) {
    const int scaled = text.width() > box.width() ? stretch * box.width() / text.width() : stretch;
    stretch = std::max(kNarrowest, std::min(stretch - 1, scaled));
    font.setStretch(stretch);
    text = needed(font);
  }
  if (stretch != 100) label->setFont(font);
}

}  // namespace

TzelWnd::TzelWnd(numtext::DecimalSetting decimalSetting, QWidget* parent)
    : QWidget(parent), FCalc(*this, std::move(decimalSetting)) {
  FUi.setupUi(this);
  // The unit buttons by their index: 0 kPa, 1 psi, 2 bar.
  FUnits = new QButtonGroup(this);
  FUnits->addButton(FUi.rbKPa, static_cast<int>(calc::PressureUnit::kKPa));
  FUnits->addButton(FUi.rbPsi, static_cast<int>(calc::PressureUnit::kPsi));
  FUnits->addButton(FUi.rbBar, static_cast<int>(calc::PressureUnit::kBar));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  for (QLineEdit* edit : findChildren<QLineEdit*>()) {
    const int field = static_cast<int>(FieldOf(edit));
    if (field >= 0 && field < static_cast<int>(FEdits.size())) FEdits[field] = edit;
  }
  for (QLabel* label : findChildren<QLabel*>()) FitToBox(label);
  ConnectNotifications();
  FormCreate();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void TzelWnd::SetSingleBorder() {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
}

void TzelWnd::showEvent(QShowEvent* event) {
  FShown = true;
  QWidget::showEvent(event);
}

void TzelWnd::FormCreate() {
  FCalc.FormCreate();
}

void TzelWnd::Change(QWidget* source) {
  if (FShown) FCalc.Change(FieldOf(source));
}

void TzelWnd::ConnectNotifications() {
  for (QLineEdit* edit : FEdits) {
    if (edit == nullptr || FieldOf(edit) == calc::Field::kTime) continue;
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { Change(edit); });
  }
  // A user's pick only; selecting an entry from the program raises nothing.
  connect(FUi.cbGas, &QComboBox::activated, this, [this] { Change(FUi.cbGas); });
  // A button that becomes selected, by mouse or by arrow key; the button
  // losing the selection and a click on the selected one raise nothing.
  connect(FUnits, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) Change(FUi.rgUnit);
  });
}

QLineEdit* TzelWnd::Edit(calc::Field edit) const {
  const auto index = static_cast<std::size_t>(edit);
  return index < FEdits.size() ? FEdits[index] : nullptr;
}

std::string TzelWnd::EditText(calc::Field edit) const {
  const QLineEdit* control = Edit(edit);
  return control != nullptr ? control->text().toStdString() : std::string();
}

void TzelWnd::SetEditText(calc::Field edit, const std::string& text) {
  if (QLineEdit* control = Edit(edit)) control->setText(QString::fromStdString(text));
}

void TzelWnd::AddGas(const std::string& name, int itemData) {
  FUi.cbGas->addItem(QString::fromStdString(name), itemData);
}

void TzelWnd::SelectGas(int index) {
  FUi.cbGas->setCurrentIndex(index);
}

std::optional<int> TzelWnd::SelectedGasData() const {
  const int index = FUi.cbGas->currentIndex();
  if (index < 0) return std::nullopt;
  bool ok = false;
  const int data = FUi.cbGas->itemData(index).toInt(&ok);
  return ok ? std::optional<int>(data) : std::nullopt;
}

// An edit whose text the calculator did not take is drawn in an error colour
// that reads on the theme's own background, and says so to a screen reader.
void TzelWnd::MarkUnused(calc::Field edit, bool unused) {
  QLineEdit* control = Edit(edit);
  if (control == nullptr) return;
  QPalette palette = this->palette();
  if (unused) {
    const bool dark = palette.color(QPalette::Base).lightnessF() < 0.5;
    const QColor error = dark ? QColor(0xff, 0x8a, 0x80) : QColor(0xb0, 0x00, 0x20);
    palette.setColor(QPalette::Text, error);
    control->setAccessibleDescription(
        QStringLiteral("Value not used: not a valid number for this field"));
  } else {
    control->setAccessibleDescription(QString());
  }
  control->setPalette(palette);
}

int TzelWnd::SelectedUnit() const {
  return FUnits->checkedId();
}
