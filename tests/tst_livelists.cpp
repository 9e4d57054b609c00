// Several workstations on one database: a save or deletion that meets a row
// another workstation changed meanwhile is refused; the lists of one
// workstation follow what another saves (on the shared server); the shared
// server restarted in the middle of a session. Two workstations are two
// view sets, each over two connections of its own, in one process.

#include "ViewFixture.h"

#include "data/LiveLists.h"

#include <QDateTime>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {

// A second workstation on the fixture's database.
struct Workstation {
    explicit Workstation(Fixture &f)
        : engine(f.db.open()), oleDb(f.db.open()),
          views(std::make_unique<ViewSet>(f.db.server(), engine, oleDb))
    {
    }
    DataView *open(const char *name) const
    {
        DataView *v = views->view(s(name));
        if (!v)
            qFatal("no view %s", name);
        v->open();
        return v;
    }
    QSqlDatabase engine;
    QSqlDatabase oleDb;
    std::unique_ptr<ViewSet> views;
};

void addStamp(Fixture &f, int key, const QString &name)
{
    f.exec(s("INSERT INTO ScoreStamp (ID_ScoreStamp, Name, IKN, Created, Edited) VALUES (?, ?, ?, ?, ?)"),
           {key, name, s("100"), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)),
            QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))});
}

QVariant stored(Fixture &f, const char *column, int key)
{
    return f.one(QStringLiteral("SELECT %1 FROM ScoreStamp WHERE ID_ScoreStamp = ?").arg(s(column)), {key});
}

// What the operation throws; a default error when it throws nothing.
template <typename F>
DbError thrown(F &&operation)
{
    try {
        operation();
    } catch (const DbError &e) {
        return e;
    }
    return DbError(QString());
}

const QString kClusterScript = QStringLiteral(HOX2_SOURCE_DIR "/scripts/pg-cluster.sh");

// A throwaway PostgreSQL cluster of the test's own, restarted by the test
// without disturbing the tests that run beside it on the shared one. While
// it lives, HOX2_PG_* name it (the test databases are made there).
class PrivateCluster {
public:
    PrivateCluster()
    {
        QProcess start;
        start.start(s("bash"), {s("-c"), s("source \"$1\" && pg_cluster_start >/dev/null && "
                                         "printf '%s\\n' \"$PG_CLUSTER_DIR\" \"$PG_CLUSTER_BIN\" \"$HOX2_PG_PORT\" "
                                         "\"$HOX2_PG_USER\" \"$HOX2_PG_PASSWORD\""),
                                s("pg-cluster"), kClusterScript});
        if (!start.waitForFinished(180000) || start.exitCode() != 0)
            return;
        const QStringList lines = QString::fromUtf8(start.readAllStandardOutput()).split(u'\n');
        if (lines.size() < 5)
            return;
        m_dir = lines.at(0);
        m_bin = lines.at(1);
        for (const char *name : {"HOX2_PG_HOST", "HOX2_PG_PORT", "HOX2_PG_USER", "HOX2_PG_PASSWORD"})
            m_saved.append({name, qgetenv(name)});
        qputenv("HOX2_PG_HOST", "127.0.0.1");
        qputenv("HOX2_PG_PORT", lines.at(2).toUtf8());
        qputenv("HOX2_PG_USER", lines.at(3).toUtf8());
        qputenv("HOX2_PG_PASSWORD", lines.at(4).toUtf8());
    }
    ~PrivateCluster()
    {
        if (m_dir.isEmpty())
            return;
        QProcess::execute(s("bash"), {s("-c"), s("source \"$1\" && PG_CLUSTER_DIR=\"$2\" PG_CLUSTER_BIN=\"$3\" && "
                                                "pg_cluster_stop"),
                                      s("pg-cluster"), kClusterScript, m_dir, m_bin});
        for (const auto &[name, value] : m_saved)
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
    }
    bool started() const { return !m_dir.isEmpty(); }

    // Every session of the cluster ends; the server is back when it returns.
    bool restart() const
    {
        return QProcess::execute(s("bash"), {s("-c"), s("source \"$1\" && pg_as_owner \"$3/pg_ctl\" -D \"$2/data\" "
                                                        "-l \"$2/log\" -m fast -w -s restart"),
                                             s("pg-cluster"), kClusterScript, m_dir, m_bin})
            == 0;
    }

private:
    QString m_dir;
    QString m_bin;
    QList<QPair<const char *, QByteArray>> m_saved;
};

} // namespace

