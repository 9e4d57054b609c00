#pragma once
// Notes the message boxes the logic shows instead of showing them; every box
// answers OK.

#include "base/Messages.h"

#include <QStringList>

class SeenMessages : public Messages {
public:
    QStringList texts;
    bool message(Kind, const QString &text, const QString &) override
    {
        texts << text;
        return true;
    }
};
