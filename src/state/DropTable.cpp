#include "state/DropTable.h"

#include "file/archive/ByteLoad.h"
#include "file/cDatPack.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"

#include <atomic>
#include <cstring>

namespace {

constexpr int kVariantKeyOffset = 1024;
constexpr int kBattleWord = 10;
constexpr std::uint32_t kBattleInProgress = 0x80000000u;

struct cView {
    const std::uint8_t* data;
    std::uint32_t size;
};
std::atomic<const std::uint8_t*> gData{nullptr};
std::atomic<std::uint32_t> gSize{0};

cView View()
{
    return {gData.load(std::memory_order_acquire), gSize.load(std::memory_order_acquire)};
}

std::int32_t S32(const std::uint8_t* p)
{
    return static_cast<std::int32_t>(ByteLoad::LE32(p));
}

cDropEntry DecodeEntry(const std::uint8_t* p)
{
    cDropEntry e;
    e.key = static_cast<std::int16_t>(ByteLoad::LE16(p));
    e.outcomeCount = p[2];
    e.chance = p[3];
    e.outcomeOffset = ByteLoad::LE32(p + 4);
    e.totalWeight = S32(p + 8);
    return e;
}

} // namespace

bool DropTable::Check(const void* data, std::uint32_t size)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    if (p == nullptr || size < kHeaderSize) {
        HwDebugPrint("[DropTable] table of %u bytes has no header", size);
        return false;
    }
    const std::uint32_t count = ByteLoad::LE32(p + 4);
    const std::uint32_t offset = ByteLoad::LE32(p + 8);
    if (!ByteLoad::InRange(offset, std::uint64_t(count) * kEntrySize, size)) {
        HwDebugPrint("[DropTable] %u entries at 0x%x leave the table (%u bytes)", count, offset, size);
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const cDropEntry e = DecodeEntry(p + offset + i * kEntrySize);
        if (!ByteLoad::InRange(e.outcomeOffset, std::uint64_t(e.outcomeCount) * kOutcomeSize, size)) {
            HwDebugPrint("[DropTable] entry %u: %u outcomes at 0x%x leave the table", i, e.outcomeCount, e.outcomeOffset);
            return false;
        }
    }
    return true;
}

int DropTable::Attach(const cDatPack& pack)
{
    const void* member = pack.FindByExt(kExtension, 0);
    if (member == nullptr) {
        Detach();
        return 0;
    }
    return AttachMember(member, pack.SizeByExt(kExtension, 0));
}

int DropTable::AttachMember(const void* data, std::uint32_t size)
{
    if (!Check(data, size)) {
        Detach();
        return 0;
    }
    gSize.store(0, std::memory_order_release);
    gData.store(static_cast<const std::uint8_t*>(data), std::memory_order_release);
    gSize.store(size, std::memory_order_release);
    return 1;
}

void DropTable::Detach()
{
    gSize.store(0, std::memory_order_release);
    gData.store(nullptr, std::memory_order_release);
}

bool DropTable::Attached()
{
    return View().data != nullptr;
}

bool DropTable::Find(int key, int n, cDropEntry* out)
{
    const cView v = View();
    if (v.data == nullptr || v.size < kHeaderSize || n < 0)
        return false;
    const std::uint32_t count = ByteLoad::LE32(v.data + 4);
    const std::uint32_t offset = ByteLoad::LE32(v.data + 8);
    if (!ByteLoad::InRange(offset, std::uint64_t(count) * kEntrySize, v.size))
        return false;
    const auto wanted = static_cast<std::uint16_t>(key);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* p = v.data + offset + i * kEntrySize;
        if (ByteLoad::LE16(p) == wanted && n-- == 0) {
            *out = DecodeEntry(p);
            return true;
        }
    }
    return false;
}

bool DropTable::Outcome(const cDropEntry& entry, int i, cDropOutcome* out)
{
    const cView v = View();
    if (v.data == nullptr || i < 0 || i >= entry.outcomeCount)
        return false;
    const std::uint64_t at = entry.outcomeOffset + std::uint64_t(i) * kOutcomeSize;
    if (!ByteLoad::InRange(at, kOutcomeSize, v.size))
        return false;
    const std::uint8_t* p = v.data + at;
    *out = {S32(p), S32(p + 4), S32(p + 8)};
    return true;
}

int DropTable::Roll(int key, std::uint32_t* outId, std::int32_t* outAmount, int n)
{
    cDropEntry entry;
    if (!Find(key, n, &entry) || entry.outcomeCount == 0)
        return 0;
    if (gRandom.RangeFloat(0.0f, 100.0f) > static_cast<float>(entry.chance))
        return 0;
    float w = gRandom.RangeFloat(0.0f, static_cast<float>(entry.totalWeight));
    for (int i = 0; i < entry.outcomeCount; ++i) {
        cDropOutcome o;
        if (!Outcome(entry, i, &o))
            return 0;
        w -= static_cast<float>(o.weight);
        if (w <= 0.0f) {
            if (o.kind < 0) {
                if (outId)
                    *outId = kCurrencyDropId;
                if (outAmount)
                    *outAmount = o.value;
            } else if (outId) {
                *outId = static_cast<std::uint32_t>(o.value);
            }
            return 1;
        }
    }
    return 0;
}

int DropTable::RollVariant(int key, std::uint32_t* outId, std::int32_t* outAmount)
{
    const int n = GameFlags::Test(kBattleWord, kBattleInProgress) ? 1 : 0;
    return Roll(static_cast<int>(static_cast<std::uint32_t>(key) + kVariantKeyOffset), outId, outAmount, n);
}

int DropTable::IndexOf(int key, std::uint32_t id, std::int32_t amount, int n)
{
    cDropEntry entry;
    if (!Find(key, n, &entry))
        return -1;
    for (int i = 0; i < entry.outcomeCount; ++i) {
        cDropOutcome o;
        if (!Outcome(entry, i, &o))
            return -1;
        if (IsCurrencyDrop(id) ? (o.kind < 0 && o.value == amount) : (o.kind >= 0 && static_cast<std::uint32_t>(o.value) == id))
            return i;
    }
    return -1;
}
