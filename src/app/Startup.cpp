/*
 * Takes the program from its folders and settings through the splash checks and the log-in to the
 * maximised main window, which gets the session and the settings dialog by reference and pointer.
 * Each stage needs the one before it, and the members are released in reverse, windows before
 * data.
 */
#include "Startup.h"

#include "base/Deployment.h"
#include "base/Folders.h"
#include "FAbout.h"
#include "FSetup.h"
#include "Session.h"
#include "base/WorkstationSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

Startup::Startup(MainWindowFactory factory) : m_factory(std::move(factory)) {}

Startup::~Startup()
{
    // The windows go first; the session then closes its audit row and the
    // connections.
    m_main.reset();
    m_setup.reset();
    m_session.reset();
}

bool Startup::run()
{
    m_workFolder = Folders::data();
    m_settings = std::make_unique<WorkstationSettings>(Deployment::load(m_workFolder), m_workFolder);

    auto splash = std::make_unique<TAbout>(m_workFolder);
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();
    if (!splash->runChecks(m_settings->deployment().supportEmail))
        return false;

    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize();
    // The callback holds a bare pointer to the splash, so it must not be called once the splash is
    // reset below.
    const auto report = [s = splash.get()](const QString &step) { s->ReportLoadingStep(step); };
    m_session = std::make_unique<Session>(*m_settings);
    if (!m_session->startDm2(report, screen)) {
        // Dropped so that session() gives null after a start that did not succeed.
        m_session.reset();
        return false;
    }
    m_session->startDm1(report);

    m_setup = std::make_unique<TSetup>(*m_settings);
    // The factory returns a bare pointer; ownership passes to m_main here.
    m_main.reset(m_factory(*m_session, m_setup.get()));
    splash.reset(); // ends the start-up log
    if (QGuiApplication::primaryScreen()) // where no window manager maximises
        m_main->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    m_main->showMaximized();
    return true;
}
