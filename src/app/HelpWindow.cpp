/*
 * Shows the HTML help pages in one window, with a contents tree and a search beside the browser.
 * showHelpTopic passes a topic to the shared instance; showTopic first has reloadIfMoved rebuild
 * the page list if the help folder changed, then points the browser at the page. A page change in
 * the browser ends in sourceChanged, which sets the title and the tree selection, with m_syncing
 * keeping that selection from starting another navigation. search runs over the same list, using
 * page texts cached by page. followModal and eventFilter move the window under a modal dialog and
 * back.
 */
#include "HelpWindow.h"

#include "base/Folders.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kMainTopic = QStringLiteral("hox");
const QString kContentsFile = QStringLiteral("contents.txt");
const QString kSuffix = QStringLiteral(".html");

// A file that cannot be opened reads as empty text, so callers treat it like an empty file: a
// title falls back to the file name and the contents to the pages found in the folder.
QString readText(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// A topic becomes part of a file name, so separators and ".." are refused to keep the lookup
// inside the help folder: "hox" passes, "../hox" does not.
bool safeTopic(const QString &topic)
{
    return !topic.isEmpty() && !topic.contains(u'/') && !topic.contains(u'\\') && !topic.contains(QLatin1String(".."));
}

} // namespace

void showHelpTopic(const QString &topic)
{
    HelpWindow::instance().showTopic(topic);
}

HelpWindow &HelpWindow::instance()
{
    // The window can be destroyed together with a modal dialog that is its parent at the time.
    // QPointer then turns null and the next call builds a new window, where a plain pointer would
    // dangle.
    static QPointer<HelpWindow> window;
    if (!window)
        window = new HelpWindow;
    return *window;
}

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Довідка"));
    resize(940, 660);

    auto *tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->setMovable(false);
    m_back = tools->addAction(tr("◀ Назад"));
    m_forward = tools->addAction(tr("Вперед ▶"));
    QAction *home = tools->addAction(tr("Головне вікно"));
    QAction *index = tools->addAction(tr("Зміст"));
    m_back->setEnabled(false);
    m_forward->setEnabled(false);

    m_tabs = new QTabWidget;
    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("contents"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setUniformRowHeights(true);
    m_tabs->addTab(m_tree, tr("Зміст"));

    auto *searchPage = new QWidget;
    auto *searchLayout = new QVBoxLayout(searchPage);
    searchLayout->setContentsMargins(6, 6, 6, 6);
    searchLayout->addWidget(new QLabel(tr("Слова для пошуку:")));
    m_searchEdit = new QLineEdit;
    m_searchEdit->setObjectName(QStringLiteral("searchText"));
    m_searchEdit->setClearButtonEnabled(true);
    m_searchEdit->setPlaceholderText(tr("наприклад: платіжне доручення"));
    searchLayout->addWidget(m_searchEdit);
    searchLayout->addWidget(new QLabel(tr("Знайдені сторінки:")));
    m_results = new QListWidget;
    m_results->setObjectName(QStringLiteral("searchResults"));
    searchLayout->addWidget(m_results, 1);
    m_tabs->addTab(searchPage, tr("Пошук"));

    m_browser = new QTextBrowser;
    m_browser->setObjectName(QStringLiteral("page"));
    m_browser->setOpenExternalLinks(true);
    m_browser->setOpenLinks(true);

    auto *split = new QSplitter(Qt::Horizontal);
    split->addWidget(m_tabs);
    split->addWidget(m_browser);
    // When the window grows, the page takes the extra width and the tabs keep theirs.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({260, 680});
    split->setChildrenCollapsible(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(split, 1);

    connect(m_back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
    connect(home, &QAction::triggered, this, [this] { showTopic(kMainTopic); });
    connect(index, &QAction::triggered, this, [this] {
        m_tabs->setCurrentWidget(m_tree);
        // This names an ordinary page, contents.html, not the list in kContentsFile; without such
        // a page showTopic falls back to the main topic.
        showTopic(QStringLiteral("contents"));
    });
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::sourceChanged);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        // The current item also changes when loadContents rebuilds the tree and when
        // selectInContents follows the browser. Only a change made by the user may navigate, and
        // item is null when the tree loses its current item.
        if (!m_syncing && item)
            showTopic(item->data(0, Qt::UserRole).toString());
    });
    connect(m_searchEdit, &QLineEdit::textChanged, this, [this](const QString &text) { search(text); });
    connect(m_searchEdit, &QLineEdit::returnPressed, this, [this] {
        // If the only row is the "nothing found" one, openResult ignores it because it carries no
        // topic.
        if (m_results->count() > 0)
            openResult(m_results->item(0));
    });
    // Where a single click activates items, both signals come for one click; the second call just
    // opens the same page and finds the same word again.
    connect(m_results, &QListWidget::itemActivated, this, &HelpWindow::openResult);
    connect(m_results, &QListWidget::itemClicked, this, &HelpWindow::openResult);
}

