#include "SqliteFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstring>
#include <memory>

namespace {

// A file opened read-only through the default file layer of SQLite.
class VfsFile {
public:
    explicit VfsFile(const QString &path)
    {
        m_vfs = sqlite3_vfs_find(nullptr);
        if (!m_vfs || !QFileInfo(path).isFile())
            return;
        // A name as SQLite hands its file layer one, links followed as its
        // own connections follow them; it must stay valid while the file
        // is open.
        m_name = sqlite3_create_filename(QFile::encodeName(QFileInfo(path).canonicalFilePath()).constData(), "", "",
                                         0, nullptr);
        if (!m_name)
            return;
        m_file.reset(static_cast<sqlite3_file *>(sqlite3_malloc(m_vfs->szOsFile)));
        if (!m_file)
            return;
        std::memset(m_file.get(), 0, size_t(m_vfs->szOsFile));
        int outFlags = 0;
        // As a main database: the layer then shares the descriptor's fate
        // with the connections that have the same file open.
        if (m_vfs->xOpen(m_vfs, m_name, m_file.get(), SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB,
                         &outFlags)
            == SQLITE_OK)
            m_open = true;
        else if (m_file->pMethods) // a failed open may still need its close
            m_file->pMethods->xClose(m_file.get());
    }
    ~VfsFile()
    {
        if (m_open)
            m_file->pMethods->xClose(m_file.get());
        m_file.reset();
        sqlite3_free_filename(m_name);
    }
    VfsFile(const VfsFile &) = delete;
    VfsFile &operator=(const VfsFile &) = delete;

    bool isOpen() const { return m_open; }

    qint64 size() const
    {
        sqlite3_int64 n = -1;
        if (!m_open || m_file->pMethods->xFileSize(m_file.get(), &n) != SQLITE_OK)
            return -1;
        return n;
    }

    // Reads `n` bytes at `offset`; SQLITE_IOERR_SHORT_READ fills the rest with zeros.
    bool readAt(char *into, int n, qint64 offset) const
    {
        return m_open && m_file->pMethods->xRead(m_file.get(), into, n, offset) == SQLITE_OK;
    }

private:
    struct Free {
        void operator()(sqlite3_file *f) const { sqlite3_free(f); }
    };
    sqlite3_vfs *m_vfs = nullptr;
    sqlite3_filename m_name = nullptr;
    std::unique_ptr<sqlite3_file, Free> m_file;
    bool m_open = false;
};

} // namespace

namespace SqliteFile {

QByteArray head(const QString &path, int bytes)
{
    const VfsFile f(path);
    const qint64 size = f.size();
    if (size < 0)
        return {};
    QByteArray out(int(std::min<qint64>(size, bytes)), Qt::Uninitialized);
    if (!out.isEmpty() && !f.readAt(out.data(), int(out.size()), 0))
        return {};
    return out;
}

bool read(const QString &path, const std::function<void(const QByteArray &)> &chunk)
{
    const VfsFile f(path);
    const qint64 size = f.size();
    if (size < 0)
        return false;
    constexpr qint64 kChunk = 1 << 20;
    QByteArray buffer;
    for (qint64 at = 0; at < size; at += kChunk) {
        const int n = int(std::min(kChunk, size - at));
        buffer.resize(n);
        if (!f.readAt(buffer.data(), n, at))
            return false;
        chunk(buffer);
    }
    return true;
}

QString sha256(const QString &path)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!read(path, [&](const QByteArray &bytes) { hash.addData(bytes); }))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace SqliteFile
