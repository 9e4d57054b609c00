#pragma once
// An error raised by the database or the data layer. Its text is the
// server's own message; it ends the operation where it stands and is shown
// by the application's error box. A clash with a unique key is marked as
// such, with the columns of the key when the server names them, so that the
// data layer can say in words which value is already taken.

#include <QString>
#include <QStringList>

#include <stdexcept>

class DbError : public std::runtime_error {
public:
    // StaleRow: the row was changed or deleted by another workstation since
    // it was read. ConnectionLost: the server went away; the operation's
    // transaction is gone with it and the connection is opened again.
    enum class Kind { Other, UniqueClash, StaleRow, ConnectionLost };

    explicit DbError(const QString &message, Kind kind = Kind::Other, const QStringList &columns = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_kind(kind), m_columns(columns)
    {
    }
    const QString &message() const { return m_message; }
    Kind kind() const { return m_kind; }
    bool isUniqueClash() const { return m_kind == Kind::UniqueClash; }
    // The columns of the unique key that clashed, in lower case; empty when
    // the server did not name them.
    const QStringList &columns() const { return m_columns; }

private:
    QString m_message;
    Kind m_kind;
    QStringList m_columns;
};
