/*
 * Offers database maintenance in windows: functions that back up and restore the open database, a
 * dialog that sets up a server, and one that moves data between a file and a server. Questions and
 * outcomes go through Prompter, and the database work is left to Backup, DatabaseCopy and
 * ServerSetup. Copies and stepped backups call back into this code: the callback moves a progress
 * bar, lets Qt process events so that a click to stop is noticed, and returns false to stop the
 * work. Failures arrive as DbError or as a problem text, where an empty text means success.
 */
#include "ServerTools.h"

#include "BackupCommand.h"

#include "base/Deployment.h"
#include "FGreed.h"
#include "Prompter.h"
#include "Session.h"
#include "base/WorkstationSettings.h"
#include "data/Backup.h"
#include "data/Connection.h"
#include "data/DatabaseCopy.h"
#include "data/DbError.h"
#include "data/NewDatabaseFile.h"
#include "base/OutputFile.h"
#include "data/ServerSetup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

// Serves the free functions and the progress classes. Inside the dialogs the tr inherited from
// QDialog hides it, so their texts are not looked up in this context.
QString tr(const char *text)
{
    return QCoreApplication::translate("ServerTools", text);
}

// For messages only; the paths handed to Backup and Connection are not passed through it.
QString native(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// Shared by backup, restore and the browse button of TCopyDatabase, so all three offer the same
// files.
QString backupFilter()
{
    return tr("Резервні копії бази даних (*.db)");
}

// The progress window of a copy; Esc (closing it) cancels.
class CopyProgressWindow {
public:
    // The window is shown at once, before the first step is reported. Its main scale is in
    // thousandths, whatever the number of rows.
    explicit CopyProgressWindow(QWidget *parent) : m_window(parent)
    {
        m_window.setWindowTitle(tr("Рух процесу"));
        m_window.show();
        m_window.setMaximum(1000);
        m_window.setSubMaximum(1);
    }
    // Returns false once the window has been closed, which asks the copy to stop. With 300 of 1200
    // rows done the position is 250; with no rows at all it goes straight to 1000.
    bool operator()(const CopyProgress &p)
    {
        m_window.setPosition(p.rowsTotal > 0 ? int(p.rowsDone * 1000 / p.rowsTotal) : 1000);
        // At least 1, so a report with no tables doesn't give the second bar an empty range.
        m_window.setSubMaximum(qMax(1, p.tableCount));
        m_window.setSubPosition(p.tableIndex);
        // A close click is only delivered here; without this call isVisible would stay true and
        // the copy could not be stopped.
        QCoreApplication::processEvents();
        return m_window.isVisible();
    }

private:
    TGreed m_window;
};

// The progress window of a backup of the embedded file, shown at its first
// step; closing it stops the backup.
class FileBackupProgress {
public:
    // Creates no window yet, so a backup that ends without reporting a step doesn't flash one.
    explicit FileBackupProgress(QWidget *parent) : m_parent(parent) {}
    bool operator()(qint64 done, qint64 total)
    {
        // A window the user closed is hidden but still held, so later steps keep returning false
        // instead of opening another.
        if (!m_window) {
            m_window = std::make_unique<TGreed>(m_parent);
            m_window->setWindowTitle(tr("Резервна копія бази даних"));
            m_window->setMaximum(1000);
            m_window->setSubMaximum(1);
            m_window->show();
        }
        m_window->setPosition(total > 0 ? int(done * 1000 / total) : 1000);
        QCoreApplication::processEvents();
        return m_window->isVisible();
    }
    // Removes the window ahead of a message. A step reported after this would open a new one.
    void close() { m_window.reset(); }

private:
    QWidget *m_parent;
    std::unique_ptr<TGreed> m_window;
};

} // namespace

