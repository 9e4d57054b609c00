#pragma once
// What the program may write a file of its own over. The embedded database
// files this process has opened, with their side files, and the files of
// the installation are never written over by an output (a PDF, an export,
// a backup, a copy); an existing file is replaced only when the user asked
// for it. Outputs are written under a temporary name in the same folder and
// renamed into place when complete (QSaveFile), so a failure leaves the old
// file as it was.

#include <QString>

namespace OutputFile {

// Marks `file` as a database of this process: it and its side files
// ("-wal", "-shm", "-journal") are no output's target.
void protectDatabase(const QString &file);

// Marks the installation's files in `folder` (the working folder): its
// scripts, help pages and templates, the deployment's settings, and the
// program itself beside them.
void protectInstallation(const QString &folder);

// True when `path` names a protected database or one of its side files,
// by its name or as the same file under another name.
bool isDatabase(const QString &path);

// Empty when `path` may be read as a file from outside (an import, a
// statement); the program's own open database is not: its bytes are no
// such file, and a plain read of it would put its locks at risk.
QString inputRefusal(const QString &path);

// Empty when an output may be written at `path`; otherwise why not, in the
// program's words. An existing file is replaced only when `replace` is true.
QString refusal(const QString &path, bool replace);

} // namespace OutputFile
