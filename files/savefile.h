#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QIODevice;
class QSaveFile;

namespace mensorix {

// What a write does with a symbolic link at the name it writes. A name the
// user picked is written as chosen, through the link; a name the program makes
// up (tmp.bmp, the batch's results, recovery files) replaces the link, so that
// a link planted there cannot make the program overwrite another file.
enum class ExistingLink { Follow, Replace };

// Opens file write-only and unbuffered: a buffered QSaveFile commits even after
// the system took only part of the data (disk full). With Replace, a link at the
// name is removed first, as QSaveFile would write to its target; the commit then
// renames the new file into its place. Returns the reason it cannot be opened,
// empty when it is open.
QString openForSaving(QSaveFile& file, ExistingLink link);

// Writes all bytes, retrying a short write so that its error shows; false with
// the device's errorString() set.
bool writeAll(QIODevice& device, const char* data, qint64 size);

// Replaces each file with its bytes, all or none: every new file is written
// beside its old one first, then they are renamed into place in the given
// order, and when one of them fails the ones before are put back as they were.
// Links at the names are followed, as for any file the user chose. Throws
// FileError naming the file that failed and the reason. Tests may change the
// folder in beforeRename(index), just before a file takes its name.
void writeFilesTogether(const std::vector<std::pair<QString, QByteArray>>& files,
    const std::function<void(std::size_t index)>& beforeRename = {});

} // namespace mensorix
