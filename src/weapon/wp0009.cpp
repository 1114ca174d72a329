/*
 * Runs two player weapons that turn a motion code into a motion file of their set pack. Init
 * accepts the known ids and loads the model, CreateChildren attaches the pack and starts motion
 * 000, and SetMotion looks the code up in a table. For wp0009 the frame's work is in PostUpdate,
 * which reads the time scale, grows bone 1 through StepScale and starts or ends the keyed effects;
 * UpdateCloth reuses that time scale. For wp000a, Update advances the motion and falls back to
 * motion 000 once it has ended.
 */
#include "weapon/wp0009.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "weapon/WeaponPlayerHooks.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::uint32_t kPackA9 = 0x300a9, kPackAa = 0x300aa;
constexpr int kScaledBone = 1, kScrolledMesh = 3;
constexpr int kSpecialEffect = 128, kTimerEffect = 4, kGlowEffect = 5;
constexpr int kGlowKey = 0, kTimerKey = 1;

// One id of the wp0009 class: bank owner and name, cloth count, collision.
struct cWp0009Id {
    std::uint32_t id;
    std::uint32_t bankOwner;
    int cloths;
    bool collision;
};
// Id 0x30022 shares bank owner 0x30009 but still loads wp0022.eff, because Init builds the path
// from the id and takes just the owner from this row.
constexpr cWp0009Id kWp0009Ids[] = {
    {0x30009, 0x30009, 3, false},
    {0x30022, 0x30009, 1, false},
    {0x30033, 0x30033, 1, true},
    {0x3003c, 0x3003c, 1, true},
};

// The motion numbers of wp0009's codes (wp0009_NNN.mot, NNN in hex) and
// whether the code plays the motion's sequence.
struct cWp0009Code {
    std::uint16_t number;
    bool seq;
};
// The index is the motion code, not the file number: code 2 plays wp0009_027.mot, and code 11
// plays wp0009_030.mot with wp0009_030_0.seq.
constexpr cWp0009Code kWp0009Codes[wp0009::kMotionCodes] = {
    {0x000, false}, {0x001, true},  {0x027, false}, {0x028, false}, {0x002, false}, {0x003, false}, {0x004, false},
    {0x005, false}, {0x006, false}, {0x007, false}, {0x00d, false}, {0x030, true},  {0x00e, true},  {0x031, true},
    {0x009, false}, {0x00a, false}, {0x00b, false}, {0x00c, false}, {0x00f, false}, {0x029, false}, {0x02a, false},
    {0x02b, false}, {0x010, false}, {0x011, false}, {0x012, false}, {0x013, false}, {0x008, false}, {0x014, false},
    {0x015, false}, {0x016, false}, {0x017, false}, {0x018, false}, {0x019, false}, {0x01a, false}, {0x01b, false},
    {0x01c, false}, {0x01d, false}, {0x01e, false}, {0x01f, false}, {0x020, false}, {0x021, false}, {0x022, false},
    {0x023, false}, {0x024, false}, {0x025, false},
};
constexpr std::uint16_t kWp000aCodes[wp000a::kMotionCodes] = {0x000, 0x001, 0x003, 0x004, 0x006, 0x007, 0x008, 0x005};

const cWp0009Id* Wp0009Id(std::uint32_t id)
{
    for (const cWp0009Id& row : kWp0009Ids)
        if (row.id == id)
            return &row;
    return nullptr;
}

void SetBoneScale(cPlayerWeapon& w, int bone, float s)
{
    // A model without the bone is left alone, and the w of the scale is kept.
    if (cModelNode* node = w.GetBone(bone))
        node->scale = D3DXVECTOR4(s, s, s, node->scale.w);
}

} // namespace

cCloth* wp0009::Cloth(int n) const
{
    return static_cast<cCloth*>(Member(ObjMem::Cloth, n));
}

bool wp0009::UsesScaleB() const
{
    return objId == 0x30033 || objId == 0x3003c;
}

