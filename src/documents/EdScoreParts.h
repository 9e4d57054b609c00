#pragma once
// What the invoice editor's files share: the editor's texts in the window's language.

#include <QCoreApplication>
#include <QString>

namespace EdScoreParts {

inline QString str(const char *s)
{
    return QCoreApplication::translate("EdScore", s);
}

} // namespace EdScoreParts
