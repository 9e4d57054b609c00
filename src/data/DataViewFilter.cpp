/*
 * Parses a record filter expression into a tree of conditions and gives two uses of it: testing
 * one row in memory and producing an SQL condition with positional parameters. The constructor
 * runs the parser, a recursive descent over one token of lookahead, and a malformed expression
 * ends it with a DbError, so an object that exists holds a complete tree. Testing and SQL both
 * walk that tree recursively and leave it unchanged. Field names are not checked here: the
 * caller's callbacks turn a name into a value or into a column's SQL text.
 */
#include "DataViewFilter.h"

#include "DbError.h"

#include <QDate>
#include <QDateTime>

// One node of the tree, owning its children. And, Or and Compare use both children, Not only the
// left one; Field, Literal and Null are leaves and stand only as operands of a Compare. The kind
// has no default, so whoever makes a node must set it.
struct DataViewFilter::Node {
    enum Kind { And, Or, Not, Compare, Field, Literal, Null };
    Kind kind;
    QString op;      // of Compare
    QString name;    // of Field
    QVariant value;  // of Literal
    std::unique_ptr<Node> left, right;
};

namespace {

using Node = DataViewFilter::Node;

struct Token {
    enum Type { End, Name, Number, Text, Op, Open, Close };
    Type type = End;
    QString text;
    QVariant value;
    qsizetype at = 0;
};

// Each parse function expects m_tok to be the first token it has not consumed and leaves m_tok on
// the first token after its own part. The constructor reads the first token, so a bad first
// character throws before parse() is called.
class Parser {
public:
    explicit Parser(const QString &text) : m_text(text) { advance(); }

    std::unique_ptr<Node> parse()
    {
        auto node = parseOr();
        // Without this check a valid beginning would be accepted and the rest silently dropped, as
        // in "A = 1 B = 2".
        if (m_tok.type != Token::End)
            fail(QStringLiteral("unexpected \"%1\"").arg(m_tok.text));
        return node;
    }

private:
    [[noreturn]] void fail(const QString &what) const
    {
        // The position is that of the current token's start, counted from 1 for the reader.
        throw DbError(QStringLiteral("Invalid filter \"%1\" at %2: %3.").arg(m_text).arg(m_tok.at + 1).arg(what));
    }

