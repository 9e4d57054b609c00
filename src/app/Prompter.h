#pragma once
// Every modal question the windows ask the person at the screen: message
// boxes, file choices, help. Windows call Prompter::current(); tests install
// their own answerer so every window can be driven without a screen.

#include "base/Messages.h"

#include <QString>

class QWidget;

class Prompter : public Messages {
public:
    using Messages::message;
    // True for OK; only a confirmation can answer false (Cancel).
    virtual bool message(QWidget *parent, Kind kind, const QString &text,
                         const QString &caption = QString()) = 0;
    bool message(Kind kind, const QString &text, const QString &caption = QString()) override
    {
        return message(nullptr, kind, text, caption);
    }
    // A file to open, or an empty text when the person cancels. `filter` is in
    // Qt's form: "Описание (*.ext)".
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &filter,
                                 const QString &defaultSuffix, const QString &startFolder) = 0;
    // A file to write, or an empty text when the person cancels; the desktop
    // asks in a save dialog. An answerer that does not tell them apart
    // answers as it answers openFileName.
    virtual QString saveFileName(QWidget *parent, const QString &title, const QString &filter,
                                 const QString &defaultSuffix, const QString &startFolder)
    {
        return openFileName(parent, title, filter, defaultSuffix, startFolder);
    }
    // A folder, or an empty text when the person cancels. An answerer that
    // does not choose folders cancels.
    virtual QString folderName(QWidget *parent, const QString &title, const QString &startFolder);
    // Opens the help page of a topic.
    virtual void showHelp(QWidget *parent, const QString &topic) = 0;

    static Prompter &current();
    // Installs an answerer (nullptr restores the desktop one), also as the
    // sink of the logic's messages; the caller keeps ownership.
    static void install(Prompter *prompter);
};

// The desktop's own message boxes, file dialogs and help viewer.
class DesktopPrompter : public Prompter {
public:
    using Prompter::message;
    bool message(QWidget *parent, Kind kind, const QString &text, const QString &caption) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &filter,
                         const QString &defaultSuffix, const QString &startFolder) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &filter,
                         const QString &defaultSuffix, const QString &startFolder) override;
    QString folderName(QWidget *parent, const QString &title, const QString &startFolder) override;
    void showHelp(QWidget *parent, const QString &topic) override;
    bool askLogin(LoginRequest &request) override;
};
