// The em0000 object's children: their creation by type and placement
// flags, their release, the disable, mesh-flag and sort-key switches they
// share with the enemy, and the stuck-object slots.

#include "enemy/em0000.h"

#include "effectobj/et0005.h"
#include "effectobj/et0011.h"
#include "enemy/em0000/em0000Types.h"
#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "obj/ChildFanOut.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "weapon/EnemyWeaponCalls.h"

namespace {

using namespace em0000Types;

constexpr int kPrimaryBone = 0, kSecondaryBone = 7, kArmourBone = 3, kShieldBone = 24, kHeldPropBone = 8;
constexpr int kEffectKey = 2;
// The second spawn flag word: placement bits and the bits the arm weapons
// rebuild.
constexpr std::uint32_t kNoSecondary = 0x80;
// A bit of spawnWordC, whereas kNoArmEntry below is compared with the whole of spawnWordA.
constexpr std::uint32_t kNoArmWeapon = 0x40;
constexpr std::uint32_t kShieldAlways = 0x8000;
// Equals 0xFF4000, which leaves the placement bits 0x40, 0x80 and 0x8000 alone when the arm weapon
// is rebuilt.
constexpr std::uint32_t kArmWeaponBits = 0x4000 | 0xFF0000;
constexpr std::uint32_t kArmSpawnWord = 0x40000000;
constexpr std::uint32_t kNoArmEntry = 32;
// wp0129's pose and its effect.
constexpr float kWp0129Scale = 0.2f;
// Radians: -40, 0 and -50 degrees.
constexpr float kWp0129Angles[3] = {-0.6981317f, 0.0f, -0.87266463f};
constexpr int kWp0129Effect = 40;
constexpr int kEm0006Effects[] = {106, 128};
constexpr std::uint32_t kEscortMode = 1;

} // namespace

// Returns null and leaves the slot as it was when the object is refused or is not a game object. A
// negative bone means the child is stored but not attached.
cGameObj* em0000::CreateChildAt(cObjRef& slot, std::uint32_t id, const ObjSpawnInfo* spawn, int bone)
{
    cObj* o = ObjManager::Create(id, spawn, -1);
    // The flag test is what makes the static_cast below valid.
    if (o == nullptr || (o->flags.load() & kFlagGameObj) == 0)
        return nullptr;
    auto* child = static_cast<cGameObj*>(o);
    slot.Set(child);
    if (bone >= 0)
        child->AttachToBone(this, bone);
    return child;
}

void em0000::CreateWeaponChildren()
{
    const cTypeRow& row = TypeRow(type);
    // The type's primary effect stands in for a primary weapon only when the type has none; a
    // weapon that fails to be created does not bring the effect on.
    if (row.primary != 0) {
        if (cGameObj* w = CreateChildAt(childWp0110, row.primary, nullptr, kPrimaryBone))
            wp0110::LoadCloth(w, this);
    } else if (row.primaryEffect != kNoEffect) {
        EspManager::CallEffectOnObject(kFamilyOwner, row.primaryEffect, &timeScaleHandle, this, kEffectKey, this, 0);
    }
    if (row.secondary != 0 && (spawnWordC & kNoSecondary) == 0)
        CreateChildAt(childWp0120, row.secondary, nullptr, kSecondaryBone);
    if (row.armour != 0)
        CreateChildAt(childWp0100, row.armour, nullptr, kArmourBone);
    CreateArmWeapon();
    // The shield bit can still be read after CreateArmWeapon, because the bits cleared there do
    // not include 0x8000.
    if (row.shield || (spawnWordC & kShieldAlways) != 0)
        CreateChildAt(childWp010a, kWp010a, nullptr, kShieldBone);
}