int wp0009::Init()
{
    const cWp0009Id* row = Wp0009Id(objId);
    // The row is tested first, so an unknown id fails before any model is loaded.
    if (row == nullptr || LoadIdModel(*this, "wp0009") == 0)
        return 0;
    // The low 16 bits name the files: 0x30033 gives wp0033.
    const unsigned n = objId & 0xffffu;
    char name[8], path[kPathSize];
    std::snprintf(name, sizeof name, "wp%04x", n);
    std::snprintf(path, sizeof path, "wp%04x.dat\\wp%04x.eff", n, n);
    RegisterEffectBank(row->bankOwner, name, path);
    for (int c = 0; c < row->cloths; ++c) {
        cCloth* cloth = Cloth(c);
        if (cloth == nullptr)
            continue;
        std::uint32_t size = 0;
        std::snprintf(path, sizeof path, "wp%04x.dat\\wp%04x_0_%d.clp", n, n, c);
        cloth->LoadClp(PackFile(path, &size), size, this, this, kClothWeight);
        if (row->collision) {
            std::snprintf(path, sizeof path, "wp%04x.dat\\wp%04x_0_%d.clh", n, n, c);
            cloth->LoadClh(PackFile(path, &size), size, this);
        }
    }
    gunKind = 2;
    SetMeshFlag10(1);
    SetDrawLayer(kOwnLayer);
    SetLightMask(kOwnSortKey);
    baseScale = boneScaleA = boneScaleB = 1.0f;
    effectFlag = 0;
    timerEffectFlag = 0;
    LoadSoundBank();
    BindTimeChannel();
    return 1;
}

void wp0009::CreateChildren()
{
    packA.Set(CreateChild(kPackA9));
    PlayPackMotion("wp00a9.dat\\wp0009_000.mot", nullptr, 0.0f, 1.0f);
    motion.Update();
}

void wp0009::SetMotion(int code)
{
    LogMotionCode(code);
    if (code >= 0 && code < kMotionCodes) {
        const cWp0009Code& c = kWp0009Codes[code];
        char mot[kPathSize], seq[kPathSize];
        std::snprintf(mot, sizeof mot, "wp00a9.dat\\wp0009_%03x.mot", c.number);
        std::snprintf(seq, sizeof seq, "wp00a9.dat\\wp0009_%03x_0.seq", c.number);
        PlayMotionCode(code, mot, c.seq ? seq : nullptr, 0.0f);
    } else {
        // A code outside 0-44 has no table row, but it is still passed on, without files.
        PlayMotionCode(code, nullptr, nullptr, 0.0f);
    }
}

// Code 11 runs on into 12, and 17, 18 and 21 into 13, whatever autoReturn says. Code 16 goes to 13
// just when autoReturn is set, and 12 and 15 answer -1 in both cases.
int wp0009::NextCode(int code, bool autoReturn) const
{
    switch (code) {
    case 11:
        return 12;
    case 12:
    case 15:
        return -1;
    case 16:
        return autoReturn ? 13 : -1;
    case 17:
    case 18:
    case 21:
        return 13;
    default:
        return autoReturn ? 0 : -1;
    }
}

// Moves one of two bone scales, chosen by id, and writes it to bone 1. Both step by a fixed amount
// a frame; the time scale affects just the timer.
void wp0009::StepScale()
{
    if (!UsesScaleB()) {
        // From 1.0 the scale reaches its top of 1.5 in about five frames of requests and sinks
        // back at the same rate.
        boneScaleA = workF != 0 ? std::min(boneScaleA + kScaleStepA, kScaleMaxA)
                                : std::max(boneScaleA - kScaleStepA, 1.0f);
        // These ids don't use the timer, so a value given through SetTimer lasts until this line.
        timer = 0.0f;
        // The request counts for one frame; the holder has to repeat it to keep the bone large.
        workF = 0;
        SetBoneScale(*this, kScaledBone, boneScaleA);
        return;
    }
    // The timer is refilled on each powered-up frame and so outlasts the condition a little. At
    // time scale 1 the last powered frame leaves 1; the next frame still grows the bone, brings
    // the timer to 0 and ends the effect.
    if (WeaponPlayer::PoweredUp() != 0)
        timer = kPowerUpFrames;
    if (timer > 0.0f) {
        timer -= timeScale;
        boneScaleB += kScaleStepB;
    } else {
        boneScaleB -= kScaleStepB;
    }
    // The timer may pass below 0, but the scale stays within 1 to 3, which takes about 40 frames
    // to cross.
    boneScaleB = std::clamp(boneScaleB, 1.0f, kScaleMaxB);
    SetBoneScale(*this, kScaledBone, boneScaleB);
    // The flag limits the calls to the changes: one start when the timer begins to run, one fading
    // end when it runs out.
    if (timer > 0.0f && timerEffectFlag == 0) {
        EspManager::CallEffectOnObject(effectOwner, kTimerEffect, &timeScaleHandle, this, kTimerKey, this, 0);
        timerEffectFlag = 1;
    } else if (timer <= 0.0f && timerEffectFlag != 0) {
        EspManager::EndByKey(kTimerFadeFrames, kTimerKey, this, 0);
        timerEffectFlag = 0;
    }
}

