#pragma once
// A prompter for the window tests: it notes every message box and answers
// it (confirmations with `confirm`), answers file questions with `file`, and
// notes the help topics asked for.

#include "app/Prompter.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace {

class Answers : public Prompter {
public:
    using Prompter::message;
    struct Seen {
        Kind kind;
        QString text;
    };
    QList<Seen> seen;
    bool confirm = true;

    bool message(QWidget *, Kind kind, const QString &text, const QString &) override
    {
        seen.append({kind, text});
        return kind == Kind::Confirmation || kind == Kind::Question ? confirm : true;
    }
    QString file;      // the answer to a file question; empty for Cancel
    QStringList asked; // title, filter and default suffix of each file question
    QString openFileName(QWidget *, const QString &title, const QString &filter, const QString &suffix,
                         const QString &) override
    {
        asked << title << filter << suffix;
        return file;
    }
    QString folder;       // the answer to a folder question; empty for Cancel
    QStringList folderTitles; // the title of each folder question
    QString folderName(QWidget *, const QString &title, const QString &) override
    {
        folderTitles << title;
        return folder;
    }
    QStringList helpTopics;
    void showHelp(QWidget *, const QString &topic) override { helpTopics << topic; }
    bool askLogin(LoginRequest &) override { return false; }
    QStringList texts(Kind kind) const
    {
        QStringList out;
        for (const Seen &s : seen)
            if (s.kind == kind)
                out << s.text;
        return out;
    }
};

} // namespace