namespace ServerTools {

// Saves the open database to a file the user picks. True means the copy was made; leaving the file
// dialog, stopping the work and an error all give false.
bool backup(QWidget *parent, const Server &server, const QString &workFolder)
{
    Prompter &ask = Prompter::current();
    const QString folder = Backup::defaultFolder(workFolder);
    // Created beforehand so that the file dialog can open in it with the suggested name.
    QDir().mkpath(folder);
    const QString file = ask.saveFileName(parent, tr("Резервна копія бази даних"), backupFilter(), QStringLiteral("db"),
                                          QDir(folder).filePath(Backup::fileName()));
    if (file.isEmpty())
        return false;
    try {
        if (server.kind() == Server::Kind::Sqlite) {
            FileBackupProgress progress(parent);
            // std::ref because the unique_ptr inside makes the object impossible to copy into a
            // callback.
            Backup::backupFile(server.settings().localFile, file, std::ref(progress));
        } else {
            CopyProgressWindow progress(parent);
            // The lambda holds the progress by reference, since the window in it is a widget and
            // can't be copied. Both progress objects live inside their branch, so the window is
            // gone before any message below appears.
            Backup::backupServer(server, file, workFolder, Deployment::load(workFolder).defaultPassword,
                                 [&](const CopyProgress &p) { return progress(p); });
        }
    } catch (const CopyCancelled &) {
        // Stopping was the user's own choice, so it is reported as information and not as an
        // error.
        ask.message(parent, Messages::Kind::Information, tr("Резервну копію не зроблено: її скасовано."));
        return false;
    } catch (const DbError &e) {
        ask.message(parent, Messages::Kind::Error, e.message());
        return false;
    }
    ask.message(parent, Messages::Kind::Information,
                tr("Резервну копію бази даних збережено й перевірено:\n%1").arg(native(file)));
    return true;
}

// A copy made by pg_dump (hox2 --backup beside its file) put back with
// pg_restore as the session's login.
bool restoreDump(QWidget *parent, const Server &server, const QString &file)
{
    // Reached from restore once a .dump file was picked for a server. Asks for confirmation, then
    // works under a wait cursor, as no progress is reported. True means the data was replaced.
    Prompter &ask = Prompter::current();
    if (!ask.message(parent, Messages::Kind::Confirmation,
                     tr("Замінити всі дані в базі даних %1 на сервері %2 даними копії pg_dump %3?\nУсе, що збережено "
                        "після цієї копії, буде втрачено на всіх робочих станціях.")
                         .arg(server.settings().database, server.settings().server, native(file))))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Failure comes back as text here, not as DbError.
    const QString problem = BackupCommand::restoreDump(server.settings(), file);
    QApplication::restoreOverrideCursor();
    if (!problem.isEmpty()) {
        ask.message(parent, Messages::Kind::Error, tr("Базу даних не відновлено. ") + problem);
        return false;
    }
    ask.message(parent, Messages::Kind::Information, tr("Базу даних відновлено з копії pg_dump %1.").arg(native(file)));
    return true;
}

// Replaces the data of the open database with a chosen copy. The order is pick, check, confirm,
// replace: a damaged copy is turned down before the user is asked to give up the present data.
// True means the data was replaced.
bool restore(QWidget *parent, const Server &server, const QString &workFolder)
{
    Prompter &ask = Prompter::current();
    const bool onServer = server.kind() == Server::Kind::Postgres;
    const QString file = ask.openFileName(parent, tr("Відновлення з резервної копії"),
                                          onServer ? backupFilter() + QStringLiteral(";;") + tr("Копії pg_dump (*.dump)")
                                                   : backupFilter(),
                                          QStringLiteral("db"), Backup::defaultFolder(workFolder));
    if (file.isEmpty())
        return false;
    // A dump is not a database file, so it leaves before Backup::check. The extension is matched
    // in any case: office.DUMP counts too. For an embedded database such a name goes on to the
    // check like any other file.
    if (onServer && file.endsWith(QLatin1String(".dump"), Qt::CaseInsensitive))
        return restoreDump(parent, server, file);
    const QString problem = Backup::check(file);
    if (!problem.isEmpty()) {
        ask.message(parent, Messages::Kind::Error, tr("Базу даних не відновлено. ") + problem);
        return false;
    }
    const bool local = server.kind() == Server::Kind::Sqlite;
    const QString where = local ? tr("файлі %1").arg(native(server.settings().localFile))
                                : tr("базі даних %1 на сервері %2").arg(server.settings().database, server.settings().server);
    // One question covers both kinds of database through `where`. A copy without a checksum is
    // still accepted, but the question then adds that only the file's integrity could be checked.
    if (!ask.message(parent, Messages::Kind::Confirmation,
                     tr("Замінити всі дані в %1 даними резервної копії %2?\nУсе, що збережено після цієї копії, "
                        "буде втрачено на всіх робочих станціях.")
                             .arg(where, native(file))
                         + (Backup::hasChecksum(file)
                                ? QString()
                                : tr("\nУ цієї копії немає контрольної суми (її зроблено старішою версією програми "
                                     "або не нею): перевірено лише цілісність файлу."))))
        return false;
    try {
        // If keeping the present data fails, its DbError skips restoreFile and the database stays
        // as it was.
        if (local) {
            // What is there now is kept first, in case the wrong copy was chosen.
            Backup::backupFile(server.settings().localFile,
                               QDir(Backup::defaultFolder(workFolder)).filePath(Backup::fileName()));
            QApplication::setOverrideCursor(Qt::WaitCursor);
            // The wait cursor has to go whatever was thrown, or it would stay over the error
            // message; the exception then travels on to the handlers below.
            try {
                Backup::restoreFile(file, server.settings().localFile);
            } catch (...) {
                QApplication::restoreOverrideCursor();
                throw;
            }
            QApplication::restoreOverrideCursor();
        } else {
            // Only this branch passes a callback, so only a restore on a server can be stopped
            // halfway.
            CopyProgressWindow progress(parent);
            Backup::restoreServer(server, file, [&](const CopyProgress &p) { return progress(p); });
        }
    } catch (const CopyCancelled &) {
        ask.message(parent, Messages::Kind::Information, tr("Відновлення скасовано; базу даних не змінено."));
        return false;
    } catch (const DbError &e) {
        ask.message(parent, Messages::Kind::Error, e.message());
        return false;
    }
    // The message announces that the program closes, but this function only returns true; the
    // closing is left to the caller.
    ask.message(parent, Messages::Kind::Information,
                tr("Базу даних відновлено з резервної копії %1.\nПрограма закриється; запустіть її знову.")
                    .arg(native(file)));
    return true;
}

// Makes the periodic backup of an embedded database when the program ends. Returns what autoBackup
// gives; the string is empty for a server, when no backup is due, after a stop and after an error.
// CopyCancelled and DbError end here, so neither interrupts the closing.
QString backupAtClose(Session &session, QWidget *parent)
{
    const Server &server = session.connection().server();
    if (server.kind() != Server::Kind::Sqlite)
        return QString();
    const WorkstationSettings &settings = session.settings();
    const QString folder = Backup::defaultFolder(settings.workFolder());
    // Keeping 0 or fewer copies switches the automatic backup off. Both tests come before the
    // progress object, so a close with nothing to do stays quick and silent.
    if (settings.backupsKept() <= 0 || Backup::madeWithin(folder, settings.backupEveryDays()))
        return QString();
    // The pages go in steps, the window shows how far and stays alive;
    // closing the progress window stops the backup.
    FileBackupProgress progress(parent);
    // The progress object is declared outside the try so that the error handler can still reach
    // it.
    try {
        return Backup::autoBackup(server.settings().localFile, folder, settings.backupsKept(),
                                  settings.backupEveryDays(), std::ref(progress));
    } catch (const CopyCancelled &) {
        return QString();
    } catch (const DbError &e) {
        // Unlike in backup, the window is still alive in this handler, so it is removed by hand
        // before the warning is shown.
        progress.close();
        Prompter::current().message(parent, Messages::Kind::Warning,
                                    tr("Автоматичну резервну копію не зроблено. ") + e.message());
    }
    return QString();
}

} // namespace ServerTools