class TestLiveLists : public QObject {
    Q_OBJECT
private slots:
    void staleSaveRefused_data() { TestDatabase::backendRows(); }
    void staleSaveRefused()
    {
        FIXTURE(f);
        Workstation other(f);
        addStamp(f, 7, s("Перший"));
        DataView *mine = f.open("TbScoreStamp");
        DataView *theirs = other.open("TbScoreStamp");

        mine->edit();
        mine->setValue(s("Name"), s("Мій"));
        theirs->edit();
        theirs->setValue(s("IKN"), s("222"));
        theirs->post();

        const DbError refused = thrown([&] { mine->post(); });
        QCOMPARE(refused.kind(), DbError::Kind::StaleRow);
        QVERIFY2(refused.message().contains(s("змінено на іншому робочому місці")), qPrintable(refused.message()));
        QVERIFY(refused.message().contains(s("ScoreStamp")));
        QVERIFY(refused.message().contains(s("7")));
        QVERIFY(refused.message().contains(s("Перечитайте його і повторіть зміни")));
        // Nothing of the refused save is stored; the input stays.
        QCOMPARE(mine->state(), DataView::State::Edit);
        QCOMPARE(mine->value(s("Name")).toString(), s("Мій"));
        QCOMPARE(stored(f, "Name", 7).toString(), s("Перший"));
        QCOMPARE(stored(f, "IKN", 7).toString(), s("222"));

        // Begun again, the edit starts from the row as stored and is saved.
        mine->cancel();
        mine->edit();
        QCOMPARE(mine->value(s("IKN")).toString(), s("222"));
        mine->setValue(s("Name"), s("Мій"));
        mine->post();
        QCOMPARE(stored(f, "Name", 7).toString(), s("Мій"));
        QCOMPARE(stored(f, "IKN", 7).toString(), s("222"));

        // A row deleted meanwhile is said so.
        mine->edit();
        mine->setValue(s("Name"), s("Знову"));
        f.exec(s("DELETE FROM ScoreStamp WHERE ID_ScoreStamp = 7"));
        const DbError gone = thrown([&] { mine->post(); });
        QCOMPARE(gone.kind(), DbError::Kind::StaleRow);
        QVERIFY2(gone.message().contains(s("видалено на іншому робочому місці")), qPrintable(gone.message()));
        mine->cancel();
    }

    void staleDeletionRefused_data() { TestDatabase::backendRows(); }
    void staleDeletionRefused()
    {
        FIXTURE(f);
        Workstation other(f);
        addStamp(f, 3, s("Третій"));
        addStamp(f, 4, s("Четвертий"));
        DataView *mine = f.open("TbScoreStamp");
        DataView *theirs = other.open("TbScoreStamp");
        QVERIFY(mine->locate(s("ID_ScoreStamp"), 3));
        QCOMPARE(mine->value(s("Name")).toString(), s("Третій")); // seen before it is deleted
        QVERIFY(theirs->locate(s("ID_ScoreStamp"), 3));
        theirs->edit();
        theirs->setValue(s("Name"), s("Змінений"));
        theirs->post();

        const DbError refused = thrown([&] { mine->remove(); });
        QCOMPARE(refused.kind(), DbError::Kind::StaleRow);
        QVERIFY2(refused.message().contains(s("повторіть видалення")), qPrintable(refused.message()));
        QCOMPARE(f.one(s("SELECT COUNT(*) FROM ScoreStamp")).toInt(), 2);
        QCOMPARE(mine->rowCount(), 2);

        // Read again, the row goes.
        mine->refresh();
        QVERIFY(mine->locate(s("ID_ScoreStamp"), 3));
        mine->remove();
        QCOMPARE(f.one(s("SELECT COUNT(*) FROM ScoreStamp")).toInt(), 1);
        // A row another workstation deleted first is simply gone.
        QVERIFY(theirs->locate(s("ID_ScoreStamp"), 4));
        f.exec(s("DELETE FROM ScoreStamp WHERE ID_ScoreStamp = 4"));
        theirs->remove();
        QCOMPARE(f.one(s("SELECT COUNT(*) FROM ScoreStamp")).toInt(), 0);
    }

