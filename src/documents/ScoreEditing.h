#pragma once
// What the invoice editor, its service-line window and its land-plot window
// do besides showing fields: the invoice's save with its checks, the
// parties taken with a chosen firm, the entry number, the commands of the
// service lines (a new line's payer kind, the filter of the service choice,
// the price taken from the price list, the checks of a line, the VAT
// conversions), and those of the land plots (the defaults of a new plot, a
// plot taken from the cadastre, the duplicate cadastral number, the plot
// list's statement and its search). No widgets: the windows gather input,
// ask their questions and call these.
//
// Everything works on the current rows of the document views: QbScore (the
// invoice), TbScoreLnk and TsScoreLnk (its lines), TsPrice (the services of
// a line's price list), TbScoreObj (its plots). Database errors are thrown
// as DbError; a step that is already stored stays stored.

#include <QList>
#include <QSqlDatabase>
#include "app/Translations.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class Customer;
class DataView;
class DbError;
class DocumentRules;
class ViewSet;
struct CustomerForm;

// The captions and messages of the invoice editor and its windows.
namespace ScoreTexts {
inline constexpr TranslatedText CaptionNew{"ScoreTexts", QT_TRANSLATE_NOOP("ScoreTexts", "Створення нового рахунку та угоди на виконання послуг")};
inline constexpr TranslatedText CaptionEdit{"ScoreTexts", QT_TRANSLATE_NOOP("ScoreTexts", "Зміна існуючого рахунку та угоди на виконання послуг")};
inline constexpr TranslatedText NoSubdivision{"ScoreTexts", QT_TRANSLATE_NOOP("ScoreTexts", "Не обрано структурний підрозділ !")};
inline constexpr TranslatedText MissingParties{"ScoreTexts", QT_TRANSLATE_NOOP("ScoreTexts", "Перед тим, як зберегти необхідно заповнити поле \"Адміністратор\", \"Реєстратор\", \"Структурний підрозділ\" "
    "та \"Замовник\" !")};
inline constexpr TranslatedText LineCaptionNew{"ScoreTexts", QT_TRANSLATE_NOOP("ScoreTexts", "Створення нової послуги")};
inline constexpr TranslatedText LineCaptionEdit{"ScoreTexts", QT_TRANSLATE_NOOP("ScoreTexts", "Зміна існуючої послуги")};
inline constexpr TranslatedText LineMismatch{"ScoreTexts", QT_TRANSLATE_NOOP("ScoreTexts", "Обрана послуга не співпадає з значенням \"Сплата ПДВ\" або \"Послуги надаються\" !")};
inline constexpr TranslatedText LineMissing{"ScoreTexts", QT_TRANSLATE_NOOP("ScoreTexts", "Перед тим, як зберегти необхідно заповнити поле \"Послуга\" та \"Кількість\" !")};
inline constexpr TranslatedText ToUntaxed{"ScoreTexts", QT_TRANSLATE_NOOP("ScoreTexts", "Ви впевнені, що бажаєте перерахувати послуги без ПДВ ?")};
inline constexpr TranslatedText ToTaxed{"ScoreTexts", QT_TRANSLATE_NOOP("ScoreTexts", "Ви впевнені, що бажаєте перерахувати послуги з ПДВ ?")};
inline QString deleteLine(const QString &name)
{
    return QCoreApplication::translate("ScoreTexts", "Ви впевнені, що бажаєте видалити послугу - ") + name + QStringLiteral(" ?");
}
inline constexpr TranslatedText PlotCaptionNew{"ScoreTexts", QT_TRANSLATE_NOOP("ScoreTexts", "Створення нового об`єкту")};
inline constexpr TranslatedText PlotCaptionEdit{"ScoreTexts", QT_TRANSLATE_NOOP("ScoreTexts", "Зміна існуючого об`єкту")};
inline constexpr TranslatedText PlotMissing{"ScoreTexts", QT_TRANSLATE_NOOP("ScoreTexts", "Перед тим, як зберегти необхідно заповнити поле \"Власник (користувач)\" та \"Адреса земельної ділянки\" !")};
inline QString deletePlot(const QString &address)
{
    return QCoreApplication::translate("ScoreTexts", "Ви впевнені, що бажаєте видалити об`єкт, який знаходиться за адресою - ") + address
           + QStringLiteral(" ?");
}
inline constexpr TranslatedText PlotListCaption{"ScoreTexts", QT_TRANSLATE_NOOP("ScoreTexts", "Земельні ділянки та суб'єкти права")};
inline constexpr TranslatedText PlotSeekCaption{"ScoreTexts", QT_TRANSLATE_NOOP("ScoreTexts", "Пошук земельної ділянки та суб'єкту права")};
inline constexpr TranslatedText PlotQuickFind{"ScoreTexts", QT_TRANSLATE_NOOP("ScoreTexts", "Найти земельный участок")};
inline QString iknNotFound(const QString &text)
{
    return QCoreApplication::translate("ScoreTexts", "Кадастровый номер ") + text + QCoreApplication::translate("ScoreTexts", " не найден в базе !");
}
inline QString addressNotFound(const QString &text)
{
    return QCoreApplication::translate("ScoreTexts", "Адрес участка ") + text + QCoreApplication::translate("ScoreTexts", " не найден в базе !");
}
// What the user is told when the database refused an operation: a clash
// with a unique key in the data layer's own words, anything else in ours.
QString databaseError(const DbError &error);
} // namespace ScoreTexts

