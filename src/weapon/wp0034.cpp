/*
 * Shows up to two display objects for the holder's action code and hides the weapon's own meshes
 * meanwhile. SetActionCode picks a table row, creates or keeps the displays, places them and marks
 * the frame as kept alive. PostUpdate consumes that mark: the holder must set a code before each
 * unpaused PostUpdate, or the displays are dropped and the meshes return. A display replaced by
 * another kind is told to vanish and lingers in a dismissed slot until Update has counted its fade
 * down.
 */
#include "weapon/wp0034.h"

#include "effectobj/et0044.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "weapon/WeaponBank.h"

#include <algorithm>
#include <cstdio>

namespace {

// The code rows: primary kind and bone (-1 free-standing), secondary kind
// (-1 none) and bone, and which out word the row sets (0 A, 1 B).
struct cWp0034Row {
    // Both ends belong to the range. The rows cover codes 0 to 109 without gaps or overlaps.
    std::uint8_t first, last;
    std::int8_t kind, bone;
    std::int8_t secondKind, secondBone;
    std::uint8_t outB;
};
// Code 25, for example, falls in the row 22-31: kind 6 and kind 7 both sit on bone 18, and word B
// is set. Code 9 gives a single free-standing display of kind 0 and sets word A.
constexpr cWp0034Row kWp0034Rows[] = {
    {0, 8, 0, 12, -1, 0, 0},     {9, 10, 0, -1, -1, 0, 0},    {11, 11, 0, 12, -1, 0, 0},
    {12, 13, 0, -1, -1, 0, 0},   {14, 21, 6, 12, 7, 18, 0},   {22, 31, 6, 18, 7, 18, 1},
    {32, 45, 1, 12, -1, 0, 1},   {46, 48, 9, 12, -1, 0, 0},   {49, 49, 9, 12, -1, 0, 1},
    {50, 52, 9, 12, -1, 0, 0},   {53, 53, 9, 12, -1, 0, 1},   {54, 57, 8, 12, -1, 0, 0},
    {58, 79, 4, 12, 5, 18, 1},   {80, 83, 2, 12, -1, 0, 0},   {84, 91, 3, 3, -1, 0, 0},
    {92, 109, 10, 12, -1, 0, 1},
};
// The display banks the holder registers (0x3004d has none).
constexpr const char* kWp0034Banks[] = {"wp0049", "wp004a", "wp004b", "wp004c", "wp004e",
                                        "wp004f", "wp0050", "wp0051", "wp0052", "wp0053"};
constexpr int kWp0034Links[4][2] = {{1, 11}, {2, 17}, {3, 22}, {4, 26}};
constexpr float kWp0034UvStep = -0.005f;

const cWp0034Row* Wp0034Row(int code)
{
    for (const cWp0034Row& row : kWp0034Rows)
        if (code >= row.first && code <= row.last)
            return &row;
    return nullptr;
}

std::uint32_t BankId(const char* name)
{
    unsigned n = 0;
    // The digits are read as hex: wp004a gives 0x3004a.
    std::sscanf(name, "wp%x", &n);
    return 0x30000u + n;
}

} // namespace

int wp0034::Init()
{
    if (objId != kOwner)
        return 0;
    if (LoadIdModel(*this, "wp0034") == 0)
        return 0;
    AllocBoneLinks(4, ObjManager::Heap().GetHeap());
    for (const auto& link : kWp0034Links)
        if (GetBone(link[0]) != nullptr)
            AddBoneLink(link[0], link[1], nullptr);
    LoadSoundBank();
    UpdateMatrices();
    RegisterEffectBank(kOwner, "wp0034", "wp0034.dat\\wp0034.eff");
    banksHeld_ = 0;
    for (std::size_t i = 0; i < std::size(kWp0034Banks); ++i) {
        char path[kPathSize];
        std::snprintf(path, sizeof path, "wp0034.dat\\%s.eff", kWp0034Banks[i]);
        // Bit i stands for entry i of the bank table, and Release gives back just the banks whose
        // registration succeeded here.
        if (RegisterFileBank(BankId(kWp0034Banks[i]), kWp0034Banks[i], path) != 0)
            banksHeld_ |= 1u << i;
    }
    gunKind = 10;
    motion.Update();
    SetMeshFlag10(1);
    SetMeshFlag8(0);
    SetDrawLayer(kOwnLayer);
    SetLightMask(kOwnSortKey);
    effectFlag = aOut = bOut = aApplied = bApplied = 0;
    baseScale = classFloat = 1.0f;
    BindTimeChannel();
    return 1;
}

