#pragma once
// The function library of the report scripts: sums, dates and names in
// words, and the data functions that reach any view of the two data modules
// by its name "dm1." / "dm2." + view name (letter case ignored, the prefix
// required). An unknown name gets the neutral answer (False, 0, nothing done);
// a failed data operation raises a script error that stops the report.

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class DataView;
class QJSEngine;
class ViewSet;

namespace report {

class TemplateConnection;

class ReportLibrary : public QObject {
    Q_OBJECT
public:
    // `views` may be null: then no dataset name is found.
    ReportLibrary(QJSEngine &engine, ViewSet *views, QObject *parent = nullptr);
    ~ReportLibrary() override;

    // The category and the seventeen declarations, in the registering order;
    // the text after "//" describes the function.
    static QString category();
    static const QStringList &declarations();
    // The function names of the declarations.
    static QStringList names();

    // The view a name addresses; null when none. `engineOnly` limits the
    // search to the views of the engine connection (the filterable kinds).
    static DataView *find(ViewSet *views, const QString &name, bool engineOnly = false);

    Q_INVOKABLE QString DateWrite(const QJSValue &e);
    Q_INVOKABLE QString SumWrite(const QJSValue &summ, const QJSValue &showCent);
    Q_INVOKABLE bool LocateData(const QString &dataBaseName, const QString &fieldName, const QJSValue &seekedText);
    Q_INVOKABLE int TxtToInt(const QJSValue &text);
    Q_INVOKABLE QJSValue TxtToFloat(const QJSValue &text, const QJSValue &defaultValue);
    Q_INVOKABLE bool FilterData(const QString &dataBaseName, const QString &filterText);
    Q_INVOKABLE bool QuerySQL(const QString &text);
    Q_INVOKABLE int RecordCount(const QString &dataBaseName);
    Q_INVOKABLE bool DataNext(const QString &dataBaseName);
    Q_INVOKABLE bool DataPrior(const QString &dataBaseName);
    Q_INVOKABLE bool DataEof(const QString &dataBaseName);
    Q_INVOKABLE bool DataBof(const QString &dataBaseName);
    Q_INVOKABLE bool DataFirst(const QString &dataBaseName);
    Q_INVOKABLE bool DataLast(const QString &dataBaseName);
    Q_INVOKABLE QJSValue dValue(const QString &dataBaseName, const QString &fieldName);
    Q_INVOKABLE QString ShortFamily(const QString &family);
    Q_INVOKABLE QString FamilyShort(const QString &family);

private:
    DataView *open(const QString &name, bool engineOnly = false);
    template <typename F>
    bool guard(const QString &what, F &&f);

    QJSEngine &m_engine;
    ViewSet *m_views;
    // The read-only connection of QuerySQL, opened on its first call.
    std::unique_ptr<TemplateConnection> m_queries;
    DataView *m_queryView = nullptr;
};

} // namespace report
