/*
 * Translates between ten-digit territorial codes, the names of their units and the texts an
 * address needs. The shared territorial views carry the state: a successful locate moves a view's
 * current record, and the field reads after it take their values from that record, so each locate
 * has to come first. Decoding and the settlement text go down from area to settlement and go no
 * deeper than the first level that fails. The chooser decodes its starting text to position the
 * views, then reads back the records its list windows leave current. Kinds of places and streets
 * come from SQL queries, and a DbError there counts as no kind found.
 */
#include "reference/Kuatu.h"

#include "data/DataView.h"
#include "data/DbError.h"
#include "data/Server.h"
#include "data/SqlHelpers.h"
#include "data/Views.h"
#include "base/DaxFunctions.h"

#include <QSqlQuery>

using namespace DaxFunctions;

namespace {

// Answers of a list window: "Ok" goes on to the next level, "Selected" ends the choice at this
// one, and another word leaves the list without a choice.
const QString Ok = QStringLiteral("Ok");
const QString Selected = QStringLiteral("Selected");

// Pads with leading zeros so that the joined pieces keep their fixed positions in the code: 45
// with width 3 gives "045". An invalid or non-numeric value gives all zeros.
QString piece(const QVariant &value, int width)
{
    return QStringLiteral("%1").arg(value.toLongLong(), width, 10, QLatin1Char('0'));
}

// The part of a name before its first "/".
QString cut(const QString &name)
{
    const int slash = name.indexOf(u'/');
    return slash < 0 ? name : name.left(slash);
}

QString field(DataView *view, const char *name)
{
    return view->value(QString::fromLatin1(name)).toString();
}

// A null view gives false, so callers can treat a missing view like a missing record.
bool locate(DataView *view, const char *field, int value)
{
    return view && view->locate(QString::fromLatin1(field), value);
}

// Characters 6-8 of the digits followed by "00": the code of the council.
int adviceNumber(const QString &digits)
{
    // For the digits 1234567801 the text converted is "67800", the council above settlement 67801.
    return TxtToInt(digits.mid(5, 3) + QLatin1String("00"));
}

// A settlement part (characters 6-10) that is not its council's own code.
bool isSettlementPart(const QString &digits)
{
    // With 1234567801 the parts "67801" and "67800" differ, so it is a settlement; 1234567800 is
    // the council itself. Fewer than ten digits never count, since the part would be incomplete.
    return digits.size() > 9 && digits.mid(5, 5) != digits.mid(5, 3) + QLatin1String("00");
}

} // namespace

// Only a reference is kept, so the ViewSet must outlive this object.
Kuatu::Kuatu(ViewSet &views) : m_views(views) {}

// Returns null for a closed view as well as a missing one, so one test covers both.
DataView *Kuatu::openView(const char *name) const
{
    DataView *view = m_views.view(QString::fromLatin1(name));
    return view && view->isOpen() ? view : nullptr;
}

// Both output texts are written only when true is returned. If several kinds share a short name,
// the one with the lowest ID_TypePlace wins.
bool Kuatu::placeKind(const QString &shortName, QString *name, QString *small) const
{
    const QSqlDatabase db = m_views.database(ViewSet::Link::Engine);
    QSqlQuery q;
    try {
        q = execQuery(db, m_views.server().translate(QStringLiteral(
                              "SELECT Name, NameSmall FROM TypePlace WHERE lower(NameSmall) = lower(?) ORDER BY ID_TypePlace")),
                      {shortName});
    } catch (const DbError &) {
        // A failed query is answered like an unknown kind, and callers fall back to the bare name.
        return false;
    }
    if (!q.next())
        return false;
    *name = q.value(0).toString();
    *small = q.value(1).toString();
    return true;
}

QString Kuatu::placeName(DataView *place) const
{
    QString kind, small;
    const QString name = field(place, "Name");
    // The place's ID_TypePlace is passed as the short name and compared with NameSmall, not with
    // the key of TypePlace.
    if (placeKind(field(place, "ID_TypePlace"), &kind, &small))
        return kind + u' ' + name;
    return name;
}

