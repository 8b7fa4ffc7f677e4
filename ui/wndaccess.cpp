#include "wndaccess.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface* WindowFactory(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  if (className == QLatin1String("TzelWnd"))
    return new QAccessibleWidget(widget, QAccessible::Window);
  if (className == QLatin1String("TGroupFrame"))
    return new QAccessibleWidget(widget, QAccessible::Grouping);
  return nullptr;
}

}  // namespace

void InstallWindowAccessible() {
  static const bool installed = [] {
    QAccessible::installFactory(WindowFactory);
    return true;
  }();
  (void)installed;
}