// ---- the server set-up dialog -------------------------------------------------------

TServerSetup::TServerSetup(QString workFolder, QWidget *parent) : QDialog(parent), m_workFolder(std::move(workFolder))
{
    // Builds the form only; no server is contacted until the run button is pressed. The widgets
    // get the dialog as their parent, which deletes them with itself.
    setWindowTitle(tr("Налаштування сервера"));
    m_server = new QLineEdit(this);
    m_server->setPlaceholderText(tr("комп'ютер[:порт]"));
    m_admin = new QLineEdit(QStringLiteral("postgres"), this);
    m_adminPassword = new QLineEdit(this);
    m_owner = new QLineEdit(this);
    m_ownerPassword = new QLineEdit(this);
    m_confirmation = new QLineEdit(this);
    // These three are hidden while typed, which is why the owner's password has a second field to
    // catch a slip.
    for (QLineEdit *e : {m_adminPassword, m_ownerPassword, m_confirmation})
        e->setEchoMode(QLineEdit::Password);
    m_log = new QPlainTextEdit(this);
    m_log->setReadOnly(true);
    m_run = new QPushButton(tr("Налаштувати"), this);
    auto *close = new QPushButton(tr("Закрити"), this);

    auto *form = new QFormLayout;
    form->addRow(tr("Сервер PostgreSQL"), m_server);
    form->addRow(tr("Адміністратор сервера"), m_admin);
    form->addRow(tr("Пароль адміністратора"), m_adminPassword);
    form->addRow(tr("Власник бази даних"), m_owner);
    form->addRow(tr("Пароль власника"), m_ownerPassword);
    form->addRow(tr("Підтвердження"), m_confirmation);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_run);
    buttons->addWidget(close);
    auto *top = new QVBoxLayout(this);
    auto *about = new QLabel(tr("Створює базу даних dax, її ролі, логін власника (адміністратора програми) і "
                                "таблиці. Повторний запуск нічого не змінює."),
                             this);
    about->setWordWrap(true);
    top->addWidget(about);
    top->addLayout(form);
    // The stretch of 1 gives the log the extra height when the dialog grows.
    top->addWidget(m_log, 1);
    top->addLayout(buttons);
    resize(520, 460);
    // The bool that runSetup returns is ignored by the signal; it is there for direct callers.
    connect(m_run, &QPushButton::clicked, this, &TServerSetup::runSetup);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// Checks the fields, runs the set-up with its steps going to the log, then shows the summary or
