// The settings store: one INI file per root (the machine's and the user's),
// registry key paths as groups. A key exists once any value was written in it.

#include "DaxFunctions.h"

#include <QSettings>

#include <memory>

namespace DaxFunctions {

namespace {

std::unique_ptr<QSettings> openRoot(RegRoot root)
{
    const auto scope = root == RegRoot::LocalMachine ? QSettings::SystemScope : QSettings::UserScope;
    auto s = std::make_unique<QSettings>(QSettings::IniFormat, scope, QStringLiteral("Hox2"),
                                         QStringLiteral("Hox2"));
    s->setFallbacksEnabled(false);
    return s;
}

QString groupOf(const QString &keyPath)
{
    QString g = keyPath;
    g.replace(u'\\', u'/');
    while (g.startsWith(u'/'))
        g.remove(0, 1);
    while (g.endsWith(u'/'))
        g.chop(1);
    return g;
}

} // namespace

QString RegReadString(RegRoot root, const QString &keyPath, const QString &valueName,
                      const QString &def)
{
    auto s = openRoot(root);
    s->beginGroup(groupOf(keyPath));
    if (s->allKeys().isEmpty())
        return def;
    return s->value(valueName).toString();
}

bool RegWriteString(RegRoot root, const QString &keyPath, const QString &valueName,
                    const QString &text)
{
    auto s = openRoot(root);
    if (!s->isWritable())
        return false;
    s->setValue(groupOf(keyPath) + u'/' + valueName, text);
    s->sync();
    return s->status() == QSettings::NoError;
}

} // namespace DaxFunctions
