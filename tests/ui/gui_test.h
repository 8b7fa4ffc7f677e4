#pragma once

// Shared by the window tests: failure messages show QStrings as texts.

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <optional>
#include <ostream>
#include <string>

#include "numtext.h"

inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

// A separator setting that always answers `separator`.
inline numtext::DecimalSetting FixedSeparator(const std::string& separator) {
  return [separator] { return std::optional<std::string>(separator); };
}

// The control of that object name below `top`; a test failure when none.
template <class W>
W* ChildNamed(const QWidget& top, const char* name) {
  W* widget = top.findChild<W*>(name);
  if (widget == nullptr) ADD_FAILURE() << "no control " << name;
  return widget;
}
