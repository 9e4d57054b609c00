#pragma once
// The row rules of the reference, administration and statistical views:
// new keys, defaults of new rows, time stamps, the order switch before an
// insert, re-reads after a write and the deletion of dependent rows; and the
// place where the document rules attach. Those live in documents/, above this
// floor, which installs them here (documents/DocumentRulesHook.cpp).

class DataView;
class ViewSet;

class ViewRules {
public:
    static void attach(ViewSet &set);

    // What attaches the document rules to a set, after the other rules.
    using Attach = void (*)(ViewSet &set);
    static void setDocumentRules(Attach attach);

private:
    static void attachReference(ViewSet &set);
    static void attachAdministration(ViewSet &set);
    static void attachStatistics(ViewSet &set);
    static void attachDocuments(ViewSet &set);
};
