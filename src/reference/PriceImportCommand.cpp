/*
 * Runs a price import as one user command: pick a file, hand it to PriceImport with the session's
 * views, refresh the open price view, then report. Both database steps catch DbError separately
 * and leave their outcome in two locals, so a failure ends in one message box. An empty file name,
 * as after a cancelled dialog, ends the command before anything is touched.
 */
#include "PriceImportCommand.h"

#include "PriceImport.h"
#include "app/Prompter.h"
#include "app/Session.h"
#include "base/WorkstationSettings.h"
#include "data/DataView.h"
#include "data/DbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QCursor>
#include <QGuiApplication>

namespace {

// The wait cursor while the records are written.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

void importPrices(Session &session, QWidget *parent)
{
    Prompter &prompter = Prompter::current();
    const QString file = prompter.openFileName(parent, QCoreApplication::translate("PriceImportCommand", "Импорт"),
                                               QCoreApplication::translate("PriceImportCommand", "База данных Paradox (*.Db)"), QStringLiteral("Db"),
                                               session.settings().workFolder());
    if (file.isEmpty())
        return;
    QString failure;
    // Stays -1 when importFile throws; 0 is a valid count and still gets the success message.
    int written = -1;
    {
        // The block ends before the message boxes, so the destructor restores the cursor first.
        WaitCursor wait;
        try {
            written = PriceImport::importFile(file, session.views());
        } catch (const DbError &error) {
            failure = error.message();
        }
        try {
            if (DataView *prices = session.view(QStringLiteral("TbPrice")); prices && prices->isOpen())
                prices->refresh();
        } catch (const DbError &error) {
            // An earlier import error takes precedence over this one.
            if (failure.isEmpty())
                failure = error.message();
        }
    }
    if (!failure.isEmpty())
        prompter.message(parent, Prompter::Kind::Error, failure);
    else if (written >= 0)
        prompter.message(parent, Prompter::Kind::Information,
                         QCoreApplication::translate("PriceImportCommand", "З таблиці \"%1\" імпортовано цін: %2.")
                             .arg(QDir::toNativeSeparators(file))
                             .arg(written));
}