    // Stamps written otherwise than by this program's saves (by the server
    // to the microsecond, in another spelling of the embedded database's
    // text, none at all) are still the row's own: its saves go through.
    void ownStampsAccepted_data() { TestDatabase::backendRows(); }
    void ownStampsAccepted()
    {
        FIXTURE(f);
        addStamp(f, 1, s("Один"));
        addStamp(f, 2, s("Два"));
        addStamp(f, 3, s("Три"));
        if (t.backend() == QLatin1String("sqlite")) {
            f.exec(s("UPDATE ScoreStamp SET Edited = '2024-05-06 07:08:09' WHERE ID_ScoreStamp = 1"));
            f.exec(s("UPDATE ScoreStamp SET Edited = '2024-05-06T07:08:09.123' WHERE ID_ScoreStamp = 2"));
        } else {
            f.exec(s("UPDATE ScoreStamp SET Edited = clock_timestamp() + interval '0.000777 second' "
                     "WHERE ID_ScoreStamp = 1"));
            f.exec(s("UPDATE ScoreStamp SET Edited = timestamp '2024-05-06 07:08:09.123456' WHERE ID_ScoreStamp = 2"));
        }
        f.exec(s("UPDATE ScoreStamp SET Edited = NULL WHERE ID_ScoreStamp = 3"));
        DataView *v = f.open("TbScoreStamp");
        for (int key : {1, 2, 3}) {
            QVERIFY(v->locate(s("ID_ScoreStamp"), key));
            for (int round = 0; round < 2; ++round) {
                v->edit();
                v->setValue(s("IKN"), QString::number(key * 10 + round));
                v->post();
                QCOMPARE(stored(f, "IKN", key).toString(), QString::number(key * 10 + round));
            }
        }
        // The program's own writes into the row being edited keep its save.
        QVERIFY(v->locate(s("ID_ScoreStamp"), 2));
        v->edit();
        v->setValue(s("Name"), s("Редагований"));
        v->writeCurrent({{s("IKN"), s("999")}}, f.oleDb);
        v->post();
        QCOMPARE(stored(f, "Name", 2).toString(), s("Редагований"));
        QCOMPARE(stored(f, "IKN", 2).toString(), s("999"));
    }

    // On the shared server a save on one workstation shows in the other's
    // open list within a second, its current row kept; a view being edited
    // is left alone until it is saved or cancelled.
    void listsFollowOtherWorkstations_data() { TestDatabase::backendRows(); }
    void listsFollowOtherWorkstations()
    {
        FIXTURE(f);
        Workstation other(f);
        addStamp(f, 10, s("Десятий"));
        addStamp(f, 20, s("Двадцятий"));
        LiveLists live(t.server());
        LiveLists theirLive(t.server());
        for (const ViewSet::Info &info : f.views->catalog())
            live.watch(info.view);
        for (const ViewSet::Info &info : other.views->catalog())
            theirLive.watch(info.view);
        DataView *mine = f.open("TbScoreStamp");
        DataView *theirs = other.open("TbScoreStamp");
        QVERIFY(mine->locate(s("ID_ScoreStamp"), 20));
        if (t.backend() == QLatin1String("sqlite")) {
            QVERIFY(!live.isListening());
            return; // one workstation on the embedded file: nothing to follow
        }
        QVERIFY(live.isListening());

        theirs->append();
        theirs->setValue(s("ID_ScoreStamp"), 5);
        theirs->setValue(s("Name"), s("П'ятий"));
        theirs->post();
        QTRY_COMPARE_WITH_TIMEOUT(mine->rowCount(), 3, 1000);
        QCOMPARE(mine->value(s("ID_ScoreStamp")).toInt(), 20); // the current row stays

        QVERIFY(theirs->locate(s("ID_ScoreStamp"), 20));
        theirs->edit();
        theirs->setValue(s("Name"), s("Змінений"));
        theirs->post();
        QTRY_COMPARE_WITH_TIMEOUT(mine->value(s("Name")).toString(), s("Змінений"), 1000);

        // Edited here meanwhile: untouched, then re-read after the cancel.
        mine->edit();
        mine->setValue(s("IKN"), s("555"));
        QVERIFY(theirs->locate(s("ID_ScoreStamp"), 10));
        theirs->remove();
        QTest::qWait(2 * LiveLists::kGatherMs + 300);
        QCOMPARE(mine->state(), DataView::State::Edit);
        QCOMPARE(mine->value(s("IKN")).toString(), s("555"));
        mine->cancel();
        QTRY_COMPARE_WITH_TIMEOUT(mine->rowCount(), 2, 1000);
        QCOMPARE(mine->value(s("ID_ScoreStamp")).toInt(), 20);

        // A save that is rolled back announces nothing.
        {
            Transaction rolledBack(t.server(), other.oleDb);
            LiveLists::announce(t.server(), other.oleDb, s("ScoreStamp"));
            f.exec(s("UPDATE ScoreStamp SET Name = 'x' WHERE ID_ScoreStamp = 20"));
        }
        QSignalSpy resets(mine, &DataView::rowsReset);
        QTest::qWait(2 * LiveLists::kGatherMs + 300);
        QCOMPARE(resets.count(), 0);

        // In a transaction an announcement goes with the COMMIT; a level
        // rolled back inside it takes its own along.
        {
            Transaction outer(t.server(), other.oleDb);
            {
                Transaction inner(t.server(), other.oleDb);
                LiveLists::announce(t.server(), other.oleDb, s("ScoreStamp"));
            }
            outer.commit();
        }
        QTest::qWait(2 * LiveLists::kGatherMs + 300);
        QCOMPARE(resets.count(), 0);
        {
            Transaction outer(t.server(), other.oleDb);
            execQuery(other.oleDb, s("UPDATE ScoreStamp SET Name = 'Після' WHERE ID_ScoreStamp = 20"));
            LiveLists::announce(t.server(), other.oleDb, s("ScoreStamp"));
            QTest::qWait(2 * LiveLists::kGatherMs + 300);
            QCOMPARE(resets.count(), 0); // nothing before the commit
            outer.commit();
        }
        QTRY_COMPARE_WITH_TIMEOUT(mine->value(s("Name")).toString(), s("Після"), 1000);
    }

