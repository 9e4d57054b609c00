/*
 * Exports tax invoices to files, either the current row of the list or those of a chosen span of
 * days, and tells the user the outcome. Both commands go the same way: check the export right,
 * settle what to export, load the schema, ask for the folder, then hand over to TaxInvoiceXml
 * under a wait cursor. The schema comes before the folder question, so nobody picks a folder for
 * an export that cannot start. Refusals and cancels up to that point leave nothing written.
 */
#include "documents/TaxInvoiceXmlWindow.h"

#include "app/FGreed.h"
#include "base/Folders.h"
#include "app/Prompter.h"
#include "app/Session.h"
#include "base/WorkstationSettings.h"
#include "data/DataView.h"
#include "data/SqlHelpers.h"
#include "documents/SeekScore.h"
#include "documents/TaxRegister.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QDir>

namespace TaxInvoiceXmlCommands {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TaxInvoiceXmlCommands", text);
}

// The working folder's schemas first, then the installation's.
QString schemaFolder(Session &session)
{
    // Only the existence of the folder decides: once the working folder has a schema folder, the
    // installation's is not consulted, whatever the former holds.
    const QString own = TaxInvoiceXml::Schema::folderOf(session.settings().workFolder());
    if (QDir(own).exists())
        return own;
    return TaxInvoiceXml::Schema::folderOf(Folders::installation());
}

// The folder of the files; the one chosen last in this run comes first.
QString askFolder(QWidget *parent)
{
    static QString last;
    // A folder deleted or unmounted since the last export falls back to the home folder.
    // Cancelling gives an empty string and leaves the remembered folder as it was.
    const QString start = !last.isEmpty() && QDir(last).exists() ? last : QDir::homePath();
    const QString folder = Prompter::current().folderName(parent, tr("Папка для файлів податкових накладних (XML)"), start);
    if (!folder.isEmpty())
        last = folder;
    return folder;
}

bool schemaReady(const TaxInvoiceXml::Schema &schema, QWidget *parent)
{
    if (schema.isValid())
        return true;
    Prompter::current().message(parent, Messages::Kind::Error, schema.error());
    return false;
}

} // namespace

bool exportCurrent(Session &session, QWidget *parent)
{
    DataView *taxBlanks = session.view(QStringLiteral("QbTaxBlank"));
    // The view may be null, closed or empty, and is tested in that order before its row is read;
    // these cases end without a message.
    if (!session.rights().fExport || !taxBlanks || !taxBlanks->isOpen() || taxBlanks->isEmpty())
        return false;
    const QVariant id = taxBlanks->value(QStringLiteral("ID_TaxBlank"));
    const TaxInvoiceXml::Schema schema(schemaFolder(session));
    if (!schemaReady(schema, parent))
        return false;
    const QString folder = askFolder(parent);
    if (folder.isEmpty())
        return false;
    const SqlHelpers sql = session.sql();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TaxInvoiceXml::Written w = TaxInvoiceXml::write(sql.database(), schema, id, folder);
    QApplication::restoreOverrideCursor();
    if (!w.ok) {
        Prompter::current().message(parent, Messages::Kind::Error,
                                    tr("Файл податкової накладної не записано.\n%1").arg(w.message));
        return false;
    }
    Prompter::current().message(parent, Messages::Kind::Information,
                                tr("Податкову накладну записано у файл\n%1").arg(QDir::toNativeSeparators(QDir(folder).filePath(w.file))));
    return true;
}

TaxInvoiceXml::PeriodResult exportMonth(Session &session, QWidget *parent)
{
    if (!session.rights().fExport)
        return {};
    QDate printed;
    DataView *taxBlanks = session.view(QStringLiteral("QbTaxBlank"));
    if (taxBlanks && taxBlanks->isOpen() && !taxBlanks->isEmpty())
        printed = taxBlanks->value(QStringLiteral("DatePrint")).toDateTime().date();
    // The dialog is offered the month of the current row's print date, or today's month when there
    // is no row or no date: 17.03.2027 proposes 01.03.2027 to 31.03.2027. The dates read back from
    // the dialog are the ones exported.
    const TaxRegister::Month month = TaxRegister::monthOf(printed.isValid() ? printed : QDate::currentDate());
    TSelectDate &dialog = TSelectDate::instance(parent);
    if (!dialog.ask(month.first, month.last))
        return {};
    const QDate first = dialog.fromDate(), last = dialog.toDate();
    const TaxInvoiceXml::Schema schema(schemaFolder(session));
    if (!schemaReady(schema, parent))
        return {};
    const QString folder = askFolder(parent);
    if (folder.isEmpty())
        return {};

    // A window of this export's own: Esc or its close button stop it
    // between one document and the next.
    TGreed greed;
    // The step below runs the event loop in the middle of the export; application modality keeps
    // the other windows from taking input meanwhile, such as a second start of this command.
    greed.setWindowModality(Qt::ApplicationModal);
    // The window appears with the call for zero documents done, so it must be shown before
    // visibility is tested. Processing events lets a close or Esc take effect, and the hidden
    // window then answers false, which stops the run. The maximum is kept at 1 or more for an
    // empty period.
    const auto step = [&](int done, int count) {
        if (done == 0) {
            greed.show();
            greed.setMaximum(std::max(count, 1));
        }
        greed.setPosition(done);
        QCoreApplication::processEvents();
        return greed.isVisible();
    };
    const SqlHelpers sql = session.sql();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TaxInvoiceXml::PeriodResult result = TaxInvoiceXml::writePeriod(sql.database(), schema, first, last, folder, step);
    QApplication::restoreOverrideCursor();
    greed.close();
    // A long list of refusals would not fit the message: the first ones are
    // shown, all of them go to the clipboard.
    constexpr int kListed = 10;
    QString text = QCoreApplication::translate("TaxInvoiceXmlCommands", "Податкові накладні за %1 – %2.\n")
                       .arg(first.toString(QStringLiteral("dd.MM.yyyy")), last.toString(QStringLiteral("dd.MM.yyyy")))
        + TaxInvoiceXml::summary(result, folder, kListed);
    // Ten refusals fit the message and leave the clipboard alone; with eleven, ten are shown and
    // all eleven are copied, one per line.
    if (result.refused.size() > kListed) {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(result.refused.join(u'\n'));
        text += u'\n' + QCoreApplication::translate("TaxInvoiceXmlCommands", "Перелік усіх не записаних накладних скопійовано в буфер обміну.");
    }
    Prompter::current().message(parent, result.refused.isEmpty() ? Messages::Kind::Information : Messages::Kind::Warning,
                                text);
    return result;
}

} // namespace TaxInvoiceXmlCommands
