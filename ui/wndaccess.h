#pragma once

// How assistive technology sees the window and its groups. Qt reports a
// plain top-level widget as a "filler" and a QFrame as a "frame" (the role of
// a top-level window). The window is a window here, and each frame that
// groups fields is a grouping (a "panel" on Linux) that holds its fields.

#include <QFrame>

// A group of fields: the caption on top, and below it the box (frameRect)
// around the fields. Caption and fields are its children, so that a label
// and its field stay siblings. Named after its caption with
// setAccessibleName.
class TGroupFrame : public QFrame {
  Q_OBJECT

 public:
  using QFrame::QFrame;
};

// Installs the interfaces for the main window (class TzelWnd) and for every
// TGroupFrame; safe to call more than once. Call it before the first of them
// is made, since Qt keeps the interface it made first.
void InstallWindowAccessible();
