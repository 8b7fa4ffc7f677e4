#include "marks.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

// WCAG's relative luminance and contrast ratio.
double Luminance(const QColor& colour) {
  const auto linear = [](float channel) {
    return channel <= 0.04045F ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  const QColor rgb = colour.toRgb();
  return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The mark's geometry, in the edit's logical pixels: a frame of two pixels
// along the edit's border, and a round sign of this diameter at the right.
constexpr int kFrameWidth = 2;
int SignDiameter(const QLineEdit& edit) {
  return std::clamp(edit.height() - 4 * kFrameWidth, 7, 13);
}
QRectF SignRect(const QLineEdit& edit) {
  const int d = SignDiameter(edit);
  return QRectF(edit.width() - 2 * kFrameWidth - d, (edit.height() - d) / 2.0, d, d);
}
// The room the text leaves on the right for the sign.
int SignRoom(const QLineEdit& edit) {
  return SignDiameter(edit) + 2 * kFrameWidth;
}

}  // namespace

QColor ErrorColour(const QPalette& palette) {
  constexpr double kMinimumContrast = 4.5;
  const QColor base = palette.color(QPalette::Base);
  // Darker on a light background, lighter on a dark one: whichever way goes
  // further from it.
  const bool lighten = Contrast(base, Qt::white) > Contrast(base, Qt::black);
  QColor red = QColor::fromHslF(0.0F, 0.9F, 0.45F);
  for (int step = 0; step < 55 && Contrast(red, base) < kMinimumContrast; ++step)
    red = QColor::fromHslF(0.0F, 0.9F, 0.45F + (lighten ? 0.01F : -0.01F) * (step + 1));
  return red.toRgb();
}

TMarks::TMarks(QObject* parent) : QObject(parent) {}

void TMarks::Watch(QLineEdit* edit) {
  auto* pause = new QTimer(this);
  pause->setSingleShot(true);
  FEntries.push_back({edit, pause, calc::Unused::kUsed, calc::Unused::kUsed});
  connect(pause, &QTimer::timeout, this, [this, edit] {
    if (Entry* entry = Find(edit)) Show(*entry);
  });
  // Every keystroke starts the pause anew while a mark waits.
  connect(edit, &QLineEdit::textEdited, this, [this, edit] {
    if (Entry* entry = Find(edit); entry != nullptr && entry->pause->isActive())
      entry->pause->start(FDelay);
  });
  edit->installEventFilter(this);
}

TMarks::Entry* TMarks::Find(const QObject* edit) {
  const auto it = std::find_if(FEntries.begin(), FEntries.end(),
                               [edit](const Entry& entry) { return entry.edit == edit; });
  return it != FEntries.end() ? &*it : nullptr;
}

void TMarks::Set(QLineEdit* edit, calc::Unused reason) {
  Entry* entry = Find(edit);
  if (entry == nullptr) return;
  entry->pending = reason;
  if (reason == entry->shown) {
    entry->pause->stop();
  } else if (reason == calc::Unused::kUsed || FDelay.count() == 0 || !edit->hasFocus()) {
    Show(*entry);
  } else {
    entry->pause->start(FDelay);
  }
}

calc::Unused TMarks::Shown(const QLineEdit* edit) const {
  for (const Entry& entry : FEntries)
    if (entry.edit == edit) return entry.shown;
  return calc::Unused::kUsed;
}

void TMarks::SetDelay(std::chrono::milliseconds delay) {
  FDelay = delay;
}

void TMarks::Show(Entry& entry) {
  entry.pause->stop();
  entry.shown = entry.pending;
  const bool marked = entry.shown != calc::Unused::kUsed;
  entry.edit->setTextMargins(0, 0, marked ? SignRoom(*entry.edit) : 0, 0);
  entry.edit->setAccessibleDescription(Description(entry.shown));
  entry.edit->update();
}

void TMarks::Retranslate() {
  for (const Entry& entry : FEntries)
    entry.edit->setAccessibleDescription(Description(entry.shown));
}

QString TMarks::Description(calc::Unused reason) {
  switch (reason) {
    case calc::Unused::kUsed:
      break;
    case calc::Unused::kNotANumber:
      return tr("Not used: not a number in your notation");
    case calc::Unused::kNoColumn:
      return tr(
          "Not used: no column has this value; length and diameter must be above zero, the "
          "temperature above absolute zero");
    case calc::Unused::kNotPossible:
      return tr("Not used: not possible for a gas flow");
  }
  return {};
}

bool TMarks::eventFilter(QObject* watched, QEvent* event) {
  Entry* entry = Find(watched);
  if (entry == nullptr) return false;
  switch (event->type()) {
    case QEvent::FocusOut:
      if (entry->pause->isActive()) Show(*entry);
      return false;
    case QEvent::Paint:
      if (entry->shown == calc::Unused::kUsed) return false;
      // The edit paints itself first, the mark goes on top.
      static_cast<QObject*>(entry->edit)->event(event);
      Paint(*entry);
      return true;
    default:
      return false;
  }
}

void TMarks::Paint(const Entry& entry) {
  QLineEdit& edit = *entry.edit;
  const QPalette& palette = edit.palette();
  const QColor error = ErrorColour(palette);
  QPainter painter(&edit);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(error, kFrameWidth));
  painter.setBrush(Qt::NoBrush);
  const qreal inset = kFrameWidth / 2.0;
  painter.drawRect(QRectF(edit.rect()).adjusted(inset, inset, -inset, -inset));

  // The sign: a disc in the error colour with an exclamation mark cut out
  // of it in the background colour.
  const QRectF sign = SignRect(edit);
  painter.setPen(Qt::NoPen);
  painter.setBrush(error);
  painter.drawEllipse(sign);
  const qreal d = sign.width();
  const qreal stroke = std::max(1.5, d / 6.5);
  const qreal x = sign.center().x() - stroke / 2;
  painter.setBrush(palette.color(QPalette::Base));
  painter.drawRoundedRect(QRectF(x, sign.top() + d * 0.2, stroke, d * 0.4), stroke / 3, stroke / 3);
  painter.drawEllipse(QRectF(x, sign.top() + d * 0.68, stroke, stroke));
}
