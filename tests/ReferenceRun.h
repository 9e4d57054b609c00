#pragma once
// A run of the program over a fresh embedded database for the window tests:
// a prompter that answers and records the message boxes, and a driver that
// acts on the modal windows as they come up.

#include "Answers.h"

#include "base/Deployment.h"
#include "app/Prompter.h"
#include "app/Session.h"
#include "base/WorkstationSettings.h"
#include "data/DataView.h"
#include "data/SqlHelpers.h"
#include "reference/ReferenceWindows.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

namespace {

// The settings of a test case in a throwaway folder, and the answering
// prompter installed.
[[maybe_unused]] void useTestStore(const QTemporaryDir &store, Answers &answers)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, store.filePath(QStringLiteral("machine")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, store.filePath(QStringLiteral("user")));
    Prompter::install(&answers);
}

// A run of the program over a fresh embedded database.
struct Run {
    QTemporaryDir dir;
    std::unique_ptr<WorkstationSettings> settings;
    std::unique_ptr<Session> session;

    bool start()
    {
        const QString work = dir.filePath(QStringLiteral("work"));
        QDir().mkpath(work);
        QFile::link(QStringLiteral(HOX2_SOURCE_DIR "/Sql"), QDir(work).filePath(QStringLiteral("Sql")));
        QFile ini(QDir(work).filePath(Deployment::fileName()));
        if (!ini.open(QIODevice::WriteOnly))
            return false;
        ini.write("[Deployment]\nDefaultPassword=sa-default\n");
        ini.close();
        settings = std::make_unique<WorkstationSettings>(Deployment::load(work), work);
        session = std::make_unique<Session>(*settings);
        return session->startDm2() && session->startDm1();
    }
    void exec(const QString &sql, const QVariantList &params = {}) { session->sql().ExecSql(sql, params); }
    int count(const QString &table)
    {
        return session->sql().QueryValue(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
    DataView *view(const char *name) { return session->view(QString::fromLatin1(name)); }
    ~Run()
    {
        if (session)
            releaseReferenceWindows(*session);
        session.reset();
    }
};

// The window that waits for an answer: the modal one, or the quick-find
// prompt, which takes the keys of every window without being modal.
[[maybe_unused]] QWidget *askingWindow()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->objectName() == QLatin1String("TNewForAll"))
            return top;
    return QApplication::activeModalWidget();
}

// Acts on the modal windows as they come up, each step on the window of its
// name, in order.
class Driver : public QObject {
public:
    using Step = std::function<void(QWidget *)>;
    Driver()
    {
        // A new single shot each time: a step that opens a window waits in
        // that window's loop, where the next polls must still come.
        QTimer::singleShot(5, this, &Driver::poll);
    }
    void on(const QString &name, Step step) { m_steps.push_back({name, std::move(step)}); }
    bool finished() const { return m_steps.empty(); }
    QString waitingFor() const { return m_steps.empty() ? QString() : m_steps.front().first; }

private:
    void poll()
    {
        QTimer::singleShot(5, this, &Driver::poll);
        QWidget *w = askingWindow();
        if (!m_steps.empty() && ++m_polls % 400 == 0)
            qDebug() << "waiting for" << waitingFor() << "over" << w << (w ? w->windowTitle() : QString());
        if (m_steps.empty())
            return;
        if (!w || !w->isVisible() || w->objectName() != m_steps.front().first)
            return;
        auto step = std::move(m_steps.front().second);
        m_steps.pop_front();
        QApplication::setActiveWindow(w); // the keys of the window reach it
        m_busy = true;
        step(w);
        m_busy = false;
        if (QTest::currentTestFailed()) {
            // A failed check inside a window: close every modal window so the
            // test function can end.
            m_steps.clear();
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QDialog *>(top); d && d->isVisible())
                    d->reject();
            for (QWidget *top : QApplication::topLevelWidgets())
                for (auto *d : top->findChildren<QDialog *>())
                    if (d->isVisible())
                        d->reject();
        }
    }
    std::deque<std::pair<QString, Step>> m_steps;
    bool m_busy = false;
    int m_polls = 0;
};

[[maybe_unused]] EditWindow *asEditor(QWidget *w)
{
    return qobject_cast<EditWindow *>(w);
}
[[maybe_unused]] ListWindow *asList(QWidget *w)
{
    return qobject_cast<ListWindow *>(w);
}

// Types a text key by key, Cyrillic letters too.
[[maybe_unused]] void typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

[[maybe_unused]] void type(EditWindow *e, const char *field, const QString &text)
{
    QLineEdit *input = e->input(QString::fromLatin1(field));
    input->setFocus();
    input->selectAll();
    typeText(input, text);
}

} // namespace
