#pragma once
// The main window: the three document lists (invoices with their agreements,
// payment orders, tax invoices) with their sort strips, detail strips and
// colouring, the tool strip, the menus that lead to every other window, and
// the status bar with the vendor's addresses.

#include <QList>
#include <QMainWindow>
#include <QString>
#include <QUrl>

class DataView;
class DataViewModel;
class QAbstractButton;
class QAction;
class QButtonGroup;
class QFontMetrics;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QTableView;
class QToolBar;
class Session;
class TSetup;

class TMain : public QMainWindow {
    Q_OBJECT
public:
    // The three lists, in tab order.
    enum Tab { Invoices = 0, Payments = 1, TaxBlanks = 2 };
    Q_ENUM(Tab)

    static const QString ProgramVersion; // "2.0.0.6"
    static const QString EditionLabel;   // "LT"
    // "Облік фінансового забезпечення 2.0.0.6 LT"
    static QString caption();

    explicit TMain(Session &session, QWidget *parent = nullptr);
    ~TMain() override;

    // The settings dialog created by the start-up; "Параметри" opens it.
    void setSetupDialog(TSetup *dialog) { m_setup = dialog; }
    TSetup *setupDialog() const { return m_setup; }

    // Enables the menus, buttons and comment boxes by the user's rights; runs
    // each time the window is shown.
    void applyRights();

    // ---- the lists -------------------------------------------------------------
    QTabWidget *tabs() const { return m_tabs; }
    QTableView *list(Tab tab) const;
    DataView *listView(Tab tab) const;
    DataViewModel *listModel(Tab tab) const;
    // The sort buttons of a list, left to right; exactly one is down.
    QList<QAbstractButton *> sortButtons(Tab tab) const;
    // The order (SQL column list) a sort button sorts by.
    static QString sortOrder(const QAbstractButton *button);
    // A column width of the lists (given for digits 6 pixels wide) for the
    // font the list is drawn with.
    static int scaledWidth(int pixels, const QFontMetrics &metrics);
    // The order with each of its terms turned round ("A, B DESC" gives
    // "A DESC, B").
    static QString reversedOrder(const QString &order);
    // The button that gives a list its order of the start (newest first).
    QAbstractButton *startOrderButton(Tab tab) const;
    // The least width of each column (its widest value and its title), and
    // the column that takes the free width of the list.
    QList<int> leastColumnWidths(Tab tab) const;
    int fillColumn(Tab tab) const;
    // The comment box of the invoice and payment strips; null for tax invoices.
    QPlainTextEdit *commentEdit(Tab tab) const;
    // The read-only field of a detail strip showing `field`; null when none.
    QWidget *detailField(Tab tab, const QString &field) const;

    // ---- commands --------------------------------------------------------------
    // "Створити", "Змінити", "Видалити" of a list's menu (the context menu
    // shares them).
    QAction *newAction(Tab tab) const;
    QAction *changeAction(Tab tab) const;
    QAction *deleteAction(Tab tab) const;
    // The list's context menu.
    QMenu *contextMenu(Tab tab) const;
    // "Платіжне доручення" of the invoice context menu, "Податкова накладна"
    // of the payment context menu.
    QAction *paymentFromInvoiceAction() const { return m_paymentFromInvoice; }
    QAction *taxBlankFromPaymentAction() const { return m_taxBlankFromPayment; }
    // The top-level menus by their titles ("Друк", "Імпорт", ...); the
    // "Відбір" entry is an action of the menu bar itself.
    QMenu *menu(const QString &title) const;
    QAction *selectAction() const { return m_select; }
    // A menu item by its text, searched through all menus (the first match).
    QAction *findAction(const QString &text) const;
    // The tool strip: five print buttons, then three report buttons.
    QList<QAction *> printButtons() const { return m_printButtons; }
    QList<QAction *> reportButtons() const { return m_reportButtons; }
    QToolBar *toolStrip() const { return m_toolStrip; }

    // ---- status bar ------------------------------------------------------------
    QLabel *webPanel() const { return m_webPanel; }
    QLabel *mailPanel() const { return m_mailPanel; }
    // What a click on the panels opens: the web address, and a new e-mail to
    // the support address whose subject names the program and its version.
    QUrl webUrl() const;
    QUrl mailUrl() const;

