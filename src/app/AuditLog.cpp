/*
 * Records who worked with the program and what was done to its documents. A log registers itself
 * under its ViewSet when constructed, so code that holds only the views can find it again.
 * openSession has to come before any entry: it stores the session row and keeps its key in
 * m_session, which later entries carry and closeSession uses to find the row. The short LogEdit
 * and LogPrint take the key and note from a list's current record and hand them to the full
 * LogEdit, which writes the EventEdit row.
 */
#include "AuditLog.h"

#include "base/Messages.h"
#include "SystemInfo.h"
#include "data/DataView.h"
#include "data/DbError.h"
#include "data/Views.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>

namespace {
// Counted in characters; joinNote and the full LogEdit both cut to it.
constexpr int kNoteWidth = 200;

QHash<const ViewSet *, AuditLog *> &logs()
{
    // Local to the function, so the map exists before the first log registers, whatever the order
    // of static initialisation. It holds plain pointers and owns none of the logs.
    static QHash<const ViewSet *, AuditLog *> all;
    return all;
}
} // namespace

QString AuditLog::actionName(int action)
{
    switch (action) {
    case Created: return QStringLiteral("создание");
    case Changed: return QStringLiteral("изменение");
    case Deleted: return QStringLiteral("удаление");
    case Printed: return QStringLiteral("печать");
    case Sent: return QStringLiteral("отправка");
    }
    return QString();
}

QString AuditLog::kindTitle(const QString &kind)
{
    if (kind == score())
        return QStringLiteral("рахунки/угоди/акты");
    if (kind == payment())
        return QStringLiteral("платіжні доручення");
    if (kind == taxBlank())
        return QStringLiteral("податкові накладні");
    return QString();
}

AuditLog::AuditLog(ViewSet &views) : m_views(views)
{
    // A second log on the same views takes the place of the first, since insert overwrites the
    // entry.
    logs().insert(&views, this);
}

AuditLog::~AuditLog()
{
    // Only its own entry may go: with logs A and then B made on the same views, destroying A must
    // leave B findable.
    if (logs().value(&m_views) == this)
        logs().remove(&m_views);
}

AuditLog *AuditLog::of(const ViewSet &views)
{
    return logs().value(&views);
}

QString AuditLog::joinNote(const QStringList &parts)
{
    // The cut falls on the joined text, so the separators count too: three parts spend 6 of the
    // 200 characters on them, and the end of the text is what gets lost.
    return parts.join(QStringLiteral(" | ")).left(kNoteWidth);
}

DataView *AuditLog::list(const QString &kind) const
{
    if (kind == score())
        return m_views.view(QStringLiteral("QbScore"));
    if (kind == payment())
        return m_views.view(QStringLiteral("QbPayment"));
    if (kind == taxBlank())
        return m_views.view(QStringLiteral("QbTaxBlank"));
    return nullptr;
}

void AuditLog::openSession(const QString &login, const QSize &screen)
{
    DataView *users = m_views.view(QStringLiteral("QbEventUser"));
    DataView *access = m_views.view(QStringLiteral("TbAccess"));
    // Both stay null when the login has no row in TbAccess or that list is not open; the session
    // row is written all the same.
    QVariant idAccess;
    QVariant name;
    if (access && access->isOpen() && access->locate(QStringLiteral("Login"), login, DataView::CaseInsensitive)) {
        idAccess = access->value(QStringLiteral("ID_Access"));
        name = access->value(QStringLiteral("Name"));
    }
    users->append();
    users->setValue(QStringLiteral("OS"), SystemInfo::osLine().left(100));
    const QString computer = SystemInfo::computerName();
    users->setValue(QStringLiteral("Computer"), computer.isEmpty() ? QStringLiteral("?") : computer.left(20));
    users->setValue(QStringLiteral("Screen"), QStringLiteral("%1х%2").arg(screen.width()).arg(screen.height()));
    users->setValue(QStringLiteral("Login"), login.left(20));
    users->setValue(QStringLiteral("ID_Access"), idAccess);
    users->setValue(QStringLiteral("Name"), name);
    users->setValue(QStringLiteral("DateIn"), QDateTime::currentDateTime());
    users->post();
    // Read only after post, so that m_session names a stored row. If post throws, it keeps its
    // earlier value, which is 0 at first.
    m_session = users->value(QStringLiteral("ID_EventUser")).toLongLong();
}

