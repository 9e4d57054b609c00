#include "AuditLog.h"

#include "Messages.h"
#include "SystemInfo.h"
#include "data/DataView.h"
#include "data/DbError.h"
#include "data/Views.h"

#include <QDateTime>
#include <QFileInfo>

namespace {
constexpr int kNoteWidth = 200;
} // namespace

QString AuditLog::actionName(int action)
{
    switch (action) {
    case Created: return QStringLiteral("создание");
    case Changed: return QStringLiteral("изменение");
    case Deleted: return QStringLiteral("удаление");
    case Printed: return QStringLiteral("печать");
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

AuditLog::AuditLog(ViewSet &views) : m_views(views) {}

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
    m_session = users->value(QStringLiteral("ID_EventUser")).toLongLong();
}

void AuditLog::closeSession()
{
    DataView *users = m_views.view(QStringLiteral("QbEventUser"));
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
    return parts.join(QStringLiteral(" | ")).left(kNoteWidth);
}

void AuditLog::write(int action, const QString &kind, const QVariant &code, const QString &note)
{
    DataView *edits = m_views.view(QStringLiteral("TbEventEdit"));
    try {
        edits->append();
        edits->setValue(QStringLiteral("ID_EventUser"), m_session);
        edits->setValue(QStringLiteral("ID_TypeEvent"), action);
        edits->setValue(QStringLiteral("DateEdit"), QDateTime::currentDateTime());
        edits->setValue(QStringLiteral("TableName"), kind);
        edits->setValue(QStringLiteral("ID_Code"), code);
        edits->setValue(QStringLiteral("Note"), note);
        edits->post();
    } catch (const DbError &e) {
        if (edits->state() == DataView::State::Insert)
            edits->cancel();
        Messages::current().message(Messages::Kind::Error, e.message());
    }
}

void AuditLog::LogEdit(int action, const QString &kind)
{
    const DataView *v = list(kind);
    if (!v)
        return;
    const QString key = kind == score() ? QStringLiteral("ID_Score")
                        : kind == payment() ? QStringLiteral("ID_Payment")
                                            : QStringLiteral("ID_TaxBlank");
    write(action, kind, v->currentRow() >= 0 ? v->value(key) : QVariant(), note(kind));
}

void AuditLog::LogPrint(const QString &templatePath)
{
    const DataView *v = list(score());
    if (!v || v->currentRow() < 0)
        return;
    const QString text = QStringList{v->value(QStringLiteral("Score_Num")).toString(),
                                     v->displayText(QStringLiteral("Score_Date")),
                                     QFileInfo(templatePath).fileName()}
                             .join(QStringLiteral(" | "))
                             .left(kNoteWidth);
    write(Printed, score(), v->value(QStringLiteral("ID_Score")), text);
}