    // The shared server restarted in the middle of a session: the next
    // operation says so in words, the one after works; a transaction the
    // restart broke is gone as a whole; the lists listen again.
    void serverRestarted()
    {
        const PrivateCluster cluster;
        if (!cluster.started())
            QSKIP("no PostgreSQL installed to start a cluster of the test's own");
        TestDatabase t(s("postgres"));
        Fixture f(t);
        addStamp(f, 1, s("Один"));
        Workstation other(f);
        LiveLists live(t.server());
        for (const ViewSet::Info &info : f.views->catalog())
            live.watch(info.view);
        DataView *v = f.open("TbScoreStamp");
        DataView *theirs = other.open("TbScoreStamp");
        QVERIFY(live.isListening());

        // A transaction half done when the server goes.
        auto broken = std::make_unique<Transaction>(t.server(), f.engine);
        execQuery(f.engine, s("INSERT INTO ScoreStamp (ID_ScoreStamp, Name) VALUES (2, 'Половина')"));
        QVERIFY(cluster.restart());

        const DbError lost = thrown([&] {
            execQuery(f.engine, s("INSERT INTO ScoreStamp (ID_ScoreStamp, Name) VALUES (3, 'Друга половина')"));
        });
        QCOMPARE(lost.kind(), DbError::Kind::ConnectionLost);
        QVERIFY2(lost.message().contains(s("Зв'язок із сервером бази даних")), qPrintable(lost.message()));
        QVERIFY(!lost.message().contains(s("server"), Qt::CaseInsensitive));
        QVERIFY(!broken->isOpen());
        // The rest of the broken operation does not run on the new session.
        const DbError rest = thrown([&] {
            execQuery(f.engine, s("INSERT INTO ScoreStamp (ID_ScoreStamp, Name) VALUES (4, 'Решта')"));
        });
        QCOMPARE(rest.kind(), DbError::Kind::ConnectionLost);
        QCOMPARE(thrown([&] { broken->commit(); }).kind(), DbError::Kind::ConnectionLost);
        broken.reset();
        QCoreApplication::processEvents(); // the operation is over
        QCOMPARE(f.one(s("SELECT COUNT(*) FROM ScoreStamp")).toInt(), 1); // nothing of it stored

        // The view's own connection: its next operation gives the message,
        // the one after works.
        const DbError viewLost = thrown([&] { v->refresh(); });
        QCOMPARE(viewLost.kind(), DbError::Kind::ConnectionLost);
        v->refresh();
        QCOMPARE(v->rowCount(), 1);
        v->edit();
        v->setValue(s("Name"), s("Після"));
        v->post();
        QCOMPARE(stored(f, "Name", 1).toString(), s("Після"));

        // The lists listen again and follow the other workstation.
        QTest::qWait(500); // the listening connection finds its session gone
        QTRY_VERIFY_WITH_TIMEOUT(live.isListening(), 2 * LiveLists::kWatchMs + 2000);
        QTest::qWait(LiveLists::kGatherMs + 200);
        (void)thrown([&] { theirs->refresh(); }); // its own first operation after the restart
        theirs->append();
        theirs->setValue(s("ID_ScoreStamp"), 9);
        theirs->setValue(s("Name"), s("Дев'ятий"));
        theirs->post();
        QTRY_COMPARE_WITH_TIMEOUT(v->rowCount(), 2, 1000);
    }
};

QTEST_MAIN(TestLiveLists)
#include "tst_livelists.moc"
