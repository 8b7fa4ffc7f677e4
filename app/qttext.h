#pragma once

// Qt's own texts (an edit's context menu, the standard shortcuts) in the
// user's language, from the translations that Qt ships.

class QCoreApplication;
class QLocale;
class QTranslator;

// Installs Qt's translation for the locale and returns it, owned by the
// application; nullptr when Qt ships none for that language.
QTranslator* InstallQtTranslations(QCoreApplication& application, const QLocale& locale);
