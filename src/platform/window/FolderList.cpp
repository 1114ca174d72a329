/*
 * Scans the folder, keeps the regular files that fit the pattern, and sorts them so that the
 * result does not depend on directory order.
 */
#include "platform/window/FolderList.h"

#include <algorithm>
#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>

namespace Platform {

std::vector<std::string> ListFolder(const std::string& folder, const std::string& pattern)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0)
            continue;
        struct stat st;
        // stat follows symbolic links, so a link to a regular file is listed too.
        if (stat((folder + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int c = strcasecmp(a.c_str(), b.c_str());
        // Names equal but for case fall back to byte order: "A.txt" comes before "a.txt".
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

} // namespace Platform
