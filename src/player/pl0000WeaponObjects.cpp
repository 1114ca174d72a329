// The player's weapon objects: the objects of every weapon code by slot and
// costume group, where they hang, and the accessory displays.

#include "player/pl0000.h"

#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "weapon/cPlayerWeapon.h"
#include "prop/item/it0360.h"
#include "scene/ChapterRecords.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"

namespace {

// Weapon object ids share the base 0x30000: Wp(0x31) is 0x30031.
constexpr std::uint32_t Wp(std::uint32_t n) { return 0x30000u + n; }

constexpr int kNoRecord = -1;
constexpr std::uint32_t kPracticeWeapon = Wp(0x31);
constexpr int kSubstitutionRoom = 0x5a0;
constexpr int kPracticeRooms[] = {0x1b0, 0x1c0};
constexpr int kPracticeChapter = 1;
constexpr unsigned kLastCode = 18;
constexpr unsigned kNoHookCode = 18;

// One slot of one code: up to two objects (ids of the first and second
// costume group), their limb numbers (kNoRecord: created without a spawn
// record) and bones. count -1: the slot is refused; 0: it carries nothing.
struct cWeaponRow {
    int count;
    std::uint32_t first[2];
    std::uint32_t second[2];
    int limb[2];
    int bone[2];
};

constexpr cWeaponRow kRefused = {-1, {}, {}, {}, {}};
// Both objects share one id and differ by limb and bone: Hands(0x01, 0x21) makes two of 0x30001,
// or of 0x30021 for the second costume group, limb 0 on bone 12 and limb 1 on bone 18.
constexpr cWeaponRow Hands(std::uint32_t a, std::uint32_t b)
{
    return {2, {Wp(a), Wp(a)}, {Wp(b), Wp(b)}, {0, 1}, {12, 18}};
}
constexpr cWeaponRow Feet(std::uint32_t a, std::uint32_t b) { return {2, {Wp(a), Wp(a)}, {Wp(b), Wp(b)}, {2, 3}, {21, 25}}; }
// Both objects hang on bone 0 and only the limb tells them apart: Rooted(0x41, 0x43, 2) gives
// limbs 2 and 3.
constexpr cWeaponRow Rooted(std::uint32_t a, std::uint32_t b, int limb)
{
    return {2, {Wp(a), Wp(a)}, {Wp(b), Wp(b)}, {limb, limb + 1}, {0, 0}};
}
constexpr cWeaponRow Single(std::uint32_t a, std::uint32_t b, int limb, int bone)
{
    return {1, {Wp(a), 0}, {Wp(b), 0}, {limb, 0}, {bone, 0}};
}

// [code][slot]: slot 0 the hands, 1 the feet.
constexpr cWeaponRow kWeaponRows[kLastCode + 1][2] = {
    {Hands(0x00, 0x20), Feet(0x00, 0x20)},
    {Hands(0x01, 0x21), Feet(0x01, 0x21)},
    {{2, {Wp(0x09), Wp(0x0a)}, {Wp(0x22), Wp(0x23)}, {kNoRecord, kNoRecord}, {12, 19}}, kRefused},
    {Single(0x0b, 0x24, kNoRecord, 12), kRefused},
    {kRefused, kRefused},
    {kRefused, kRefused},
    {Rooted(0x02, 0x25, 0), Rooted(0x41, 0x43, 2)},
    {Rooted(0x04, 0x27, 0), Rooted(0x45, 0x47, 2)},
    {kRefused, Single(0x05, 0x28, 0, 0)},
    {Single(0x03, 0x26, kNoRecord, 12), kRefused},
    {Hands(0x31, 0x31), Feet(0x31, 0x31)},
    {Hands(0x3b, 0x3b), Feet(0x3b, 0x3b)},
    {kRefused, kRefused},
    {Hands(0x35, 0x38), Feet(0x35, 0x38)},
    {Rooted(0x36, 0x39, 0), Rooted(0x42, 0x44, 2)},
    {Rooted(0x37, 0x3a, 0), Rooted(0x46, 0x48, 2)},
    {Single(0x33, 0x3c, kNoRecord, 12), kRefused},
    {Hands(0x32, 0x32), Feet(0x32, 0x32)},
    {Single(0x34, 0x34, kNoRecord, 3), {0, {}, {}, {}, {}}},
};

// Accessory ids 1-12 to their display objects (it0360-it036b).
constexpr std::uint32_t kAccessoryDisplays[] = {0x90360, 0x90361, 0x90362, 0x90363, 0x90364, 0x90368,
                                                0x90366, 0x90367, 0x9036a, 0x90365, 0x90369, 0x9036b};

bool InPracticeRoom(int room)
{
    for (int r : kPracticeRooms)
        if (r == room)
            return true;
    return false;
}

// Takes the entry by reference so that the array itself is cleared: no stale pointer stays behind,
// and a second call does nothing.
void RetireEntry(cObj*& o)
{
    if (o != nullptr)
        o->Retire();
    o = nullptr;
}

} // namespace