// The arm weapon of the type, in its slot, at its bone, with its bit in the
// second spawn flag word.
void em0000::CreateArmWeapon()
{
    // Cleared before the early returns, so an enemy left without an arm weapon carries no bit of
    // an earlier one.
    spawnWordC &= ~kArmWeaponBits;
    const std::uint32_t id = TypeRow(type).arm;
    const cArmRow* arm = ArmRow(id);
    if (arm == nullptr || (spawnWordC & kNoArmWeapon) != 0 || spawnWordA == kNoArmEntry)
        return;
    cObjRef* slot = nullptr;
    switch (id) {
    case kWp0103: slot = &childWp0103; break;
    case kWp0105: slot = &childWp0105; break;
    case kWp0106: slot = &childWp0106; break;
    case kWp0107: slot = &childWp0107; break;
    case kWp0109: slot = &childWp0109; break;
    case kWp010d: slot = &childWp010d; break;
    case kWp0128: slot = &childWp0128; break;
    case kWp0129: slot = &childWp0129; break;
    // An id that has an arm row but no case of its own goes into the wp0101 slot.
    default: slot = &childWp0101; break;
    }
    ObjSpawnInfo spawn;
    spawn.spawnWordC = kArmSpawnWord;
    if (id == kWp0129) {
        spawn.scale[0] = spawn.scale[1] = spawn.scale[2] = kWp0129Scale;
        for (int i = 0; i < 3; ++i)
            spawn.angles[i] = kWp0129Angles[i];
    }
    cGameObj* w = CreateChildAt(*slot, id, &spawn, arm->bone);
    if (w == nullptr)
        return;
    if (id == kWp0129)
        EspManager::CallEffectOnObject(kFamilyOwner, kWp0129Effect, &timeScaleHandle, w, kEffectKey, this, 0);
    // Set only once the weapon exists, so a failed creation leaves the bits clear. readyWeaponWord
    // is only ever raised here; a rebuild does not lower it.
    spawnWordC |= arm->flagBit;
    if (arm->readyWord)
        readyWeaponWord = 1;
}

// em0000::CreateChildren. In: the type and the spawn words. Out: the
// holder, weapons, held prop, escort and marker in their slots (a refused
// child leaves its slot empty), the type's effects, then the entry.
void em0000::CreateChildren()
{
    CreateChildAt(childHolder, kHolderId, nullptr, -1);
    CreateWeaponChildren();
    ObjSpawnInfo prop;
    prop.position = D3DXVECTOR4(0.0f, 0.0f, -0.2f, 1.0f);
    // Repeats the checks of CreateChildAt because this prop is attached through cHeldWeapon and
    // not with AttachToBone.
    if (cObj* o = ObjManager::Create(kWp0200, &prop, -1); o != nullptr && (o->flags.load() & kFlagGameObj) != 0) {
        auto* held = static_cast<cGameObj*>(o);
        childWp0200.Set(held);
        cHeldWeapon::AttachTo(held, this, kHeldPropBone);
        cHeldWeapon::SetFollow(held, 1);
    }
    // Comes after the weapons and the held prop, since the flag is passed on to the children in
    // their slots at this moment. The escort and marker are not among those it reaches.
    SetMeshFlag10(1);
    ObjSpawnInfo escort;
    escort.spawnWordA = kEscortMode;
    CreateChildAt(childEscort, et0011::kId, &escort, -1);
    CreateChildAt(childMarker, et0005::kId, nullptr, -1);
    const ePack pack = TypeRow(type).pack;
    if (pack == kPackEm0006)
        for (int effect : kEm0006Effects)
            EspManager::CallEffectOnObject(kFamilyOwner, effect, &timeScaleHandle, this, kEffectKey, this, 0);
    StartAuraTimer();
    // Only empties the slots; no object is retired.
    for (cObjRef& s : stuckObjects)
        s.Clear();
    SetupEntry();
    HwDebugPrint("[em0000] type %d class %d hp %d entry %u\n", type, weaponClass, hp, spawnWordA);
}

// The leading :: in the body picks the free function; without it the member would call itself
// without end.
void em0000::RetireChild(cObjRef& slot)
{
    ::RetireChild(slot);
}

// The slot is emptied without retiring the shield, so the dropped shield is out of reach of later
// releases and switches made through the slots.
void em0000::BreakShield()
{
    if (cGameObj* shield = Child(childWp010a)) {
        shield->Deactivate();
        wp010a::Drop(shield);
    }
    childWp010a.Clear();
}

// Takes the shield slot childWp010a along with the arm weapons, but not the primary, secondary,
// armour or held prop slots.
void em0000::ReleaseArmWeapons()
{
    FanOut(childWp0101, childWp0103, childWp0107, childWp0105, childWp0109, childWp010d, childWp010a, childWp0106,
           childSpare, childWp0128, childWp0129)
        .Release();
}

// A nonzero keepHolder spares only the holder. SliceInTwo passes 1 and Release passes 0.
void em0000::ReleaseChildren(int keepHolder)
{
    // The slots are written out one by one below, so a change of either count has to be carried
    // into the lists by hand; childExtra is also listed in SetDisabledAll.
    static_assert(kExtraSlots == 4 && kStuckSlots == 4);
    if (keepHolder == 0)
        RetireChild(childHolder);
    FanOut(childWp0110, childWp0120, childWp0100).Release();
    ReleaseArmWeapons();
    FanOut(childWp0200, carrierGimmick, childEscort, childEscortSpare, childMarker, childExtra[0], childExtra[1],
           childExtra[2], childExtra[3], stuckObjects[0], stuckObjects[1], stuckObjects[2], stuckObjects[3],
           stunFxObj)
        .Release();
}