QString HelpWindow::folder()
{
    return QDir::cleanPath(QDir(Folders::installation()).absoluteFilePath(QStringLiteral("help")));
}

// Brings text to one form for comparison: case folded and the apostrophe variants made one, so
// "Ім’я" becomes "ім'я". Page texts and search words must both pass through here, or they would
// not match.
QString HelpWindow::folded(const QString &text)
{
    QString out = text.toCaseFolded();
    // the apostrophe is typed in several ways
    for (QChar c : {QChar(0x2019), QChar(0x02BC), QChar(0x2018), QChar(u'`')})
        out.replace(c, u'\'');
    return out;
}

QString HelpWindow::pageTitle(const QString &file)
{
    QTextDocument doc;
    doc.setHtml(readText(file));
    const QString title = doc.metaInformation(QTextDocument::DocumentTitle).simplified();
    return title.isEmpty() ? QFileInfo(file).completeBaseName() : title;
}

// Describes the state of the help folder as one string: its path, the names of its pages and the
// time of the contents file. Pages added, removed or renamed change it; an edit inside a page does
// not, and page checks for that by itself.
QString HelpWindow::signature() const
{
    const QDir dir(folder());
    QStringList parts{dir.path()};
    parts << dir.entryList({QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Name);
    parts << QFileInfo(dir.filePath(kContentsFile)).lastModified().toString(Qt::ISODateWithMs);
    return parts.join(u'\n');
}

void HelpWindow::reloadIfMoved()
{
    const QString now = signature();
    if (now == m_signature)
        return;
    m_signature = now;
    // m_folder has to be set before loadContents, which reads the folder from it both directly and
    // through pageFile. The cached pages go too, since they are keyed by topic alone and may
    // belong to the former folder.
    m_folder = folder();
    m_pages.clear();
    loadContents();
}

// Builds m_contents and the tree from the contents file, then adds the pages it leaves out. A line
// is "topic|title" with leading blanks for the depth: "  pay|Payments" gives topic pay, title
// Payments, level 1. Empty lines, lines starting with "#", topics without a page and repeated
// topics are skipped.
void HelpWindow::loadContents()
{
    m_contents.clear();
    const QDir dir(m_folder);
    QStringList listed;
    const QStringList lines = readText(dir.filePath(kContentsFile)).split(u'\n');
    for (const QString &raw : lines) {
        QString line = raw;
        line.remove(u'\r');
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(u'#'))
            continue;
        // Two blanks make one level and an odd one is rounded down, so three blanks still give
        // level 1. Only spaces count, not tabs.
        int blanks = 0;
        while (blanks < line.size() && line.at(blanks) == u' ')
            ++blanks;
        const qsizetype bar = line.indexOf(u'|');
        const QString topic = (bar < 0 ? line : line.left(bar)).trimmed();
        const QString file = pageFile(topic);
        if (file.isEmpty())
            continue;
        // The name is taken from the file found, so the topic has the spelling on disk even if the
        // contents file writes it in another case.
        const QString name = QFileInfo(file).completeBaseName();
        if (listed.contains(name, Qt::CaseInsensitive))
            continue;
        QString title = bar < 0 ? QString() : line.mid(bar + 1).trimmed();
        if (title.isEmpty())
            title = pageTitle(file);
        m_contents << Topic{name, title, blanks / 2};
        listed << name;
    }
    // the pages that the contents file does not name
    QList<Topic> rest;
    for (const QString &file : dir.entryList({QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Name)) {
        const QString name = QFileInfo(file).completeBaseName();
        if (!listed.contains(name, Qt::CaseInsensitive))
            rest << Topic{name, pageTitle(dir.filePath(file)), 0};
    }
    // The unlisted pages have no given order, so they follow the listed ones at the top level,
    // sorted by title.
    std::sort(rest.begin(), rest.end(), [](const Topic &a, const Topic &b) {
        return QString::localeAwareCompare(a.title, b.title) < 0;
    });
    m_contents << rest;

    // Clearing and filling the tree can change its current item, which must not open pages.
    m_syncing = true;
    m_tree->clear();
    QList<QTreeWidgetItem *> parents;
    for (const Topic &t : std::as_const(m_contents)) {
        // parents holds the chain of items down to the last one added, so its size is the deepest
        // level possible now. Levels 0, 1, 3 become 0, 1, 2: at the third line parents has two
        // items, and the new one goes under the second. An indented first line ends at the top
        // level.
        const int level = std::min<int>(t.level, int(parents.size()));
        parents.resize(level);
        auto *item = level == 0 ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(parents.last());
        item->setText(0, t.title);
        item->setToolTip(0, t.title);
        item->setData(0, Qt::UserRole, t.topic);
        parents << item;
    }
    m_tree->expandAll();
    m_syncing = false;
}

QList<HelpWindow::Topic> HelpWindow::contents()
{
    reloadIfMoved();
    return m_contents;
}

// Gives the path of a topic's page, or an empty string if the topic is refused or has no page.
// Before the first reload m_folder is empty, and the folder is worked out afresh.
QString HelpWindow::pageFile(const QString &topic) const
{
    if (!safeTopic(topic))
        return QString();
    const QDir dir(m_folder.isEmpty() ? folder() : m_folder);
    const QString exact = dir.filePath(topic + kSuffix);
    if (QFileInfo::exists(exact))
        return exact;
    // On a case-sensitive file system a topic written in another case misses the direct lookup, so
    // the names are compared one by one.
    for (const QString &file : dir.entryList({QStringLiteral("*") + kSuffix}, QDir::Files)) {
        if (QFileInfo(file).completeBaseName().compare(topic, Qt::CaseInsensitive) == 0)
            return dir.filePath(file);
    }
    return QString();
}

// Returns the title and searchable text of a page, parsing the HTML only at the first request or
// when the file's time has changed. The reference points into m_pages, so it should be used before
// the next call.
const HelpWindow::Page &HelpWindow::page(const QString &topic)
{
    const QString file = pageFile(topic);
    const QDateTime modified = QFileInfo(file).lastModified();
    auto it = m_pages.find(topic);
    if (it == m_pages.end() || it->modified != modified) {
        QTextDocument doc;
        doc.setHtml(readText(file));
        Page p;
        p.modified = modified;
        p.title = doc.metaInformation(QTextDocument::DocumentTitle).simplified();
        if (p.title.isEmpty())
            p.title = topic;
        // The title goes in front of the body so that a word found only in the title matches as
        // well.
        p.text = folded(p.title + u'\n' + doc.toPlainText());
        it = m_pages.insert(topic, p);
    }
    return *it;
}

// Lists the pages that contain all the words, in contents order, and returns their topics. Words
// match as parts of words, so "плат дор" finds a page with "платіжне доручення". Text without any
// word just empties the list.
QStringList HelpWindow::search(const QString &text)
{
    reloadIfMoved();
    // Folding comes before splitting. Hyphens and apostrophes are not separators, so a word such
    // as "ім'я" stays whole. The words are kept for openResult, which marks the first one.
    m_lastWords = folded(text).split(QRegularExpression(QStringLiteral("[\\s,.;:!?«»\"()]+")), Qt::SkipEmptyParts);
    QStringList found;
    m_results->clear();
    if (m_lastWords.isEmpty())
        return found;
    for (const Topic &t : std::as_const(m_contents)) {
        const Page &p = page(t.topic);
        const bool all = std::all_of(m_lastWords.cbegin(), m_lastWords.cend(),
                                     [&](const QString &w) { return p.text.contains(w); });
        if (!all)
            continue;
        found << t.topic;
        auto *item = new QListWidgetItem(t.title, m_results);
        item->setData(Qt::UserRole, t.topic);
    }
    if (found.isEmpty()) {
        auto *none = new QListWidgetItem(tr("Нічого не знайдено"), m_results);
        // Without flags the row can be neither selected nor activated, so it is only a message.
        none->setFlags(Qt::NoItemFlags);
    }
    return found;
}

void HelpWindow::openResult(QListWidgetItem *item)
{
    if (!item || item->data(Qt::UserRole).toString().isEmpty())
        return;
    showTopic(item->data(Qt::UserRole).toString());
    // the first place of the first word, marked
    if (!m_lastWords.isEmpty()) {
        // The search starts at the cursor, so the cursor goes to the top first; otherwise an
        // earlier place could be missed on a page that was already open.
        m_browser->moveCursor(QTextCursor::Start);
        m_browser->find(m_lastWords.constFirst());
    }
}

// Opens a topic and brings the window to the front. An unknown topic leads to the main page, and
// if that is missing too, a message names the folder searched.
void HelpWindow::showTopic(const QString &topic)
{
    reloadIfMoved();
    QString file = pageFile(topic);
    if (file.isEmpty())
        file = pageFile(kMainTopic);
    // Must come before show below, because a change of parent hides the window.
    followModal();
    if (file.isEmpty()) {
        m_current.clear();
        m_browser->setHtml(tr("<h2>Довідка недоступна</h2><p>Не знайдено сторінок довідки в папці %1.</p>")
                               .arg(m_folder.toHtmlEscaped()));
        setWindowTitle(tr("Довідка"));
    } else {
        const QUrl url = QUrl::fromLocalFile(file);
        if (m_browser->source() == url)
            sourceChanged(url);
        else
            m_browser->setSource(url);
    }
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void HelpWindow::sourceChanged(const QUrl &url)
{
    // Only local pages have a topic in the contents; for other addresses the title and selection
    // stay.
    if (!url.isLocalFile())
        return;
    m_current = QFileInfo(url.toLocalFile()).completeBaseName();
    const QString title = m_browser->documentTitle().simplified();
    setWindowTitle(title.isEmpty() ? tr("Довідка") : tr("Довідка: ") + title);
    selectInContents(m_current);
}

void HelpWindow::selectInContents(const QString &topic)
{
    // setCurrentItem signals a changed item, and without the flag that signal would call showTopic
    // again from within the page change.
    m_syncing = true;
    QTreeWidgetItemIterator it(m_tree);
    QTreeWidgetItem *match = nullptr;
    for (; *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString().compare(topic, Qt::CaseInsensitive) == 0) {
            match = *it;
            break;
        }
    }
    if (match)
        m_tree->setCurrentItem(match);
    else
        m_tree->clearSelection();
    m_syncing = false;
}

// A modal window blocks every window that is not its own; the help window
// goes with the modal window that is up, and back on its own when that one
// closes.
void HelpWindow::followModal()
{
    QWidget *modal = QApplication::activeModalWidget();
    // The help window itself, or a modal widget inside it, cannot become its parent, so that case
    // counts as no modal window.
    if (modal == this || (modal && modal->window() == window()))
        modal = nullptr;
    if (modal == parentWidget())
        return;
    // setParent hides the window and may lose its place on the screen, so the geometry is read
    // before and restored after. Showing it again is left to showTopic.
    const QRect geometry = this->geometry();
    const bool visible = isVisible();
    if (m_modal)
        m_modal->removeEventFilter(this);
    m_modal = modal;
    setParent(modal, Qt::Window);
    if (modal)
        modal->installEventFilter(this);
    if (visible)
        setGeometry(geometry);
}

bool HelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Acts while the dialog is hiding, before it can be destroyed; as its child, the help window
    // would be destroyed with it.
    if (watched == m_modal && event->type() == QEvent::Hide) {
        const bool visible = !isHidden();
        const QRect geometry = this->geometry();
        m_modal->removeEventFilter(this);
        m_modal = nullptr;
        setParent(nullptr, Qt::Window);
        setGeometry(geometry);
        if (visible)
            QTimer::singleShot(0, this, [this] { show(); });
    }
    return QWidget::eventFilter(watched, event);
}
