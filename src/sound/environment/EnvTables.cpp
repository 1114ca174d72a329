/*
 * Decodes little-endian floats at fixed offsets from two tables held in memory. Each Set keeps the
 * caller's pointer without copying, so the data must outlive its use here; null data empties the
 * view. Presets, class records and spread records are decoded on request after a range check, and
 * a failed request leaves the output untouched. The music levels are decoded once, inside Set.
 */
#include "sound/environment/EnvTables.h"

#include "file/archive/ByteLoad.h"

namespace {

// Offsets inside a preset: the first 32 bytes and the last 12 are not read.
constexpr std::uint32_t kPresetFirstField = 32;
// One past the last field read (80 + 4). Preset 2 starts at 48 + 2 * 96 = 240, so its fields end
// at 324.
constexpr std::uint32_t kPresetFieldsEnd = 84;
constexpr std::uint32_t kClassFieldsSize = 12;
constexpr std::uint32_t kSpreadFieldsSize = 20;

float F32(const std::uint8_t* p, std::uint32_t offset) { return ByteLoad::LEF32(p + offset); }

} // namespace

void EnvPresetTable::Set(const void* data, std::uint32_t size)
{
    data_ = static_cast<const std::uint8_t*>(data);
    size_ = data ? size : 0;
}

bool EnvPresetTable::Preset(int index, EnvPreset* out) const
{
    if (!data_ || index < 0 || index >= kPresets)
        return false;
    const std::uint32_t at = kHeaderSize + kPresetSize * static_cast<std::uint32_t>(index);
    if (!ByteLoad::InRange(at, kPresetFieldsEnd, size_))
        return false;
    const std::uint8_t* p = data_ + at;
    out->sendAPrimary = F32(p, kPresetFirstField);
    out->effectAParams[0] = F32(p, 36);
    out->effectAParams[1] = F32(p, 40);
    out->sendBPrimarySurround = F32(p, 44);
    for (int i = 0; i < 5; ++i)
        out->effectBParams[i] = F32(p, 48 + 4 * static_cast<std::uint32_t>(i));
    out->sendASecondary = F32(p, 68);
    out->sendBSecondarySurround = F32(p, 72);
    out->sendBPrimary = F32(p, 76);
    out->sendBSecondary = F32(p, 80);
    return true;
}

bool EnvPresetTable::ClassRecord(int outputClass, EnvClassRecord* out) const
{
    if (!data_ || outputClass < 0 || outputClass > 4)
        return false;
    // Classes 0 and 1 give record 0 and class 4 gives record 3, at 3120 + 3 * 32 = 3216.
    const std::uint32_t record = outputClass <= 1 ? 0 : static_cast<std::uint32_t>(outputClass - 1);
    const std::uint32_t at = kClassRecords + kClassRecordSize * record;
    if (!ByteLoad::InRange(at, kClassFieldsSize, size_))
        return false;
    out->directivityRange = F32(data_, at);
    out->directivityMax = F32(data_, at + 4);
    out->frontCompression = F32(data_, at + 8);
    return true;
}

void BgmEnvTable::Set(const void* data, std::uint32_t size)
{
    data_ = static_cast<const std::uint8_t*>(data);
    size_ = data ? size : 0;
    // The default values serve as fallbacks, so setting null or short data returns the absent
    // levels to normal play instead of keeping those of the previous table.
    const BgmEnvLevels open;
    levels_.balanceSlow = Field(0, open.balanceSlow);
    levels_.filterLowSlow = Field(4, open.filterLowSlow);
    levels_.filterHighSlow = Field(8, open.filterHighSlow);
    levels_.musicLevelSlow = Field(12, open.musicLevelSlow);
    levels_.musicLevelMenu = Field(16, open.musicLevelMenu);
    levels_.musicLevelSlowMenu = Field(28, open.musicLevelSlowMenu);
    levels_.filterLowSlowMenu = Field(32, open.filterLowSlowMenu);
    levels_.filterHighSlowMenu = Field(36, open.filterHighSlowMenu);
}

float BgmEnvTable::Field(std::uint32_t offset, float fallback) const
{
    // All four bytes must be present: with 38 bytes of data, the field at 36 takes its fallback.
    return data_ && ByteLoad::InRange(offset, 4, size_) ? F32(data_, offset) : fallback;
}

bool BgmEnvTable::SpreadRecord(int index, EnvSpreadRecord* out) const
{
    if (!data_ || index < 0)
        return false;
    // The product is taken in 64 bits: index 134217728 times 32 is 4294967296, which would wrap to
    // 0 in 32 bits and point at record 0.
    const std::uint64_t at = kSpreadRecords + std::uint64_t(kSpreadRecordSize) * static_cast<std::uint32_t>(index);
    if (!ByteLoad::InRange(at, kSpreadFieldsSize, size_))
        return false;
    const std::uint8_t* p = data_ + at;
    out->sameFront = F32(p, 0);
    out->oppositeFront = F32(p, 4);
    out->sameRear = F32(p, 8);
    out->oppositeRear = F32(p, 12);
    out->lfe = F32(p, 16);
    return true;
}