void em0000::Release()
{
    // The children go first, while the enemy's own base part is not yet released.
    ReleaseChildren(0);
    cEnemyObj::Release();
}

// Leaves out some slots that ReleaseChildren covers: carrierGimmick, the stuck objects and
// stunFxObj keep their state.
void em0000::SetDisabledAll(int disable)
{
    FanOut(childHolder, childWp0110, childWp0120, childWp0100, childWp0200, childEscort, childEscortSpare, childWp0101,
           childWp0103, childWp0107, childWp0105, childWp0109, childWp010d, childWp010a, childWp0106, childSpare,
           childWp0128, childWp0129, childMarker, childExtra[0], childExtra[1], childExtra[2], childExtra[3])
        .SetDisabled(*this, disable);
}

// The two lists differ only in childWp0200, so a new weapon slot belongs in both. Mesh flag 10,
// the float pair and the sort key include the held prop; mesh flags 20 and 40000 and the freeze do
// not.
template <typename F>
void em0000::ForEachWeaponChild(bool withHeldProp, F&& f)
{
    if (withHeldProp)
        FanOut(childWp0110, childWp0120, childWp0100, childWp0200, childWp0101, childWp0103, childWp0107, childWp0105,
               childWp0109, childWp010d, childWp010a, childWp0106, childSpare, childWp0128, childWp0129)
            .Each(f);
    else
        FanOut(childWp0110, childWp0120, childWp0100, childWp0101, childWp0103, childWp0107, childWp0105, childWp0109,
               childWp010d, childWp010a, childWp0106, childSpare, childWp0128, childWp0129)
            .Each(f);
}

void em0000::SetMeshFlag10(int on)
{
    // The qualified call sets the enemy's own model; unqualified, it would call this method again.
    cModel::SetMeshFlag10(on);
    ForEachWeaponChild(true, [on](cObj& o) { o.SetMeshFlag10(on); });
}

void em0000::SetMeshFlag20(int on)
{
    cModel::SetMeshFlag20(on);
    ForEachWeaponChild(false, [on](cObj& o) { o.SetMeshFlag20(on); });
}

void em0000::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    ForEachWeaponChild(true, [a, b](cObj& o) { o.SetMeshFloatPair(a, b); });
}

void em0000::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    ForEachWeaponChild(true, [v](cObj& o) { o.SetSortKeyForced(v); });
}

// Returns the index of the slot it emptied, or 4 when nothing matched. The null test keeps a null
// object from matching an empty slot. The object itself is not touched.
int em0000::RemoveStuckObject(const cObj* object)
{
    for (int i = 0; i < kStuckSlots; ++i) {
        if (object != nullptr && stuckObjects[i].Get() == object) {
            stuckObjects[i].Clear();
            return i;
        }
    }
    return kStuckSlots;
}

// PickReappearPoint reads the point and matrix stored here, and ExecReappear calls this to make
// its landing place the new home.
void em0000::SetHome(const D3DXVECTOR4& position, float radius, const D3DXMATRIX& rotation)
{
    homePoint = position;
    territoryRadius = radius;
    setWords.homeMatrix = rotation;
}

void em0000::SetFreeze(float frames)
{
    cEnemyObj::SetFreeze(frames);
    ForEachWeaponChild(false, [frames](cObj& o) {
        // The fan-out hands over plain cObj references, so the flag is tested before the cast.
        if ((o.flags.load() & kFlagGameObj) != 0)
            static_cast<cGameObj&>(o).SetFreeze(frames);
    });
}

void em0000::MoveStep()
{
    move.SetMoved();
    ApplyVelocity();
    // Runs after the velocity so that the ground belongs to the position the step ends at.
    UpdateGround();
}

void em0000::SetMarkedMeshes(int on)
{
    SetMeshFlag40000(on);
    ForEachWeaponChild(false, [on](cObj& o) { o.SetMeshFlag40000(on); });
    // The second part of wp0106 has no slot of its own, so the fan-out misses it.
    if (cGameObj* part = wp0106::SecondPart(Child(childWp0106)))
        part->SetMeshFlag40000(on);
}

void em0000::SetMeshMark()
{
    SetMarkedMeshes(1);
    // Remembered for DropWeapon, which puts the same mesh flag on the pickup it creates.
    meshMarkWord = 1;
}
