#pragma once
// The administration of the program's users, groups and rules: who may open
// it, and every change it makes, kept both in the tables Access, Role,
// RoleLnk and TypeRole and as the server's logins and database roles. The
// windows gather input and call it; a refusal of the server reaches them as
// a DbError whose text says in words what was not done.
//
// Group 1 is the administrators' group (database role db_owner); any other
// group's users are members of db_datareader and db_datawriter. Rule 60
// lets a group's active users open the administration. On the shared server
// each group also has a role of its own holding the writes of its rules
// (data/GroupRights.h): the database's triggers keep it and its members in
// step with every change saved here, in the same transaction.

#include "app/Translations.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class DataView;
class Server;
class ViewSet;

namespace AdminText {
inline constexpr TranslatedText WrongPassword{"AdminText", QT_TRANSLATE_NOOP("AdminText", "Неверное имя пользователя или пароль !")};
inline constexpr TranslatedText NoAdministrator{"AdminText", QT_TRANSLATE_NOOP("AdminText", "Вы списке пользователей как минимум один пользователь должен иметь права администратора !")};
inline constexpr TranslatedText DeleteAdministrator{"AdminText", QT_TRANSLATE_NOOP("AdminText", "Удалять пользователя с правами администратора не рекомендуется !\n"
    "Скорректируйте группу для текущего пользователя и тогда сможете его удалить.")};
inline constexpr TranslatedText UserBlank{"AdminText", QT_TRANSLATE_NOOP("AdminText", "Перед збереженням необхідно заповнити поля \"І'мя\", \"Користувач\" и \"Група\" !")};
inline constexpr TranslatedText AdministratorChange{"AdminText", QT_TRANSLATE_NOOP("AdminText", "Ви впевнені, що бажаєте змінити параметри адміністратора ?\n"
    "Будьте уважні, що як мінімум один користувач повинен мати параметри адміністратора !")};
inline constexpr TranslatedText DeleteAdministratorGroup{"AdminText", QT_TRANSLATE_NOOP("AdminText", "Удалять группу администратор не рекомендуется !")};
inline constexpr TranslatedText GroupBlank{"AdminText", QT_TRANSLATE_NOOP("AdminText", "Перед сохранением необходимо заполнить поля \"Группа\" и \"Комментарии\" !")};
inline constexpr TranslatedText KeepAdministrationRule{"AdminText", QT_TRANSLATE_NOOP("AdminText", "Внимание ! Администратор должен иметь право \"Администрирование доступа пользователей\".")};
inline constexpr TranslatedText RuleKindBlank{"AdminText", QT_TRANSLATE_NOOP("AdminText", "Прежде чем сохранить необходимо заполнить поле \"Код записи\" и \"Наименование\" !")};
QString deleteUserQuestion(const QString &login, const QString &name);
QString deleteRuleKindQuestion(const QString &name);
} // namespace AdminText

class Administration {
public:
    static constexpr int AdministratorsGroup = 1;
    static constexpr int AdministrationRule = 60;
    static constexpr int Active = 1;
    static constexpr int Passive = 0;

    // Over the views TbAccess, TbRole, TbRoleLnk and TbTypeRole of the set;
    // the server calls go through the set's OLE DB connection.
    explicit Administration(ViewSet &views);

    DataView *users() const { return m_users; }
    DataView *groups() const { return m_groups; }
    DataView *rules() const { return m_rules; }
    DataView *ruleKinds() const { return m_ruleKinds; }

    // ---- the entry ---------------------------------------------------------------
    enum class Entry {
        Refused,       // no active user of a group with rule 60: nothing is shown
        Open,          // the login and password open a connection
        WrongPassword, // they do not
    };
    // The user's row must be active in an existing group holding rule 60
    // (the login compared without regard to letter case); then a connection
    // of its own with the login and password decides.
    Entry enter(const QString &login, const QString &password) const;
    bool mayAdminister(const QString &login) const;
    // The login of such a user as its row keeps it; empty for anyone else.
    QString administrator(const QString &login) const;

    // ---- users ---------------------------------------------------------------------
    // What the user row held when its editor opened.
    struct UserStart {
        bool isNew = false;
        QVariant group;
        QVariant status;
        QString login; // in lower case
    };
    // What the user editor gathered.
    struct UserInput {
        QString login;
        QString name;
        QVariant group;
        int status = Active;
        QString password;
        QString newPassword;
        QString confirmation;
    };
    // Begins a new user row (active, created now).
    void beginNewUser();
    // Puts the current user row into editing.
    void beginUserChange();
    // The start values of the row being edited or inserted.
    UserStart userStart() const;
    // The group, login and name are all given.
    static bool isComplete(const UserInput &input);
    // An administrator's group or status is being changed: the editor asks first.
    static bool changesAdministrator(const UserStart &start, const UserInput &input);
    // Stores the row and, in the same transaction, its server login: a new
    // one with access and the group's roles, unless the database user is
    // there already; for a changed one the password (when the new one is
    // confirmed and differs) and the roles when the group moves to or from
    // group 1. All or nothing; throws DbError with a worded text.
    void saveUser(const UserStart &start, const UserInput &input);
    // Discards the changes of the row being edited or inserted.
    void cancelUser();

    bool hasUsers() const;
    bool isAdministrator() const; // the current user is in group 1
    // Deletes the current user row with its server login (its role
    // memberships and access go with it), all or nothing; throws DbError
    // with a worded text. A user of group 1 is not deleted: false.
    bool deleteUser();
    // Some user belongs to group 1: the administration may close.
    bool hasAdministrator() const;

    // ---- groups --------------------------------------------------------------------
    bool hasGroups() const;
    static bool isComplete(const QString &name, const QString &note);
    // Deletes the current group with its rules; group 1 is not deleted: false.
    bool deleteGroup();
    // The name of a group; empty when there is none.
    QString groupName(const QVariant &group) const;

    // ---- rules of the current group ----------------------------------------------
    bool hasRules() const;
    // Adds the rule kinds the group does not hold yet, in the order given;
    // the number added.
    int addRules(const QList<int> &ruleKinds);
    // Removes the group's rules of these kinds; rule 60 of group 1 stays.
    // The number of rules kept so.
    int removeRules(const QList<int> &ruleKinds);

    // ---- rule kinds -----------------------------------------------------------------
    // A rule kind can be saved: it needs a name, a new one as well.
    static bool isRuleKindComplete(const QString &name);

private:
    QString worded(const QString &login, const QString &what, const QString &serverText) const;

    const Server &m_server;
    QSqlDatabase m_db;
    DataView *m_users;
    DataView *m_groups;
    DataView *m_rules;
    DataView *m_ruleKinds;
};
