#pragma once
// The data views of the two data modules, by their fixed names: DM2 (the
// connection, the territorial units, streets and kinds, administration and
// audit) and DM1 (documents, people, firms, banks, prices, the statistical
// forms and the queries of the report templates). Report templates address
// them as "dm1." / "dm2." + name, so the names never change.
//
// The set creates every view with its source, key, order, master, connection,
// read-only mark, field labels and formats, calculated fields and row rules;
// it opens none of them. The start-up sequence opens them step by step
// (openingViews) after it has made sure their tables exist.

#include "data/DataView.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class Server;

class ViewSet : public QObject {
    Q_OBJECT
public:
    enum class Module { Dm1, Dm2 };
    // The connection a view reads through: the engine one (the old BDE
    // layer) or the OLE DB one.
    enum class Link { Engine, OleDb };
    // When a view is opened.
    enum class Opening {
        AtStart,  // by the start-up sequence, at the loading step `step`
        OnDemand, // by the command that needs it (a print, the audit viewer)
        Never,    // declared only
        Scratch,  // a statement given at run time (rules, report templates)
    };

    struct Info {
        QString name;
        Module module = Module::Dm1;
        Link link = Link::Engine;
        QString table;  // the source table; empty for a query or a scratch view
        QString step;   // the loading step (a table name) that opens it; empty
                        // for the editors' further views of DM1, opened after
                        // the document tables
        Opening opening = Opening::AtStart;
        DataView *view = nullptr;
    };

    ViewSet(const Server &server, const QSqlDatabase &engine, const QSqlDatabase &oleDb, QObject *parent = nullptr);
    ~ViewSet() override;

    // The view of that name (letter case ignored); null when there is none.
    DataView *view(const QString &name) const;
    const Info *info(const QString &name) const;
    // Every view, in definition order (DM2 first, then DM1; within a module
    // the order of the opening sequence, masters before their details).
    QList<DataView *> views() const;
    QList<DataView *> views(Module module) const;
    const QList<Info> &catalog() const { return m_infos; }
    // The views whose source is `table` (letter case ignored), in definition order.
    QList<DataView *> viewsOfTable(const QString &table) const;
    // The views that the start-up sequence opens at the loading step named by
    // `step` (a table name; an empty text for DM1's further editor views), in
    // definition order.
    QList<DataView *> openingViews(const QString &step) const;

    // ---- rights --------------------------------------------------------------
    void setReadOnly(const QString &name, bool readOnly);
    // Makes the document editors' engine views read-only where the right is
    // missing: invoices (TsScore, TbScoreLnk, TsScoreLnk, TbScoreObj,
    // TsScoreObj), payment orders (TsPayment, TbPaymentLnk), tax invoices
    // (TbTaxBlankLnk).
    void applyRights(bool editScore, bool editPayment, bool editTaxBlank);

    // ---- named orders ----------------------------------------------------------
    // The ORDER BY text of a named index of the old database ("PR_People" ->
    // "ID_People", "SE_People_Name" -> "Family"); empty when unknown.
    static QString indexOrder(const QString &index);
    // Re-sorts the view by a named index and remembers the name; the current
    // row stays.
    static void setIndex(DataView *view, const QString &index);
    // The index last set on the view; empty when it was sorted otherwise.
    static QString index(const DataView *view);

    // ---- the street restriction ------------------------------------------------
    // Restricts TbStreet to the streets of one territorial code, or lifts the
    // restriction (an empty code).
    void setStreetRestriction(const QString &kuatu);
    // Switches the restriction to the last code set on or off; the code stays.
    void setStreetRestricted(bool on);
    bool isStreetRestricted() const { return m_streetRestricted; }
    const QString &streetRestriction() const { return m_streetCode; }

    // The statement of the audit viewer's query QbEvent: the entries of one
    // document (kind word, key) with their sessions.
    static QString eventQuery();
    void setEventDocument(const QString &kind, int key);

    const Server &server() const { return m_server; }
    QSqlDatabase database(Link link) const { return link == Link::Engine ? m_engine : m_oleDb; }
    QSqlDatabase databaseOf(const DataView *view) const;

private:
    friend class ViewRules;
    void define();
    DataView *add(const Info &info);
    DataView *req(const char *name) const;

    const Server &m_server;
    QSqlDatabase m_engine;
    QSqlDatabase m_oleDb;
    QList<Info> m_infos;
    QHash<QString, int> m_byName; // lower-case name -> index in m_infos

    bool m_streetRestricted = false;
    QString m_streetCode;
    QString m_streetApplied; // the code the view is restricted to now
    QString m_newStreetCode; // taken just before a new street starts
};
