#pragma once
// Lists that follow what other workstations save, on the shared server.
// Every save of a row announces its table (a notification sent in the
// saving transaction, so it arrives only when that commits); each
// workstation listens on a connection of its own and re-reads its open
// views of the announced tables within a second, keeping their current
// rows. A view being edited is left alone and re-read when it is back to
// browsing. A workstation's own saves are not announced back to it: it
// re-reads what it wrote itself. On the embedded database, used by one
// workstation, nothing is announced and nothing listened for.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTimer>

class DataView;
class Server;

class LiveLists : public QObject {
    Q_OBJECT
public:
    // Notifications of one burst are gathered this long before the views re-read.
    static constexpr int kGatherMs = 200;
    // How often the listening connection is looked at, and opened again
    // after the server went away.
    static constexpr int kWatchMs = 3000;
    static constexpr int kWatchMaxMs = 60000;

    explicit LiveLists(const Server &server, QObject *parent = nullptr);
    ~LiveLists() override;

    // Follows the view's table while the view exists.
    void watch(DataView *view);
    // Listening on the shared server.
    bool isListening() const;

    // Announces a save of a row of `table` made on `db`: in the transaction
    // open there, if any. Nothing on the embedded database. Throws DbError.
    static void announce(const Server &server, const QSqlDatabase &db, const QString &table);

private:
    void listen();
    void received(const QString &name, QSqlDriver::NotificationSource source, const QVariant &payload);
    void owe(const QString &table);
    void rereadOwed();
    void watchConnection();
    void dropConnection();

    const Server &m_server;
    bool m_following = false; // on the shared server
    QString m_connectionName;
    QSqlDatabase m_db;
    QList<QPointer<DataView>> m_views;
    QSet<DataView *> m_owed;
    QTimer m_gather;
    QTimer m_watch;
};
