#include "qtplugins.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStringList>

bool QtHasPlatformPlugin(const std::string& key) {
  const QString wanted = QString::fromStdString(key);
  QStringList folders;
  if (const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty())
    folders << own;
  for (const QString& path : QCoreApplication::libraryPaths())
    folders << path + QStringLiteral("/platforms");
  for (const QString& folder : folders) {
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files)) {
      const QPluginLoader plugin(dir.filePath(file));
      const QJsonArray keys = plugin.metaData()
                                  .value(QStringLiteral("MetaData"))
                                  .toObject()
                                  .value(QStringLiteral("Keys"))
                                  .toArray();
      for (const QJsonValue& found : keys)
        if (found.toString().compare(wanted, Qt::CaseInsensitive) == 0) return true;
    }
  }
  return false;
}