void Kuatu::DecodeKuatu(const QString &code)
{
    // Clearing first means that after an early return only the levels actually reached have names.
    m_names.clearUnits();
    const QString d = DigitsOnly(code);
    DataView *area = openView("TbArea");
    // Each level needs its own digits to be complete: two for the area, five for the district,
    // eight for the council and ten for the settlement.
    if (d.size() <= 1 || !area)
        return;
    if (!locate(area, "ID_Area", TxtToInt(d.left(2))))
        return;
    m_names.AreaName = field(area, "Name");
    m_names.AreaShort = field(area, "NameSmall");

    DataView *region = openView("TbRegion");
    if (d.size() <= 4 || !region)
        return;
    if (!locate(region, "ID_Region", TxtToInt(d.mid(2, 3))))
        return;
    m_names.RegionName = field(region, "Name");

    DataView *advice = openView("TbAdvice");
    if (d.size() <= 7 || !advice)
        return;
    if (!locate(advice, "ID_Advice", adviceNumber(d)))
        return;
    m_names.AdviceName = field(advice, "Name");

    DataView *place = openView("TbPlace");
    // A code ending at its council stops here and leaves PlaceName empty.
    if (!place || !isSettlementPart(d))
        return;
    if (locate(place, "ID_Place", TxtToInt(d.mid(5, 5))))
        m_names.PlaceName = placeName(place);
}

QString Kuatu::SelectKuatu(const QString &text, const ShowList &showList)
{
    const QString t = text.trimmed();
    QString w = t;
    QString areaPiece = QStringLiteral("00");
    QString regionPiece = QStringLiteral("000");
    QString advicePiece = QStringLiteral("00000");
    QString placePiece = QStringLiteral("00000");
    // Decoded for its effect on the views, so that the lists open at the current code. The names
    // it fills are dropped at once, because from here on they are to describe the new choice.
    DecodeKuatu(t);
    m_names.clearUnits();

    DataView *area = m_views.view(QStringLiteral("TbArea"));
    DataView *region = m_views.view(QStringLiteral("TbRegion"));
    DataView *advice = m_views.view(QStringLiteral("TbAdvice"));
    DataView *place = m_views.view(QStringLiteral("TbPlace"));

    // A break leaves only the innermost loop; this flag lets a final choice made in an inner list
    // end the outer loops too.
    bool finished = false;
    while (!finished) {
        const QString areaOutcome = showList(areaList());
        if (areaOutcome == Selected) {
            areaPiece = piece(area->value(QStringLiteral("ID_Area")), 2);
            m_names.AreaName = field(area, "Name");
            w = areaPiece + regionPiece + placePiece;
            break;
        }
        if (areaOutcome != Ok)
            break;
        areaPiece = piece(area->value(QStringLiteral("ID_Area")), 2);
        m_names.AreaName = field(area, "Name");
        m_names.AreaShort = field(area, "NameSmall");

        // The district step; leaving it without a final choice shows the
        // area list again.
        while (!finished) {
            const QString regionOutcome = showList(regionList());
            if (regionOutcome == Selected) {
                regionPiece = piece(region->value(QStringLiteral("ID_Region")), 3);
                m_names.RegionName = field(region, "Name");
                // placePiece is still all zeros here, because it changes only in the step that
                // ends the choice. Area 12 and district 345 give 1234500000.
                w = areaPiece + regionPiece + placePiece;
                finished = true;
                break;
            }
            if (regionOutcome != Ok)
                break;
            regionPiece = piece(region->value(QStringLiteral("ID_Region")), 3);
            m_names.RegionName = field(region, "Name");

            // The council step; a settlement list left without a choice
            // shows the council list again.
            while (!finished) {
                const QString adviceOutcome = showList(adviceList());
                if (adviceOutcome == Selected) {
                    advicePiece = piece(advice->value(QStringLiteral("ID_Advice")), 5);
                    m_names.AdviceName = field(advice, "Name");
                    w = areaPiece + regionPiece + advicePiece;
                    finished = true;
                    break;
                }
                if (adviceOutcome != Ok)
                    break;
                advicePiece = piece(advice->value(QStringLiteral("ID_Advice")), 5);
                m_names.AdviceName = field(advice, "Name");
                const QString placeOutcome = showList(placeList());
                // There is no level below the settlement, so both answers finish the choice.
                if (placeOutcome == Ok || placeOutcome == Selected) {
                    placePiece = piece(place->value(QStringLiteral("ID_Place")), 5);
                    m_names.PlaceName = placeName(place);
                    // The settlement's five digits take the place of the council's: 12, 345 and
                    // 67801 give 1234567801.
                    w = areaPiece + regionPiece + placePiece;
                    finished = true;
                }
            }
        }
    }
    // Keeps the tail of a longer text: "1111100000:01" with the new code 1234567801 becomes
    // "1234567801:01". Without a final choice w still equals t, so the trimmed input comes back
    // unchanged.
    if (w.size() < t.size())
        return w + t.mid(w.size());
    return w;
}

