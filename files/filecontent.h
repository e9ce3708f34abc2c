#pragma once

#include <QByteArray>
#include <QString>

namespace mensorix {

// Why a file read as a BMP is none, from what its first bytes say it is: a
// picture the program reads under another name, a picture it does not read,
// or no picture at all (an archive, a document, text). Empty when the bytes
// say nothing known. head: the file's first bytes, 16 at least to tell them all.
QString foreignContentReason(const QByteArray& head);

} // namespace mensorix
