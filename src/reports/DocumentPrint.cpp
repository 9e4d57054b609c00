/*
 * Chooses report templates, marks invoices as printed and runs the windowless print command. For
 * the command, run() has parse() check the arguments, logs in, checks the rights, lets
 * prepareData() put the views on the wanted record or period, and then streams the template into a
 * PDF. The template reads whatever rows the views stand on, so the positioning must come before
 * the engine runs. The helpers for tax services and template names also serve the mailing of
 * documents.
 */
#include "DocumentPrint.h"

#include "app/AuditLog.h"
#include "base/Deployment.h"
#include "base/Folders.h"
#include "base/Messages.h"
#include "app/Session.h"
#include "base/WorkstationSettings.h"
#include "data/Connection.h"
#include "data/DataView.h"
#include "base/OutputFile.h"
#include "data/DbError.h"
#include "data/Server.h"
#include "data/Views.h"
#include "documents/RecordSelection.h"
#include "documents/InvoiceColours.h"
#include "base/DaxFunctions.h"
#include "reports/ReportStream.h"
#include "reports/ReportLayout.h"
#include "documents/TaxRegister.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace DocumentPrint {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DocumentPrint", text);
}

// Opens only a closed view; one already open keeps its row. Null when there is no such view.
DataView *openView(ViewSet &views, const QString &name)
{
    DataView *v = views.view(name);
    if (v && !v->isOpen())
        v->open();
    return v;
}

// Any edit a list holds goes to the database first.
void settle(DataView *v)
{
    if (!v || !v->isOpen())
        return;
    // An inserted row nobody filled in is dropped, since posting it would store an empty record;
    // an insert with changes or an edit under way is posted.
    if (v->state() == DataView::State::Insert && !v->isModified())
        v->cancel();
    else if (v->state() != DataView::State::Browse)
        v->post();
}

// The messages of the data layer on the error output.
class ErrorOutput : public Messages {
public:
    // Nobody is there to answer, so confirmations and questions get false, the refusing answer.
    // Information returns true but is not printed; only errors and warnings reach stderr.
    bool message(Kind kind, const QString &text, const QString &) override
    {
        if (kind == Kind::Error || kind == Kind::Warning)
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return kind != Kind::Confirmation && kind != Kind::Question;
    }
};

} // namespace

// Also consulted by prepareData() to tell the program's own templates from foreign ones.
QStringList templateFiles()
{
    return {InvoiceFile, AgreementLegalFile, AgreementPersonFile, ActFile, ObjectListFile,
            SetLegalFile, SetPersonFile, TaxBlankFile, TaxRegisterFile, Form10File,
            Form9File, Form91File, SelectionFile};
}

QString templateFile(Document document, int custTypeUser)
{
    // Matters only for the agreement and the document set: 3 picks the legal variant, while 2, or
    // the 0 of an unknown customer, picks the person's.
    const bool legal = custTypeUser > 2;
    switch (document) {
    case Document::Invoice:
        return InvoiceFile;
    case Document::Agreement:
        return legal ? AgreementLegalFile : AgreementPersonFile;
    case Document::ObjectList:
        return ObjectListFile;
    case Document::Act:
        return ActFile;
    case Document::DocumentSet:
        return legal ? SetLegalFile : SetPersonFile;
    case Document::TaxBlank:
        return TaxBlankFile;
    }
    return QString();
}

// False only for the tax invoice, which is not a row of QbScore, the list markPrinted() changes.
bool marksInvoice(Document document)
{
    return document != Document::TaxBlank;
}

int copiesOf(Document document)
{
    return document == Document::DocumentSet ? 2 : 1;
}

