/*
 * Runs a template's script code in one QJSEngine and feeds it field values from the datasets.
 * Expressions and statement bodies are wrapped as functions, kept in m_compiled and called by
 * index. Compiling and running both go through guarded(), which sets a deadline and turns a script
 * failure into a ReportError with a place and a line. The watchdog thread shares the atomic
 * m_deadline and m_timedOut with it and interrupts the engine once the deadline has passed.
 * Scripts read a field through a proxy that calls back into field() with the dataset's index.
 */
#include "ReportScript.h"

#include "ReportTemplate.h"
#include "data/DataView.h"
#include "data/DbError.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMetaMethod>
#include <QUrl>

#include <chrono>

namespace report {

// ---- datasets ------------------------------------------------------------------

void ViewSource::open()
{
    if (!m_view->isOpen())
        m_view->open();
}

void ViewSource::first() { m_view->first(); }
void ViewSource::next() { m_view->next(); }
bool ViewSource::eof() const { return m_view->isEmpty() || m_view->eof(); }
int ViewSource::row() const { return m_view->currentRow(); }
void ViewSource::moveTo(int row) { m_view->moveTo(row); }
QStringList ViewSource::fieldNames() const { return m_view->isOpen() ? m_view->fieldNames() : QStringList(); }
bool ViewSource::hasField(const QString &name) const { return m_view->isOpen() && m_view->hasField(name); }
QVariant ViewSource::value(const QString &name) const
{
    return m_view->isOpen() && m_view->hasField(name) ? m_view->value(name) : QVariant();
}

int TableSource::index(const QString &name) const
{
    // Field names are compared without letter case; of two equal names the first wins.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TableSource::value(const QString &name) const
{
    const int i = index(name);
    // m_row equals the row count once next() has run past the end, and moveTo() takes any number,
    // so the range is checked here.
    if (i < 0 || m_row < 0 || m_row >= m_rows.size())
        return QVariant();
    // A row shorter than the field list gives an empty value for its missing cells.
    return m_rows.at(m_row).value(i);
}

// ---- the engine ------------------------------------------------------------------

namespace {
qint64 nowMs()
{
    using namespace std::chrono;
    // The steady clock keeps a deadline right when the system time is changed during a call.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

ReportScript::ReportScript(const QString &templateName, QObject *parent)
    : QObject(parent), m_template(templateName)
{
    m_engine.installExtensions(QJSEngine::ConsoleExtension);
    // Must come before newQObject(): without it the engine's garbage collector could delete this
    // object, which has no parent by default.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    m_engine.globalObject().setProperty(QStringLiteral("__report"), m_engine.newQObject(this));
    // SqlDate pads day and month: '5.3.2024' gives '2024-03-05', and a text of another shape comes
    // back unchanged. The proxy made by __source claims to have any string key, and each read of
    // one calls field(), so a script sees the dataset's current row and not a copy.
    m_engine.evaluate(QStringLiteral(
        "var True = true, False = false, nil = 0, Null = null;\n"
        "function Format(v, f) { return __report.format(v, f); }\n"
        // A date for a template's statement, as ISO text that both databases
        // read alike: a date, or a text dd.mm.yyyy.
        "function SqlDate(v) {\n"
        "  if (v == null || v === false) return '';\n"
        "  if (typeof v === 'string') {\n"
        "    var m = /^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})\\s*$/.exec(v);\n"
        "    return m ? m[3] + '-' + ('0' + m[2]).slice(-2) + '-' + ('0' + m[1]).slice(-2) : v;\n"
        "  }\n"
        "  return Format(v, 'yyyy-mm-dd');\n"
        "}\n"
        "function __source(i) { return new Proxy({}, {\n"
        "  get: function(t, k) { return typeof k === 'string' ? __report.field(i, k) : undefined; },\n"
        "  has: function(t, k) { return typeof k === 'string'; } }); }\n"));
    m_watchdog = std::thread([this] { watch(); });
}

ReportScript::~ReportScript()
{
    {
        // The flag is set under the mutex that watch() holds while it tests it, and the notify
        // saves waiting out the 20 ms.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    // The thread calls into m_engine, so it has to be finished before the engine is taken apart.
    m_watchdog.join();
    // The engine holds a wrapper of this object: let it go first.
    m_engine.globalObject().deleteProperty(QStringLiteral("__report"));
    m_engine.collectGarbage();
}

void ReportScript::watch()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop) {
        // Waking about every 20 ms, the thread may notice a timeout that much late. A deadline of
        // 0 means that no call is running.
        m_wake.wait_for(lock, std::chrono::milliseconds(20));
        const qint64 d = m_deadline.load();
        if (d != 0 && nowMs() > d) {
            // Clearing the deadline makes one timeout interrupt once. m_timedOut is set before the
            // interrupt so that guarded() finds it when the call returns.
            m_deadline = 0;
            m_timedOut = true;
            m_engine.setInterrupted(true);
        }
    }
}

void ReportScript::addSource(const QString &name, ReportSource *source)
{
    m_sources << source;
    // The index is that of the source just added: with three sources in the list it is 2. The list
    // holds plain pointers, so a source must outlive the scripts that read it.
    const QJSValue proxy = m_engine.globalObject().property(QStringLiteral("__source")).call({int(m_sources.size()) - 1});
    m_engine.globalObject().setProperty(name, proxy);
}

void ReportScript::addFunctions(QObject *functions, const QStringList &names)
{
    // The object's name becomes part of a global identifier, so it must be valid in one and differ
    // between the objects added.
    const QString holder = QStringLiteral("__fn_") + functions->objectName();
    QJSEngine::setObjectOwnership(functions, QJSEngine::CppOwnership);
    m_engine.globalObject().setProperty(holder, m_engine.newQObject(functions));
    QString code;
    // The wrapper uses apply() to pass on however many arguments the script gave, with the holder
    // as "this".
    for (const QString &n : names)
        code += QStringLiteral("function %1() { return %2.%1.apply(%2, arguments); }\n").arg(n, holder);
    m_engine.evaluate(code, QStringLiteral("functions"));
}

// The template line of an error; 0 when it arose outside the template's code.
int ReportScript::errorLine(const QJSValue &error) const
{
    if (error.property(QStringLiteral("fileName")).toString().endsWith(QLatin1String("functions")))
        return 0;
    return error.property(QStringLiteral("lineNumber")).toInt();
}

// An error in an included script file is told with the file's name after
// the template's, its line being the file's.
QString ReportScript::errorPlace(const QJSValue &error) const
{
    QString file = error.property(QStringLiteral("fileName")).toString();
    if (file.startsWith(QLatin1String("file:")))
        file = QUrl(file).path();
    if (file.isEmpty() || file == m_template || file.endsWith(QLatin1String("functions")) || errorLine(error) <= 0)
        return m_template;
    return QStringLiteral("%1 → %2").arg(m_template, file);
}

// Runs one piece of engine work under the time limit. `line` is the template line to report when
// the error itself carries none.
QJSValue ReportScript::guarded(const std::function<QJSValue()> &work, int line)
{
    m_timedOut = false;
    m_engine.setInterrupted(false);
    m_deadline = nowMs() + m_limitMs;
    const QJSValue r = work();
    m_deadline = 0;
    // Tested before the script errors, since an interrupted call can leave an error too and the
    // time limit is the real cause. The flags are cleared before the throw so that the engine can
    // run the next call.
    if (m_timedOut || m_engine.isInterrupted()) {
        m_timedOut = false;
        m_engine.setInterrupted(false);
        throw ReportError(m_template, line,
                          tr("сценарій виконувався довше за %1 с і його зупинено")
                              .arg(m_limitMs / 1000.0, 0, 'g', 3));
    }
    if (m_engine.hasError()) {
        const QJSValue e = m_engine.catchError();
        const int l = errorLine(e);
        throw ReportError(errorPlace(e), l > 0 ? l : line, tr("помилка сценарію: %1").arg(e.toString()));
    }
    // An evaluation can also hand its error back as the result, without a pending exception in the
    // engine.
    if (r.isError()) {
        const int l = errorLine(r);
        throw ReportError(errorPlace(r), l > 0 ? l : line, tr("помилка сценарію: %1").arg(r.toString()));
    }
    return r;
}

int ReportScript::compile(const QString &expr, int line)
{
    // The line break before the bracket keeps a trailing // comment in the expression from
    // swallowing it. The opening part stays on the first line, so the engine's line numbers match
    // the template's.
    const QString code = QStringLiteral("(function() { return (%1\n); })").arg(expr);
    QJSValue f;
    try {
        f = guarded([&] { return m_engine.evaluate(code, m_template, line); }, line);
    } catch (const ReportError &e) {
        // A syntax error found at the closing bracket belongs to the expression's last line.
        throw ReportError(m_template, std::min<int>(e.line(), line + int(expr.count(u'\n'))), e.what_());
    }
    // The id is the position in the list; entries are not removed, so it stays valid for the life
    // of this object.
    m_compiled.append({f, line});
    return int(m_compiled.size()) - 1;
}

int ReportScript::compileBody(const QString &code, int line)
{
    const QString wrapped = QStringLiteral("(function() { %1\n})").arg(code);
    const QJSValue f = guarded([&] { return m_engine.evaluate(wrapped, m_template, line); }, line);
    m_compiled.append({f, line});
    return int(m_compiled.size()) - 1;
}

QJSValue ReportScript::call(int id)
{
    // The id is not checked: it must come from compile() or compileBody().
    Compiled &c = m_compiled[id];
    return guarded([&] { return c.function.call(); }, c.line);
}

void ReportScript::run(const QString &code, int line, const QString &file)
{
    guarded([&] { return m_engine.evaluate(code, file.isEmpty() ? m_template : file, line); }, line);
}

void ReportScript::setGlobal(const QString &name, const QJSValue &value)
{
    m_engine.globalObject().setProperty(name, value);
}

QString ReportScript::text(const QJSValue &v)
{
    if (v.isNull() || v.isUndefined())
        return QString();
    if (v.isDate()) {
        const QDateTime dt = v.toDateTime();
        // A date at midnight prints without a time, which is how field() passes on a plain date.
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("dd.MM.yyyy"));
        return dt.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    }
    if (v.isNumber()) {
        const double d = v.toNumber();
        if (d == double(qint64(d)) && std::abs(d) < 1e15)
            return QString::number(qint64(d));
        // Fifteen digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

QJSValue ReportScript::field(int source, const QString &name) const
{
    if (source < 0 || source >= m_sources.size())
        return QJSValue();
    ReportSource *s = m_sources.at(source);
    // An unknown field is undefined in the script, while a field that is empty or fails to read is
    // null.
    if (!s->hasField(name))
        return QJSValue();
    QVariant v;
    try {
        v = s->value(name);
    } catch (const DbError &) {
        return QJSValue(QJSValue::NullValue);
    }
    if (v.isNull())
        return QJSValue(QJSValue::NullValue);
    if (v.typeId() == QMetaType::QDate)
        v = QDateTime(v.toDate(), QTime(0, 0));
    return const_cast<QJSEngine &>(m_engine).toScriptValue(v);
}

QString ReportScript::format(const QJSValue &value, const QString &format) const
{
    QVariant v = value.toVariant();
    // Both null and undefined become an empty QVariant, so the formatter has one kind of "no
    // value" to handle.
    if (value.isNull() || value.isUndefined())
        v = QVariant();
    return DataView::formatValue(v, format);
}

} // namespace report