QString Kuatu::StreetText(const QVariant &streetKey)
{
    // Remembered so that the restriction is put back only if it was on. It is lifted before the
    // search so that a street outside it can be found as well.
    const bool restricted = m_views.isStreetRestricted();
    if (restricted)
        m_views.setStreetRestricted(false);
    // Cleared before the search, so an unknown or null key leaves no street from an earlier call.
    m_names.StreetName.clear();
    m_names.StreetIndex.clear();
    QString result;
    DataView *street = openView("TbStreet");
    if (street && !streetKey.isNull() && street->locate(QStringLiteral("ID_Street"), streetKey)) {
        const QString name = field(street, "NameStreet");
        QSqlQuery q;
        try {
            q = execQuery(m_views.database(ViewSet::Link::Engine),
                          QStringLiteral("SELECT NameSmall FROM TypeStreet WHERE ID_TypeStreet = ?"),
                          {street->value(QStringLiteral("ID_TypeStreet"))});
        } catch (const DbError &) {
            // A fresh query is not active, so the test below falls through to the street name
            // without its kind.
            q = QSqlQuery();
        }
        if (q.isActive() && q.next())
            result = q.value(0).toString() + u' ' + name;
        else
            result = name;
        m_names.StreetName = result;
        m_names.StreetIndex = field(street, "ID_Index");
    }
    if (restricted)
        m_views.setStreetRestricted(true);
    return result;
}

QString Kuatu::SettlementText(const QString &code)
{
    // Texts of the area, the district or city, and the council or settlement. Unlike DecodeKuatu,
    // this method leaves m_names alone but still moves the views.
    QString a, r, l;
    if (!code.trimmed().isEmpty()) {
        const QString d = DigitsOnly(code);
        DataView *area = openView("TbArea");
        if (d.size() > 1 && area && locate(area, "ID_Area", TxtToInt(d.left(2)))) {
            a = EscapeQuotes(cut(field(area, "Name")));
            DataView *region = openView("TbRegion");
            if (d.size() > 4 && region && locate(region, "ID_Region", TxtToInt(d.mid(2, 3)))) {
                r = EscapeQuotes(cut(field(region, "Name")));
                DataView *advice = openView("TbAdvice");
                if (d.size() > 7 && advice && locate(advice, "ID_Advice", adviceNumber(d))
                    && field(advice, "ID_TypePlace") != QStringLiteral("р")) {
                    // The mark after the slash selects the wording: "Лісове/с." is cut to "Лісове"
                    // and becomes "Лісове сільська рада".
                    const QString full = field(advice, "Name");
                    l = EscapeQuotes(cut(full));
                    QString kind, small;
                    if (full.contains(QStringLiteral("/м.")))
                        l += QStringLiteral(" міська рада");
                    else if (full.contains(QStringLiteral("/с.")))
                        l += QStringLiteral(" сільська рада");
                    else if (full.contains(QStringLiteral("/с-Ще")))
                        l += QStringLiteral(" селищна рада");
                    else if (full.size() > 1 && placeKind(field(advice, "ID_TypePlace"), &kind, &small))
                        l = small + (small.size() < 2 ? QStringLiteral(". ") : QStringLiteral(" ")) + full;

                    DataView *place = openView("TbPlace");
                    if (place && isSettlementPart(d) && locate(place, "ID_Place", TxtToInt(d.mid(5, 5)))) {
                        const QString name = field(place, "Name");
                        QString text = name;
                        // A one-letter short name gets a full stop, as in "с. Нове"; a longer one
                        // is followed by a space only.
                        if (placeKind(field(place, "ID_TypePlace"), &kind, &small))
                            text = small + (small.size() < 2 ? QStringLiteral(". ") : QStringLiteral(" ")) + name;
                        // Replaces the council text, as the settlement is the more specific unit.
                        l = EscapeQuotes(cut(text));
                    }
                }
                l.remove(u'-');
                // A name marked neither as a district nor as a city is taken for a city: "Біла
                // Церква" becomes "м. Біла Церква".
                if (!r.toLower().contains(QStringLiteral("район")) && !r.contains(QStringLiteral("м.")))
                    r = QStringLiteral("м. ") + r;
            }
        }
    }
    // Ordered from the most specific unit to the least, so the first text that is not blank is the
    // answer.
    for (const QString &text : {l, r, a})
        if (!text.trimmed().isEmpty())
            return cut(EscapeQuotes(text));
    return QString();
}