void markPrinted(ViewSet &views, AuditLog *audit, const QString &templatePath)
{
    DataView *v = views.view(QStringLiteral("QbScore"));
    // Without a current invoice nothing happens, and the print is not logged either.
    if (!v || !v->isOpen() || v->isEmpty() || v->currentRow() < 0)
        return;
    // A pending edit of the clerk's is stored before the transaction begins, so it does not depend
    // on whether the mark succeeds.
    settle(v);
    Transaction t(views.server(), views.databaseOf(v));
    // An invoice already marked is not written again, but the repeated print is still logged.
    if (!InvoiceColours::isPrintedMark(v->value(QStringLiteral("Flag")).toString())) {
        v->edit();
        v->setValue(QStringLiteral("Flag"), InvoiceColours::printedMark());
        try {
            v->post();
        } catch (...) {
            // A failed post can leave the row in editing; cancelling returns the list to browsing,
            // and the rethrow keeps commit() from being reached.
            if (v->state() != DataView::State::Browse)
                v->cancel();
            throw;
        }
    }
    if (audit)
        audit->LogPrint(templatePath);
    // Reached only after both the mark and the audit entry went through without an exception.
    t.commit();
}

// Closing before opening forces a fresh read even if the view was open. Call it after the tax
// invoice has been made current, as prepareData() does.
void reopenTaxServices(ViewSet &views)
{
    if (DataView *v = views.view(QStringLiteral("TtScoreLnk"))) {
        v->close();
        v->open();
    }
}

void closeTaxServices(ViewSet &views)
{
    if (DataView *v = views.view(QStringLiteral("TtScoreLnk")))
        v->close();
}

// ---- the command line ----------------------------------------------------------------

bool wanted(const QStringList &arguments)
{
    // Looks for the exact word: "--print=x" does not count.
    return arguments.contains(QStringLiteral("--print"));
}

QString usage()
{
    return tr("hox2 --print ШАБЛОН --document КЛЮЧ --pdf ФАЙЛ [--overwrite]\n"
              "hox2 --print ШАБЛОН --period ДД.ММ.РРРР ДД.ММ.РРРР --pdf ФАЙЛ [--overwrite]\n"
              "--overwrite: замінити файл PDF, якщо він уже є.\n"
              "КЛЮЧ: код рахунку (ID_Score) для рахунку, договору, акта, додатку і комплекту; "
              "код податкової накладної; код звіту форми 10 або 9. "
              "Період: для реєстру податкових накладних, звітів форм 10 і 9, списку рахунків.");
}

// Returns an empty string on success and the message to show otherwise. The caller's request is
// written only at the very end, so after an error it is unchanged.
QString parse(const QStringList &arguments, Request *request)
{
    Request r;
    // Takes "05.03.2024" and "2024-03-05" as the same day; anything else gives an invalid date for
    // the caller to test.
    auto date = [](const QString &text) {
        for (const char *f : {"dd.MM.yyyy", "yyyy-MM-dd"}) {
            const QDate d = QDate::fromString(text, QString::fromLatin1(f));
            if (d.isValid())
                return d;
        }
        return QDate();
    };
    // Starts at 1 to pass over the program's name. An option given twice keeps its last value.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        // An option that lacks its value at the end of the line fails its condition and falls
        // through to the "unknown parameter" message.
        const bool hasNext = i + 1 < arguments.size();
        if (a == QLatin1String("--print") && hasNext) {
            r.templateName = arguments.at(++i);
        } else if (a == QLatin1String("--document") && hasNext) {
            r.document = arguments.at(++i).trimmed();
        } else if (a == QLatin1String("--pdf") && hasNext) {
            r.pdf = arguments.at(++i);
        } else if (a == QLatin1String("--overwrite")) {
            r.overwrite = true;
        } else if (a == QLatin1String("--period") && i + 2 < arguments.size()) {
            r.from = date(arguments.at(++i));
            r.to = date(arguments.at(++i));
            // A one-day period is allowed, as only an end before the start is refused. Both dates
            // are consumed by now, so i - 1 and i point at their texts for the message.
            if (!r.from.isValid() || !r.to.isValid() || r.to < r.from)
                return tr("Період «%1 – %2» не прочитано: потрібні дві дати ДД.ММ.РРРР, друга не раніше першої.")
                    .arg(arguments.at(i - 1), arguments.at(i));
        } else {
            return tr("Незрозумілий параметр «%1».").arg(a);
        }
    }
    if (r.templateName.isEmpty())
        return tr("Не вказано шаблон (--print).");
    // A template of the installation's Reports folder, by its file name: a
    // path (absolute, with folders or going up) would run any file as one.
    const QString &t = r.templateName;
    // "." and ".." hold no separator and so need tests of their own; the backslash is refused on
    // every platform, not only where it separates folders.
    if (QDir::isAbsolutePath(t) || t.contains(u'/') || t.contains(u'\\') || t == QLatin1String(".")
        || t == QLatin1String("..") || t.contains(QChar(0)))
        return tr("Шаблон «%1» не взято: шаблони беруться лише з папки Reports програми, вкажіть ім'я файлу без шляху.")
            .arg(t);
    if (r.pdf.isEmpty())
        return tr("Не вказано файл PDF (--pdf).");
    // Either one is enough here; whether the template needs the other kind is decided in
    // prepareData().
    if (r.document.isEmpty() && !r.from.isValid())
        return tr("Не вказано ні документ (--document), ні період (--period).");
    if (!r.document.isEmpty()) {
        bool ok = false;
        // Checked here so that prepareData() can convert without testing. A number beyond
        // 9223372036854775807 does not fit and is refused as well.
        r.document.toLongLong(&ok);
        if (!ok)
            return tr("Код документа «%1» має складатися з цифр.").arg(r.document);
    }
    *request = r;
    return QString();
}

