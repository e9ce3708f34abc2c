#include "files/savefile.h"

#include "model/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace mensorix {

namespace {

FileError writeError(const QString& path, const QString& reason)
{
    return FileError(QCoreApplication::translate(
        "TextFile", "Die Datei \"%1\" kann nicht geschrieben werden: %2")
                         .arg(QDir::toNativeSeparators(path), reason));
}

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The file a write through links ends in, as QSaveFile finds it.
QString linkTarget(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

// The old file of one of several written together, kept under a name of its
// own until all are in place.
struct OldFile {
    QString target;
    QString kept; // empty: there was none

    // Before the new file takes its name. A second name for the same file
    // keeps it in place; where the file system has none, it steps aside.
    void keep(const QString& userPath)
    {
        if (!QFileInfo::exists(target))
            return;
        const QByteArray from = QFile::encodeName(target);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString name = target + QStringLiteral(".alt-")
                + QString::number(QRandomGenerator::global()->generate(), 36);
            const QByteArray to = QFile::encodeName(name);
            if (::link(from.constData(), to.constData()) == 0) {
                kept = name;
                return;
            }
            if (errno == EEXIST)
                continue;
            if (QFileInfo(name).exists() || QFileInfo(name).isSymLink())
                continue;
            if (std::rename(from.constData(), to.constData()) == 0) {
                kept = name;
                return;
            }
            break;
        }
        throw writeError(userPath, systemReason());
    }
    // One of the files failed: this one is as it was.
    void putBack() const
    {
        if (kept.isEmpty())
            QFile::remove(target);
        else
            std::rename(QFile::encodeName(kept).constData(), QFile::encodeName(target).constData());
    }
    void forget() const
    {
        if (!kept.isEmpty())
            QFile::remove(kept);
    }
};

} // namespace

QString openForSaving(QSaveFile& file, ExistingLink link)
{
    const QString path = file.fileName();
    // QSaveFile looks for a link when it opens; one made just then is seen
    // here after the opening, and the try repeated.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (link == ExistingLink::Replace && QFileInfo(path).isSymLink()) {
            QFile planted(path);
            if (!planted.remove())
                return planted.errorString();
        }
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return file.errorString();
        if (link == ExistingLink::Follow || !QFileInfo(path).isSymLink())
            return {};
        file.cancelWriting();
        file.commit();
    }
    return QCoreApplication::translate(
        "SaveFile", "An ihrer Stelle entsteht immer wieder eine Verknüpfung.");
}

bool writeAll(QIODevice& device, const char* data, qint64 size)
{
    for (qint64 written = 0; written < size;) {
        const qint64 count = device.write(data + written, size - written);
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

void writeFilesTogether(const std::vector<std::pair<QString, QByteArray>>& files,
    const std::function<void(std::size_t index)>& beforeRename)
{
    std::vector<std::unique_ptr<QSaveFile>> written;
    std::vector<OldFile> old;
    for (const auto& [path, bytes] : files) {
        const QString target = linkTarget(path);
        auto file = std::make_unique<QSaveFile>(target);
        if (const QString reason = openForSaving(*file, ExistingLink::Follow); !reason.isEmpty())
            throw writeError(path, reason);
        if (!writeAll(*file, bytes.constData(), bytes.size()))
            throw writeError(path, file->errorString());
        written.push_back(std::move(file));
        old.push_back(OldFile { target, {} });
    }
    // Not committed, the new files are discarded with their QSaveFile.
    for (std::size_t i = 0; i < written.size(); ++i) {
        try {
            old[i].keep(files[i].first);
        } catch (const FileError&) {
            for (std::size_t j = 0; j < i; ++j)
                old[j].putBack();
            throw;
        }
        if (beforeRename)
            beforeRename(i);
        if (!written[i]->commit()) {
            const QString reason = written[i]->errorString();
            for (std::size_t j = 0; j <= i; ++j)
                old[j].putBack();
            throw writeError(files[i].first, reason);
        }
    }
    for (const OldFile& file : old)
        file.forget();
}

} // namespace mensorix
