#pragma once
// The program's help: HTML pages in "help" of the working folder, one page a
// topic ("hox.html" for the main window, "Setup.html" for the settings, ...).
// One window, created on first use and kept: the contents, a search over the
// pages' text and the page itself, whose links lead to the other pages.
//
// The contents come from "help/contents.txt" when it is there, one topic a
// line: "topic | title", two leading blanks a level deeper, "#" begins a
// comment line. Pages that the file does not list follow at the end with the
// titles of their <title> tags; without the file every page is listed so.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAction;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    struct Topic {
        QString topic; // the page's file name without ".html"
        QString title;
        int level = 0; // 0 at the top of the contents
    };

    // The one help window of the run.
    static HelpWindow &instance();

    explicit HelpWindow(QWidget *parent = nullptr);

    // Shows the page of a topic ("help/<topic>.html" of the working folder;
    // the main window's page "hox" when the topic has none) and brings the
    // window up. Opened while a modal window is up, the help window goes with
    // that window so that it can be read and searched.
    void showTopic(const QString &topic);
    // The topic of the page shown; empty before the first.
    QString currentTopic() const { return m_current; }

    // The folder of the pages: "help" of the current folder.
    static QString folder();
    // The topics of the contents, in their order.
    QList<Topic> contents();
    // The topics of the pages containing every word of `text`, letter case
    // ignored (Cyrillic too), in the order of the contents. Also lists them
    // in the search tab.
    QStringList search(const QString &text);
    // The text of a page's <title>; the topic when it has none.
    static QString pageTitle(const QString &file);

    QTextBrowser *browser() const { return m_browser; }
    QTreeWidget *contentsTree() const { return m_tree; }
    QLineEdit *searchEdit() const { return m_searchEdit; }
    QListWidget *resultList() const { return m_results; }
    QTabWidget *tabs() const { return m_tabs; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Page {
        QDateTime modified;
        QString title;
        QString text; // case-folded plain text
    };

    void reloadIfMoved();
    QString signature() const;
    void loadContents();
    QString pageFile(const QString &topic) const;
    const Page &page(const QString &topic);
    void sourceChanged(const QUrl &url);
    void selectInContents(const QString &topic);
    void openResult(QListWidgetItem *item);
    void followModal();
    static QString folded(const QString &text);

    QString m_folder;    // the folder the contents were read from
    QString m_signature; // its pages and contents file when they were read
    QList<Topic> m_contents;
    QHash<QString, Page> m_pages;
    QString m_current;
    QStringList m_lastWords;
    QPointer<QWidget> m_modal; // the modal window the help window goes with
    bool m_syncing = false;

    QTabWidget *m_tabs;
    QTreeWidget *m_tree;
    QLineEdit *m_searchEdit;
    QListWidget *m_results;
    QTextBrowser *m_browser;
    QAction *m_back;
    QAction *m_forward;
};

// Shows a topic in the help window of the run: HelpWindow::instance().showTopic.
void showHelpTopic(const QString &topic);
