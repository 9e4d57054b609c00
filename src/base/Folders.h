#pragma once
// Where the program finds its files. Started in a folder that holds "Sql/"
// (a checkout, or an office's shared program folder), that folder is both the
// installation and the working folder, as it always was. Started anywhere
// else (from the desktop's menu, in the user's home), the installation's
// files (scripts, templates, help, translations, the splash picture) come
// from the installed "share/hox2", and the program's own files (the embedded
// database, the start-up log, backups, templates the user saved) live in the
// user's data folder "~/.local/share/Hox2", made on the first start and open
// to its owner only.
//
// Until locate() runs both are the current folder.

#include <QString>

namespace Folders {

// Decides the two folders from the current folder and the program's place.
// False when the user's data folder could not be made; `error` says why.
bool locate(QString *error = nullptr);

// The installation's files.
QString installation();
// The program's own files: the working folder.
QString data();
// True when the two differ (an installed program started outside it).
bool separate();

// The installed "share/hox2" beside the program's "bin", else the one the
// build was configured for; empty when neither holds "Sql/".
QString installedShare();

// A template by its file name: the working folder's "Reports/" first, then
// the installation's; an absolute path stays as it is. The working folder's
// path when neither has it.
QString templateFile(const QString &name);

// Sets both folders; for tests.
void setFolders(const QString &installation, const QString &data);

} // namespace Folders