    bool isKeyword(const char *word) const
    {
        return m_tok.type == Token::Name && m_tok.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    void advance()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
        // A fresh token has the type End, so running out of text needs no further work, and no
        // text or value of the previous token survives.
        m_tok = Token();
        m_tok.at = m_pos;
        if (m_pos >= m_text.size())
            return;
        const QChar c = m_text.at(m_pos);
        // Brackets allow names with spaces or signs that a bare name cannot hold; the blanks just
        // inside them are trimmed.
        if (c.isLetter() || c == u'_' || c == u'[') {
            if (c == u'[') {
                const qsizetype end = m_text.indexOf(u']', m_pos);
                if (end < 0)
                    fail(QStringLiteral("missing \"]\""));
                m_tok.text = m_text.mid(m_pos + 1, end - m_pos - 1).trimmed();
                m_pos = end + 1;
            } else {
                const qsizetype start = m_pos;
                while (m_pos < m_text.size() && (m_text.at(m_pos).isLetterOrNumber() || m_text.at(m_pos) == u'_'))
                    ++m_pos;
                m_tok.text = m_text.mid(start, m_pos - start);
            }
            m_tok.type = Token::Name;
        } else if (c.isDigit() || ((c == u'-' || c == u'.') && m_pos + 1 < m_text.size() && m_text.at(m_pos + 1).isDigit())) {
            const qsizetype start = m_pos++;
            while (m_pos < m_text.size() && (m_text.at(m_pos).isDigit() || m_text.at(m_pos) == u'.'))
                ++m_pos;
            m_tok.text = m_text.mid(start, m_pos - start);
            bool ok = false;
            // Whole numbers stay integers. Text that does not fit a qlonglong, such as "10.5" or a
            // very long run of digits, is tried as a double, and "1.2.3" fails both and is
            // reported.
            const qlonglong whole = m_tok.text.toLongLong(&ok);
            if (ok) {
                m_tok.value = whole;
            } else {
                const double real = m_tok.text.toDouble(&ok);
                if (!ok)
                    fail(QStringLiteral("bad number \"%1\"").arg(m_tok.text));
                m_tok.value = real;
            }
            m_tok.type = Token::Number;
        } else if (c == u'\'' || c == u'"') {
            const QChar quote = c;
            QString s;
            ++m_pos;
            for (;;) {
                if (m_pos >= m_text.size())
                    fail(QStringLiteral("unterminated text"));
                if (m_text.at(m_pos) == quote) {
                    // A doubled quote stands for one quote inside the text: 'it''s' gives it's.
                    // The other kind of quote needs no doubling.
                    if (m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == quote) {
                        s += quote;
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                s += m_text.at(m_pos++);
            }
            m_tok.type = Token::Text;
            m_tok.text = s;
            m_tok.value = s;
        } else if (c == u'(' || c == u')') {
            m_tok.type = c == u'(' ? Token::Open : Token::Close;
            m_tok.text = c;
            ++m_pos;
        } else if (c == u'=' || c == u'<' || c == u'>' || c == u'!') {
            QString op = c;
            ++m_pos;
            if (m_pos < m_text.size()) {
                const QChar d = m_text.at(m_pos);
                if ((c == u'<' && (d == u'>' || d == u'=')) || (c == u'>' && d == u'=') || (c == u'!' && d == u'=')) {
                    op += d;
                    ++m_pos;
                }
            }
            if (op == QLatin1String("!"))
                fail(QStringLiteral("unexpected \"!\""));
            // One spelling of "not equal" goes on, so evaluate() and sql() need to know only "<>".
            if (op == QLatin1String("!="))
                op = QStringLiteral("<>");
            m_tok.type = Token::Op;
            m_tok.text = op;
        } else {
            fail(QStringLiteral("unexpected \"%1\"").arg(c));
        }
    }

    std::unique_ptr<Node> binary(Node::Kind kind, std::unique_ptr<Node> l, std::unique_ptr<Node> r)
    {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }

    // Or binds weakest, then And, then Not, then a comparison: "A = 1 Or B = 2 And C = 3" becomes
    // Or(A = 1, And(B = 2, C = 3)). The loops here and in parseAnd() group repeated operators from
    // the left.
    std::unique_ptr<Node> parseOr()
    {
        auto node = parseAnd();
        while (isKeyword("or")) {
            advance();
            node = binary(Node::Or, std::move(node), parseAnd());
        }
        return node;
    }

    std::unique_ptr<Node> parseAnd()
    {
        auto node = parseNot();
        while (isKeyword("and")) {
            advance();
            node = binary(Node::And, std::move(node), parseNot());
        }
        return node;
    }

    // Calls itself, so "Not Not A = 1" is accepted. Not takes the whole comparison after it: "Not
    // A = 1 And B = 2" is And(Not(A = 1), B = 2).
    std::unique_ptr<Node> parseNot()
    {
        if (isKeyword("not")) {
            advance();
            return binary(Node::Not, parseNot(), nullptr);
        }
        return parsePrimary();
    }

    // Parentheses group conditions, not operands: "(A) = 1" is refused, since a comparison is
    // expected after A.
    std::unique_ptr<Node> parsePrimary()
    {
        if (m_tok.type == Token::Open) {
            advance();
            auto node = parseOr();
            if (m_tok.type != Token::Close)
                fail(QStringLiteral("missing \")\""));
            advance();
            return node;
        }
        auto left = parseOperand();
        if (m_tok.type != Token::Op)
            fail(QStringLiteral("a comparison is expected"));
        auto node = std::make_unique<Node>();
        node->kind = Node::Compare;
        node->op = m_tok.text;
        advance();
        node->left = std::move(left);
        node->right = parseOperand();
        // Refuses conditions that do not depend on the row, such as "1 = 1" or "Null = Null".
        if (node->left->kind != Node::Field && node->right->kind != Node::Field)
            fail(QStringLiteral("a comparison needs a field"));
        return node;
    }

    std::unique_ptr<Node> parseOperand()
    {
        auto n = std::make_unique<Node>();
        switch (m_tok.type) {
        case Token::Name:
            if (isKeyword("null")) {
                n->kind = Node::Null;
            } else if (isKeyword("and") || isKeyword("or") || isKeyword("not")) {
                fail(QStringLiteral("a field or value is expected"));
            } else {
                n->kind = Node::Field;
                n->name = m_tok.text;
            }
            break;
        case Token::Number:
        case Token::Text:
            n->kind = Node::Literal;
            n->value = m_tok.value;
            break;
        default:
            fail(QStringLiteral("a field or value is expected"));
        }
        advance();
        return n;
    }

    QString m_text;
    qsizetype m_pos = 0;
    Token m_tok;
};

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool: case QMetaType::Short:
    case QMetaType::Long: case QMetaType::UShort: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// Dates are written year first with fixed widths, so comparing the texts orders them by time and a
// filter can give a date as text: 5 March 2024 becomes 2024-03-05, which sorts before
// '2024-03-10'.
QString comparableText(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toString();
}

// <0, 0, >0
int compareValues(const QVariant &a, const QVariant &b)
{
    // One numeric side is enough to try numbers: a stored 10 against the text '9' compares as 10 >
    // 9. Two texts compare as texts, letter case included, where "10" sorts before "9". A side
    // that does not convert also leads to the text comparison.
    if (isNumber(a) || isNumber(b)) {
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        if (okA && okB)
            return x < y ? -1 : (x > y ? 1 : 0);
    }
    return comparableText(a).compare(comparableText(b));
}

// 1 true, 0 false, -1 unknown
int evaluate(const Node &n, const std::function<QVariant(const QString &)> &field)
{
    switch (n.kind) {
    case Node::And: {
        const int l = evaluate(*n.left, field);
        if (l == 0)
            return 0;
        const int r = evaluate(*n.right, field);
        return r == 0 ? 0 : (l == 1 && r == 1 ? 1 : -1);
    }
    case Node::Or: {
        const int l = evaluate(*n.left, field);
        if (l == 1)
            return 1;
        const int r = evaluate(*n.right, field);
        return r == 1 ? 1 : (l == 0 && r == 0 ? 0 : -1);
    }
    case Node::Not: {
        const int v = evaluate(*n.left, field);
        return v < 0 ? -1 : 1 - v;
    }
    case Node::Compare: {
        auto operand = [&](const Node &o) {
            return o.kind == Node::Field ? field(o.name) : (o.kind == Node::Literal ? o.value : QVariant());
        };
        const bool nullL = n.left->kind == Node::Null, nullR = n.right->kind == Node::Null;
        // A written Null tests for absence rather than comparing, so "=" and "<>" give a definite
        // answer here, unlike a field that merely holds null.
        if (nullL || nullR) {
            const QVariant v = operand(nullL ? *n.right : *n.left);
            if (n.op == QLatin1String("="))
                return v.isNull() ? 1 : 0;
            if (n.op == QLatin1String("<>"))
                return v.isNull() ? 0 : 1;
            return -1;
        }
        const QVariant a = operand(*n.left), b = operand(*n.right);
        if (a.isNull() || b.isNull())
            return -1;
        const int c = compareValues(a, b);
        if (n.op == QLatin1String("=")) return c == 0;
        if (n.op == QLatin1String("<>")) return c != 0;
        if (n.op == QLatin1String("<")) return c < 0;
        if (n.op == QLatin1String(">")) return c > 0;
        if (n.op == QLatin1String("<=")) return c <= 0;
        return c >= 0;
    }
    default:
        return -1;
    }
}

// Literals go out as "?" with their values appended to params. If column() returns names
// unchanged, "Sum >= 10.5 Or Comment <> Null" gives "((Sum >= ?) OR (Comment IS NOT NULL))" with
// 10.5 as the parameter. Each condition is parenthesised, so the result keeps the tree's grouping
// whatever the precedence in SQL.
QString sql(const Node &n, const std::function<QString(const QString &)> &column, QVariantList *params)
{
    switch (n.kind) {
    case Node::And:
    case Node::Or: {
        // left before right: the parameters follow the text's order
        const QString l = sql(*n.left, column, params);
        const QString r = sql(*n.right, column, params);
        return u'(' + l + (n.kind == Node::And ? QLatin1String(" AND ") : QLatin1String(" OR ")) + r + u')';
    }
    case Node::Not:
        return QLatin1String("(NOT ") + sql(*n.left, column, params) + u')';
    case Node::Compare: {
        const bool nullL = n.left->kind == Node::Null, nullR = n.right->kind == Node::Null;
        if (nullL && nullR)
            return QStringLiteral("(1 = 0)");
        if (nullL || nullR) {
            const QString other = sql(nullL ? *n.right : *n.left, column, params);
            if (n.op == QLatin1String("="))
                return u'(' + other + QLatin1String(" IS NULL)");
            if (n.op == QLatin1String("<>"))
                return u'(' + other + QLatin1String(" IS NOT NULL)");
            return QStringLiteral("(1 = 0)");
        }
        const QString l = sql(*n.left, column, params);
        const QString r = sql(*n.right, column, params);
        return u'(' + l + u' ' + n.op + u' ' + r + u')';
    }
    case Node::Field:
        return column(n.name);
    case Node::Literal:
        params->append(n.value);
        return QStringLiteral("?");
    case Node::Null:
        return QStringLiteral("NULL");
    }
    return QString();
}

// Names come in the order they are written, each once: "Sum > 1 And SUM < 5" gives only "Sum", the
// first spelling.
void collect(const Node &n, QStringList *names)
{
    if (n.kind == Node::Field && !names->contains(n.name, Qt::CaseInsensitive))
        names->append(n.name);
    if (n.left)
        collect(*n.left, names);
    if (n.right)
        collect(*n.right, names);
}

} // namespace

DataViewFilter::DataViewFilter(const QString &expression) : m_root(Parser(expression).parse()) {}

// Defined after Node, because freeing the tree needs the complete type.
DataViewFilter::~DataViewFilter() = default;

QStringList DataViewFilter::fields() const
{
    QStringList names;
    collect(*m_root, &names);
    return names;
}

bool DataViewFilter::passes(const std::function<QVariant(const QString &)> &fieldValue) const
{
    // Unknown counts as not passing, as in an SQL WHERE: with a null Sum, neither "Sum > 5" nor
    // "Not Sum > 5" lets the row through.
    return evaluate(*m_root, fieldValue) == 1;
}

QString DataViewFilter::toSql(const std::function<QString(const QString &)> &column, QVariantList *params) const
{
    return sql(*m_root, column, params);
}
