#pragma once
// An error raised by the database or the data layer. Its text is the
// server's own message; it ends the operation where it stands and is shown
// by the application's error box.

#include <QString>

#include <stdexcept>

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
