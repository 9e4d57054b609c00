#pragma once
// The start of the program in its order: the splash window with the
// workstation checks and the start-up log, the log-in and the first data
// module, the rights and the second, the settings dialog, and then the main
// window shown maximised. Any failed check, a cancelled log-in or a missing
// connection ends the start in an orderly way.

#include <QString>

#include <functional>
#include <memory>

class QWidget;
class Session;
class TAbout;
class TSetup;
class WorkstationSettings;

class Startup {
public:
    // Makes the main window over the session's data, given the settings
    // dialog it opens from its menu.
    using MainWindowFactory = std::function<QWidget *(Session &, TSetup *)>;

    explicit Startup(MainWindowFactory factory);
    ~Startup();

    // True when the main window runs; false when the program is to end.
    bool run();

    WorkstationSettings *settings() const { return m_settings.get(); }
    Session *session() const { return m_session.get(); }
    TSetup *setup() const { return m_setup.get(); }
    QWidget *mainWindow() const { return m_main.get(); }
    const QString &workFolder() const { return m_workFolder; }

private:
    MainWindowFactory m_factory;
    QString m_workFolder;
    std::unique_ptr<WorkstationSettings> m_settings;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<TSetup> m_setup;
    std::unique_ptr<QWidget> m_main;
};
