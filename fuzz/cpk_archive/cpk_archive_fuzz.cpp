// Archive image: open header and tables as a mount does, then look every
// entry up by index, path and id (with and without the id index) and extract
// it, decompressing compressed entries.

#include "Inside.h"
#include "file/archive/CpkAnalyzer.h"
#include "file/archive/CrilaylaDecoder.h"

#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kMaxEntries = 512;
// Decoded sizes beyond this are only looked up, not decoded.
constexpr std::uint64_t kMaxExtract = 1u << 22;
constexpr std::uint32_t kIndexStep = 4;

void Extract(const std::uint8_t* data, std::size_t size, const CpkFileInfo& info)
{
    fuzzcheck::Inside(data, size, data + info.position, info.storedSize);
    const std::uint8_t* stored = data + info.position;
    if (info.storedSize == info.extractedSize || !IsCrilaylaData(stored, info.storedSize) ||
        info.extractedSize > kMaxExtract)
        return;
    alignas(16) std::uint8_t work[CrilaylaDecoder::kMinWorkSize];
    CrilaylaDecoder* decoder = crifsdecomplayla_Create(work, sizeof(work));
    std::vector<std::uint8_t> out(info.extractedSize);
    CrilaylaDecoder::Decode(decoder, stored, info.storedSize, out.data(), out.size());
}

std::string PathOf(const CpkFileInfo& info)
{
    const std::string name = info.name ? info.name : "";
    return info.directory && *info.directory ? std::string(info.directory) + "/" + name : name;
}

void LookUpAll(CpkAnalyzer& a, const std::uint8_t* data, std::size_t size)
{
    const std::uint32_t count = a.FileCount() < kMaxEntries ? a.FileCount() + 1 : kMaxEntries;
    for (std::uint32_t i = 0; i < count; ++i) {
        CpkFileInfo info{};
        CpkFileLocation where{};
        a.FindByIndex(i, &where);
        a.FindById(i, &where);
        if (a.FindById(i, &info))
            Extract(data, size, info);
        if (!a.FindByIndex(i, &info))
            continue;
        Extract(data, size, info);
        const std::string path = PathOf(info);
        CpkFileInfo byName{};
        if (a.FindByName(path.c_str(), &byName))
            Extract(data, size, byName);
        a.FindByName(path.c_str(), &where);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The last byte picks whether the table checksums are verified.
    CpkAnalyzer::sCrcSwitch = size > 0 && (data[size - 1] & 1) != 0;
    CpkAnalyzer a;
    if (!a.AnalyzeImage(data, size))
        return 0;
    LookUpAll(a, data, size);
    std::vector<std::uint64_t> index(a.GetIdIndexSize(kIndexStep));
    if (a.BuildIdIndex(index.data(), index.size(), kIndexStep))
        LookUpAll(a, data, size);
    return 0;
}