// The frame's follow. Inputs: the holder's activity, workF (the holder's
// one-frame request to grow bone 1), the player's power-up condition and the
// timer. Outputs: the bone scales, the timer and glow effects, the matrices
// and the scrolled UV of mesh 3.
void wp0009::PostUpdate()
{
    if (IsPlayerPaused() != 0)
        return;
    StopWithHolder();
    timeScale = timeScaleHandle.GetScale();
    // StepScale is skipped while inactive, so the timer and scale B are reset here and the next
    // activation starts from normal size.
    if (IsActive() == 0) {
        timer = 0.0f;
        boneScaleB = 1.0f;
    } else {
        StepScale();
        FollowHolderBone();
        if (!UsesScaleB()) {
            uvOffset[1] -= kUvStep;
            // Keeps the offset from running below 0: 0.0 becomes -0.02 and wraps to 0.98.
            if (uvOffset[1] < 0.0f)
                uvOffset[1] += 1.0f;
            if (cModelMesh* mesh = GetMesh(kScrolledMesh))
                mesh->SetUvScroll(uvOffset[0], uvOffset[1]);
        }
    }
    if (IsActive() != 0) {
        if (effectFlag == 0) {
            EspManager::CallEffectOnObject(effectOwner, kGlowEffect, &timeScaleHandle, this, kGlowKey, this, 0);
            effectFlag = 1;
        }
    } else if (effectFlag != 0) {
        // Both keyed effects are killed at once, without the timer effect's fade. Clearing both
        // flags lets the next activation start them again.
        effectFlag = 0;
        EspManager::KillByKey(kGlowKey, this, 0);
        EspManager::KillByKey(kTimerKey, this, 0);
        timerEffectFlag = 0;
    }
}

void wp0009::UpdateCloth()
{
    if (IsPlayerPaused() != 0 || clothEnabled == 0 || IsActive() == 0)
        return;
    // Three slots are tried for each id, though some ids load a single cloth; a null slot is
    // skipped.
    for (int c = 0; c < 3; ++c)
        if (cCloth* cloth = Cloth(c))
            cloth->Simulate(timeScale);
}

void wp0009::PlaySpecialEffect()
{
    // Keyed -1 with a null key object, unlike the glow and timer effects, which PostUpdate ends by
    // key.
    EspManager::CallEffectOnObject(effectOwner, kSpecialEffect, &timeScaleHandle, this, -1, nullptr, 0);
}

int wp000a::Init()
{
    if (objId != 0x3000a && objId != 0x30023)
        return 0;
    if (LoadIdModel(*this, "wp000a") == 0)
        return 0;
    gunKind = 3;
    SetMeshFlag10(1);
    SetDrawLayer(kOwnLayer);
    SetLightMask(kOwnSortKey);
    BindTimeChannel();
    return 1;
}

void wp000a::CreateChildren()
{
    packA.Set(CreateChild(kPackAa));
    PlayPackMotion("wp00aa.dat\\wp000a_000.mot", nullptr, 0.0f, 1.0f);
    motion.Update();
}

void wp000a::SetMotion(int code)
{
    LogMotionCode(code);
    // Cleared before the range check, so even a code without a motion stops Update from returning
    // to motion 000 on an old end.
    motionEnded = 0;
    if (code < 0 || code >= kMotionCodes)
        return;
    char mot[kPathSize];
    std::snprintf(mot, sizeof mot, "wp00aa.dat\\wp000a_%03x.mot", kWp000aCodes[code]);
    PlayPackMotion(mot, nullptr, 0.0f, timeScale);
}

void wp000a::PreUpdate()
{
    if (IsPlayerPaused() != 0)
        return;
    // The flag is set on active frames of id 0x3000a and makes the kill happen once, on the first
    // inactive frame.
    if (IsActive() == 0 && effectFlag != 0) {
        EspManager::KillByKey(0, this, 1);
        effectFlag = 0;
    } else if (IsActive() != 0 && objId == 0x3000a) {
        effectFlag = 1;
    }
}

void wp000a::Update()
{
    if (IsPlayerPaused() != 0)
        return;
    timeScale = timeScaleHandle.GetScale();
    // This tests the end found on the previous frame, so the last pose stands for a frame before
    // motion 000 starts.
    if (motionEnded != 0 && autoReturn != 0)
        PlayPackMotion("wp00aa.dat\\wp000a_000.mot", nullptr, 0.0f, timeScale);
    motion.SetSpeed(timeScale);
    motionEnded = motion.GetMotion().IsValid() && motion.Update() != 0 ? 1 : 0;
    // Set again each frame; a holder that wants the ended motion to stay must clear it before
    // every Update.
    autoReturn = 1;
}