// Each slot owns two neighbouring entries: slot 0 has 0 and 1, slot 1 has 2 and 3. Out-of-range
// arguments change nothing.
void pl0000::ReleaseWeaponObjects(unsigned set, int slot)
{
    if (set > 2 || slot < 0 || slot > 1)
        return;
    RetireEntry(mWeaponObj[set][slot * 2]);
    RetireEntry(mWeaponObj[set][slot * 2 + 1]);
}

int pl0000::CreateWeaponObjects(unsigned set, int slot, unsigned code)
{
    if (set > 2)
        return 0;
    // The old objects go before the new code is looked at, so a refused code leaves the slot empty
    // and returns 0. A row with count 0 also leaves it empty but returns 1.
    ReleaseWeaponObjects(set, slot);
    if (slot < 0 || slot > 1)
        return 0;
    return MakeWeaponObjects(*this, &mWeaponObj[set][slot * 2], slot, code, mCostumeId) < 0 ? 0 : 1;
}

// Returns the number of objects attached to the wearer, or -1 when the slot or code is refused,
// which happens before anything is created. Old pointers in entry are overwritten without being
// retired, so the caller has to release them first.
int pl0000::MakeWeaponObjects(cGameObj& wearer, cObj** entry, int slot, unsigned code, std::int32_t costumeId)
{
    if (slot < 0 || slot > 1)
        return -1;
    const int room = SceneManager::GetRoomId();
    // This stands before the range test, so in that room even a code above 18 becomes 0 instead of
    // being refused.
    if (gGameProgress.variantSwapActive != 0 && room == kSubstitutionRoom)
        code = 0;
    if (code > kLastCode)
        return -1;
    const bool practice = code == 0 && ChapterRecordIsCleared(kPracticeChapter, kAnyDifficulty) == 0 &&
                          InPracticeRoom(room);
    const cWeaponRow& row = kWeaponRows[code][slot];
    if (row.count < 0)
        return -1;
    const bool second = IsSecondCostumeGroup(static_cast<std::uint32_t>(costumeId));
    for (int i = 0; i < row.count; ++i) {
        // The practice weapon wins over the costume choice; both objects get its id but keep the
        // limbs and bones of their row.
        const std::uint32_t id = practice ? kPracticeWeapon : second ? row.second[i] : row.first[i];
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.variant = row.limb[i];
        entry[i] = ObjManager::Create(id, row.limb[i] == kNoRecord ? nullptr : &spawn, ObjManager::kCategoryAsTable);
        if (auto* weapon = dynamic_cast<cPlayerWeapon*>(entry[i]))
            weapon->TakeDefaultWords(id);
    }
    int made = 0;
    for (int i = 0; i < row.count; ++i)
        if (auto* o = dynamic_cast<cGameObj*>(entry[i])) {
            o->AttachToBone(&wearer, row.bone[i]);
            ++made;
        }
    // A pass of its own, so that the whole row is created and attached before the first OnAttached
    // call.
    if (code != kNoHookCode)
        for (int i = 0; i < row.count; ++i)
            if (auto* weapon = dynamic_cast<cPlayerWeapon*>(entry[i]))
                weapon->OnAttached();
    return made;
}

void pl0000::CreateAllWeaponObjects()
{
    // Nulled, not retired: this is for a player that holds no weapon objects yet.
    // RebuildWeaponObjects retires the old ones as it replaces them.
    for (auto& set : mWeaponObj)
        for (cObj*& o : set)
            o = nullptr;
    const WeaponSetState& sets = gGameProgress.weaponSets;
    for (unsigned set = 0; set < 3; ++set) {
        CreateWeaponObjects(set, 0, static_cast<unsigned>(sets.GetWeapon(static_cast<int>(set), 0)));
        CreateWeaponObjects(set, 1, static_cast<unsigned>(sets.GetWeapon(static_cast<int>(set), 1)));
    }
}

