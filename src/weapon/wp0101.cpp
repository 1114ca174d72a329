/*
 * Runs a takeable arm weapon shared by three object ids, whose motions come from a child motion
 * holder. Update splits on action: in the player's hands the shared held-motion switch drives it,
 * otherwise cEnemyWeapon does, with the lying motion started first when it was dropped. An enemy
 * holder picks motions by type through SetState. The holder child must exist before the first
 * motion is played, and Release drops it before the base cleans up.
 */
#include "weapon/wp0101.h"

#include "event/EventSystem.h"
#include "hw/memory/HwHeapLayout.h"
#include "obj/cObjSeqEvents.h"
#include "weapon/EnemyWeaponCalls.h"
#include "weapon/cHeldMotionSwitch.h"
#include "weapon/cPlayerWeapon.h"

#include <cstdio>

namespace {

// seq is a whole path rather than a yes or no, because one motion can go with different sequences:
// types 4 and 5 both play 065, with sequence 0 and 1, and type 9 plays 069 without the sequence
// type 10 binds.
struct cWp0101Motion {
    const char* number;
    const char* seq;
};

// Types 1-18.
constexpr cWp0101Motion kWp0101Motions[wp0101::kTypes] = {
    {"050", nullptr},
    {"051", "wp012e.dat\\wp0101_051_0.seq"},
    {"053", nullptr},
    {"065", "wp012e.dat\\wp0101_065_0.seq"},
    {"065", "wp012e.dat\\wp0101_065_1.seq"},
    {"070", nullptr},
    {"071", nullptr},
    {"072", nullptr},
    {"069", nullptr},
    {"069", "wp012e.dat\\wp0101_069_1.seq"},
    {"001", "wp012e.dat\\wp0101_001_0.seq"},
    {"001", "wp012e.dat\\wp0101_001_1.seq"},
    {"002", nullptr},
    {"302", nullptr},
    {"303", nullptr},
    {"202", nullptr},
    {"203", nullptr},
    {"090", nullptr},
};

constexpr int kWp0101Events[] = {2, 16, 21, 32, 41, 43, 54, 76, 135, 225, 226, 227, 231};
constexpr const char* kLyingMotion = "wp012e.dat\\wp0101_902.mot";
constexpr const char* kIdleMotion = "wp012e.dat\\wp0101_000.mot";

int HudIconOf(std::uint32_t id)
{
    return id == wp0101::kId104 ? 14 : id == wp0101::kId10f ? 9 : 0;
}

} // namespace

wp0101* AsWp0101(cObj* object)
{
    return dynamic_cast<wp0101*>(object);
}

// Type 12 reads entry 11: number "001" with sequence 001_1. A type outside 1-18 gives "000" and a
// null sequence. seq may be null when the caller wants the number alone.
const char* wp0101::MotionByType(int type, const char** seq)
{
    const bool known = type >= 1 && type <= kTypes;
    if (seq != nullptr)
        *seq = known ? kWp0101Motions[type - 1].seq : nullptr;
    return known ? kWp0101Motions[type - 1].number : "000";
}

int wp0101::Init()
{
    if (objId != kId && objId != kId104 && objId != kId10f)
        return 0;
    // The three ids share one model name; they differ here in mesh flag 4, the HUD icon and the id
    // data requested.
    if (cPlayerWeapon::LoadIdModel(*this, "wp0101") == 0)
        return 0;
    if (objId == kId10f)
        SetMeshFlag4(1);
    effectBankId = kBank;
    // The hook is optional; without it no id data is requested and Init carries on.
    if (EnemyWeaponHooks().requestIdData != nullptr)
        EnemyWeaponHooks().requestIdData(&layoutId, objId);
    hudIcon = HudIconOf(objId);
    LoadSoundBank();
    for (D3DXVECTOR4* grip : {gripA, gripB}) {
        grip[0] = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        grip[1] = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        grip[2] = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    }
    gripABone = gripAAltBone = kGripABone;
    gripBBone = kGripBBone;
    durability = kDurability;
    breakBones[0] = 1;
    breakBones[1] = 2;
    ShowIntactMeshes();
    SetMeshFlag2(1);
    SetMeshFlag10(1);
    SetDrawLayer(8);
    SetLightMask(8);
    loadedMarker = 1;
    return 1;
}

void wp0101::CreateChildren()
{
    // Created first, as both start motions below are in this child's pack.
    motionHolder.Set(cPlayerWeapon::CreateChild(kHolderId));
    cEnemyWeapon::CreateChildren();
    // A nonzero result starts the weapon in the idle motion; zero leaves it lying.
    if (StartFromVariant() != 0)
        cPlayerWeapon::PlayPackMotionOn(*this, kIdleMotion, nullptr, 0.0f, 1.0f);
    else
        PlayLyingMotion();
}

// Runs at speed 1 instead of timeScale, and leaves motionEnded untouched, unlike the two methods
// below.
void wp0101::PlayLyingMotion()
{
    cPlayerWeapon::PlayPackMotionOn(*this, kLyingMotion, nullptr, 0.0f, 1.0f);
}

void wp0101::PlayMotion(int type)
{
    const char* seq = nullptr;
    const char* number = MotionByType(type, &seq);
    char mot[cPlayerWeapon::kPathSize];
    std::snprintf(mot, sizeof mot, "wp012e.dat\\wp0101_%s.mot", number);
    cPlayerWeapon::PlayPackMotionOn(*this, mot, seq, 0.0f, timeScale);
    motionEnded = 0;
}

void wp0101::PlayIdleMotion()
{
    cPlayerWeapon::PlayPackMotionOn(*this, kIdleMotion, nullptr, 0.0f, timeScale);
    motionEnded = 0;
}

void wp0101::Update()
{
    motion.SetSpeed(timeScale);
    // The player's branch returns early, so the base update and the sequence events below are
    // skipped; Publish is therefore called here.
    if (action == kHeldByPlayer) {
        HeldMotionSwitch::Step(*this, HeldMotionSwitch::kWp0101);
        Publish();
        return;
    }
    // Comes before the base update, so the base already works with the lying motion.
    if (action == kDropped)
        PlayLyingMotion();
    cEnemyWeapon::Update();
    cObjSeqEvents events(*this);
    motion.seq.FireEvents(&events, motion.GetLastStep());
}

// The bank id and the markers are reset before the base release, which therefore finds no effect
// bank to give back.
void wp0101::Release()
{
    cPlayerWeapon::DropChild(motionHolder);
    hudIcon = -1;
    // The holder registered the bank and releases it.
    effectBankId = kNoBank;
    loadedMarker = -1;
    cEnemyWeapon::Release();
}

// Palettes are built for the listed event numbers alone, on the scene heap or, failing that, the
// default heap. Kind 1 is ignored here and in OnEventEnd, so the two stay paired.
void wp0101::OnEventBegin(int kind)
{
    if (kind == 1)
        return;
    const int number = GetCurrentEventNumber();
    for (int e : kWp0101Events)
        if (e == number) {
            Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
            BuildPalettes(heap != nullptr ? heap : Hw::GetDefaultHeap());
            return;
        }
}

void wp0101::OnEventEnd(int kind)
{
    if (kind != 1)
        ReleasePalettes();
}

// Null returns before the note; a weapon of another class is noted but plays nothing.
void wp0101::SetState(cGameObj* weapon, int state)
{
    if (weapon == nullptr)
        return;
    if (wp0101* w = AsWp0101(weapon))
        w->PlayMotion(state);
    EnemyWeaponCalls::Note(eEnemyWeaponOp::SetState, weapon, state, nullptr);
}