class ScoreEditing {
public:
    explicit ScoreEditing(ViewSet &views);
    ~ScoreEditing();

    ViewSet &views() const { return m_views; }
    DataView *score() const { return m_score; }    // QbScore
    DataView *lines() const { return m_lines; }    // TbScoreLnk
    DataView *allLines() const { return m_allLines; } // TsScoreLnk
    DataView *prices() const { return m_prices; }  // TsPrice
    DataView *plots() const { return m_plots; }    // TbScoreObj
    DocumentRules &rules() const;

    // ---- the invoice --------------------------------------------------------------
    // Puts the invoice into edit mode unless it is being edited or inserted.
    void edit();
    // A field of the invoice; the invoice goes into edit mode when the value differs.
    QVariant value(const QString &field) const;
    void set(const QString &field, const QVariant &value);
    // The customer kind (Cust_TypeUser): 1 and 2 people, 3 and above firms.
    int customerKind() const;

    // "Заповнити реєстраційний номер ": the largest entry number plus one.
    int NextNumber() const;
    // The person of a firm's first employment and its first account; null
    // when it has none.
    struct FirmParties {
        QVariant people;
        QVariant account;
    };
    FirmParties firstOfFirm(const QVariant &firm) const;
    // A firm chosen from the firm list beside the administrator or the
    // registrar: the firm, the person of its first employment, its first
    // account (and the registrar's name).
    void chooseAdministrator(const QVariant &firm);
    void chooseRegistrar(const QVariant &firm);

    // Whether the administrator, registrar, subdivision and customer are set.
    bool partiesSet() const;
    // Steps of "Зберегти" after the typed values have been taken: the
    // filters of the people and firm lists off, the customer stored, the
    // printed mark, the check of the parties (false when it fails: the
    // invoice stays in edit mode and the stored customer records stay), the
    // derived fields, the save and the re-read of all invoices.
    bool SaveScore(Customer &customer, const CustomerForm &form, bool printed);