void pl0000::CreateAccessoryObjects()
{
    const WeaponSetState& sets = gGameProgress.weaponSets;
    for (int i = 0; i < 3; ++i) {
        // Retired first, so a slot whose accessory was taken off, or whose object cannot be
        // created, ends up null.
        RetireEntry(mSetObj[i]);
        const int a = sets.GetEquippedAccessory(i);
        if (a < 1 || a > 12)
            continue;
        ObjSpawnInfo spawn;
        spawn.Init();
        // Accessory ids start at 1 and the table at 0. The object ids are not in order: accessory
        // 5 shows 0x90364, accessory 6 shows 0x90368.
        cObj* o = ObjManager::Create(kAccessoryDisplays[a - 1], &spawn, ObjManager::kCategoryAsTable);
        if (o == nullptr)
            continue;
        if (it0360* display = AsAccessoryDisplay(o))
            display->accessorySlot = i;
        if (auto* g = dynamic_cast<cGameObj*>(o))
            g->AttachToBone(this, 0);
        mSetObj[i] = o;
    }
}

int pl0000::ReleaseAccessoryObject(int slot)
{
    if (slot < 0 || slot > 2)
        return 0;
    RetireEntry(mSetObj[slot]);
    return 1;
}

// Covers sets 0 and 1; the objects of set 2 stay as they are.
void pl0000::RebuildWeaponObjects()
{
    const WeaponSetState& sets = gGameProgress.weaponSets;
    for (unsigned set = 0; set < 2; ++set)
        for (int slot = 0; slot < 2; ++slot)
            CreateWeaponObjects(set, slot, static_cast<unsigned>(sets.GetWeapon(static_cast<int>(set), slot)));
    for (int slot = 0; slot < kAimSlots; ++slot)
        InitSlotAim(slot, 0);
}

void pl0000::DropWeaponObjects(unsigned set, int slot)
{
    ReleaseWeaponObjects(set, slot);
}

// A nonzero keepRoomCheck rules out the practice weapon, so the costume group alone picks the id.
// The bones are those of the Hands and Feet rows.
void pl0000::RecreateSlotObjects(int keepRoomCheck)
{
    static constexpr int kSlotBones[kAimSlots] = {12, 18, 21, 25};
    const bool practice = keepRoomCheck == 0 && InPracticeRoom(SceneManager::GetRoomId()) &&
                          ChapterRecordIsCleared(kPracticeChapter, kAnyDifficulty) == 0;
    const std::uint32_t id = practice ? kPracticeWeapon
                             : IsSecondCostumeGroup(static_cast<std::uint32_t>(mCostumeId)) ? Wp(0x20)
                                                                                           : Wp(0x00);
    for (int i = 0; i < kAimSlots; ++i) {
        RetireEntry(mSlotObj[i]);
        mSlotObj[i] = ObjManager::Create(id, nullptr, ObjManager::kCategoryAsTable);
        if (auto* g = dynamic_cast<cGameObj*>(mSlotObj[i]))
            g->AttachToBone(this, kSlotBones[i]);
    }
}

// The object ids depend on the current room, the chapter record and mCostumeId as they stand
// during this call; a later change shows only once the objects are made again.
void pl0000::InitWeapons()
{
    LeaveWeaponSet2();
    CreateAllWeaponObjects();
    for (int set = 0; set < kAimSets; ++set)
        for (int slot = 0; slot < kAimSlots; ++slot)
            InitSlotAim(slot, set);
    mLastWeaponSet = gGameProgress.weaponSets.GetActiveSet();
    weaponsReady[0] = weaponsReady[1] = 1;
    RecreateSlotObjects(0);
}

int pl0000::FindWeaponSet(const cObj* object) const
{
    if (object == nullptr)
        return 0;
    for (int set = 0; set < 3; ++set)
        for (int i = 0; i < 3; ++i)
            if (mWeaponObj[set][i] == object)
                return set;
    return 0;
}

// Here slot counts single objects, not hands and feet: 0 and 1 are the hands' two entries, 2 and 3
// the feet's. An empty entry gives null.
cPlayerWeapon* pl0000::SlotWeapon(int slot) const
{
    const int set = gGameProgress.weaponSets.GetActiveSet();
    if (set < 0 || set > 2 || slot < 0 || slot >= kAimSlots)
        return nullptr;
    return dynamic_cast<cPlayerWeapon*>(mWeaponObj[set][slot]);
}
