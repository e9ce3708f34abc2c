#pragma once

#include <QByteArray>
#include <QString>

namespace mensorix {

// Every reader of outside files asks here first. Opening a FIFO waits for a
// writer that may never come, and a device such as /dev/zero never ends, so
// only regular files are opened for reading: a symbolic link counts as what it
// points to.

// Why the file cannot be read as one: it is a folder, a FIFO, a device or a
// socket, after following links. Empty for a regular file, and for a name
// with nothing behind it (opening reports that in its own words).
QString notRegularFileReason(const QString& path);

// The whole of a regular file, no more than the size the system reported for
// it. Throws FileError "Die Datei "<path>" kann nicht gelesen werden: <reason>"
// for anything else, a failed read or no memory for its bytes.
QByteArray readRegularFile(const QString& path);

} // namespace mensorix
