#include "DataModules.h"

#include "Connection.h"
#include "DataView.h"

DataModules::DataModules(Connection &connection, QString workFolder)
    : m_connection(connection), m_workFolder(std::move(workFolder)),
      m_views(std::make_unique<ViewSet>(connection.server(), connection.engine(), connection.oleDb()))
{
}

DataModules::~DataModules() = default;

Structure::OpenTable DataModules::opener()
{
    return [this](const QString &step) {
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
