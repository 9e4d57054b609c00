/*
 * Brings up one run's data in two steps. startDm2 logs in and hands the log-in a callback that
 * builds the data modules and the audit log and opens the first module; startDm1 then works out
 * the rights and opens the second. Until that callback has run, the modules and the audit log are
 * null.
 */
#include "Session.h"

#include "base/WorkstationSettings.h"
#include "data/DbError.h"
#include "data/SqlHelpers.h"
#include "reference/Kuatu.h"

Session::Session(WorkstationSettings &settings) : m_settings(settings) {}

Session::~Session()
{
    if (m_audit) {
        try {
            m_audit->closeSession();
        } catch (const DbError &) {
            // the run ends anyway; the row keeps an empty end
        }
    }
    // The audit log uses the modules' views and the modules use the connection, so they go in the
    // reverse order of their making.
    m_audit.reset();
    m_modules.reset();
    m_connection.close();
}

SqlHelpers Session::sql() const
{
    return SqlHelpers(m_connection.server(), m_connection.oleDb());
}

bool Session::startDm2(const StepReport &report, const QSize &screen)
{
    return m_connection.logIn(m_settings, report, [&] {
        m_modules = std::make_unique<DataModules>(m_connection, m_settings.workFolder());
        m_audit = std::make_unique<AuditLog>(m_modules->views());
        // Set before openDm2, whose steps it listens to: the audit row is opened after the step
        // named EventUser.
        m_modules->setAfterStep([this, screen](const QString &step) {
            if (step == QLatin1String("EventUser"))
                m_audit->openSession(m_connection.loginName(), screen);
        });
        m_modules->openDm2(m_connection.storedVersion(), report);
    });
}

bool Session::startDm1(const StepReport &report)
{
    if (!m_modules)
        return false;
    m_rights = Rights::compute(sql(), loginName());
    views().applyRights(m_rights.fEditScore, m_rights.fEditPayment, m_rights.fEditTaxBlank);
    return m_modules->openDm1(report);
}

Kuatu &Session::kuatu()
{
    if (!m_kuatu)
        m_kuatu = std::make_unique<Kuatu>(views());
    return *m_kuatu;
}
