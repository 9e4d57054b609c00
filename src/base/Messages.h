#pragma once
// The message boxes the logic needs to show: error, warning, information and
// the OK/Cancel confirmation. The windows install the desktop's boxes; tests
// install their own answerer.

#include <QString>

// What the log-in dialog shows and gives back.
struct LoginRequest {
    QString user;
    QString server;
    QString password;
    bool serverEditable = true;
};

class Messages {
public:
    // Question: the Yes/No box; Yes answers true.
    enum class Kind { Error, Warning, Information, Confirmation, Question };

    virtual ~Messages() = default;
    // True for OK (or Yes); only a confirmation or a question can answer
    // false (Cancel, No).
    virtual bool message(Kind kind, const QString &text, const QString &caption = QString()) = 0;
    // The log-in dialog, filled from `request`; false when cancelled,
    // otherwise `request` holds what was entered.
    virtual bool askLogin(LoginRequest &request)
    {
        Q_UNUSED(request);
        return false;
    }

    // The installed sink; without one, messages go to the debug log and
    // confirmations answer Cancel.
    static Messages &current();
    static void install(Messages *sink);
};
