// The settings store: INI files, registry key paths as groups. A key exists
// once any value was written in it.
//
// Each root is read from two files: the user's own first (for the machine's
// root, the user's copy of the workstation's values, under a group of its
// own), then the machine-wide file (/etc/xdg/Hox2/Hox2.ini), which an
// administrator may preseed and an ordinary user cannot write. Writes go to
// the user's file, so what a workstation's user sets stays.

#include "DaxFunctions.h"

#include <QList>
#include <QSettings>

#include <memory>

namespace DaxFunctions {

namespace {

enum class Layer { User, UserWorkstation, Machine };

// The user's copy of the machine's values lies in the user's file under a
// group of its own, apart from the user's root.
const QString WorkstationGroup = QStringLiteral("Workstation/");

std::unique_ptr<QSettings> openLayer(Layer layer)
{
    const auto scope = layer == Layer::Machine ? QSettings::SystemScope : QSettings::UserScope;
    auto s = std::make_unique<QSettings>(QSettings::IniFormat, scope, QStringLiteral("Hox2"),
                                         QStringLiteral("Hox2"));
    s->setFallbacksEnabled(false);
    return s;
}

QString prefixOf(Layer layer)
{
    return layer == Layer::UserWorkstation ? WorkstationGroup : QString();
}

// The files a root is read from, the one written first.
QList<Layer> layersOf(RegRoot root)
{
    if (root == RegRoot::LocalMachine)
        return {Layer::UserWorkstation, Layer::Machine};
    return {Layer::User, Layer::Machine};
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
    bool keyExists = false;
    for (Layer layer : layersOf(root)) {
        auto s = openLayer(layer);
        s->beginGroup(prefixOf(layer) + groupOf(keyPath));
        if (s->contains(valueName))
            return s->value(valueName).toString();
        keyExists = keyExists || !s->allKeys().isEmpty();
    }
    return keyExists ? QString() : def;
}

bool RegValueExists(RegRoot root, const QString &keyPath, const QString &valueName)
{
    for (Layer layer : layersOf(root)) {
        auto s = openLayer(layer);
        if (s->contains(prefixOf(layer) + groupOf(keyPath) + u'/' + valueName))
            return true;
    }
    return false;
}

QString RegFileName(RegRoot root)
{
    return openLayer(layersOf(root).constFirst())->fileName();
}

bool RegWriteString(RegRoot root, const QString &keyPath, const QString &valueName,
                    const QString &text)
{
    const Layer layer = layersOf(root).constFirst();
    auto s = openLayer(layer);
    if (!s->isWritable())
        return false;
    s->setValue(prefixOf(layer) + groupOf(keyPath) + u'/' + valueName, text);
    s->sync();
    return s->status() == QSettings::NoError;
}

} // namespace DaxFunctions
