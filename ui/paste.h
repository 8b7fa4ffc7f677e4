#pragma once

// Text pasted into an edit, trimmed first. A number copied from a
// spreadsheet cell or a web page brings a line break, a tab or a no-break
// space along; pasted as it is, the number reads right but does not parse.
// Typed text is never touched: the notation of numbers stays as strict as it
// is.

class QLineEdit;
class QString;

// The text without the spaces, tabs, carriage returns, line feeds and
// no-break spaces around it; those inside stay.
QString TrimPasted(const QString& text);

// Trims what the user pastes into the edit: by the paste key, by the
// context menu's "Paste", by the middle button (the X selection) and by
// dropping text onto it.
void TrimPastesInto(QLineEdit* edit);