// Leaves the views on the data the template will print and returns an empty string, or a message
// saying what was not found.
QString prepareData(ViewSet &views, const QString &templateFile, const Request &request)
{
    const QString name = QFileInfo(templateFile).fileName();
    // Null stands for "no document given", which keeps a genuine key of 0 distinct from a missing
    // one.
    const QVariant key = request.document.isEmpty() ? QVariant() : QVariant(request.document.toLongLong());
    auto locate = [&](const QString &view, const QString &field, const QString &what) -> QString {
        DataView *v = openView(views, view);
        if (!v || key.isNull() || !v->locate(field, key))
            return tr("%1 з кодом «%2» не знайдено.").arg(what, request.document);
        return QString();
    };
    // The report of a form: by its key, or the newest dated within the period.
    auto formReport = [&](const QString &view, const QString &field) -> QString {
        DataView *v = openView(views, view);
        if (!v)
            return tr("Звітів форми немає.");
        // A key takes precedence: the period is then ignored.
        if (!key.isNull())
            return locate(view, field, tr("Звіт"));
        // Stops at the first match and leaves the cursor there for the report, so getting the
        // newest depends on the view's order. Both ends count: for 01.01 to 31.03 a report dated
        // 31.03 matches. A row without a valid date compares lower than the start and is passed
        // over.
        for (v->first(); !v->eof(); v->next()) {
            const QDate d = InvoiceColours::toMoment(v->value(QStringLiteral("DateReport"))).date();
            if (d >= request.from && d <= request.to)
                return QString();
        }
        return tr("Звіту з датою в періоді %1 – %2 не знайдено.")
            .arg(request.from.toString(QStringLiteral("dd.MM.yyyy")), request.to.toString(QStringLiteral("dd.MM.yyyy")));
    };

    if (name == TaxBlankFile) {
        const QString error = locate(QStringLiteral("QbTaxBlank"), QStringLiteral("ID_TaxBlank"), tr("Податкову накладну"));
        // The service rows are fetched only after the tax invoice has been found and made current.
        if (error.isEmpty())
            reopenTaxServices(views);
        return error;
    }
    if (name == TaxRegisterFile) {
        // This register covers a span of dates, so a document key alone is not enough.
        if (!request.from.isValid())
            return tr("Реєстр друкується за період (--period).");
        TaxRegister::open(*views.view(QStringLiteral("QbSelect")), request.from, request.to);
        return QString();
    }
    if (name == Form10File)
        return formReport(QStringLiteral("QbScoreLst10"), QStringLiteral("ID_ScoreLst10"));
    if (name == Form9File || name == Form91File) {
        const QString error = formReport(QStringLiteral("QbScoreLst9"), QStringLiteral("ID_ScoreLst9"));
        // The rows are read anew once the report is the current one; rows loaded earlier could
        // belong to another report.
        if (error.isEmpty()) {
            DataView *rows = views.view(QStringLiteral("QbScoreStat9"));
            rows->close();
            rows->open();
        }
        return error;
    }
    if (name == SelectionFile) {
        if (!request.from.isValid())
            return tr("Список рахунків друкується за період (--period).");
        RecordSelection::Criteria c;
        // Only the invoice date is set as a condition; the other criteria keep their defaults.
        c.scoreDate = {true, request.from, request.to};
        RecordSelection::open(*views.view(QStringLiteral("QbSelect")), RecordSelection::build(c));
        return QString();
    }
    // The documents of an invoice, and any other template: the invoice.
    if (!key.isNull() || templateFiles().contains(name))
        return locate(QStringLiteral("QbScore"), QStringLiteral("ID_Score"), tr("Рахунок"));
    // A foreign template given with a period alone: nothing is positioned, and it runs on the
    // views as they are.
    return QString();
}

