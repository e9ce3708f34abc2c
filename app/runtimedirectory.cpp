#include "app/runtimedirectory.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace mensorix {

namespace {

// A directory of our own that nobody else may enter.
bool isPrivateDirectory(const std::string& path)
{
    struct stat info { };
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
        return false;
    if ((info.st_mode & 0777) == 0700)
        return true;
    return chmod(path.c_str(), 0700) == 0;
}

} // namespace

QByteArray ensureRuntimeDirectory()
{
    if (const char* set = std::getenv("XDG_RUNTIME_DIR"); set && *set)
        return QByteArray(set);
    const char* temp = std::getenv("TMPDIR");
    std::string base = temp && *temp ? temp : "/tmp";
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    const std::string named = base + "/runtime-" + std::to_string(geteuid());
    std::string chosen;
    if ((mkdir(named.c_str(), 0700) == 0 || errno == EEXIST) && isPrivateDirectory(named)) {
        chosen = named;
    } else {
        std::string pattern = named + "-XXXXXX";
        if (mkdtemp(pattern.data()))
            chosen = pattern;
    }
    // Without any, Qt's own choice and warning stand.
    if (chosen.empty())
        return QByteArray();
    setenv("XDG_RUNTIME_DIR", chosen.c_str(), 1);
    return QByteArray::fromStdString(chosen);
}

} // namespace mensorix