    // ---- service lines ------------------------------------------------------------
    bool hasLines() const;
    // Steps of "Створити" after the invoice has been saved where it had to
    // be: the invoice in edit mode, a new line with the payer kind (and VAT
    // kind) it takes from the invoice, its plots or the line it stood on.
    void beginLine();
    // The filter of the service choice: VAT kind 0 when the first VAT option
    // is selected, else 1; payer kind 1 when the first payer option is
    // selected, else 3.
    static QString priceFilter(bool firstTaxOption, bool firstPayOption);
    void FilterPrices(bool firstTaxOption, bool firstPayOption);
    // A service picked: the price of the price list, the line's price when
    // that is above 0, the sum.
    void TakePrice();
    // The sum while the quantity or the price is typed.
    void quantityTyped(const QString &text);
    void priceTyped(const QString &text);
    enum class LineCheck { Ok, Mismatch, Missing };
    // The checks of the line window's "Зберегти", in their order.
    LineCheck checkLine() const;
    // Saves the line and re-reads both line views.
    void saveLine();
    // Deletes the current line and recalculates.
    void deleteLine();
    // "Перерахуваты без ПДВ" (untaxed) and "Перерахуваты з ПДВ": every line
    // of the kind converted once and saved at once, then the recalculation.
    // Returns the number of lines converted.
    int convertVat(bool untaxed);

    // ---- land plots ---------------------------------------------------------------
    bool hasPlots() const;
    // Appends a plot (the new-plot rule runs).
    void beginPlot();
    // The defaults of a new plot: a copy of the invoice's last plot, or the
    // customer's name and address, its kind and the invoice's sum.
    void DefaultPlot();
    // The address of a plot of the cadastre; empty for no plot.
    QString objectAddress(const QVariant &object) const;
    // A row chosen in the cadastral plot list.
    struct PlotChoice {
        QVariant object, user, typeOwner, ikn, address, nameUser, area;
    };
    // The chosen plot into the current plot: key, number, owner, owner kind,
    // address, area, number of points.
    void takePlot(const PlotChoice &choice);
    // The owner kind of the plot from the subject's kind of owner.
    static int ownerKind(int typeOwner);
    // Distinct points of the plot's polygons less the number of polygons.
    int pointsCount(const QVariant &object) const;
    // Another plot (of any invoice) with the current plot's cadastral number.
    struct OtherPlot {
        QString ikn, address, nameUser;
    };
    std::optional<OtherPlot> duplicatePlot() const;
    // The question asked about it.
    static QString duplicateQuestion(const QString &ikn, const OtherPlot &other);
    bool plotComplete() const;
    void savePlot();

    // ---- the cadastral plot list --------------------------------------------------
    enum class PlotOrder { ByKey, ByIkn, ByName, ByAddress };
    static QString plotOrder(PlotOrder order);
    // The statement of the list: subjects of kind below 3 with their plots,
    // those whose cadastral number starts with `kuatu` when it is not blank.
    static QString plotListSql(const QString &kuatu, QVariantList *params);
    // Closes the list, opens it again with the condition and order, and goes
    // back to the plot it stood on.
    static void ReloadPlots(DataView *list, PlotOrder order, const QString &kuatu);
    // The chosen row of an open list.
    static PlotChoice choiceOf(const DataView *list);

private:
    QSqlDatabase engine() const;
    QSqlDatabase oleDb() const;

    ViewSet &m_views;
    DataView *m_score;
    DataView *m_lines;
    DataView *m_allLines;
    DataView *m_prices;
    DataView *m_plots;
};

// The search of the cadastral plot list: by subject of right, by address
// or by cadastral number, the text matched anywhere in the field. Find
// opens the results and moves the list to the first; find next moves it to
// the next match, round again after the last.
class PlotSearch {
public:
    enum Option { BySubject = 0, ByAddress = 1, ByIkn = 2 };
    PlotSearch(ViewSet &views, DataView *list);
    ~PlotSearch();

    static QString statement(Option option);
    // The column the results show and its title.
    static QString column(Option option);
    static QString title(Option option);

    // Closes the results, opens them for the trimmed text, then find next.
    // False when nothing matched.
    bool find(Option option, const QString &text);
    // Positions the list on the current result and advances the results.
    bool findNext();
    // Positions the list on the result of `row` without advancing.
    void show(int row);
    bool isOpen() const;
    int count() const;
    Option option() const { return m_option; }
    DataView *results() const { return m_results.get(); }

private:
    void position(int row);

    ViewSet &m_views;
    DataView *m_list;
    std::unique_ptr<DataView> m_results;
    Option m_option = BySubject;
};
