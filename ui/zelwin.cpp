#include "zelwin.h"

#include <algorithm>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QShowEvent>
#include <string_view>
#include <utility>

#include "lblfit.h"
#include "marks.h"
#include "paste.h"
#include "roaccess.h"
#include "wndaccess.h"

namespace {

// A control's object name as Qt looks it up.
QString QtName(std::string_view name) {
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// The program's icon at the sizes window managers ask for: PNGs made from
// its SVG at build time, so that no image plugin is needed. Read by Qt's own
// PNG reader alone: QIcon::addFile would first ask every image plugin
// whether it knows the file, which loads them all (and libjpeg) before the
// window is mapped, about 0.5 MB of start-up memory.
QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48, 64}) {
    QImageReader reader(QStringLiteral(":/icons/dursoma-%1.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(reader.read()));
  }
  return icon;
}

}  // namespace

TzelWnd::TzelWnd(numtext::DecimalSetting decimalSetting, QWidget* parent)
    : QWidget(parent), FCalc(*this, std::move(decimalSetting)) {
  InstallReadOnlyEditAccessible();
  InstallWindowAccessible();
  FUi.setupUi(this);
  // The form's font, set on every control (bold where the form says so).
  // Under a style sheet Qt hands a font down only from a parent that the
  // sheet does not style, so that the fields inside the groups would show
  // the application's font instead.
  for (QWidget* control : findChildren<QWidget*>()) {
    QFont form = font();
    form.setBold(control->font().bold());
    control->setFont(form);
  }
  // The unit buttons by their index: 0 kPa, 1 psi, 2 bar.
  FUnits = new QButtonGroup(this);
  FUnits->addButton(FUi.rbKPa, static_cast<int>(calc::PressureUnit::kKPa));
  FUnits->addButton(FUi.rbPsi, static_cast<int>(calc::PressureUnit::kPsi));
  FUnits->addButton(FUi.rbBar, static_cast<int>(calc::PressureUnit::kBar));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowIcon(ProgramIcon());
  // Each edit of the table of controls, found by its object name.
  for (const calc::Control& control : calc::kControls)
    if (control.kind == calc::ControlKind::kEdit)
      FEdits[static_cast<std::size_t>(control.field)] = findChild<QLineEdit*>(QtName(control.name));
  FMarks = new TMarks(this);
  for (QLineEdit* edit : FEdits) {
    if (edit == nullptr || edit->isReadOnly()) continue;
    FMarks->Watch(edit);
    TrimPastesInto(edit);
  }
  FollowPalette();
  for (QLabel* label : findChildren<QLabel*>()) {
    FitToBox(label);
    BreakOnlyBetweenWords(label);
  }
  ConnectNotifications();
  NameControls();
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

bool TzelWnd::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // Not before the constructor has made the controls.
  if (FMarks == nullptr) return handled;
  switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::ApplicationPaletteChange:
      FollowPalette();
      break;
    case QEvent::LanguageChange:
      FMarks->Retranslate();
      break;
    default:
      break;
  }
  return handled;
}

// A palette of its own with only the background set, so that every other
// colour still follows the window's. A style sheet that sets the edits'
// colours paints over it with both of its own.
void TzelWnd::FollowPalette() {
  QPalette own;
  for (const QPalette::ColorGroup group :
       {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    own.setColor(group, QPalette::Base, palette().color(group, QPalette::Window));
  FUi.edTime->setPalette(own);
}

void TzelWnd::SetMarkDelay(std::chrono::milliseconds delay) {
  FMarks->SetDelay(delay);
}

calc::Unused TzelWnd::ShownMark(calc::Field edit) const {
  return FMarks->Shown(Edit(edit));
}

void TzelWnd::FormCreate() {
  FCalc.FormCreate();
}

void TzelWnd::Change(calc::Field source) {
  if (FShown) FCalc.Change(source);
}

void TzelWnd::ConnectNotifications() {
  for (const calc::Control& control : calc::kControls) {
    const calc::Field field = control.field;
    switch (control.kind) {
      case calc::ControlKind::kEdit:
        if (QLineEdit* edit = Edit(field); edit != nullptr && !control.readOnly)
          connect(edit, &QLineEdit::textChanged, this, [this, field] { Change(field); });
        break;
      case calc::ControlKind::kGasList:
        // A user's pick only; selecting an entry from the program raises
        // nothing.
        if (auto* list = findChild<QComboBox*>(QtName(control.name)))
          connect(list, &QComboBox::activated, this, [this, field] { Change(field); });
        break;
      case calc::ControlKind::kUnitGroup:
        // A button that becomes selected, by mouse or by arrow key; the
        // button losing the selection and a click on the selected one raise
        // nothing. The pressure's accessible name carries the unit, so it
        // follows first.
        connect(FUnits, &QButtonGroup::idToggled, this, [this, field](int, bool checked) {
          if (!checked) return;
          UpdatePressureName();
          Change(field);
        });
        break;
      case calc::ControlKind::kOther:
        break;
    }
  }
}

// A screen reader names a field after its label; these names tell apart
// what the labels alone do not. Each frame is named after its caption, the
// split flow after the split frame's caption and its own label, and the
// pressure carries its unit.
void TzelWnd::NameControls() {
  const std::pair<QFrame*, const QLabel*> framed[] = {
      {FUi.Bevel1, FUi.Label4}, {FUi.Bevel3, FUi.Label6}, {FUi.Bevel4, FUi.Label10}};
  for (const auto& [frame, caption] : framed) frame->setAccessibleName(caption->text());
  FUi.edSplt->setAccessibleName(FUi.Label10->text() + QLatin1Char(' ') + FUi.Label11->text());
  UpdatePressureName();
}

void TzelWnd::UpdatePressureName() {
  QString name = FUi.Label7->text();
  if (const QAbstractButton* unit = FUnits->checkedButton())
    name += QStringLiteral(", ") + unit->text();
  FUi.edPres->setAccessibleName(name);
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

void TzelWnd::MarkUnused(calc::Field edit, calc::Unused reason) {
  if (QLineEdit* control = Edit(edit)) FMarks->Set(control, reason);
}

int TzelWnd::SelectedUnit() const {
  return FUnits->checkedId();
}
