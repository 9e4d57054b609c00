/*
 * Turns SIGTERM and SIGHUP into an ordinary close of the windows. The signal handler writes one
 * byte to a socket pair, a notifier in the event loop reads it, and close() runs there with a
 * prompter that waits for nobody.
 */
#include "Ending.h"

#include "Prompter.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace Ending {

namespace {

int g_pipe[2] = {-1, -1};

// Runs in signal context, where Qt calls are not allowed; write() is async-signal-safe.
void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_pipe[0], &c, 1);
}

// Answers while the program closes for the session's end.
class Unattended : public Prompter {
public:
    using Prompter::message;
    bool message(QWidget *, Kind kind, const QString &text, const QString &) override
    {
        if (kind != Kind::Confirmation && kind != Kind::Question)
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return true;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    void showHelp(QWidget *, const QString &) override {}
};

Unattended g_unattended;

void close()
{
    // Must precede closeAllWindows(), whose close handlers may ask questions.
    Prompter::install(&g_unattended);
    QApplication::closeAllWindows();
    QApplication::quit();
}

} // namespace

void install()
{
    // A second call finds the pair open and leaves the handlers as they are.
    if (g_pipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [notifier] {
        char c = 0;
        [[maybe_unused]] const auto n = ::read(g_pipe[1], &c, 1);
        // Later signals must not start a second close.
        notifier->setEnabled(false);
        close();
    });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
}

} // namespace Ending
