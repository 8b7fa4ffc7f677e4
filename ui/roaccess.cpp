#include "roaccess.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

class TReadOnlyEditAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit TReadOnlyEditAccessible(QLineEdit* edit)
      : QAccessibleWidget(edit, QAccessible::EditableText) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.editable = false;
    state.selectableText = true;
    return state;
  }

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Value ? Edit()->text() : QAccessibleWidget::text(kind);
  }

  // No EditableTextInterface: nothing can write the text.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // QAccessibleTextInterface: reading, the caret and the selection.
  void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (!Edit()->hasSelectedText()) return;
    *startOffset = Edit()->selectionStart();
    *endOffset = *startOffset + Edit()->selectionLength();
  }
  int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override {
    setSelection(0, startOffset, endOffset);
  }
  void removeSelection(int /*selectionIndex*/) override { Edit()->deselect(); }
  void setSelection(int /*selectionIndex*/, int startOffset, int endOffset) override {
    Edit()->setSelection(startOffset, endOffset - startOffset);
  }
  int cursorPosition() const override { return Edit()->cursorPosition(); }
  void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
  QString text(int startOffset, int endOffset) const override {
    return Edit()->text().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
  int offsetAtPoint(const QPoint& point) const override {
    return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
  }
  void scrollToSubstring(int startIndex, int /*endIndex*/) override {
    Edit()->setCursorPosition(startIndex);
  }
  QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

  // On screen, for a text that is not scrolled (the fields are wide enough
  // for what they show): the style's text area less Qt's two-pixel margin.
  QRect characterRect(int offset) const override {
    const QLineEdit* edit = Edit();
    const QString shown = edit->text();
    if (offset < 0 || offset >= shown.size()) return {};
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const QRect area = edit->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                           .marginsRemoved(edit->textMargins());
    const QFontMetrics metrics = edit->fontMetrics();
    constexpr int kHorizontalMargin = 2;
    const QRect glyph(
        area.left() + kHorizontalMargin + metrics.horizontalAdvance(shown.left(offset)),
        area.center().y() - metrics.height() / 2, metrics.horizontalAdvance(shown.at(offset)),
        metrics.height());
    return QRect(edit->mapToGlobal(glyph.topLeft()), glyph.size());
  }

 private:
  QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
};

QAccessibleInterface* ReadOnlyEditFactory(const QString& /*className*/, QObject* object) {
  auto* edit = qobject_cast<QLineEdit*>(object);
  if (edit == nullptr || !edit->isReadOnly()) return nullptr;
  return new TReadOnlyEditAccessible(edit);
}

}  // namespace

void InstallReadOnlyEditAccessible() {
  static const bool installed = [] {
    QAccessible::installFactory(ReadOnlyEditFactory);
    return true;
  }();
  (void)installed;
}
