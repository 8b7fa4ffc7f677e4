#pragma once

// The form's labels in their fixed boxes: a font narrowed until the text
// fits, and word wrap that breaks only between words.

class QFontMetrics;
class QLabel;
class QString;

// The lines a label shows, joined by newlines. A word-wrapped label breaks
// only at spaces, as many words to a line as the width holds; a word wider
// than that stands on a line of its own. Any other label shows its text.
QString LabelLines(const QLabel& label, const QFontMetrics& metrics, int width);

// Narrows the label's font until its lines lie whole in its box.
void FitToBox(QLabel* label);

// Has a word-wrapped label paint the lines of LabelLines. Qt's own word wrap
// also breaks after "/" and "-", inside a unit such as "ml/min".
void BreakOnlyBetweenWords(QLabel* label);