void AuditLog::closeSession()
{
    DataView *users = m_views.view(QStringLiteral("QbEventUser"));
    // 0 means that openSession has stored no row.
    if (m_session == 0 || !users || !users->isOpen())
        return;
    if (!users->locate(QStringLiteral("ID_EventUser"), m_session))
        return;
    users->edit();
    users->setValue(QStringLiteral("DateOut"), QDateTime::currentDateTime());
    users->post();
}

QString AuditLog::note(const QString &kind) const
{
    const DataView *v = list(kind);
    if (!v || !v->isOpen() || v->currentRow() < 0)
        return QString();
    QStringList parts;
    if (kind == score())
        parts << v->value(QStringLiteral("Score_Num")).toString() << v->displayText(QStringLiteral("Score_Date"))
              << v->displayText(QStringLiteral("Cust_Name"));
    else if (kind == payment())
        parts << v->value(QStringLiteral("Number")).toString() << v->displayText(QStringLiteral("PaymentDate"));
    else if (kind == taxBlank())
        parts << v->value(QStringLiteral("Number")).toString() << v->value(QStringLiteral("Cust_Name")).toString();
    return joinNote(parts);
}

bool AuditLog::LogEdit(const QSqlDatabase &db, int action, const QString &kind, const QVariant &code,
                       const QString &note)
{
    const QString insert = QStringLiteral(
        "INSERT INTO EventEdit (ID_EventUser, ID_TypeEvent, DateEdit, TableName, ID_Code, Note) VALUES (?, ?, ?, ?, ?, ?)");
    // In the order of the six placeholders. The note is cut here as well because a caller may pass
    // one that never went through joinNote. When sendAtCommit takes the entry, the true returned
    // means handed over, not yet stored.
    const QVariantList values = {m_session, action, QDateTime::currentDateTime(), kind, code, note.left(kNoteWidth)};
    // Inside a document's transaction on the shared server the entry goes
    // with the COMMIT: a failure of its own is shown then, and the document
    // is stored without it.
    if (Transaction::sendAtCommit(db, insert, values,
                                  [](const DbError &e) { Messages::current().message(Messages::Kind::Error, e.message()); }))
        return true;
    // Reached when sendAtCommit did not take the entry, which is then written at once. A DbError
    // stops here, shown and turned into false, so it does not break off the caller's work.
    try {
        Transaction entry(m_views.server(), db);
        execQuery(db, insert, values);
        entry.commit();
        return true;
    } catch (const DbError &e) {
        Messages::current().message(Messages::Kind::Error, e.message());
        return false;
    }
}

bool AuditLog::LogEdit(int action, const QString &kind)
{
    const DataView *v = list(kind);
    if (!v)
        return false;
    // list() has already turned away unknown kinds, so the last branch can only be taxBlank().
    const QString key = kind == score() ? QStringLiteral("ID_Score")
                        : kind == payment() ? QStringLiteral("ID_Payment")
                                            : QStringLiteral("ID_TaxBlank");
    // Without a current row the entry is still written, with a null ID_Code and an empty note.
    return LogEdit(m_views.databaseOf(v), action, kind, v->currentRow() >= 0 ? v->value(key) : QVariant(),
                   note(kind));
}

void AuditLog::LogPrint(const QString &templatePath)
{
    const DataView *v = list(score());
    if (!v || v->currentRow() < 0)
        return;
    // The template's file name stands where note() has the customer: a path ending in
    // forms/act.html adds act.html.
    const QString text = joinNote({v->value(QStringLiteral("Score_Num")).toString(),
                                   v->displayText(QStringLiteral("Score_Date")), QFileInfo(templatePath).fileName()});
    LogEdit(m_views.databaseOf(v), Printed, score(), v->value(QStringLiteral("ID_Score")), text);
}
