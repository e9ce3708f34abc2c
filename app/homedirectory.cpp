#include "app/homedirectory.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace mensorix {

QByteArray ensureHomeDirectory()
{
    if (const char* set = std::getenv("HOME"); set && *set)
        return QByteArray(set);
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
    passwd entry {};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found
        || !found->pw_dir || found->pw_dir[0] != '/')
        return QByteArray();
    setenv("HOME", found->pw_dir, 1);
    return QByteArray(found->pw_dir);
}

} // namespace mensorix
