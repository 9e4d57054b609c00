#pragma once
// The data of one run: the connections, the two data modules with their
// views, the user's rights and the audit log. Windows reach the data
// through it; it ends the audit session when it goes.

#include "AuditLog.h"
#include "Rights.h"
#include "data/Connection.h"
#include "data/DataModules.h"

#include <QSize>

#include <memory>

class Kuatu;
class SqlHelpers;
class WorkstationSettings;

class Session {
public:
    using StepReport = Structure::StepReport;

    explicit Session(WorkstationSettings &settings);
    ~Session();

    // Log-in, the structure check and DM2's views, the audit session row.
    // False when a connection is missing (log-in cancelled or refused).
    bool startDm2(const StepReport &report = {}, const QSize &screen = QSize());
    // The rights, the read-only document views, DM1's views. False when a
    // step failed (shown already).
    bool startDm1(const StepReport &report = {});

    WorkstationSettings &settings() const { return m_settings; }
    Connection &connection() { return m_connection; }
    DataModules &modules() const { return *m_modules; }
    ViewSet &views() const { return m_modules->views(); }
    DataView *view(const QString &name) const { return m_modules->view(name); }
    const Rights &rights() const { return m_rights; }
    AuditLog &audit() const { return *m_audit; }
    // The helpers on the OLE DB connection.
    SqlHelpers sql() const;
    const QString &loginName() const { return m_connection.loginName(); }
    // The territorial-code operations over this run's views, with the names
    // they leave behind; made on first use (defined with the codes, in
    // reference/Kuatu.cpp).
    Kuatu &kuatu();

private:
    WorkstationSettings &m_settings;
    Connection m_connection;
    std::unique_ptr<DataModules> m_modules;
    std::unique_ptr<AuditLog> m_audit;
    std::unique_ptr<Kuatu, void (*)(Kuatu *)> m_kuatu{nullptr, nullptr};
    Rights m_rights;
};
