#pragma once
// The internals the data view's files share: value comparison, page sizes and the ordered keys.

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <vector>

namespace DataViewDetail {

// Rows read in one statement, and pages kept.
constexpr int kPageSize = 250;
// A table view reads this many keys when it opens or re-reads, and the rest
// only when a row beyond them, the row count or a key among them is asked
// for: most views opened at start are not looked at until a window needs them.
constexpr int kFirstKeys = 500;
constexpr int kMaxPages = 8;
// Pages read one after another before the rest come from one statement.
constexpr int kPagesBeforeRun = 4;

inline bool isIntegral(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

inline bool isNumeric(const QVariant &v)
{
    return isIntegral(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// Two values as a data view compares them: null only equals null, numbers
// by value, anything else by its text.
inline bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (isNumeric(a) && isNumeric(b))
        return a.toDouble() == b.toDouble();
    if (a.typeId() == b.typeId())
        return a == b;
    return a.toString() == b.toString();
}

inline QString keyText(const QVariant &v)
{
    if (isIntegral(v))
        return QString::number(v.toLongLong());
    return v.toString();
}

} // namespace DataViewDetail

// The ordered keys of a table view. Integer keys are kept as plain numbers
// and found by a scan; other keys as variants, found through a hash built
// when first needed.
class DataViewKeys {
public:
    void clear()
    {
        m_ints = {};
        m_vars.clear();
        m_integral = true;
        changed();
    }
    int size() const { return int(m_integral ? m_ints.size() : m_vars.size()); }
    QVariant at(int i) const { return m_integral ? QVariant(qlonglong(m_ints[size_t(i)])) : m_vars.at(i); }

    void append(const QVariant &key)
    {
        if (m_integral && !DataViewDetail::isIntegral(key))
            toVariants();
        if (m_integral)
            m_ints.push_back(key.toLongLong());
        else
            m_vars.append(key);
        changed();
    }
    void set(int i, const QVariant &key)
    {
        if (m_integral && !DataViewDetail::isIntegral(key))
            toVariants();
        if (m_integral)
            m_ints[size_t(i)] = key.toLongLong();
        else
            m_vars[i] = key;
        changed();
    }
    void insert(int i, const QVariant &key)
    {
        if (m_integral && !DataViewDetail::isIntegral(key))
            toVariants();
        if (m_integral)
            m_ints.insert(m_ints.begin() + i, key.toLongLong());
        else
            m_vars.insert(i, key);
        changed();
    }
    void remove(int i)
    {
        if (m_integral)
            m_ints.erase(m_ints.begin() + i);
        else
            m_vars.removeAt(i);
        changed();
    }
    int indexOf(const QVariant &key) const
    {
        if (key.isNull())
            return -1;
        if (m_integral) {
            bool ok = false;
            const qint64 k = key.toLongLong(&ok);
            if (!ok)
                return -1;
            // A long list asked again without a change between puts its
            // positions into a table by key once (one pass, 8 bytes a row
            // at most) and finds each key there from then on; one question
            // after a change walks it.
            if (m_slots.empty() && m_ints.size() >= kSortedFrom && ++m_walks > 1)
                hashPositions();
            if (!m_slots.empty()) {
                if (m_direct) {
                    const quint64 at = quint64(k) - quint64(m_base);
                    const quint32 p = at < m_slots.size() ? m_slots[size_t(at)] : 0;
                    return p == 0 ? -1 : int(p - 1);
                }
                const size_t mask = m_slots.size() - 1;
                for (size_t at = slotOf(k) & mask;; at = (at + 1) & mask) {
                    const quint32 p = m_slots[at];
                    if (p == 0)
                        return -1;
                    if (m_ints[p - 1] == k)
                        return int(p - 1);
                }
            }
            const auto it = std::find(m_ints.begin(), m_ints.end(), k);
            return it == m_ints.end() ? -1 : int(it - m_ints.begin());
        }
        if (m_positions.isEmpty())
            for (int i = 0; i < m_vars.size(); ++i)
                m_positions.insert(DataViewDetail::keyText(m_vars.at(i)), i);
        return m_positions.value(DataViewDetail::keyText(key), -1);
    }

private:
    static constexpr size_t kSortedFrom = 4096;

    void changed()
    {
        m_positions.clear();
        if (!m_slots.empty())
            m_slots = {};
        m_walks = 0;
    }
    static size_t slotOf(qint64 key) { return size_t((quint64(key) * 0x9e3779b97f4a7c15ULL) >> 32); }
    // Keys that fill most of their range (as a table's numbered keys do)
    // get a slot each by their value; others a table with open addressing,
    // at least half its slots free. A slot holds a position + 1, 0 when
    // free. Of equal keys the first stays, as a walk finds it.
    void hashPositions() const
    {
        const auto [low, high] = std::minmax_element(m_ints.begin(), m_ints.end());
        const quint64 range = quint64(*high) - quint64(*low);
        m_direct = range < m_ints.size() * 2;
        if (m_direct) {
            m_base = *low;
            m_slots.assign(size_t(range + 1), 0);
            for (size_t i = 0; i < m_ints.size(); ++i) {
                quint32 &p = m_slots[size_t(quint64(m_ints[i]) - quint64(m_base))];
                if (p == 0)
                    p = quint32(i + 1);
            }
            return;
        }
        size_t count = 16;
        while (count < m_ints.size() * 2)
            count *= 2;
        m_slots.assign(count, 0);
        const size_t mask = count - 1;
        for (size_t i = 0; i < m_ints.size(); ++i) {
            const qint64 k = m_ints[i];
            for (size_t at = slotOf(k) & mask;; at = (at + 1) & mask) {
                const quint32 p = m_slots[at];
                if (p == 0) {
                    m_slots[at] = quint32(i + 1);
                    break;
                }
                if (m_ints[p - 1] == k)
                    break;
            }
        }
    }
    void toVariants()
    {
        m_vars.reserve(qsizetype(m_ints.size()));
        for (qint64 k : m_ints)
            m_vars.append(qlonglong(k));
        m_ints = {};
        m_integral = false;
    }

    bool m_integral = true;
    std::vector<qint64> m_ints;
    QList<QVariant> m_vars;
    mutable QHash<QString, int> m_positions;
    mutable std::vector<quint32> m_slots; // positions by key
    mutable bool m_direct = false;        // m_slots[key - m_base]
    mutable qint64 m_base = 0;
    mutable int m_walks = 0;
};
