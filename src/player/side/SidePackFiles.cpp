#include "player/side/SidePackFiles.h"

#include "file/FileRegistry.h"

#include <cstdio>

namespace {
constexpr int kPathBytes = 64;
} // namespace

cSidePackFile SidePackFiles::Find(const char* pack, const char* member)
{
    char path[kPathBytes];
    const int n = std::snprintf(path, sizeof path, "%s.dat\\%s", pack, member);
    cSidePackFile out;
    if (n <= 0 || n >= kPathBytes)
        return out;
    out.data = FindFile(path, &out.size);
    if (out.data == nullptr)
        out.size = 0;
    return out;
}

bool SidePackFiles::FindModel(const char* pack, const char* model, cSidePackFile* wmb, cSidePackFile* wtb)
{
    char member[kPathBytes];
    std::snprintf(member, sizeof member, "%s.wmb", model);
    *wmb = Find(pack, member);
    std::snprintf(member, sizeof member, "%s.wtb", model);
    *wtb = Find(pack, member);
    return wmb->Found();
}

cSidePackFile SidePackFiles::FindCloth(const char* pack, const char* prefix, int set, int cloth, const char* ext)
{
    char member[kPathBytes];
    const int n = std::snprintf(member, sizeof member, "%s_%d_%d.%s", prefix, set, cloth, ext);
    if (n <= 0 || n >= kPathBytes)
        return {};
    return Find(pack, member);
}
