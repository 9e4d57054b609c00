/*
 * Decides who answers the program's modal questions and gives the answers of the desktop. Callers
 * go through Prompter::current(), which returns the installed answerer or else one shared
 * DesktopPrompter; that one turns each question into a Qt dialog, the login dialog or the help
 * window and waits for the person, except for help. A cancelled choice comes back as an empty text
 * or false.
 */
#include "Prompter.h"

#include "FPassword.h"
#include "HelpWindow.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {
// Not owned: whoever installs an answerer must install nullptr or another one before destroying
// it.
Prompter *g_installed = nullptr;
} // namespace

Prompter &Prompter::current()
{
    static DesktopPrompter desktop;
    return g_installed ? *g_installed : desktop;
}

void Prompter::install(Prompter *prompter)
{
    // Set first, because current() reads it on the next line. Passing current() and not the
    // argument means that after nullptr the messages go to the desktop answerer and not to a null
    // pointer.
    g_installed = prompter;
    Messages::install(&current());
}

bool DesktopPrompter::message(QWidget *parent, Kind kind, const QString &text, const QString &caption)
{
    const QString title = caption.isEmpty() ? QCoreApplication::translate("main", "Облік фінансового забезпечення") : caption;
    switch (kind) {
    case Kind::Error:
        QMessageBox::critical(parent, title, text);
        return true;
    case Kind::Warning:
        QMessageBox::warning(parent, title, text);
        return true;
    case Kind::Information:
        QMessageBox::information(parent, title, text);
        return true;
    case Kind::Confirmation:
        // OK is the default button, so Enter confirms; Cancel or closing the box answers false. A
        // question below does the same with Yes and No.
        return QMessageBox::question(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                                     QMessageBox::Ok)
               == QMessageBox::Ok;
    case Kind::Question:
        return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
               == QMessageBox::Yes;
    }
    // Reached only by a value outside the cases above. With no default label, a compiler can warn
    // when a new Kind is not handled.
    return false;
}

QString Prompter::folderName(QWidget *, const QString &, const QString &)
{
    return QString();
}

QString DesktopPrompter::folderName(QWidget *parent, const QString &title, const QString &startFolder)
{
    return QFileDialog::getExistingDirectory(parent, title, startFolder, QFileDialog::ShowDirsOnly);
}

QString DesktopPrompter::openFileName(QWidget *parent, const QString &title, const QString &filter,
                                      const QString &defaultSuffix, const QString &startFolder)
{
    QFileDialog dialog(parent, title, startFolder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Completes a typed name that has no extension: "list" with the suffix "txt" is looked for as
    // "list.txt".
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString DesktopPrompter::saveFileName(QWidget *parent, const QString &title, const QString &filter,
                                      const QString &defaultSuffix, const QString &startFolder)
{
    QFileDialog dialog(parent, title, startFolder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Unlike the open dialog, this one accepts a name that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void DesktopPrompter::showHelp(QWidget *, const QString &topic)
{
    HelpWindow::instance().showTopic(topic);
}

// The request carries data both ways: fill() gets it before the dialog opens, and take() is called
// only after the person accepts.
bool DesktopPrompter::askLogin(LoginRequest &request)
{
    TPasswordDlg dialog;
    dialog.fill(request);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.take(request);
    return true;
}
