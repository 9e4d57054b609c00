/*
 * Holds the rules for administering users, groups and access rules, apart from any window. Reads
 * and edits go through shared data views, whose current row is what the delete and change methods
 * act on, while entry checks and lookups query the tables directly. Saving or deleting a user
 * touches both the server's logins and the user row, so both happen inside one transaction, with
 * the server steps first. A user change starts with putting the row into insert or edit state,
 * then taking the start snapshot, and ends with a save or a cancel. Refusals by the server are
 * reworded for the user before they are passed on.
 */
#include "admin/Administration.h"

#include "data/DataView.h"
#include "data/DbError.h"
#include "data/Server.h"
#include "data/SqlHelpers.h"
#include "data/Views.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>

namespace AdminText {

// The login and the name are joined with a dash, so "user1" and "Storekeeper" end the question as
// "user1 - Storekeeper ?".
QString deleteUserQuestion(const QString &login, const QString &name)
{
    return QCoreApplication::translate("Administration", "Вы уверены, что хотите удалить пользователя ") + login + QStringLiteral(" - ") + name
        + QStringLiteral(" ?");
}

QString deleteRuleKindQuestion(const QString &name)
{
    return QCoreApplication::translate("Administration", "Вы уверены, что хотите удалить правило ") + name + QStringLiteral(" ?");
}

} // namespace AdminText

namespace {

// Turns a missing view into an exception at construction time, so the other methods can use their
// view pointers without testing them.
DataView *required(ViewSet &views, const char *name)
{
    DataView *v = views.view(QString::fromLatin1(name));
    if (!v)
        throw DbError(QStringLiteral("The view %1 is missing.").arg(QString::fromLatin1(name)));
    return v;
}

// The server's own spelling of a login among its database users; empty
// when it is not one of them.
QString serverName(const QStringList &names, const QString &login)
{
    // A blank login matches nobody, and the caller then treats the user as one without a server
    // login.
    if (login.trimmed().isEmpty())
        return QString();
    // The comparison ignores case but returns the name as the server has it: with "Ivan" among the
    // names, the login "ivan" gives "Ivan". Later server calls need that spelling, since names
    // there are case-sensitive.
    for (const QString &name : names)
        if (name.compare(login, Qt::CaseInsensitive) == 0)
            return name;
    return QString();
}

// The database roles of a group.
QList<Server::Role> rolesOf(int group)
{
    // Administrators own the database; members of any other group get the same reading and writing
    // roles. saveUser relies on this when it decides whether a change of group matters to the
    // server.
    if (group == Administration::AdministratorsGroup)
        return {Server::Role::Owner};
    return {Server::Role::Reader, Server::Role::Writer};
}

} // namespace

// The views and the server are borrowed from the view set, not owned, so the set must outlive this
// object.
Administration::Administration(ViewSet &views)
    : m_server(views.server()),
      m_db(views.database(ViewSet::Link::OleDb)),
      m_users(required(views, "TbAccess")),
      m_groups(required(views, "TbRole")),
      m_rules(required(views, "TbRoleLnk")),
      m_ruleKinds(required(views, "TbTypeRole"))
{
}

// ---- the entry ---------------------------------------------------------------------

bool Administration::mayAdminister(const QString &login) const
{
    return !administrator(login).isEmpty();
}

QString Administration::administrator(const QString &login) const
{
    // The first row of the login decides, as the rights do.
    const SqlHelpers sql(m_server, m_db);
    // The login is trimmed and compared without regard to case. Ordering by ID_Access makes the
    // lowest key decide: if row 3 is passive and row 8 of the same login is active, the login is
    // refused.
    QSqlQuery q = execQuery(m_db,
                            QStringLiteral("SELECT A.ID_Status, A.ID_Role, A.Login FROM Access A "
                                           "WHERE lower(A.Login) = lower(?) ORDER BY A.ID_Access"),
                            {login.trimmed()});
    if (!q.next())
        return QString();
    // A null status counts as not active.
    if (q.value(0).isNull() || q.value(0).toInt() != Active)
        return QString();
    // The values are copied out before finish, which gives up the result set; after it the query
    // could no longer supply them. Finishing also frees the connection for the two checks that
    // follow.
    const QVariant group = q.value(1);
    const QString stored = q.value(2).toString();
    q.finish();
    // The group must really exist and must also carry the administration rule. Belonging to a
    // group is not enough by itself.
    if (!sql.QueryHasRows(QStringLiteral("SELECT 1 FROM Role WHERE ID_Role = ?"), {group}))
        return QString();
    if (!sql.QueryHasRows(QStringLiteral("SELECT 1 FROM RoleLnk WHERE ID_Role = ? AND ID_TypeRole = ?"),
                          {group, AdministrationRule}))
        return QString();
    return stored;
}

