#pragma once
// The row rules of the reference, administration and statistical views:
// new keys, defaults of new rows, time stamps, the order switch before an
// insert, re-reads after a write and the deletion of dependent rows; and the
// places where the document rules attach.

class DataView;
class ViewSet;

class ViewRules {
public:
    static void attach(ViewSet &set);

private:
    static void attachReference(ViewSet &set);
    static void attachAdministration(ViewSet &set);
    static void attachStatistics(ViewSet &set);
    static void attachDocuments(ViewSet &set);
};
