#pragma once
// The audit log: one session row per run in EventUser, and an entry in
// EventEdit for every creation, change, deletion and printing of a document,
// under the session of the run.

#include <QSize>
#include <QString>

class DataView;
class ViewSet;

class AuditLog {
public:
    enum Action { Created = 1, Changed = 2, Deleted = 3, Printed = 4 };

    // "создание", "изменение", "удаление", "печать"; empty for other codes.
    static QString actionName(int action);
    // The words of the document kinds in TableName.
    static QString score() { return QStringLiteral("score"); }
    static QString payment() { return QStringLiteral("payment"); }
    static QString taxBlank() { return QStringLiteral("taxblank"); }
    // "рахунки/угоди/акты", "платіжні доручення", "податкові накладні".
    static QString kindTitle(const QString &kind);

    explicit AuditLog(ViewSet &views);

    // Writes this run's session row; the screen size goes in as "WхH".
    void openSession(const QString &login, const QSize &screen);
    // Stamps the session row's end; nothing when it cannot be found.
    void closeSession();
    qint64 sessionId() const { return m_session; }

    // One entry about the current record of that kind's list (QbScore,
    // QbPayment, QbTaxBlank). A failure is shown and the entry dropped; the
    // document's own work stands.
    void LogEdit(int action, const QString &kind);
    // The print entry of an invoice, naming the template printed.
    void LogPrint(const QString &templatePath);

    // The note of the current record of a kind's list: its fields joined by
    // " | ", at most 200 characters.
    QString note(const QString &kind) const;

private:
    void write(int action, const QString &kind, const QVariant &code, const QString &note);
    DataView *list(const QString &kind) const;

    ViewSet &m_views;
    qint64 m_session = 0;
};