// the error both in the log and in a message. True only when ServerSetup::run came through. The
// dialog stays open either way, so the user can correct a field and try again.
bool TServerSetup::runSetup()
{
    Prompter &ask = Prompter::current();
    if (m_server->text().trimmed().isEmpty() || m_admin->text().trimmed().isEmpty() || m_owner->text().trimmed().isEmpty()) {
        ask.message(this, Messages::Kind::Error,
                    tr("Заповніть поля \"Сервер PostgreSQL\", \"Адміністратор сервера\" і \"Власник бази даних\"."));
        return false;
    }
    // An empty owner password is refused with the same message as a mismatch. The administrator's
    // password is not checked here; whether an empty one will do is up to the server.
    if (m_ownerPassword->text().isEmpty() || m_ownerPassword->text() != m_confirmation->text()) {
        ask.message(this, Messages::Kind::Error, tr("Пароль власника і підтвердження не збігаються."));
        return false;
    }
    ServerSetupRequest rq;
    // Names are trimmed because a pasted space would break them; passwords are not, as a space can
    // belong to one.
    rq.server = m_server->text().trimmed();
    rq.adminUser = m_admin->text().trimmed();
    rq.adminPassword = m_adminPassword->text();
    rq.ownerLogin = m_owner->text().trimmed();
    rq.ownerPassword = m_ownerPassword->text();
    rq.workFolder = m_workFolder;
    m_log->clear();
    // Events are processed during the run, so a second start is blocked for that time.
    m_run->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = false;
    QString text;
    try {
        const ServerSetupResult result = ServerSetup::run(rq, [this](const QString &step) {
            m_log->appendPlainText(step);
            // Lets the log repaint after each step but holds back clicks and keys, so the dialog
            // can't be closed while the set-up works. The copy windows do take input, because
            // there it is the way to cancel.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        text = ServerSetup::summary(rq, result);
        ok = true;
    } catch (const DbError &e) {
        text = e.message();
    }
    // Reached after success and after DbError alike, so the cursor and the button come back in
    // both cases.
    QApplication::restoreOverrideCursor();
    m_run->setEnabled(true);
    // The administrator's password is wanted again for another run; the owner's fields keep their
    // text.
    m_adminPassword->clear();
    m_log->appendPlainText(text);
    ask.message(this, ok ? Messages::Kind::Information : Messages::Kind::Error, text);
    return ok;
}

// ---- the copy window --------------------------------------------------------------------

TCopyDatabase::TCopyDatabase(QString workFolder, QWidget *parent) : QDialog(parent), m_workFolder(std::move(workFolder))
{
    setWindowTitle(tr("Перенесення бази даних"));
    m_direction = new QComboBox(this);
    // The order of these two items is relied on elsewhere: index 0 means to the server, index 1
    // means to the file.
    m_direction->addItem(tr("З файлу бази даних на сервер"));
    m_direction->addItem(tr("З сервера у файл бази даних"));
    // Starts with the embedded database of the working folder, the likeliest file to move.
    m_file = new QLineEdit(QDir::toNativeSeparators(QDir(m_workFolder).filePath(Connection::localFileName())), this);
    m_fileUser = new QLineEdit(QStringLiteral("sa"), this);
    m_filePassword = new QLineEdit(this);
    m_server = new QLineEdit(this);
    m_server->setPlaceholderText(tr("комп'ютер[:порт]"));
    m_serverUser = new QLineEdit(this);
    m_serverPassword = new QLineEdit(this);
    for (QLineEdit *e : {m_filePassword, m_serverPassword})
        e->setEchoMode(QLineEdit::Password);
    m_force = new QCheckBox(tr("Замінити дані, що вже є в базі даних, куди копіюється"), this);
    m_progress = new QProgressBar(this);
    // Thousandths, matching the value that runCopy works out from the row counts.
    m_progress->setRange(0, 1000);
    m_progress->setValue(0);
    m_status = new QLabel(this);
    m_copy = new QPushButton(tr("Копіювати"), this);
    m_close = new QPushButton(tr("Закрити"), this);
    auto *browse = new QPushButton(QStringLiteral("..."), this);
    browse->setFixedWidth(30);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file);
    fileRow->addWidget(browse);
    auto *form = new QFormLayout;
    form->addRow(tr("Напрям"), m_direction);
    form->addRow(tr("Файл бази даних"), fileRow);
    form->addRow(tr("Логін файлу"), m_fileUser);
    form->addRow(tr("Пароль файлу"), m_filePassword);
    form->addRow(tr("Сервер PostgreSQL"), m_server);
    form->addRow(tr("Логін сервера"), m_serverUser);
    form->addRow(tr("Пароль сервера"), m_serverPassword);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_copy);
    buttons->addWidget(m_close);
    auto *top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addWidget(m_force);
    top->addWidget(m_progress);
    top->addWidget(m_status);
    top->addLayout(buttons);
    resize(540, sizeHint().height());

    // The direction is read at the click, not when the dialog is built, so changing it later still
    // opens the right kind of file dialog.
    connect(browse, &QPushButton::clicked, this, [this] {
        const bool toFile = m_direction->currentIndex() == 1;
        const QString title = tr("Файл бази даних");
        const QString filter = backupFilter();
        // A target may not exist yet and needs a save dialog; a source has to exist. An empty
        // answer means the dialog was left, and the field keeps its text.
        const QString f = toFile ? Prompter::current().saveFileName(this, title, filter, QStringLiteral("db"), m_file->text())
                                 : Prompter::current().openFileName(this, title, filter, QStringLiteral("db"), m_file->text());
        if (!f.isEmpty())
            m_file->setText(QDir::toNativeSeparators(f));
    });
    connect(m_copy, &QPushButton::clicked, this, &TCopyDatabase::runCopy);
    connect(m_close, &QPushButton::clicked, this, &TCopyDatabase::reject);
}

