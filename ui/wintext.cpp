#include "wintext.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

QTranslator* InstallWindowTranslations(QCoreApplication& application, const QLocale& locale) {
  auto* translator = new QTranslator(&application);
  if (translator->load(locale, QStringLiteral("tessaron"), QStringLiteral("_"),
                       QStringLiteral(":/i18n")) &&
      QCoreApplication::installTranslator(translator))
    return translator;
  delete translator;
  return nullptr;
}
