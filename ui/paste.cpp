#include "paste.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QString>

#include "pastetext.h"

namespace {

void PasteTrimmed(QLineEdit* edit, QClipboard::Mode mode) {
  if (edit->isReadOnly()) return;
  const QString text = QGuiApplication::clipboard()->text(mode);
  if (!text.isEmpty() || edit->hasSelectedText()) edit->insert(TrimPasted(text));
}

// Takes over each way a QLineEdit pastes, with the same effect but the
// text trimmed.
class TPasteTrimmer : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit == nullptr || edit->isReadOnly()) return false;
    switch (event->type()) {
      case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Paste)) return false;
        // Ctrl+Shift+Insert pastes the X selection, as in QLineEdit.
        const bool selection = key->key() == Qt::Key_Insert &&
                               key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                               QGuiApplication::clipboard()->supportsSelection();
        PasteTrimmed(edit, selection ? QClipboard::Selection : QClipboard::Clipboard);
        return true;
      }
      case QEvent::ContextMenu: {
        QMenu* menu = edit->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The edit's own "Paste", found by its text as QLineEdit words it.
        const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction* action : menu->actions()) {
          if (!action->text().startsWith(paste)) continue;
          QObject::disconnect(action, &QAction::triggered, edit, nullptr);
          connect(action, &QAction::triggered, edit,
                  [edit] { PasteTrimmed(edit, QClipboard::Clipboard); });
        }
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
      }
      case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::MiddleButton ||
            !QGuiApplication::clipboard()->supportsSelection() ||
            !edit->rect().contains(mouse->position().toPoint()))
          return false;
        edit->deselect();
        PasteTrimmed(edit, QClipboard::Selection);
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->source() == edit || !drop->mimeData()->hasText()) return false;
        edit->setCursorPosition(edit->cursorPositionAt(drop->position().toPoint()));
        edit->insert(TrimPasted(drop->mimeData()->text()));
        drop->acceptProposedAction();
        edit->setFocus(Qt::MouseFocusReason);
        return true;
      }
      default:
        return false;
    }
  }
};

}  // namespace

QString TrimPasted(const QString& text) {
  return QString::fromStdString(calc::TrimPasted(text.toStdString()));
}

void TrimPastesInto(QLineEdit* edit) {
  edit->installEventFilter(new TPasteTrimmer(edit));
}
