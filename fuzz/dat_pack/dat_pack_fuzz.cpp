// ".dat" pack: view it, read every member with its size, name and extension,
// and find each member again through the registry as FindFile callers do.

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
        const std::string path = std::string(kPackName) + "\\" + name;
        if (const void* file = FindFile(path.c_str(), &foundSize))
            fuzzcheck::Inside(data, size, file, foundSize);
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