// Makes no child yet; the displays are created on demand by SetActionCode.
void wp0034::CreateChildren()
{
    primary.Clear();
    secondary.Clear();
    dismissed[0].Clear();
    dismissed[1].Clear();
    fadeTimer[0] = fadeTimer[1] = 0.0f;
    keepAlive = 0;
    motion.Update();
}

et0044* wp0034::Primary()
{
    // Resolved anew on each call, so callers must test for null and not keep the pointer over a
    // change of display.
    return AsEt0044(LiveRef(primary));
}

et0044* wp0034::Secondary()
{
    return AsEt0044(LiveRef(secondary));
}

cObj* wp0034::NewDisplay(int kind)
{
    cObj* display = CreateChild(et0044::kId, kind);
    if (display == nullptr)
        return nullptr;
    // The effect comes from the bank of the display's kind and is attached to the display, not to
    // this weapon.
    EspManager::CallEffectOnObject(et0044::BankOfKind(kind), kShowEffect, &timeScaleHandle, display, -1, nullptr, 0);
    // A display made while the player's meshes carry flag 0x40000 takes it.
    if (cGameObj* player = GetAttachParent(); player != nullptr && player->GetMeshFlag40000() != 0)
        display->SetMeshFlag40000On();
    return display;
}

// Turns a shown display into a fading one and frees its reference for the next. The slot must have
// been dropped before, since Set replaces the reference to whatever still fades there; both
// callers see to that.
void wp0034::Dismiss(cObjRef& display, int slot)
{
    et0044* d = AsEt0044(LiveRef(display));
    if (d == nullptr) {
        display.Clear();
        return;
    }
    d->Vanish();
    dismissed[slot].Set(d);
    fadeTimer[slot] = kDismissFade;
    display.Clear();
}

void wp0034::DropDismissed()
{
    for (int i = 0; i < 2; ++i) {
        DropChild(dismissed[i]);
        fadeTimer[i] = 0.0f;
    }
}

void wp0034::ShowPrimary(int kind)
{
    // The holder repeats its code frame after frame, so a display of the same kind is kept and not
    // rebuilt.
    if (et0044* p = Primary(); p != nullptr && p->Kind() == kind)
        return;
    DropDismissed();
    Dismiss(primary, 0);
    // A new primary kind also sends the secondary away, which is why SetActionCode handles the
    // primary first.
    Dismiss(secondary, 1);
    primary.Set(NewDisplay(kind));
}

void wp0034::ShowSecondary(int kind)
{
    if (et0044* s = Secondary(); s != nullptr && s->Kind() == kind)
        return;
    // Clears slot 1 alone, so a primary that has just been dismissed into slot 0 goes on fading.
    DropChild(dismissed[1]);
    fadeTimer[1] = 0.0f;
    Dismiss(secondary, 1);
    secondary.Set(NewDisplay(kind));
}

void wp0034::Place(et0044& display, int bone, int code)
{
    cGameObj* player = GetAttachParent();
    // Bone -1 stands the display at the player's position and rotation instead of on a bone, and
    // plays no action motion. The player must not be null here; SetActionCode checks it.
    if (bone == kFreeStanding) {
        display.Detach(0);
        display.Position() = player->Position();
        display.Angles() = player->Angles();
        display.SetRotationMatrix(player->RotationMatrix());
        display.RebuildInverseRotation();
        display.follow = 1;
        return;
    }
    display.follow = 0;
    display.AttachToBone(player, bone);
    display.PlayActionMotion(code);
}

void wp0034::SetActionCode(int code)
{
    const cWp0034Row* row = Wp0034Row(code);
    if (GetAttachParent() == nullptr || code < 0 || code >= kCodes || row == nullptr)
        return;
    ShowPrimary(row->kind);
    if (et0044* p = Primary())
        Place(*p, row->bone, code);
    if (row->secondKind >= 0) {
        ShowSecondary(row->secondKind);
        if (et0044* s = Secondary())
            Place(*s, row->secondBone, code);
    }
    // Marks this frame for PostUpdate. One word is set and the other keeps its value: going from
    // code 14 to 22 leaves both A and B set until a frame without a code clears them.
    keepAlive = 1;
    (row->outB != 0 ? bOut : aOut) = 1;
}

