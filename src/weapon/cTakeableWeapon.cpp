/*
 * Runs a family of weapons from one constant row per class, which supplies ids, model tag, effect
 * bank, motion names, event numbers and durability. Init matches objId to the row and
 * CreateChildren starts the idle or lying motion. Update then follows action: a weapon held by the
 * player is stepped by HeldMotionSwitch, and the others go through cEnemyWeapon. wp0128 adds a
 * glow and a scripted sequence of steps that replaces the normal update while special is set.
 */
#include "weapon/cTakeableWeapon.h"

#include "esp/EspCallEffect.h"
#include "event/EventSystem.h"
#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/MotFile.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/cObjSeqEvents.h"
#include "weapon/EnemyWeaponCalls.h"
#include "weapon/WeaponBank.h"
#include "weapon/cHeldMotionSwitch.h"
#include "weapon/cPlayerWeapon.h"

#include <cstdio>

namespace {

// Types 1-18.
constexpr cTakeableMotion kWp0101Motions[] = {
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
// Event numbers for which OnEventBegin builds the palettes; other numbers are ignored.
constexpr int kWp0101Events[] = {2, 16, 21, 32, 41, 43, 54, 76, 135, 225, 226, 227, 231};

// Types 1-7.
constexpr cTakeableMotion kWp0107Motions[] = {
    {"001", nullptr}, {"002", nullptr}, {"003", nullptr}, {"004", nullptr},
    {"005", nullptr}, {"006", nullptr}, {"094", nullptr},
};

constexpr int kWp0105Events[] = {170};

// Types 1-8.
constexpr cTakeableMotion kWp0103Motions[] = {
    {"052", nullptr}, {"052", "wp0103.dat\\wp0103_052_1.seq"}, {"06a", nullptr}, {"06a", "wp0103.dat\\wp0103_06a_1.seq"},
    {"061", nullptr}, {"093", nullptr},                           {"307", nullptr}, {"308", nullptr},
};
constexpr int kWp0103Events[] = {21};

} // namespace

// The zeros in the id list are empty slots that Init skips. The icon list is indexed by the slot
// that matched, so both lists must keep the same order.
const cTakeableRow wp0103::kRow = {{kId, 0, 0},
                                   {1, 1, 1},
                                   "wp0103",
                                   0x30103,
                                   "wp0103",
                                   "wp0103.dat\\wp0103.eff",
                                   0,
                                   3,
                                   12,
                                   "wp0103.dat\\wp0103_%s.mot",
                                   "807",
                                   "000",
                                   false,
                                   0.0f,
                                   kWp0103Motions,
                                   static_cast<int>(std::size(kWp0103Motions)),
                                   kWp0103Events,
                                   1,
                                   false,
                                   &HeldMotionSwitch::kWp0103};

// With no type table, MotionByType answers "000" for every type.
const cTakeableRow wp0105::kRow = {{kId, 0, 0},
                                   {3, 3, 3},
                                   "wp0105",
                                   0x30105,
                                   "wp0105",
                                   "wp0105.dat\\wp0105.eff",
                                   0,
                                   3,
                                   12,
                                   "wp0105.dat\\wp0105_%s.mot",
                                   "848",
                                   "000",
                                   false,
                                   0.0f,
                                   nullptr,
                                   0,
                                   kWp0105Events,
                                   1,
                                   true,
                                   &HeldMotionSwitch::kWp0105};

// Neither types nor events: typed motions fall back to "000" and OnEventBegin never builds
// palettes.
const cTakeableRow wp0128::kRow = {{kId, 0, 0},
                                   {4, 4, 4},
                                   "wp0128",
                                   0x30128,
                                   "wp0128",
                                   "wp0128.dat\\wp0128.eff",
                                   0,
                                   5,
                                   12,
                                   "wp0128.dat\\wp0128_%s.mot",
                                   "002",
                                   "000",
                                   false,
                                   0.0f,
                                   nullptr,
                                   0,
                                   nullptr,
                                   0,
                                   false,
                                   &HeldMotionSwitch::kWp0128};

// Three ids share this class, and the matching slot picks the icon: kId gives 0, kId104 gives 14,
// kId10f gives 9. The bank name and file are null, so Init registers no bank itself, though it
// still takes 0x30101 as the effect bank id.
const cTakeableRow wp0101::kRow = {{kId, kId104, kId10f},
                                   {0, 14, 9},
                                   "wp0101",
                                   0x30101,
                                   nullptr,
                                   nullptr,
                                   kHolderId,
                                   kDurability,
                                   12,
                                   "wp012e.dat\\wp0101_%s.mot",
                                   "902",
                                   "000",
                                   false,
                                   0.0f,
                                   kWp0101Motions,
                                   static_cast<int>(std::size(kWp0101Motions)),
                                   kWp0101Events,
                                   static_cast<int>(std::size(kWp0101Events)),
                                   true,
                                   &HeldMotionSwitch::kWp0101};

// The only row with a nonzero blend, 20, for its typed motions. It also has the lowest literal
// durability here, 1, and grips at bone 3 where the other rows use 12.
const cTakeableRow wp0107::kRow = {{kId, 0, 0},
                                   {2, 2, 2},
                                   "wp0107",
                                   0x30107,
                                   "wp0107",
                                   "wp0107.dat\\wp0107.eff",
                                   0,
                                   1,
                                   3,
                                   "wp0107.dat\\wp0107_%s.mot",
                                   "00b",
                                   "000",
                                   true,
                                   20.0f,
                                   kWp0107Motions,
                                   static_cast<int>(std::size(kWp0107Motions)),
                                   nullptr,
                                   0,
                                   false,
                                   &HeldMotionSwitch::kWp0107};

wp0101* AsWp0101(cObj* object)
{
    return dynamic_cast<wp0101*>(object);
}

wp0107* AsWp0107(cObj* object)
{
    return dynamic_cast<wp0107*>(object);
}

// Types count from 1. For wp0101, types 4 and 5 both give "065" but with different sequences; type
// 0 or 19 is out of range and gives "000" with a null sequence. The sequence output is always
// written when asked for, so callers need not clear it.
const char* cTakeableWeapon::MotionByType(int type, const char** seq) const
{
    const cTakeableRow& r = Row();
    const bool known = type >= 1 && type <= r.typeCount;
    if (seq != nullptr)
        *seq = known ? r.types[type - 1].seq : nullptr;
    return known ? r.types[type - 1].number : "000";
}

int cTakeableWeapon::Init()
{
    const cTakeableRow& r = Row();
    int member = -1;
    // Empty slots are skipped, so an objId of 0 can never match one.
    for (int i = 0; i < 3; ++i)
        if (r.ids[i] != 0 && r.ids[i] == objId)
            member = i;
    if (member < 0)
        return 0;
    if (cPlayerWeapon::LoadIdModel(*this, r.tag) == 0)
        return 0;
    if (objId == wp0101::kId10f)
        SetMeshFlag4(1);
    if (r.bankFile != nullptr)
        RegisterFileBank(r.bank, r.bankName, r.bankFile);
    // Set even when no bank was registered above, since the holder child may supply it.
    effectBankId = r.bank;
    if (EnemyWeaponHooks().requestIdData != nullptr)
        EnemyWeaponHooks().requestIdData(&layoutId, objId);
    hudIcon = r.hudIcons[member];
    LoadSoundBank();
    for (D3DXVECTOR4* grip : {gripA, gripB}) {
        grip[0] = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        grip[1] = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        grip[2] = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    }
    gripABone = gripAAltBone = r.gripABone;
    gripBBone = kGripBBone;
    durability = r.durability;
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

void cTakeableWeapon::CreateChildren()
{
    // The holder is made before the base children and before a motion is played, as it is the one
    // that registers the effect bank for a row without a bank file.
    const cTakeableRow& r = Row();
    if (r.holderId != 0)
        motionHolder.Set(cPlayerWeapon::CreateChild(r.holderId));
    cEnemyWeapon::CreateChildren();
    // A nonzero result means the weapon starts in its idle motion; otherwise it starts lying.
    if (StartFromVariant() != 0) {
        char mot[cPlayerWeapon::kPathSize];
        std::snprintf(mot, sizeof mot, r.motionPattern, r.idle);
        cPlayerWeapon::PlayPackMotionOn(*this, mot, nullptr, 0.0f, 1.0f);
    } else {
        PlayLyingMotion();
    }
}

void cTakeableWeapon::PlayLyingMotion()
{
    char mot[cPlayerWeapon::kPathSize];
    std::snprintf(mot, sizeof mot, Row().motionPattern, Row().lying);
    cPlayerWeapon::PlayPackMotionOn(*this, mot, nullptr, 0.0f, 1.0f);
}

// The type's number is put into the row's pattern: type 7 of wp0107 plays
// "wp0107.dat\\wp0107_094.mot". Clearing motionEnded keeps the end of the previous motion from
// being taken for the end of this one.
void cTakeableWeapon::PlayMotion(int type)
{
    const char* seq = nullptr;
    const char* number = MotionByType(type, &seq);
    char mot[cPlayerWeapon::kPathSize];
    std::snprintf(mot, sizeof mot, Row().motionPattern, number);
    cPlayerWeapon::PlayPackMotionOn(*this, mot, seq, Row().typeBlend, timeScale);
    motionEnded = 0;
}

void cTakeableWeapon::PlayIdleMotion()
{
    char mot[cPlayerWeapon::kPathSize];
    std::snprintf(mot, sizeof mot, Row().motionPattern, Row().idle);
    cPlayerWeapon::PlayPackMotionOn(*this, mot, nullptr, 0.0f, timeScale);
    // Rows with idleKeepsEnded let an earlier end flag survive the switch to idle.
    if (!Row().idleKeepsEnded)
        motionEnded = 0;
}

void cTakeableWeapon::Update()
{
    motion.SetSpeed(timeScale);
    // A held weapon returns early, so neither the base update nor the sequence events below run
    // for it.
    if (action == kHeldByPlayer) {
        HeldMotionSwitch::Step(*this, *Row().held, HeldExtras());
        Publish();
        LogChanges();
        return;
    }
    // Replayed on every update while dropped, which holds the weapon at the start of the lying
    // motion instead of letting it run on.
    if (action == kDropped)
        PlayLyingMotion();
    cEnemyWeapon::Update();
    if (Row().firesSequence) {
        cObjSeqEvents events(*this);
        motion.seq.FireEvents(&events, motion.GetLastStep());
    }
    LogChanges();
}

// Each message appears at most once per weapon, because its bit in logged is set on first use and
// not cleared here. A weapon dropped and taken again is therefore not reported a second time.
void cTakeableWeapon::LogChanges()
{
    const auto once = [this](std::uint32_t bit) {
        if ((logged & bit) != 0)
            return false;
        logged |= bit;
        return true;
    };
    const char* tag = Row().tag;
    if (action == kDropped && step == 3 && once(kLoggedLying))
        HwDebugPrint("[%s] lying at (%.2f, %.2f, %.2f)\n", tag, Position().x, Position().y, Position().z);
    if (action == kHeldByPlayer && once(kLoggedTaken))
        HwDebugPrint("[%s] taken by the player (%s)\n", tag, gripAActive != 0 ? "hand" : "carried");
    if (wornOut != 0 && once(kLoggedWornOut))
        HwDebugPrint("[%s] worn out: %u of %u uses\n", tag, static_cast<unsigned>(wearCount),
                     static_cast<unsigned>(durability));
    if (action == kBreaking && once(kLoggedBroken))
        HwDebugPrint("[%s] broken\n", tag);
}

void cTakeableWeapon::Release()
{
    // The bit is set only when LogChanges saw the breaking action, so a weapon released for
    // another reason prints nothing.
    if ((logged & kLoggedBroken) != 0)
        HwDebugPrint("[%s] faded after breaking\n", Row().tag);
    // The holder is dropped and its bank id cleared before the base release, so that the base does
    // not find a bank that belongs to the holder.
    cPlayerWeapon::DropChild(motionHolder);
    hudIcon = -1;
    // A holder child registered the bank and releases it.
    if (Row().holderId != 0)
        effectBankId = kNoBank;
    loadedMarker = -1;
    cEnemyWeapon::Release();
}

void cTakeableWeapon::OnEventBegin(int kind)
{
    // Kind 1 is ignored here and in OnEventEnd, so the two stay paired.
    if (kind == 1)
        return;
    const int number = GetCurrentEventNumber();
    for (int i = 0; i < Row().eventCount; ++i)
        if (Row().events[i] == number) {
            // The scene heap is preferred; the default heap serves when there is none.
            Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
            BuildPalettes(heap != nullptr ? heap : Hw::GetDefaultHeap());
            return;
        }
}

void cTakeableWeapon::OnEventEnd(int kind)
{
    // The event number is not checked, so this also runs after events that built no palettes.
    if (kind != 1)
        ReleasePalettes();
}

// The state is used as a motion type, so 0 or a number past the table plays "000". The call is
// noted for any non-null weapon, even when it is not a Member and no motion was played.
template <class Member>
void cTakeableWeapon::SetStateOf(cGameObj* weapon, int state)
{
    if (weapon == nullptr)
        return;
    if (auto* w = dynamic_cast<Member*>(weapon))
        w->PlayMotion(state);
    EnemyWeaponCalls::Note(eEnemyWeaponOp::SetState, weapon, state, nullptr);
}

void wp0101::SetState(cGameObj* weapon, int state)
{
    SetStateOf<wp0101>(weapon, state);
}

void wp0103::SetState(cGameObj* weapon, int state)
{
    SetStateOf<wp0103>(weapon, state);
}

void wp0107::SetState(cGameObj* weapon, int state)
{
    SetStateOf<wp0107>(weapon, state);
}

int wp0128::Init()
{
    if (cTakeableWeapon::Init() == 0)
        return 0;
    // A dropped wp0128 is never retired by its lying clock.
    keepFlag = 1;
    // Starting at the top makes the first StepGlow take the lit branch at once, with the alpha
    // rising from there.
    glowOffset = kGlowTop;
    glowRising = 1;
    return 1;
}

// The offset climbs by 0.01 per update and is clamped to exactly kGlowTop, which is what lets the
// test below succeed. Then mesh 2 is shown and fades in, from alpha 0 to 1 in about 100 updates.
// With glowRising at 0 the offset stays where it is.
void wp0128::StepGlow()
{
    if (glowRising != 0)
        glowOffset = glowOffset + 0.01f < kGlowTop ? glowOffset + 0.01f : kGlowTop;
    if (cModelMesh* band = GetMesh(1))
        band->SetUvScroll(0.0f, glowOffset);
    cModelMesh* glow = GetMesh(2);
    if (glowOffset >= kGlowTop) {
        ShowMesh(2);
        glowAlpha = glowAlpha + 0.01f < 1.0f ? glowAlpha + 0.01f : 1.0f;
        glowScroll += 0.005f;
        // Subtracting 1 instead of resetting to 0 keeps the fraction, so the scroll wraps without
        // a jump, about every 200 updates.
        if (glowScroll >= 1.0f)
            glowScroll -= 1.0f;
        if (glow != nullptr) {
            glow->SetColor(1.0f, 1.0f, 1.0f, glowAlpha);
            glow->SetUvScroll(0.0f, glowScroll);
        }
    } else {
        HideMesh(2);
        // Cleared so that the next time the top is reached the glow fades in from nothing.
        glowAlpha = 0.0f;
        if (glow != nullptr)
            glow->SetColor(1.0f, 1.0f, 1.0f, 0.0f);
    }
}

// A weapon that is not attached to anything stays that way.
void wp0128::ReattachTo(int bone)
{
    if (cGameObj* parent = GetAttachParent())
        AttachToBone(parent, bone);
}

// When the file is not found or not valid, the motion already playing carries on, but the end flag
// is cleared all the same.
void wp0128::PlaySpecialMotion(const char* path, float startFrame)
{
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    const MotFile file = data != nullptr ? MotFile::Make(data, size) : MotFile();
    if (file.IsValid())
        motion.Play(file, 0.0f, startFrame, timeScale, 0, 0);
    motionEnded = 0;
}

// Moving on to the next step here makes each starting step run once; the step it names does the
// waiting.
void wp0128::StartSpecialMotion(int bone, const char* path, float startFrame, int next)
{
    ReattachTo(bone);
    PlaySpecialMotion(path, startFrame);
    specialStep = next;
}

// Steps 0 to 3 form one run: attach at bone 3, wait, move to bone 12 with a second motion, and
// wait for its end, after which 6 leads to 7. Step 4 starts a separate motion and 5 keeps it
// running with no exit of its own. From 6 on the function returns early, so the pose stands still.
void wp0128::StepSpecial()
{
    timeScale = timeScaleHandle.GetScale();
    switch (specialStep) {
    case 0:
        StartSpecialMotion(3, "wp0128.dat\\wp0105_846.mot", 0.0f, 1);
        specialTimer = 5.0f;
        break;
    case 1:
        // Counts in scaled time: the 5.0 set in step 0 lasts five updates at scale 1 and ten at
        // 0.5.
        specialTimer -= timeScale;
        if (specialTimer <= 0.0f)
            specialStep = 2;
        break;
    case 2: StartSpecialMotion(12, "wp0128.dat\\wp0128_000.mot", 5.0f, 3); break;
    case 3:
        // Reads the flag left by the previous update, as this one's motion step comes after the
        // switch.
        if (motionEnded != 0)
            specialStep = 6;
        break;
    case 4: StartSpecialMotion(12, "wp0128.dat\\wp0128_001.mot", 0.0f, 5); break;
    case 6:
        specialStep = 7;
        return;
    case 5:
        break;
    default:
        return;
    }
    motion.SetSpeed(timeScale);
    // The validity test comes first, so Update is not called without a motion and the flag is then
    // 0.
    motionEnded = motion.GetMotion().IsValid() && motion.Update() != 0 ? 1 : 0;
}

void wp0128::Update()
{
    // Stepped ahead of both paths, so the glow keeps moving during the special steps too.
    StepGlow();
    if (special != 0) {
        StepSpecial();
        return;
    }
    // The lying pose's first step lights the gem (its effect outlives the
    // lying motion's restarts).
    if (action == kDropped && step == 0)
        EspManager::CallEffectOnHandle(&motionEffects.effectA, effectBankId, 0, &timeScaleHandle, this, -1, nullptr,
                                       0);
    cTakeableWeapon::Update();
}

// Only stores the place; nothing moves until ReturnToAnchor.
void wp0128::SetAnchor(cGameObj* object, int bone, const D3DXVECTOR4& position, const D3DXVECTOR4& rotation)
{
    anchor.Set(object);
    anchorBone = bone;
    anchorPosition = position;
    anchorRotation = rotation;
}

// Detaches first, then writes the stored position and angles, then attaches to the anchor's bone.
// If the anchor is no longer alive, the weapon is left detached where it was.
void wp0128::ReturnToAnchor()
{
    SetSpecial(6);
    Detach(0);
    if (auto* a = static_cast<cGameObj*>(cPlayerWeapon::LiveRef(anchor))) {
        Position() = anchorPosition;
        Angles() = anchorRotation;
        AttachToBone(a, anchorBone);
    }
    // Clears the offset on bone 0, with or without an anchor, so that an earlier motion's
    // translation does not shift the model.
    if (cModelNode* bone = GetBone(0))
        bone->translation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
}

// Only a wp0128 gets the mark, but the call is noted for any non-null weapon.
void wp0128::SetAppear(cGameObj* weapon)
{
    if (weapon == nullptr)
        return;
    if (auto* w = dynamic_cast<wp0128*>(weapon))
        w->appear = 1;
    EnemyWeaponCalls::Note(eEnemyWeaponOp::Appear, weapon, 1, nullptr);
}