// The result is the process exit code: 0 when the PDF was written, 1 when the work failed, 2 when
// the arguments were wrong, in which case the usage is printed too.
int run(const QStringList &arguments)
{
    Request request;
    const QString wrong = parse(arguments, &request);
    if (!wrong.isEmpty()) {
        std::fprintf(stderr, "%s\n%s\n", wrong.toLocal8Bit().constData(), usage().toLocal8Bit().constData());
        return 2;
    }
    ErrorOutput output;
    Messages::install(&output);
    // Declared after output and so destroyed before it: the installed pointer is cleared while the
    // object still exists. The session comes later still, so its messages are received even during
    // its own teardown.
    struct Uninstall {
        ~Uninstall() { Messages::install(nullptr); }
    } uninstall;
    auto fail = [](const QString &text) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return 1;
    };

    const QString work = Folders::data();
    WorkstationSettings settings(Deployment::load(work), work);
    settings.setReadOnly(true); // a windowless command changes no setting
    // Known before anything opens: the database files of this workstation
    // are never the PDF's target.
    OutputFile::protectDatabase(QDir(work).filePath(Connection::localFileName()));
    // Asked before the login, so a refused target costs no connection to the database.
    const QString refused = OutputFile::refusal(request.pdf, request.overwrite);
    if (!refused.isEmpty())
        return fail(refused);
    Session session(settings);
    try {
        // startDm1() is tried only after startDm2() has succeeded.
        if (!session.startDm2() || !session.startDm1())
            return fail(tr("Не вдалося увійти до бази даних від імені користувача робочого місця."));
        if (!session.rights().fPrint)
            return fail(tr("Користувач «%1» не має права друку.").arg(session.loginName()));
        // a file name only (parse refuses paths): the Reports folder's
        const QString path = Folders::templateFile(request.templateName);
        const QString name = QFileInfo(path).fileName();
        // The invoice list also takes a period but is not among these, so the print right alone is
        // enough for it.
        const bool periodReport = name == TaxRegisterFile || name == Form10File || name == Form9File || name == Form91File;
        if (periodReport && !session.rights().fReport)
            return fail(tr("Користувач «%1» не має права на звіти за період.").arg(session.loginName()));
        if (!QFileInfo(path).isFile())
            return fail(tr("Шаблон «%1» не знайдено.").arg(path));
        // Must precede the engine's run, as the report prints from the rows the views stand on.
        const QString missing = prepareData(session.views(), path, request);
        if (!missing.isEmpty())
            return fail(missing);
        ReportEngine engine;
        engine.setViews(&session.views());
        engine.load(path);
        // Asked again: the session's own database is known only now.
        const QString late = OutputFile::refusal(request.pdf, request.overwrite);
        if (!late.isEmpty())
            return fail(late);
        int pages = 0;
        if (!report::streamPdf(engine, request.pdf, &pages))
            return fail(tr("Файл «%1» не вдалося записати.").arg(request.pdf));
        // The success line goes to stdout and the failures to stderr, so a calling script can keep
        // them apart.
        std::fprintf(stdout, "%s\n",
                     tr("%1: сторінок %2 у «%3».").arg(QFileInfo(path).fileName()).arg(pages).arg(request.pdf)
                         .toLocal8Bit().constData());
        return 0;
    } catch (const ReportError &e) {
        return fail(e.message());
    } catch (const DbError &e) {
        return fail(e.message());
    } catch (const DaxFunctions::ConversionError &) {
        return fail(tr("Період не прочитано."));
    }
}

} // namespace DocumentPrint