Administration::Entry Administration::enter(const QString &login, const QString &password) const
{
    // The login as the row keeps it: the shared server's names are
    // case-sensitive, the rows' are lower-case.
    const QString stored = administrator(login);
    // Rights come before the password, so WrongPassword is returned only for a login that may
    // administer, and any other login gets Refused whatever was typed.
    if (stored.isEmpty())
        return Entry::Refused;
    return m_server.checkLogin(stored, password) ? Entry::Open : Entry::WrongPassword;
}

// ---- users ---------------------------------------------------------------------------

void Administration::beginNewUser()
{
    m_users->append();
}

void Administration::beginUserChange()
{
    m_users->edit();
}

// Call this after beginNewUser or beginUserChange and before any field is set: whether the user is
// new is read from the insert state of the view, and the other values have to be the stored ones.
// The login is put in lower case, as saveUser writes it.
Administration::UserStart Administration::userStart() const
{
    UserStart s;
    s.isNew = m_users->state() == DataView::State::Insert;
    s.group = m_users->value(QStringLiteral("ID_Role"));
    s.status = m_users->value(QStringLiteral("ID_Status"));
    s.login = m_users->value(QStringLiteral("Login")).toString().toLower();
    return s;
}

bool Administration::isComplete(const UserInput &input)
{
    // The null test and the test for a positive key together rule out a missing group. The
    // password is not part of this check.
    return !input.group.isNull() && input.group.toInt() > 0 && !input.login.trimmed().isEmpty()
        && !input.name.trimmed().isEmpty();
}

// False for anyone who was not an administrator at the start, including a new user whose group is
// still null. For an administrator a different group or status counts as a change, and so does
// setting a status where there was none.
bool Administration::changesAdministrator(const UserStart &start, const UserInput &input)
{
    if (start.group.isNull() || start.group.toInt() != AdministratorsGroup)
        return false;
    return input.group.toInt() != start.group.toInt() || start.status.isNull() || input.status != start.status.toInt();
}

// Picks the reason by searching the server's message for known words; the first match wins, so the
// order of the tests matters. A text with "must be owner of" matches "must be" and is reported as
// a missing right, before the later test for "owner" is reached. Unknown texts get a general
// reason.
QString Administration::worded(const QString &login, const QString &what, const QString &serverText) const
{
    const QString text = serverText.toLower();
    QString why;
    if (text.contains(QLatin1String("already exists")))
        why = QCoreApplication::translate("Administration", "такий логін на сервері вже є");
    else if (text.contains(QLatin1String("permission")) || text.contains(QLatin1String("must have"))
             || text.contains(QLatin1String("must be")) || text.contains(QLatin1String("privilege")))
        why = QCoreApplication::translate("Administration", "логін, під яким ви працюєте, не має права керувати логінами та ролями сервера");
    else if (text.contains(QLatin1String("depend")) || text.contains(QLatin1String("owner")))
        why = QCoreApplication::translate("Administration", "логін ще має об'єкти або права в інших базах даних сервера");
    else if (text.contains(QLatin1String("does not exist")))
        why = QCoreApplication::translate("Administration", "такого логіна на сервері немає");
    else
        why = QCoreApplication::translate("Administration", "сервер бази даних відмовив");
    // The three-argument form of arg replaces all markers in one pass, so a login that itself
    // contains something like %2 is shown as typed and not filled in.
    return QCoreApplication::translate("Administration", "Логін \"%1\": не вдалося %2 — %3. Зміни не збережено.").arg(login, what, why);
}

