/*
 * Builds the views over the connection's two handles, has LiveLists watch those backed by a table,
 * and lets Structure drive their opening step by step through the callback from opener().
 */
#include "DataModules.h"

#include "Connection.h"
#include "DataView.h"
#include "LiveLists.h"

DataModules::DataModules(Connection &connection, QString workFolder)
    : m_connection(connection), m_workFolder(std::move(workFolder)),
      m_views(std::make_unique<ViewSet>(connection.server(), connection.engine(), connection.oleDb())),
      m_live(std::make_unique<LiveLists>(connection.server()))
{
    for (const ViewSet::Info &info : m_views->catalog())
        if (!info.table.isEmpty())
            m_live->watch(info.view);
}

// Defined here because unique_ptr needs the complete LiveLists type to destroy it.
DataModules::~DataModules() = default;

Structure::OpenTable DataModules::opener()
{
    return [this](const QString &step) {
        // Views already open are skipped; the hook runs last, so it can rely on this step's
        // tables.
        for (DataView *v : m_views->openingViews(step))
            if (!v->isOpen())
                v->open();
        if (m_afterStep)
            m_afterStep(step);
    };
}

bool DataModules::openDm2(const QString &storedVersion, const StepReport &report)
{
    return Structure(m_connection, m_workFolder, report).openDm2(storedVersion, opener());
}

bool DataModules::openDm1(const StepReport &report)
{
    return Structure(m_connection, m_workFolder, report).openDm1(opener());
}
