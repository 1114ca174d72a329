// ".dat" pack: view it, read every member with its size, name and extension,
// and find each member again through the registry as FindFile callers do,
// which must give what the pack's own scan gives.

#include "Inside.h"
#include "file/FileRegistry.h"
#include "file/cDatPack.h"

#include <cstdint>
#include <string>

namespace {

constexpr int kMaxMembers = 256;
constexpr const char* kPackName = "fuzz.dat";
constexpr const char* kExts[] = {"mot", "wtb", "wta", "bin", "dat", ""};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registryMade = FileRegistry::Create(4) != 0;
    if (!registryMade || size > UINT32_MAX)
        return 0;
    const auto size32 = static_cast<std::uint32_t>(size);
    const cDatPack pack(data, size32);
    FileRegistry::Add(const_cast<std::uint8_t*>(data), size32, kPackName);
    const int count = pack.Count();
    for (int i = 0; i < count && i < kMaxMembers; ++i) {
        const void* member = pack.GetData(i);
        const std::uint32_t memberSize = pack.GetSize(i);
        if (!member)
            continue;
        fuzzcheck::Inside(data, size, member, memberSize);
        char name[64];
        if (!pack.NameOf(name, sizeof(name), member))
            continue;
        std::uint32_t foundSize = 0;
        // The first member of the name answers, which may be another one.
        if (const void* found = pack.FindByName(name, &foundSize))
            fuzzcheck::Inside(data, size, found, foundSize);
        pack.SizeByName(name);
        // The registry's name index answers as the scan does, for the name
        // and for near names that may belong to no member.
        const std::string base = name;
        for (const std::string& key : {base, base + "x", base.substr(0, base.size() - 1)}) {
            std::uint32_t scanSize = 0;
            const void* scanned = key.empty() ? nullptr : pack.FindByName(key.c_str(), &scanSize);
            const std::string path = std::string(kPackName) + "\\" + key;
            const void* file = FindFile(path.c_str(), &foundSize);
            if (!key.empty() && (file != scanned || foundSize != scanSize))
                std::abort();
            if (file)
                fuzzcheck::Inside(data, size, file, foundSize);
        }
        char again[64];
        FileRegistry::GetMemberName(again, sizeof(again), member);
    }
    for (const char* ext : kExts)
        for (int n = 0; n < 3; ++n) {
            if (const void* found = pack.FindByExt(ext, n))
                fuzzcheck::Inside(data, size, found, pack.SizeByExt(ext, n));
        }
    std::uint32_t whole = 0;
    if (FindFile(kPackName, &whole) != data || whole != size32)
        std::abort();
    FileRegistry::Remove(data);
    return 0;
}
