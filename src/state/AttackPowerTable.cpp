#include "state/AttackPowerTable.h"

#include "file/archive/ByteLoad.h"
#include "file/cDatPack.h"
#include "hw/debug/HwDebug.h"

namespace {

const std::uint8_t* gAtkData = nullptr;
std::uint32_t gAtkSize = 0;

cAtkObject DecodeObject(const std::uint8_t* p)
{
    return {ByteLoad::LE32(p), ByteLoad::LE16(p + 4), ByteLoad::LE32(p + 8)};
}

// The object array's count and offset when it lies inside the table.
bool Objects(const std::uint8_t* p, std::uint32_t size, std::uint32_t* count, std::uint32_t* offset)
{
    if (p == nullptr || size < AttackPowerTable::kHeaderSize)
        return false;
    *count = ByteLoad::LE32(p + 4);
    *offset = ByteLoad::LE32(p + 8);
    return ByteLoad::InRange(*offset, std::uint64_t(*count) * AttackPowerTable::kObjectSize, size);
}

bool AttacksInside(const cAtkObject& o, std::uint32_t size)
{
    return ByteLoad::InRange(o.attackOffset, std::uint64_t(o.attackCount) * AttackPowerTable::kAttackSize, size);
}

} // namespace

bool AttackPowerTable::Check(const void* data, std::uint32_t size)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    std::uint32_t count = 0, offset = 0;
    if (!Objects(p, size, &count, &offset)) {
        HwDebugPrint("[AttackPowerTable] the object entries leave the table (%u bytes)", size);
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const cAtkObject o = DecodeObject(p + offset + i * kObjectSize);
        if (!AttacksInside(o, size)) {
            HwDebugPrint("[AttackPowerTable] object %u: %u attacks at 0x%x leave the table", i, o.attackCount,
                         o.attackOffset);
            return false;
        }
    }
    return true;
}

int AttackPowerTable::Load(const cDatPack& pack)
{
    const void* member = pack.FindByExt(kExtension, 0);
    if (member == nullptr)
        return 0;
    return LoadMember(member, pack.SizeByExt(kExtension, 0));
}

int AttackPowerTable::LoadMember(const void* data, std::uint32_t size)
{
    if (!Check(data, size))
        return 0;
    gAtkData = static_cast<const std::uint8_t*>(data);
    gAtkSize = size;
    return 1;
}

void AttackPowerTable::Clear()
{
    gAtkData = nullptr;
    gAtkSize = 0;
}

bool AttackPowerTable::Loaded() { return gAtkData != nullptr; }

bool AttackPowerTable::FindObject(std::uint32_t id, cAtkObject* out)
{
    std::uint32_t count = 0, offset = 0;
    if (!Objects(gAtkData, gAtkSize, &count, &offset))
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const cAtkObject o = DecodeObject(gAtkData + offset + i * kObjectSize);
        if (o.id == id) {
            *out = o;
            return true;
        }
    }
    return false;
}

bool AttackPowerTable::FindAttack(const cAtkObject& object, int attack, cAtkAttack* out)
{
    if (gAtkData == nullptr || !AttacksInside(object, gAtkSize))
        return false;
    const auto wanted = static_cast<std::int16_t>(attack);
    for (std::uint32_t i = 0; i < object.attackCount; ++i) {
        const std::uint8_t* p = gAtkData + object.attackOffset + i * kAttackSize;
        if (static_cast<std::int16_t>(ByteLoad::LE16(p)) == wanted) {
            *out = {wanted, static_cast<std::int32_t>(ByteLoad::LE32(p + 4))};
            return true;
        }
    }
    return false;
}

int AttackPowerTable::GetPower(std::uint32_t id, int attack)
{
    cAtkObject o;
    cAtkAttack a;
    if (!FindObject(id, &o) || !FindAttack(o, attack, &a))
        return kDefaultPower;
    return a.power;
}
