#pragma once
// The two data modules of a run: the views of DM2 and DM1 over the two
// connections, opened at start in the order of the structure check.

#include "Structure.h"
#include "Views.h"

#include <QString>

#include <memory>

class Connection;
class LiveLists;

class DataModules {
public:
    using StepReport = Structure::StepReport;

    DataModules(Connection &connection, QString workFolder);
    ~DataModules();

    // DM2: the upgrade steps (when the stored version is not this
    // program's), then the general tables. False when a step failed (the
    // error was shown).
    bool openDm2(const QString &storedVersion, const StepReport &report = {});
    // DM1: people, firms, prices, the documents and the statistical tables.
    bool openDm1(const StepReport &report = {});

    // Runs after the views of each loading step were opened (the audit
    // session row is written when its table has been opened).
    void setAfterStep(std::function<void(const QString &step)> hook) { m_afterStep = std::move(hook); }

    ViewSet &views() const { return *m_views; }
    DataView *view(const QString &name) const { return m_views->view(name); }
    Connection &connection() const { return m_connection; }
    const QString &workFolder() const { return m_workFolder; }

private:
    Structure::OpenTable opener();

    Connection &m_connection;
    QString m_workFolder;
    std::unique_ptr<ViewSet> m_views;
    // The table views follow what other workstations save.
    std::unique_ptr<LiveLists> m_live;
    std::function<void(const QString &)> m_afterStep;
};