    // A key that starts the quick search of a list: a digit, or a character
    // whose Windows-1251 code is 165 or higher (Cyrillic letters, Ґ, Є, І, Ї).
    static bool startsQuickSearch(const QString &text);

public slots:
    // The document commands of the lists.
    void createDocument(TMain::Tab tab);
    void changeDocument(TMain::Tab tab);
    void deleteDocument(TMain::Tab tab);
    // A double-click on a list: change with the editing right and rows, new
    // with the right on an empty list, nothing without the right.
    void listDoubleClicked(TMain::Tab tab);
    // Re-sorts a list by one of its sort buttons and keeps the current record.
    void sortList(TMain::Tab tab, QAbstractButton *button);
    // Sorts a list by a column (a click on its title): ascending, the same
    // column again the other way round.
    void sortByColumn(TMain::Tab tab, int column);
    // The order the list opened with.
    void restoreStartOrder(TMain::Tab tab);

    void showHelp();
    void openSettings();

    // ---- commands whose windows come with later work ---------------------------
    // The document editors, opened on the list's current row (the row is
    // already appended for "New" and in edit mode for "Edit").
    void openInvoiceEditor(const QString &mode);
    void openPaymentEditor(const QString &mode);
    void openTaxBlankEditor(const QString &mode);
    // A payment order from the current invoice; a tax invoice from the
    // current payment order.
    void createPaymentFromInvoice();
    void createTaxBlankFromPayment();
    // "Знайти ...", "Продовжити пошук", and the quick search started by a key
    // typed in a list.
    void findDocuments();
    void findNext();
    void quickSearch(TMain::Tab tab, const QString &typed);
    // "Відбір".
    void openSelection();
    // "Друк": the template commands, the documents, the period reports.
    void openTemplate();
    void editTemplate();
    void newTemplate();
    void printInvoice();
    void printAgreement();
    void printObjectList();
    void printAct();
    void printTaxBlank();
    void printSelectedTaxBlanks();
    void printDocumentSet();
    void reportForm9();
    void reportForm10();
    void reportTaxRegister();
    // "Списки": a reference list window by its class name, with the mode word
    // (empty: the list keeps its last mode word).
    void openReferenceList(const QString &listClass, const QString &mode);
    // "Імпорт", "Експорт".
    void importInvoices();
    void exportObjectsByCadastre();
    void exportObjectsBySurname();
    void exportObjectsByAddress();
    // "Сервіс" / "Адміністрування", "?" / "О программе".
    void openAdministration();
    void showAbout();
    // "Сервіс": a backup, a restore from one, the database moved between the
    // embedded file and a server.
    void backupDatabase();
    void restoreDatabase();
    void moveDatabase();

signals:
    // A document editor was asked for (tab, mode word); the editors connect
    // here until they open themselves.
    void editorRequested(TMain::Tab tab, const QString &mode);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct ListPage;
    void buildActions();
    void buildMenus();
    void buildToolStrip();
    void buildStatusBar();
    void buildPages();
    QWidget *buildDetailStrip(ListPage &page);
    void refreshDetail(Tab tab);
    void commentTyped(Tab tab);
    void tabChanged(int index);
    void applyOrder(Tab tab, const QString &order, bool descending, QAbstractButton *band, int column);
    void columnResized(Tab tab, int column, int size);
    void fitColumns(Tab tab);
    void saveColumnWidths();
    bool canEdit(Tab tab) const;
    void openEditor(Tab tab, const QString &mode);
    void focusList();
    QAction *addCommand(QMenu *menu, const QString &text, void (TMain::*slot)(),
                        const QKeySequence &shortcut = QKeySequence());

    Session &m_session;
    TSetup *m_setup = nullptr;
    QTabWidget *m_tabs = nullptr;
    QToolBar *m_toolStrip = nullptr;
    QList<ListPage *> m_pages;
    QList<QMenu *> m_menus;
    QAction *m_select = nullptr;
    QAction *m_paymentFromInvoice = nullptr;
    QAction *m_taxBlankFromPayment = nullptr;
    QList<QAction *> m_printButtons;
    QList<QAction *> m_reportButtons;
    QList<QAction *> m_reportItems;
    QMenu *m_printMenu = nullptr;
    QMenu *m_importMenu = nullptr;
    QMenu *m_exportMenu = nullptr;
    QLabel *m_webPanel = nullptr;
    QLabel *m_mailPanel = nullptr;
    QLabel *m_thirdPanel = nullptr;
    bool m_fillingDetail = false;
    bool m_typingComment = false;
};
