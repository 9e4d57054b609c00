#pragma once
// The territorial code and the operations the address fields are built on.
//
// A code is ten digits: area (1-2), district or city (3-5), and council
// (6-10 ending in "00") or settlement (6-10). The four territorial views
// TbArea -> TbRegion -> TbAdvice -> TbPlace follow one another; decoding a
// code or choosing one moves their current records onto its units, and the
// lists opened next start there.
//
// KuatuNames are the texts the last operation left for its caller.

#include <QString>
#include <QVariant>

#include <functional>

class DataView;
class ViewSet;

struct KuatuNames {
    QString AreaName;
    QString AreaShort;
    QString RegionName;
    QString AdviceName;
    QString PlaceName;
    QString StreetName;
    QString StreetIndex;

    // The five names of the units (not the street's).
    void clearUnits()
    {
        AreaName.clear();
        AreaShort.clear();
        RegionName.clear();
        AdviceName.clear();
        PlaceName.clear();
    }
};

class Kuatu {
public:
    explicit Kuatu(ViewSet &views);

    KuatuNames &names() { return m_names; }
    const KuatuNames &names() const { return m_names; }

    // Fills the names of the units of `code` and moves the territorial views
    // onto them; stops at the first level that is missing.
    void DecodeKuatu(const QString &code);

    // The list windows of the chooser: shows the list of that class with the
    // mode word "Select" and answers the mode word it left ("Ok",
    // "Selected", "Cancel").
    using ShowList = std::function<QString(const QString &listClass)>;
    // The cascading choice of a code through the area, district, council and
    // settlement lists. `text` starts with a code (a code or a cadastral
    // number); the result is the new code followed by whatever `text` holds
    // beyond it.
    QString SelectKuatu(const QString &text, const ShowList &showList);

    // "вул. Шевченка" for the street of that key (the restriction of the
    // street view is lifted meanwhile and put back); empty when there is none.
    QString StreetText(const QVariant &streetKey);

    // The most specific place text of a code for the start of an address:
    // the settlement ("с. Нове"), else the council ("Лісове сільська рада"),
    // else the district or city ("м. Біла Церква"), else the area.
    QString SettlementText(const QString &code);

    // The list classes the chooser shows, level by level.
    static QString areaList() { return QStringLiteral("TListArea"); }
    static QString regionList() { return QStringLiteral("TListRegion"); }
    static QString adviceList() { return QStringLiteral("TListAdvice"); }
    static QString placeList() { return QStringLiteral("TListPlace"); }

private:
    DataView *openView(const char *name) const;
    // The settlement's kind name and name ("село Нове"), or the bare name.
    QString placeName(DataView *place) const;
    // The kind of settlement whose short name is `shortName` (letter case
    // ignored): its name and short name; null texts when there is none.
    bool placeKind(const QString &shortName, QString *name, QString *small) const;

    ViewSet &m_views;
    KuatuNames m_names;
};