void wp0034::Update()
{
    if (IsPlayerPaused() != 0)
        return;
    cPlayerWeapon::Update();
    for (int i = 0; i < 2; ++i) {
        // Each slot counts down for itself in scaled frames, and its display is dropped on the
        // frame the timer reaches 0.
        if (LiveRef(dismissed[i]) == nullptr || fadeTimer[i] <= 0.0f)
            continue;
        fadeTimer[i] -= timeScale;
        if (fadeTimer[i] <= 0.0f) {
            fadeTimer[i] = 0.0f;
            DropChild(dismissed[i]);
        }
    }
}

void wp0034::StepEffectsAndMeshes()
{
    if (IsActive() == 0) {
        EspManager::KillByKey(0, this, 0);
        // Going inactive plays no return effect or sound. Since the applied words are cleared, a
        // word still set on the next activation plays its out effect again.
        effectFlag = aApplied = bApplied = 0;
        return;
    }
    if (effectFlag == 0) {
        EspManager::CallEffectOnObject(kOwner, 0, &timeScaleHandle, this, 0, this, 0);
        effectFlag = 1;
    }
    bool back = false;
    // Acts just when the wanted word and the applied word differ, so each change plays one effect:
    // out when the word was set, back when it was cleared.
    const auto step = [&](std::uint32_t out, std::uint32_t& applied, int outEffect, int backEffect) {
        if (out != 0 && applied == 0) {
            EspManager::CallEffectOnObject(kOwner, outEffect, &timeScaleHandle, this, -1, nullptr, 0);
            applied = 1;
        } else if (out == 0 && applied != 0) {
            EspManager::CallEffectOnObject(kOwner, backEffect, &timeScaleHandle, this, -1, nullptr, 0);
            applied = 0;
            back = true;
        }
    };
    step(aOut, aApplied, 31, 30);
    step(bOut, bApplied, 33, 32);
    // One sound, even when A and B return on the same frame.
    if (back) {
        PlaySe(0, static_cast<int>(objId), 1, 0);
        ++returnSounds;
    }
    for (int m = 0; m < 4; ++m) {
        // Meshes 0 and 1 follow word A, 2 and 3 word B. The applied words are read, so this has to
        // come after both steps.
        const bool hidden = (m < 2 ? aApplied : bApplied) != 0;
        if (hidden)
            HideMesh(m);
        else
            ShowMesh(m);
    }
}

void wp0034::PostUpdate()
{
    if (IsPlayerPaused() != 0)
        return;
    StopWithHolder();
    if (IsActive() != 0)
        FollowHolderBone();
    // No code came since the last PostUpdate: the displays go at once, without the fade, and the
    // cleared words let StepEffectsAndMeshes play the return below in this same frame. A paused
    // frame returns earlier and keeps the mark.
    if (keepAlive == 0) {
        aOut = bOut = 0;
        for (cObjRef* display : {&primary, &secondary}) {
            if (et0044* d = AsEt0044(LiveRef(*display)))
                d->Vanish();
            DropChild(*display);
        }
        DropDismissed();
    }
    keepAlive = 0;
    StepGrowth();
    StepEffectsAndMeshes();
    uvScroll = ScrollUv(uvScroll, kWp0034UvStep * timeScale);
    for (int m = 0; m < GetMeshCount(); ++m)
        if (cModelMesh* mesh = GetMesh(m))
            mesh->SetUvScroll(0.0f, uvScroll);
}

void wp0034::Release()
{
    // The displays go before the banks that their show effects came from.
    DropChild(primary);
    DropChild(secondary);
    DropDismissed();
    for (std::size_t i = 0; i < std::size(kWp0034Banks); ++i)
        if ((banksHeld_ & (1u << i)) != 0)
            EspManager::ReleaseBank(BankId(kWp0034Banks[i]), 0);
    banksHeld_ = 0;
    cPlayerWeapon::Release();
}

// Grows the bone while the holder asks each frame and shrinks it back to 1 otherwise, by a fixed
// step that ignores the time scale. The request is cleared even when the model lacks the bone.
void wp0034::StepGrowth()
{
    growScale = weaponGrowFrame != 0 ? std::min(growScale + kGrowStep, kGrowTop) : std::max(growScale - kGrowStep, 1.0f);
    weaponGrowFrame = 0;
    if (cModelNode* bone = GetBone(kGrowBone))
        bone->scale = D3DXVECTOR4(growScale, growScale, growScale, 1.0f);
}
