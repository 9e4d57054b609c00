#pragma once
// A new embedded database file (a copy's target, a backup) built under a
// temporary name beside the file it becomes, and put in its place only once
// it is complete and checked: a build that fails, is cancelled or killed
// leaves no file under the final name, never one that a later start would
// take for a real office.

#include <QString>

class NewDatabaseFile {
public:
    // Clears what an earlier, broken build left under the temporary name.
    explicit NewDatabaseFile(const QString &finalPath);
    // Removes the temporary file and its side files unless put in place.
    ~NewDatabaseFile();
    NewDatabaseFile(const NewDatabaseFile &) = delete;
    NewDatabaseFile &operator=(const NewDatabaseFile &) = delete;

    // The temporary name to build under: "<final>.part".
    const QString &buildPath() const { return m_build; }
    const QString &finalPath() const { return m_final; }

    // Renames the built file to its final name; every connection to it must
    // be closed. A file that came under the final name meanwhile is kept
    // and the new one refused (DbError), unless `replace`.
    void putInPlace(bool replace = false);

    // Removes `file` with its side files ("-wal", "-shm", "-journal").
    static void removeWithSideFiles(const QString &file);

private:
    QString m_final;
    QString m_build;
    bool m_placed = false;
};