// Esc, the window's close button and the m_close button all lead here. During a copy they only set
// a flag and leave the dialog open, because runCopy is still on the stack and using its widgets;
// once it has finished, the next press closes the dialog.
void TCopyDatabase::reject()
{
    if (m_running) { // the copy stops at its next step and stores nothing
        m_cancelled = true;
        return;
    }
    QDialog::reject();
}

// Copies in the chosen direction and returns true when the data was copied and, for a new file,
// put in place. The checks come first and leave the dialog as it was; after them, both outcomes
// pass through the same clean-up at the end, which sets the buttons and flags back.
bool TCopyDatabase::runCopy()
{
    Prompter &ask = Prompter::current();
    const bool toServer = m_direction->currentIndex() == 0;
    const QString path = QDir::fromNativeSeparators(m_file->text().trimmed());
    // The file's login may stay blank, since it then becomes "sa"; a server has no such default.
    if (path.isEmpty() || m_server->text().trimmed().isEmpty() || m_serverUser->text().trimmed().isEmpty()) {
        ask.message(this, Messages::Kind::Error,
                    tr("Заповніть поля \"Файл бази даних\", \"Сервер PostgreSQL\" і \"Логін сервера\"."));
        return false;
    }
    // An empty file gets its own message, because SQLite would open it as a database without
    // tables and there would be nothing to copy.
    if (toServer && (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0)) {
        ask.message(this, Messages::Kind::Error,
                    QFileInfo(path).isFile() ? tr("Файл %1 порожній: копіювати з нього нічого.").arg(native(path))
                                             : tr("Файлу %1 немає.").arg(native(path)));
        return false;
    }
    // An existing target file is opened and filled where it stands; only a missing one goes
    // through a temporary file.
    const bool newFile = !toServer && !QFileInfo(path).exists();
    if (newFile) {
        const QString refused = OutputFile::refusal(path, false);
        if (!refused.isEmpty()) {
            ask.message(this, Messages::Kind::Error, refused);
            return false;
        }
    }
    // A new file is built under a temporary name and named only when checked.
    std::optional<NewDatabaseFile> building;
    if (newFile)
        building.emplace(path);
    ConnectionSettings file;
    file.server = QStringLiteral("(local)");
    // From here `path` is only for messages and the final name; the connection works on the
    // temporary file.
    file.localFile = newFile ? building->buildPath() : path;
    file.readOnly = toServer; // the source is only read
    file.user = m_fileUser->text().trimmed().isEmpty() ? QStringLiteral("sa") : m_fileUser->text().trimmed();
    file.password = m_filePassword->text();
    // A new file's "sa" takes the password typed in this dialog, while an existing file is opened
    // with the default password of the deployment.
    file.defaultPassword = newFile ? file.password : Deployment::load(m_workFolder).defaultPassword;
    ConnectionSettings server;
    server.server = m_server->text().trimmed();
    server.user = m_serverUser->text().trimmed();
    server.password = m_serverPassword->text();

    Connection fileConnection(QStringLiteral("hox2-move-file-"));
    Connection serverConnection(QStringLiteral("hox2-move-server-"));
    // Set before the first processEvents, so that a close click is already treated as a cancel.
    // Clearing m_cancelled keeps an earlier cancel from stopping this copy at once.
    m_running = true;
    m_cancelled = false;
    // Blocks a second copy from starting inside this one while events are processed.
    m_copy->setEnabled(false);
    m_close->setText(tr("Скасувати"));
    m_progress->setValue(0);
    bool ok = false;
    QString text;
    try {
        // Each step has its own handler, so the message can name the file, the server or the
        // missing rights; the outer handler only stores the text.
        try {
            fileConnection.open(file);
        } catch (const DbError &) {
            throw DbError(tr("Не вдалося відкрити файл %1 з логіном %2: невірний логін чи пароль, або це не база "
                             "даних програми.")
                              .arg(native(path), file.user));
        }
        try {
            serverConnection.open(server);
        } catch (const DbError &) {
            throw DbError(tr("Не вдалося з'єднатися з базою даних на сервері %1 як %2: сервер недоступний або логін "
                             "чи пароль невірні.")
                              .arg(server.server, server.user));
        }
        // From here on the code doesn't depend on the direction, apart from entering the
        // administrator on a server.
        Connection &target = toServer ? serverConnection : fileConnection;
        Connection &source = toServer ? fileConnection : serverConnection;
        m_status->setText(tr("Підготовка таблиць"));
        // Paints the status before the table preparation, which reports no progress. A cancel
        // clicked now is remembered and takes effect at the copy's first progress report.
        QCoreApplication::processEvents();
        try {
            DatabaseCopy::prepare(target, m_workFolder);
        } catch (const DbError &) {
            throw DbError(tr("Не вдалося створити таблиці програми там, куди копіюється: у логіну %1 немає прав "
                             "власника.")
                              .arg(target.loginName()));
        }
        const auto progress = [this](const CopyProgress &p) {
            // With 450 of 1800 rows done the value is 250; without rows the bar is full at once.
            m_progress->setValue(p.rowsTotal > 0 ? int(p.rowsDone * 1000 / p.rowsTotal) : 1000);
            // Indexing is tested first; otherwise an empty table name means that the copied data
            // is being checked.
            m_status->setText(p.indexing         ? tr("Побудова індексів")
                              : p.table.isEmpty() ? tr("Перевірка скопійованого")
                                                  : tr("%1 (%2 з %3)").arg(p.table).arg(p.tableIndex).arg(p.tableCount));
            QCoreApplication::processEvents();
            // processEvents above may have run reject, so the flag is read after it; false asks
            // the copy to stop.
            return !m_cancelled;
        };
        const CopyResult result = DatabaseCopy::copy(source.server(), source.oleDb(), target.server(), target.oleDb(),
                                                     {m_force->isChecked(), progress});
        m_progress->setValue(1000);
        // The login that moved the office onto the server stays its administrator.
        if (toServer)
            ServerSetup::ensureAdministrator(target.oleDb(), server.user);
        text = tr("Скопійовано %1 рядків з %2 таблиць; кількість рядків і контрольні суми всіх таблиць "
                  "збігаються з джерелом.")
                   .arg(result.rows)
                   .arg(result.tables.size());
        ok = true;
    } catch (const DbError &e) {
        text = e.message();
    }
    // Both are closed on success and on failure, and before putInPlace, because the file
    // connection works on the temporary file that is about to get its real name.
    fileConnection.close();
    serverConnection.close();
    // The main try has ended, so this needs its own handler. A failure here turns the success text
    // into an error: the rows were copied, but the file never got its name.
    if (ok && building) {
        try {
            building->putInPlace();
        } catch (const DbError &e) {
            ok = false;
            text = e.message();
        }
    }
    // Done before the message, so that no temporary file lies about while the user reads it.
    building.reset(); // a file not put in place goes
    m_running = false;
    m_copy->setEnabled(true);
    m_close->setText(tr("Закрити"));
    // The outcome also stays in the dialog after the message is closed.
    m_status->setText(text);
    ask.message(this, ok ? Messages::Kind::Information : Messages::Kind::Error, text);
    return ok;
}
