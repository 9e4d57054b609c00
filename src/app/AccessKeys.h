#pragma once
// Underlined access keys for menus: every title of a menu bar and every item
// of its menus gets a letter of its own among its neighbours (Alt+letter on
// the bar, the letter in an open menu). Texts that carry one keep it.

class QMenuBar;
class QString;

namespace AccessKeys {

void assign(QMenuBar *bar);
// The text without its access-key mark, as the user reads it.
QString plain(const QString &text);

} // namespace AccessKeys
