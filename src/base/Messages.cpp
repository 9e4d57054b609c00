/*
 * Routes messages to the installed sink or, without one, to a log that agrees to everything except
 * confirmations and questions.
 */
#include "Messages.h"

#include <QDebug>

namespace {

class LogMessages : public Messages {
public:
    bool message(Kind kind, const QString &text, const QString &) override
    {
        qWarning().noquote() << text;
        return kind != Kind::Confirmation && kind != Kind::Question;
    }
};

Messages *g_sink = nullptr;

} // namespace

Messages &Messages::current()
{
    static LogMessages log;
    return g_sink ? *g_sink : log;
}

void Messages::install(Messages *sink)
{
    // Only the pointer is kept, so the sink must outlive its installation; null brings the log
    // back.
    g_sink = sink;
}
