#pragma once
// Reading an embedded database file, or any file that may be one, byte by
// byte without putting the process's locks on it at risk. On this platform
// closing any descriptor of a file drops every lock the process holds on
// it, so a plain open and close of a database file that a connection of
// ours has open lets another program believe it is alone and delete our
// write-ahead log. These reads go through SQLite's own file layer, which
// keeps such a descriptor open until the connections' locks are released.

#include <QByteArray>
#include <QString>

#include <functional>

namespace SqliteFile {

// The first `bytes` bytes of `path` (fewer when the file is shorter); empty
// when it cannot be read.
QByteArray head(const QString &path, int bytes = 100);

// Hands the whole file to `chunk` in pieces, in order; false when it could
// not be read to its end.
bool read(const QString &path, const std::function<void(const QByteArray &)> &chunk);

// The SHA-256 of the file's bytes, in lower-case hex; empty when unreadable.
QString sha256(const QString &path);

} // namespace SqliteFile
