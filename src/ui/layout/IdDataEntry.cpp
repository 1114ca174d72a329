/*
 * Binds one loaded image to its table views and later gives it up in two stages. Bind checks the
 * image, attaches the views and fills the pattern filter, and only then sets the data pointer and
 * the ready flag, so a refused file leaves both unset. FindPattern asks the filter before it walks
 * the records. Reset moves the request into the held fields and ReleaseHeld gives it back; until
 * then the entry's claims on the file stand.
 */
#include "ui/layout/IdDataEntry.h"

#include "file/FileManager.h"
#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"
#include "ui/layout/IddCheck.h"
#include "ui/layout/IddFormat.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

int IdDataEntry::Bind(const void* image, std::size_t bytes)
{
    if (image == nullptr || kind == -1)
        return 0;
    const auto* d = static_cast<const std::uint8_t*>(image);
    if (kind == kIdKindEff) {
        bankSource = d;
        bankSize = bytes;
    } else {
        char label[kPathSize];
        if (path[0] != '\0')
            std::snprintf(label, sizeof label, "%s", path);
        else if (!MakeLayoutName(label, sizeof label, kind, number))
            std::snprintf(label, sizeof label, "layout %d:%x", kind, static_cast<unsigned>(number));
        const Idd::cCheckResult checked = Idd::Check(d, bytes, label);
        if (!checked.ok)
            return 0;
        // The table offsets come out of the image itself, so they are used only once the check has
        // passed. The pattern view must be attached before the filter is filled from it.
        textures.Attach(d + ByteLoad::LE32(d + Idd::kTextureTableAt));
        patterns.Attach(d + ByteLoad::LE32(d + Idd::kPatternTableAt));
        scenes.Attach(d + ByteLoad::LE32(d + Idd::kSceneTableAt));
        FillPatternFilter();
        if (checked.fourthTable)
            fourth.Attach(d + ByteLoad::LE32(d + Idd::kFourthTableAt));
        if (textures.Count() > 0) {
            bankSource = textures.Item(0);
            // The bank runs from the first texture item to the end of the image: with 0x5000 bytes
            // and the item at 0x1200 it is 0x3e00 long.
            bankSize = bytes - static_cast<std::size_t>(bankSource - d);
        }
        HwDebugPrint("[IdDataManager] %s bound: scenes %u, patterns %u, textures %u", label, checked.scenes,
                     checked.patterns, checked.textures);
        if (checked.unbuildableScenes != 0)
            HwDebugPrint("[IdDataManager] %s: %u scenes of more than %u nodes cannot be built", label,
                         checked.unbuildableScenes, Idd::kMaxSceneNodes);
    }
    data = d;
    size = bytes;
    if (request != 0)
        FileManager::AddUser(request);
    bindPending = 0;
    ready = 1;
    return 1;
}

void IdDataEntry::Reset(std::uint32_t pump)
{
    if (dead != 0)
        return;
    if (data != nullptr) {
        data = nullptr;
        // Records whether Bind had added a user, so that ReleaseHeld gives back one claim for an
        // unfinished read and two for a bound file.
        heldData = request != 0 ? 1 : 0;
    }
    if (request != 0) {
        heldRequest = request;
        request = 0;
    }
    resetPump = pump;
    kind = kIdKindNone;
    number = -1;
    releasePending = 0;
    dead = 1;
}

void IdDataEntry::ReleaseHeld()
{
    if (heldRequest == 0)
        return;
    if (heldData != 0)
        FileManager::Release(heldRequest);
    FileManager::ReleaseRef(heldRequest, kFileRefPlain);
    heldRequest = 0;
    heldData = 0;
}

const std::uint8_t* IdDataEntry::FindScene(std::uint16_t id) const
{
    return data != nullptr && kind != kIdKindEff ? scenes.Find(id) : nullptr;
}

// The count is the first word of the pattern table's first item; without that item there are no
// patterns.
std::uint32_t IdDataEntry::PatternCount() const
{
    return patterns.FirstItem() != nullptr ? ByteLoad::LE32(patterns.FirstItem()) : 0;
}

namespace {

// The two filter bits of an id.
std::uint32_t FilterBitA(std::uint16_t id)
{
    return id & (IdDataEntry::kFilterBits - 1);
}
// For id 0x1234 the first bit is 564 and this one is 9. Id 0x234 shares bit 564 but gets 1161
// here, so the filter can tell the two apart.
std::uint32_t FilterBitB(std::uint16_t id)
{
    return (static_cast<std::uint32_t>(id) * 0x9e37u >> 5) & (IdDataEntry::kFilterBits - 1);
}

} // namespace

void IdDataEntry::FillPatternFilter()
{
    std::fill(std::begin(patternFilter), std::end(patternFilter), 0);
    const std::uint8_t* records = patterns.FirstRecords();
    const std::uint32_t count = PatternCount();
    for (std::uint32_t p = 0; p < count && records != nullptr; ++p) {
        const std::uint16_t id = ByteLoad::LE16(records + Idd::kPatternRecordSize * p + Idd::kPatternIdAt);
        for (std::uint32_t bit : {FilterBitA(id), FilterBitB(id)})
            patternFilter[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
}

// A false is final. A true can come from bits that other ids have set, so FindPattern still
// compares the ids.
bool IdDataEntry::MayHavePattern(std::uint16_t id) const
{
    const std::uint32_t a = FilterBitA(id), b = FilterBitB(id);
    return (patternFilter[a / 64] >> (a % 64) & 1) != 0 && (patternFilter[b / 64] >> (b % 64) & 1) != 0;
}

const std::uint8_t* IdDataEntry::FindPattern(std::uint16_t id) const
{
    const std::uint8_t* records = patterns.FirstRecords();
    if (records == nullptr || !MayHavePattern(id))
        return nullptr;
    const std::uint32_t count = PatternCount();
    for (std::uint32_t p = 0; p < count; ++p) {
        const std::uint8_t* record = records + Idd::kPatternRecordSize * p;
        if (ByteLoad::LE16(record + Idd::kPatternIdAt) == id)
            return record;
    }
    return nullptr;
}
