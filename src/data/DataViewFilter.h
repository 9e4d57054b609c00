#pragma once
// The record filter of a data view: a small expression language over the
// view's fields, e.g. "(ID_TypeTax = 0) And (ID_TypePay = 3)" or
// "Name = 'x'": And, Or, Not, parentheses, = <> < > <= >=, numbers, quoted
// texts and Null. It evaluates on a row in memory, or becomes an SQL
// condition whose literals are bound parameters.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class DataViewFilter {
public:
    // Throws DbError when the expression is malformed.
    explicit DataViewFilter(const QString &expression);
    ~DataViewFilter();

    // The field names the expression mentions.
    QStringList fields() const;
    // True when the row passes; comparisons with Null fields are unknown
    // (as in SQL) and an unknown result does not pass.
    bool passes(const std::function<QVariant(const QString &)> &fieldValue) const;
    // The condition as SQL: `column` maps a field name to its column;
    // literals go to `params`.
    QString toSql(const std::function<QString(const QString &)> &column, QVariantList *params) const;

    struct Node;

private:
    std::unique_ptr<Node> m_root;
};