// The server steps run first and the row is posted after them, all before the commit. An exception
// from any step leaves the block without reaching the commit, and as the fields are set only after
// the server steps, the view still has the row as it was opened.
void Administration::saveUser(const UserStart &start, const UserInput &input)
{
    const QString login = input.login.trimmed().toLower();
    const QString password = input.password.trimmed();
    const int group = input.group.toInt();
    {
        Transaction t(m_server, m_db);
        QStringList dbUsers;
        // Runs one server call and turns its error into a sentence naming the login and the action
        // that failed. Errors of the row itself do not pass through here and keep their own text.
        const auto step = [&](const QString &name, const QString &what, auto &&call) {
            try {
                call();
            } catch (const DbError &e) {
                throw DbError(worded(name, what, e.message()));
            }
        };
        step(login, QCoreApplication::translate("Administration", "прочитати користувачів бази даних"), [&] { dbUsers = m_server.databaseUsers(m_db); });
        if (start.isNew) {
            // The login is created, let into the database and given its roles only when the
            // database has no such user yet. The order matters: access and roles are granted to a
            // login that has to exist.
            if (serverName(dbUsers, login).isEmpty()) {
                step(login, QCoreApplication::translate("Administration", "створити"), [&] { m_server.createLogin(m_db, login, password); });
                step(login, QCoreApplication::translate("Administration", "надати доступ до бази даних"),
                     [&] { m_server.grantDatabaseAccess(m_db, login); });
                for (const Server::Role role : rolesOf(group))
                    step(login, QCoreApplication::translate("Administration", "додати до ролі %1").arg(Server::roleName(role)),
                         [&] { m_server.addRoleMember(m_db, role, login); });
            }
        } else if (const QString name = serverName(dbUsers, start.login); !name.isEmpty()) {
            // An empty new password means the password is to stay as it is.
            if (!input.newPassword.isEmpty() && input.newPassword != password
                && input.newPassword == input.confirmation) {
                // The current password is tried first, so a wrong one gives its own message
                // instead of a general refusal by the server.
                if (!m_server.checkLogin(name, password))
                    throw DbError(QCoreApplication::translate("Administration", "Пароль логіна \"%1\" не змінено: у полі \"Пароль\" не його "
                                                 "поточний пароль. Зміни не збережено.")
                                      .arg(name));
                step(name, QCoreApplication::translate("Administration", "змінити пароль"),
                     [&] { m_server.changePassword(m_db, name, password, input.newPassword); });
            }
            const int oldGroup = start.group.toInt();
            // Ordinary groups share the same database roles, so a move between two of them needs
            // no server call. Only entering or leaving the administrators' group does: leaving it
            // drops Owner and then adds Reader and Writer.
            if (group != oldGroup && (oldGroup == AdministratorsGroup || group == AdministratorsGroup)) {
                for (const Server::Role role : rolesOf(oldGroup))
                    step(name, QCoreApplication::translate("Administration", "вивести з ролі %1").arg(Server::roleName(role)),
                         [&] { m_server.dropRoleMember(m_db, role, name); });
                for (const Server::Role role : rolesOf(group))
                    step(name, QCoreApplication::translate("Administration", "додати до ролі %1").arg(Server::roleName(role)),
                         [&] { m_server.addRoleMember(m_db, role, name); });
            }
        }
        m_users->setValue(QStringLiteral("Login"), login);
        m_users->setValue(QStringLiteral("Name"), input.name);
        m_users->setValue(QStringLiteral("ID_Role"), group);
        m_users->setValue(QStringLiteral("ID_Status"), input.status);
        m_users->post();
        // The post has already changed the row in the view, so a failed commit would leave the
        // screen showing something the database does not hold.
        try {
            t.commit();
        } catch (const DbError &) {
            // The row shown was not stored after all.
            m_users->refresh();
            throw;
        }
    }
}

// Does nothing unless a row is being inserted or edited, so it may be called on every close of the
// editor.
void Administration::cancelUser()
{
    if (m_users->state() == DataView::State::Insert || m_users->state() == DataView::State::Edit)
        m_users->cancel();
}

bool Administration::hasUsers() const
{
    return m_users->isOpen() && !m_users->isEmpty();
}

bool Administration::isAdministrator() const
{
    return hasUsers() && m_users->value(QStringLiteral("ID_Role")).toInt() == AdministratorsGroup;
}

