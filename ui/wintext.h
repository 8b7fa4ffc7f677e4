#pragma once

// The window's own texts (what a screen reader says about a marked field) in
// the user's language, from the catalogues compiled into the program. The
// form's labels are not translated: they are the form's own words.

class QCoreApplication;
class QLocale;
class QTranslator;

// Installs the window's catalogue for the locale and returns it, owned by
// the application; nullptr when there is none for that language (English is
// the texts' own language).
QTranslator* InstallWindowTranslations(QCoreApplication& application, const QLocale& locale);
