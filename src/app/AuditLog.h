#pragma once
// The audit log: one session row per run in EventUser, and an entry in
// EventEdit for every creation, change, deletion and printing of a document,
// under the session of the run.

#include <QSize>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class DataView;
class ViewSet;

class AuditLog {
public:
    enum Action { Created = 1, Changed = 2, Deleted = 3, Printed = 4, Sent = 5 };

    // "создание", "изменение", "удаление", "печать"; empty for other codes.
    static QString actionName(int action);
    // The words of the document kinds in TableName.
    static QString score() { return QStringLiteral("score"); }
    static QString payment() { return QStringLiteral("payment"); }
    static QString taxBlank() { return QStringLiteral("taxblank"); }
    // "рахунки/угоди/акты", "платіжні доручення", "податкові накладні".
    static QString kindTitle(const QString &kind);

    explicit AuditLog(ViewSet &views);
    ~AuditLog();
    AuditLog(const AuditLog &) = delete;
    AuditLog &operator=(const AuditLog &) = delete;

    // The audit log of the run whose views these are; null when none is
    // open (the views alone, as in a test of the data layer).
    static AuditLog *of(const ViewSet &views);

    // Writes this run's session row; the screen size goes in as "WхH".
    void openSession(const QString &login, const QSize &screen);
    // Stamps the session row's end; nothing when it cannot be found.
    void closeSession();
    qint64 sessionId() const { return m_session; }

    // One entry about the current record of that kind's list (QbScore,
    // QbPayment, QbTaxBlank). A failure is shown and the entry dropped; the
    // document's own work stands. True when the entry was written.
    bool LogEdit(int action, const QString &kind);
    // One entry about a document given by its key and note, written on `db`:
    // the connection of the operation it belongs to. Inside an open
    // transaction it gets a savepoint of its own, so that an entry that
    // cannot be saved is dropped and shown while the operation goes on.
    bool LogEdit(const QSqlDatabase &db, int action, const QString &kind, const QVariant &code,
                 const QString &note);
    // The print entry of an invoice, naming the template printed.
    void LogPrint(const QString &templatePath);

    // The note of the current record of a kind's list: its fields joined by
    // " | ", at most 200 characters.
    QString note(const QString &kind) const;
    // Texts joined into a note: " | " between them, at most 200 characters.
    static QString joinNote(const QStringList &parts);

private:
    DataView *list(const QString &kind) const;

    ViewSet &m_views;
    qint64 m_session = 0;
};
