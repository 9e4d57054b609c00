#pragma once
// The script side of a report: the datasets a template walks, and the one
// QJSEngine that runs its [expr] fields and <script> blocks. Each report
// dataset is a global object whose properties are the current row's fields
// (fbScore.Score_Num; letter case of field names ignored). A watchdog thread
// interrupts a call that runs longer than the time limit, and the error names
// the template and line.

#include <QJSEngine>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class DataView;

namespace report {

// A dataset a report walks: a data view of the data modules, or rows held in
// memory.
class ReportSource {
public:
    virtual ~ReportSource() = default;
    virtual void open() {}
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual int row() const = 0;
    virtual void moveTo(int row) = 0;
    virtual QStringList fieldNames() const = 0;
    virtual bool hasField(const QString &name) const = 0;
    virtual QVariant value(const QString &name) const = 0;
};

class ViewSource : public ReportSource {
public:
    explicit ViewSource(DataView *view) : m_view(view) {}
    void open() override;
    void first() override;
    void next() override;
    bool eof() const override;
    int row() const override;
    void moveTo(int row) override;
    QStringList fieldNames() const override;
    bool hasField(const QString &name) const override;
    QVariant value(const QString &name) const override;
    DataView *view() const { return m_view; }

private:
    DataView *m_view;
};

class TableSource : public ReportSource {
public:
    TableSource(const QStringList &fields, QList<QVariantList> rows = {})
        : m_fields(fields), m_rows(std::move(rows)) {}
    void append(const QVariantList &row) { m_rows << row; }
    void first() override { m_row = 0; }
    void next() override { m_row = std::min<int>(m_row + 1, int(m_rows.size())); }
    bool eof() const override { return m_row >= m_rows.size(); }
    int row() const override { return m_row; }
    void moveTo(int row) override { m_row = row; }
    QStringList fieldNames() const override { return m_fields; }
    bool hasField(const QString &name) const override { return index(name) >= 0; }
    QVariant value(const QString &name) const override;

private:
    int index(const QString &name) const;
    QStringList m_fields;
    QList<QVariantList> m_rows;
    int m_row = 0;
};

class ReportScript : public QObject {
    Q_OBJECT
public:
    explicit ReportScript(const QString &templateName, QObject *parent = nullptr);
    ~ReportScript() override;

    QJSEngine &engine() { return m_engine; }
    const QString &templateName() const { return m_template; }
    void setTimeLimit(int milliseconds) { m_limitMs = milliseconds; }

    // Makes the dataset a global object under its name.
    void addSource(const QString &name, ReportSource *source);
    // Makes each invokable method of the object a global function.
    void addFunctions(QObject *functions, const QStringList &names);

    // A field expression compiled once; its id for call().
    int compile(const QString &expr, int line);
    // Statements compiled once as a function body; call() runs them.
    int compileBody(const QString &code, int line);
    QJSValue call(int id);
    // Statements (a script block, a band's before statements).
    // `file` names the script file the code comes from (empty: the template).
    void run(const QString &code, int line, const QString &file = QString());
    void setGlobal(const QString &name, const QJSValue &value);
    // A value as a field prints it: dates dd.MM.yyyy, null and undefined empty.
    static QString text(const QJSValue &value);

    Q_INVOKABLE QJSValue field(int source, const QString &name) const;
    Q_INVOKABLE QString format(const QJSValue &value, const QString &format) const;

private:
    QJSValue guarded(const std::function<QJSValue()> &work, int line);
    void watch();
    int errorLine(const QJSValue &error) const;
    QString errorPlace(const QJSValue &error) const;

    QJSEngine m_engine;
    QString m_template;
    QList<ReportSource *> m_sources;
    struct Compiled {
        QJSValue function;
        int line;
    };
    QList<Compiled> m_compiled;
    int m_limitMs = 10000;

    std::atomic<qint64> m_deadline{0};
    std::atomic<bool> m_timedOut{false};
    bool m_stop = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_watchdog;
};

} // namespace report
