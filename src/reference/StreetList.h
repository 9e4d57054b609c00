#pragma once
// The list of streets: restricted to one territorial code unless it is
// opened with "ShowAll", two sort orders, the search by name within the
// restriction and "Выбор проекта".

#include "reference/ListWindow.h"

class TListStreet : public ListWindow {
    Q_OBJECT
public:
    static QString className() { return QStringLiteral("TListStreet"); }
    explicit TListStreet(Session &session, QWidget *parent = nullptr);

    QAction *sortByKeyAction() const { return m_byKey; }
    QAction *sortByCodeAction() const { return m_byCode; }
    QAction *projectChoiceAction() const { return m_project; }

    static QString searchCaption() { return tr("Найти улицу(проезд)"); }

protected:
    void prepareShow() override;

private:
    QAction *m_byKey;
    QAction *m_byCode;
    QAction *m_project;
};
