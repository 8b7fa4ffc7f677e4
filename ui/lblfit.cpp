#include "lblfit.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>

namespace {

// Paints a word-wrapped label as QLabel paints plain text, but with the
// lines broken only between words.
class TWordWrapPainter : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* label = qobject_cast<QLabel*>(watched);
    if (event->type() != QEvent::Paint || label == nullptr || !label->wordWrap()) return false;
    QPainter painter(label);
    QStyleOption option;
    option.initFrom(label);
    const QRect box = label->contentsRect();
    label->style()->drawItemText(
        &painter, box,
        static_cast<int>(QStyle::visualAlignment(label->layoutDirection(), label->alignment())),
        option.palette, label->isEnabled(), LabelLines(*label, label->fontMetrics(), box.width()),
        label->foregroundRole());
    return true;
  }
};

}  // namespace

QString LabelLines(const QLabel& label, const QFontMetrics& metrics, int width) {
  if (!label.wordWrap()) return label.text();
  QStringList lines;
  for (const QString& word : label.text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (!lines.isEmpty()) {
      const QString longer = lines.last() + QLatin1Char(' ') + word;
      if (metrics.horizontalAdvance(longer) <= width) {
        lines.last() = longer;
        continue;
      }
    }
    lines << word;
  }
  return lines.join(QLatin1Char('\n'));
}

// The boxes are sized for a compact font; a word such as "Geschwindigkeit,"
// needs more width than its box gives in any sans font at a readable size.
// Every stretch tried loads a font, so each try scales the last one by how
// much too wide its text was (a condensed face does not narrow until the
// stretch falls below its own).
void FitToBox(QLabel* label) {
  constexpr int kNarrowest = 50;
  const int flags = static_cast<int>(label->alignment());
  const QRect box = label->contentsRect();
  const auto needed = [&](const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics.boundingRect(QRect(QPoint(0, 0), box.size()), flags,
                                LabelLines(*label, metrics, box.width()));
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

void BreakOnlyBetweenWords(QLabel* label) {
  if (label->wordWrap()) label->installEventFilter(new TWordWrapPainter(label));
}
