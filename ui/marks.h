#pragma once

// How the window shows that the calculator did not use an edit's text: a
// frame in an error colour around the edit and an error sign inside it, on
// the right, where the text never runs. A frame and a sign differ from an
// unmarked edit in shape and lightness, not in hue alone, and both show on an
// empty edit. A screen reader hears the reason as the edit's description.
//
// The calculator marks at once; the window shows a mark that appears only
// once typing in that edit pauses (kDefaultDelay), or when the edit loses
// focus, so that a number typed at normal speed never flashes its unfinished
// prefixes ("0", "0.") as marked. A mark that goes away goes at once.
//
// The colours come from the edit's palette whenever it is painted, so they
// follow a theme, a style or a style sheet that changes at run time.

#include <QColor>
#include <QObject>
#include <chrono>
#include <vector>

#include "view.h"

class QLineEdit;
class QPalette;
class QTimer;

// The error colour for an edit's palette: a red as light or as dark as it
// takes to stand out from the edit's background by a contrast of 4.5:1.
QColor ErrorColour(const QPalette& palette);

class TMarks : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kDefaultDelay{500};

  explicit TMarks(QObject* parent = nullptr);

  // An edit whose marks this shows; it paints the mark over the edit.
  void Watch(QLineEdit* edit);

  // The calculator's verdict on the edit's text, as it comes.
  void Set(QLineEdit* edit, calc::Unused reason);

  // What the edit shows now.
  calc::Unused Shown(const QLineEdit* edit) const;

  // How long typing must pause before a mark shows; zero shows it at once.
  void SetDelay(std::chrono::milliseconds delay);

  // The descriptions again, in the language installed now.
  void Retranslate();

  // The description of a reason, in the user's language; empty for kUsed.
  static QString Description(calc::Unused reason);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Entry {
    QLineEdit* edit;
    QTimer* pause;
    calc::Unused pending;  // the calculator's verdict
    calc::Unused shown;    // what the edit shows
  };

  Entry* Find(const QObject* edit);
  void Show(Entry& entry);
  void Paint(const Entry& entry);

  std::vector<Entry> FEntries;
  std::chrono::milliseconds FDelay = kDefaultDelay;
};
