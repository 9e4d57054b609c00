// A template's <script src>: the script file found beside the template, in
// the template folders (the user's own over the installation's), a missing
// one refused naming it, no template including itself or a file twice, and
// an error in an included file told with the file's name; the template
// editor previews with the include and saves it as written.

#include "base/Folders.h"
#include "reports/Report.h"
#include "reports/ReportEditor.h"
#include "reports/ReportLayout.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace report;

namespace {

// The literals here are Cyrillic in UTF-8, so each text passes through this before it is compared
// or used as a path.
QString s(const char *t)
{
    return QString::fromUtf8(t);
}

// Makes the missing parent folders first, then replaces the file's old content, as WriteOnly
// truncates. The bytes reach the disk when f goes out of scope, before the caller reads them back.
// A QVERIFY that fails here returns from this helper alone: the test is marked failed, but its
// body goes on.
void write(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QByteArray withInclude(const char *src)
{
    return QByteArray("<report>\n  <script src=\"") + src
        + "\"/>\n  <script>var Own = 'свій';</script>\n  <title><html>[g()] [Own]</html></title>\n</report>\n";
}

// The first page's text of the template at `path`; the error's message when it is refused.
QString printed(const QString &path)
{
    try {
        // A fresh engine for each call, so files and folders changed between two calls are seen by
        // the second.
        ReportEngine e;
        e.load(path);
        return e.prepare()->plainText(0);
    } catch (const ReportError &err) {
        // With the message returned as text, a test that expects a printed page shows the refusal
        // in its failed comparison.
        return err.message();
    }
}

} // namespace

// Each test builds a small tree in m_dir: the template under copy, the installation's scripts
// under inst/Reports and the user's own under data/Reports. The script files return different
// words, so the printed text tells which one was taken.
class TestReportInclude : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString path(const char *name) const { return m_dir.filePath(s(name)); }

private slots:
    // Qt Test calls this before each test function and each data row, and cleanup after it, so no
    // test sees another's files.
    void init()
    {
        QVERIFY(m_dir.isValid());
        // An installation and the user's own folder, apart.
        Folders::setFolders(path("inst"), path("data"));
        QDir().mkpath(path("inst/Sql"));
    }
    void cleanup()
    {
        Folders::setFolders(QString(), QString());
        // m_dir lives as long as the test object and made its folder once, in its constructor. The
        // emptied folder is therefore made again here for the next test.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    void foundBesideTheTemplate()
    {
        write(path("copy/a.fr3"), withInclude("lib.js"));
        write(path("copy/lib.js"), "function g() { return 'поруч'; }\n");
        write(path("inst/Reports/lib.js"), "function g() { return 'встановлений'; }\n");
        // The installation has a file of the same name, so this word can come from the neighbour
        // alone.
        QCOMPARE(printed(path("copy/a.fr3")).trimmed(), s("поруч свій"));
    }

    void foundInTheTemplateFolders()
    {
        write(path("copy/a.fr3"), withInclude("lib.js"));
        write(path("inst/Reports/lib.js"), "function g() { return 'встановлений'; }\n");
        QCOMPARE(printed(path("copy/a.fr3")).trimmed(), s("встановлений свій"));
        // The user's own templates folder goes before the installation's.
        write(path("data/Reports/lib.js"), "function g() { return 'власний'; }\n");
        // The installation's file is still there: the word changes because of the order of the
        // folders, not because a file went away.
        QCOMPARE(printed(path("copy/a.fr3")).trimmed(), s("власний свій"));
    }

    void missingIsRefusedNamingIt()
    {
        write(path("copy/a.fr3"), withInclude("немає.js"));
        const QString message = printed(path("copy/a.fr3"));
        QVERIFY2(message.contains(s("«a.fr3», рядок 2")), qPrintable(message));
        QVERIFY2(message.contains(s("не знайдено сценарій «немає.js»")), qPrintable(message));
    }

    void refusedIncludes_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("words");
        // refusedIncludes saves the template as a.fr3, so this one names itself.
        QTest::newRow("itself") << withInclude("a.fr3") << s("не може підключати сам себе");
        // The two spellings differ as text but lead to one file, so comparing the src texts would
        // not be enough. The message quotes the second spelling.
        QTest::newRow("twice") << QByteArray("<report><script src=\"lib.js\"/>\n<script src=\"./lib.js\"/></report>")
                               << s("«./lib.js» уже підключено");
        QTest::newRow("up") << withInclude("../lib.js") << s("«../lib.js» має бути файлом поруч із шаблоном");
        QTest::newRow("absolute") << withInclude("/etc/passwd") << s("«/etc/passwd» має бути файлом поруч із шаблоном");
        QTest::newRow("text too") << QByteArray("<report><script src=\"lib.js\">var x;</script></report>")
                                  << s("не може мати власного тексту");
    }
    void refusedIncludes()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, words);
        write(path("copy/a.fr3"), xml);
        write(path("copy/lib.js"), "function g() { return 1; }\n");
        // The target of the row "up" does exist, as lib.js does beside the template, so those rows
        // cannot pass by way of a missing file.
        write(path("lib.js"), "function g() { return 2; }\n");
        const QString message = printed(path("copy/a.fr3"));
        QVERIFY2(message.contains(words), qPrintable(message));
    }

    void errorInTheFileNamesIt()
    {
        write(path("copy/a.fr3"), withInclude("lib.js"));
        write(path("copy/lib.js"), "// helpers\nfunction g() {\n  return nothing.here;\n}\n");
        const QString message = printed(path("copy/a.fr3"));
        QVERIFY2(message.contains(s("«a.fr3 → lib.js», рядок 3")), qPrintable(message));
    }

    void editorKeepsTheInclude()
    {
        write(path("copy/a.fr3"), withInclude("lib.js"));
        write(path("copy/lib.js"), "function g() { return 'поруч'; }\n");
        Report r;
        QVERIFY(r.load(path("copy/a.fr3")));
        ReportEditor e(r);
        QCOMPARE(e.errorLine(), 0);
        QVERIFY2(e.errorLabel()->text().isEmpty(), qPrintable(e.errorLabel()->text()));
        // The replaced word stands in the template's own script and not in lib.js, so the edit
        // leaves the included function's answer as it was.
        e.source()->setPlainText(e.source()->toPlainText().replace(s("свій"), s("змінений")));
        QVERIFY(e.save());
        QFile saved(path("copy/a.fr3"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(saved.readAll());
        // The element must come back as written; the text of lib.js must not have been saved in
        // its place.
        QVERIFY2(text.contains(s("<script src=\"lib.js\"/>")), qPrintable(text));
        QVERIFY(text.contains(s("змінений")));
        QCOMPARE(printed(path("copy/a.fr3")).trimmed(), s("поруч змінений"));
    }

    // The installation's document templates: a copy elsewhere prints with
    // the installation's common.js, and without either it is refused in words.
    void documentTemplateCopied()
    {
        QVERIFY(QDir().mkpath(path("copy")));
        QVERIFY(QFile::copy(s(HOX2_SOURCE_DIR "/Reports/Счёт.fr3"), path("copy/Счёт.fr3")));
        // The source tree plays the installation here. No common.js lies beside the copy, so it
        // has to come from there.
        Folders::setFolders(s(HOX2_SOURCE_DIR), path("data"));
        Template t = loadTemplate(path("copy/Счёт.fr3"));
        QVERIFY(t.scripts.size() >= 2);
        // The included file comes first in the list and its code is filled in on loading, ready
        // for the template's own scripts after it.
        QCOMPARE(t.scripts.first().file, s("common.js"));
        QVERIFY(t.scripts.first().code.contains(s("function invoice()")));
        // Neither inst nor data holds common.js in this test, so the same copy now has nowhere to
        // find it.
        Folders::setFolders(path("inst"), path("data"));
        try {
            loadTemplate(path("copy/Счёт.fr3"));
            QFAIL("a template without its script file was read");
        } catch (const ReportError &e) {
            QVERIFY2(e.message().contains(s("«common.js»")), qPrintable(e.message()));
        }
    }
};

// The template editor is a widget, which needs a QApplication; a QGuiApplication would not do.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestReportInclude t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_reportinclude.moc"
