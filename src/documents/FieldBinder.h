#pragma once
// The fields of a document window bound to the current row of a data view:
// one-line inputs (texts, whole numbers, sums, dates, time stamps), several-
// line notes and check boxes are filled from the row and give back what was
// typed; drop-downs of keys fill their items from a view or a statement,
// lazily where the list is long. The windows decide when the typed values go
// into the row (at their save), the drop-downs write when one is chosen.

#include <QComboBox>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class DataView;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// A drop-down whose items carry keys. With a loader set, the items are read
// when the list is opened (or by reload()); until then it holds the item of
// its key alone, named by the namer.
class KeyCombo : public QComboBox {
    Q_OBJECT
public:
    using Items = QList<QPair<QString, QVariant>>;
    explicit KeyCombo(QWidget *parent = nullptr);

    void setLoader(std::function<Items()> loader) { m_loader = std::move(loader); }
    void setNamer(std::function<QString(const QVariant &)> namer) { m_namer = std::move(namer); }
    // Reads the items now.
    void reload();
    // The items are read again when the list is next opened.
    void invalidate() { m_loaded = false; }
    // Shows the key: its item, or an item of its own when the items are not
    // read yet (an empty text when it has no name).
    void setKey(const QVariant &key);
    QVariant key() const;
    void showPopup() override;

signals:
    // The user chose an item.
    void keyChosen(const QVariant &key);

private:
    std::function<Items()> m_loader;
    std::function<QString(const QVariant &)> m_namer;
    bool m_loaded = false;
};

class FieldBinder {
public:
    enum class Kind { Text, Integer, Decimal, Money, Date, DateTime };

    void bind(QLineEdit *input, const QString &field, Kind kind = Kind::Text);
    void bind(QPlainTextEdit *memo, const QString &field);
    void bind(QCheckBox *check, const QString &field);

    // Fills the widgets from the current row of the view.
    void load(const DataView &view) const;
    // Gives every value that differs from the row to `set`; false, after the
    // error box, when a date cannot be read (its input gets the focus).
    bool store(const DataView &view, const std::function<void(const QString &, const QVariant &)> &set,
               QWidget *messageParent) const;

    // The text a value is shown with.
    static QString shown(const QVariant &value, Kind kind);
    // What a typed text stores; `ok` false for a date that cannot be read.
    static QVariant parsed(const QString &text, Kind kind, bool *ok);
    // Whether two values of a field are the same for the row.
    static bool same(const QVariant &a, const QVariant &b, Kind kind);

private:
    struct Binding {
        QWidget *widget;
        QString field;
        Kind kind;
        // the text the last load showed in a text field: store passes over
        // a field still showing it, which nobody has typed into since
        mutable std::optional<QString> loaded;
    };
    QList<Binding> m_bindings;
};
