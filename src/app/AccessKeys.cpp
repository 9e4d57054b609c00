#include "app/AccessKeys.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QHash>
#include <QSet>

namespace {

// The letter a marked text has taken, or a null character.
QChar markedKey(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        if (text.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return text.at(i + 1).toLower();
    }
    return {};
}

// The places of a text's letters that may become its key: the first
// letters of its words before the others.
QList<qsizetype> candidates(const QString &text)
{
    QList<qsizetype> starts, others;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text.at(i).isLetterOrNumber())
            continue;
        const bool start = i == 0 || !text.at(i - 1).isLetterOrNumber();
        (start ? starts : others) << i;
    }
    return starts + others;
}

// Gives item `item` a key, moving the keys of earlier items to another of
// their letters when that frees one (a matching of items to letters).
bool place(int item, const QList<QString> &texts, QHash<QChar, int> &owner, QList<qsizetype> &chosen,
           QSet<QChar> &seen)
{
    for (qsizetype i : candidates(texts.at(item))) {
        const QChar key = texts.at(item).at(i).toLower();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        const auto taken = owner.constFind(key);
        if (taken == owner.cend() || (*taken >= 0 && place(*taken, texts, owner, chosen, seen))) {
            owner.insert(key, item);
            chosen[item] = i;
            return true;
        }
    }
    return false;
}

void assignAll(const QList<QAction *> &actions)
{
    QList<QAction *> items;
    QList<QString> texts;
    QHash<QChar, int> owner; // -1: a key a text carries already
    for (QAction *a : actions) {
        if (a->isSeparator() || a->text().isEmpty())
            continue;
        if (const QChar key = markedKey(a->text()); !key.isNull()) {
            owner.insert(key, -1);
        } else {
            items << a;
            texts << a->text();
        }
        if (QMenu *m = a->menu())
            assignAll(m->actions());
    }
    QList<qsizetype> chosen(items.size(), -1);
    for (int i = 0; i < items.size(); ++i) {
        QSet<QChar> seen;
        place(i, texts, owner, chosen, seen);
    }
    for (int i = 0; i < items.size(); ++i) {
        if (chosen.at(i) < 0)
            continue;
        QString text = texts.at(i);
        text.replace(u'&', QStringLiteral("&&"));
        // the place moves on by the marks put before it
        const qsizetype at = chosen.at(i) + texts.at(i).left(chosen.at(i)).count(u'&');
        text.insert(at, u'&');
        items.at(i)->setText(text);
    }
}

} // namespace

namespace AccessKeys {

void assign(QMenuBar *bar)
{
    assignAll(bar->actions());
}

QString plain(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && i + 1 < text.size()) {
            out += text.at(++i);
            continue;
        }
        out += text.at(i);
    }
    return out;
}

} // namespace AccessKeys
