#include "LiveLists.h"

#include "DataView.h"
#include "DbError.h"
#include "Server.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>

namespace {

const QString kChannel = QStringLiteral("hox2_rows");

// Tells this process's saves from those of other processes.
const QString &processMark()
{
    static const QString mark = QUuid::createUuid().toString(QUuid::Id128);
    return mark;
}

// "mark|connection|table": who saved, and which table.
QString payloadOf(const QSqlDatabase &db, const QString &table)
{
    return processMark() + u'|' + db.connectionName() + u'|' + table.toLower();
}

} // namespace

LiveLists::LiveLists(const Server &server, QObject *parent) : QObject(parent), m_server(server)
{
    m_gather.setSingleShot(true);
    m_gather.setInterval(kGatherMs);
    connect(&m_gather, &QTimer::timeout, this, &LiveLists::rereadOwed);
    m_watch.setInterval(kWatchMs);
    connect(&m_watch, &QTimer::timeout, this, &LiveLists::watchConnection);
    if (m_server.kind() != Server::Kind::Postgres)
        return;
    m_following = true;
    listen();
    m_watch.start();
}

LiveLists::~LiveLists()
{
    dropConnection();
}

// The listening connection goes whole: one the server dropped keeps the
// listening state of its lost session.
void LiveLists::dropConnection()
{
    if (m_connectionName.isEmpty())
        return;
    if (m_db.isValid())
        m_db.close();
    m_db = QSqlDatabase();
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
}

bool LiveLists::isListening() const
{
    return m_db.isValid() && m_db.isOpen() && m_db.driver()->subscribedToNotifications().contains(kChannel);
}

void LiveLists::listen()
{
    dropConnection();
    static int counter = 0;
    const QString name = QStringLiteral("hox2-live-lists-%1").arg(++counter);
    try {
        m_db = m_server.open(name);
    } catch (const DbError &) {
        return; // the lists are not live until the server answers
    }
    m_connectionName = name;
    connect(m_db.driver(), &QSqlDriver::notification, this, &LiveLists::received);
    m_db.driver()->subscribeToNotification(kChannel);
}

// The listening connection dropped by the server is opened again; whatever
// was announced meanwhile is not known, so every open list re-reads.
void LiveLists::watchConnection()
{
    if (isListening())
        return;
    listen();
    if (!isListening()) {
        // A server that does not answer may keep each attempt waiting: the
        // attempts grow rarer, up to one a minute.
        m_watch.setInterval(std::min(m_watch.interval() * 2, kWatchMaxMs));
        return;
    }
    m_watch.setInterval(kWatchMs);
    for (const QPointer<DataView> &v : std::as_const(m_views))
        if (v)
            m_owed.insert(v);
    m_gather.start();
}

void LiveLists::watch(DataView *view)
{
    if (!view || !m_following)
        return;
    for (const QPointer<DataView> &v : std::as_const(m_views))
        if (v == view)
            return;
    m_views << view;
    connect(view, &QObject::destroyed, this, [this, view] { m_owed.remove(view); });
    // A view that was being edited when its table changed re-reads once it
    // is back to browsing.
    connect(view, &DataView::stateChanged, this, [this, view](DataView::State state) {
        if (state == DataView::State::Browse && m_owed.contains(view))
            m_gather.start();
    });
}

void LiveLists::received(const QString &name, QSqlDriver::NotificationSource, const QVariant &payload)
{
    if (name != kChannel)
        return;
    const QStringList parts = payload.toString().split(u'|');
    if (parts.size() != 3)
        return;
    // This workstation's own save, on a connection its views read through.
    if (parts.at(0) == processMark())
        for (const QPointer<DataView> &v : std::as_const(m_views))
            if (v && v->connection().connectionName() == parts.at(1))
                return;
    owe(parts.at(2));
}

void LiveLists::owe(const QString &table)
{
    bool any = false;
    for (const QPointer<DataView> &v : std::as_const(m_views))
        if (v && v->table().compare(table, Qt::CaseInsensitive) == 0) {
            m_owed.insert(v);
            any = true;
        }
    if (any && !m_gather.isActive())
        m_gather.start();
}

// The views owed a re-read that are open and browsing re-read now; the
// others wait: one being edited until it is saved or cancelled, and any
// view while an operation's transaction is open on its connection.
void LiveLists::rereadOwed()
{
    const QList<DataView *> owed(m_owed.cbegin(), m_owed.cend());
    for (DataView *v : owed) {
        if (!v->isOpen()) {
            m_owed.remove(v);
            continue;
        }
        if (v->state() != DataView::State::Browse)
            continue;
        if (Transaction::isOpen(v->connection())) {
            m_gather.start();
            continue;
        }
        m_owed.remove(v);
        try {
            v->reread();
        } catch (const DbError &) {
            // read again with the next change, or when the user asks
        }
    }
}

void LiveLists::announce(const Server &server, const QSqlDatabase &db, const QString &table)
{
    if (server.kind() != Server::Kind::Postgres || table.isEmpty())
        return;
    // In a transaction it goes with the COMMIT, when it would be delivered
    // anyway: no round trip of its own. The payload is the program's own
    // (a mark, a connection and a table name), quoted all the same.
    const QString payload = payloadOf(db, table);
    if (Transaction::sendAtCommit(db, QStringLiteral("NOTIFY %1, '%2'")
                                          .arg(kChannel, QString(payload).replace(u'\'', QLatin1String("''")))))
        return;
    execQuery(db, QStringLiteral("SELECT pg_notify(CAST(? AS text), CAST(? AS text))"), {kChannel, payload});
}