// Returns true when the user is gone or there was none to delete, and false when the current user
// is an administrator, who is never removed here. Other refusals are thrown.
bool Administration::deleteUser()
{
    if (!hasUsers())
        return true;
    if (isAdministrator())
        return false;
    const QString login = m_users->value(QStringLiteral("Login")).toString();
    // Dropping the login of the running connection would cut off the user's own work, so this is
    // refused before the transaction starts. Case is ignored, as elsewhere for logins.
    if (login.compare(m_db.userName(), Qt::CaseInsensitive) == 0)
        throw DbError(QCoreApplication::translate("Administration", "Користувача \"%1\" не видалено: під його логіном ви зараз працюєте.").arg(login));
    Transaction t(m_server, m_db);
    try {
        const QString name = serverName(m_server.databaseUsers(m_db), login);
        // A user without a login in this database is still deleted; only the row is removed then.
        if (!name.isEmpty())
            m_server.dropLogin(m_db, name);
    } catch (const DbError &e) {
        throw DbError(worded(login, QCoreApplication::translate("Administration", "видалити"), e.message()));
    }
    m_users->remove();
    try {
        t.commit();
    } catch (const DbError &) {
        m_users->refresh();
        throw;
    }
    return true;
}

bool Administration::hasAdministrator() const
{
    return SqlHelpers(m_server, m_db)
        .QueryHasRows(QStringLiteral("SELECT 1 FROM Access WHERE ID_Role = ?"), {AdministratorsGroup});
}

// ---- groups -----------------------------------------------------------------------------

bool Administration::hasGroups() const
{
    return m_groups->isOpen() && !m_groups->isEmpty();
}

bool Administration::isComplete(const QString &name, const QString &note)
{
    return !name.trimmed().isEmpty() && !note.trimmed().isEmpty();
}

// Follows deleteUser: true when the group was removed or there was none, false for the
// administrators' group, which has to stay.
bool Administration::deleteGroup()
{
    if (!hasGroups())
        return true;
    if (m_groups->value(QStringLiteral("ID_Role")).toInt() == AdministratorsGroup)
        return false;
    m_groups->remove();
    return true;
}

QString Administration::groupName(const QVariant &group) const
{
    if (group.isNull())
        return QString();
    return SqlHelpers(m_server, m_db)
        .QueryValue(QStringLiteral("SELECT Name FROM Role WHERE ID_Role = ?"), {group})
        .toString();
}

// ---- rules ----------------------------------------------------------------------------------

bool Administration::hasRules() const
{
    return hasGroups() && m_rules->isOpen() && !m_rules->isEmpty();
}

// Returns how many rules were really added. Kinds the group already has are skipped: for kinds 2,
// 5 and 6 where 2 is present, it adds two rows and returns 2.
int Administration::addRules(const QList<int> &ruleKinds)
{
    if (!hasGroups())
        return 0;
    int added = 0;
    for (const int kind : ruleKinds) {
        if (m_rules->locate(QStringLiteral("ID_TypeRole"), kind))
            continue;
        m_rules->append();
        m_rules->setValue(QStringLiteral("ID_TypeRole"), kind);
        try {
            m_rules->post();
        } catch (...) {
            // Takes the view out of insert state before the error goes on, so that the half-made
            // row does not linger. Rules posted earlier in the loop are not taken back.
            m_rules->cancel();
            throw;
        }
        ++added;
    }
    return added;
}

// Returns the number of rules it refused to remove, not the number removed, so 0 means nothing was
// held back. Kinds the group does not have are passed over without being counted.
int Administration::removeRules(const QList<int> &ruleKinds)
{
    if (!hasRules())
        return 0;
    const bool administrators = m_groups->value(QStringLiteral("ID_Role")).toInt() == AdministratorsGroup;
    int kept = 0;
    for (const int kind : ruleKinds) {
        // Entry to the administration requires this rule on the user's group, so taking it from
        // the administrators' group would shut its members out.
        if (administrators && kind == AdministrationRule) {
            ++kept;
            continue;
        }
        if (m_rules->locate(QStringLiteral("ID_TypeRole"), kind))
            m_rules->remove();
    }
    return kept;
}

bool Administration::isRuleKindComplete(const QString &name)
{
    return !name.trimmed().isEmpty();
}
