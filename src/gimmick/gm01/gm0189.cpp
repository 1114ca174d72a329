/*
 * A weapon placed in the stage, one class for two ids, driven as a state machine each frame.
 * Update gives a requested appearance sequence precedence, then the player's grip, then lying on
 * the ground, and leaves the other actions to the base class. The StartAppear methods only arm a
 * sequence; the RunAppear methods advance it step by step, and EndAppear hands the weapon back to
 * the dropped state. Whether a sequence has finished also selects the lying pose and, for one id,
 * the motion played when picked up.
 */
#include "gimmick/gm01/gm0189.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "model/MotFile.h"
#include "obj/Player.h"
#include "weapon/WeaponBank.h"
#include "weapon/cPlayerWeapon.h"

#include <cstdio>

namespace {

constexpr int kStageWeaponGripBone = 12;
constexpr int kStageWeaponLayer = 8;
constexpr std::uint32_t kStageWeaponSortKey = 8;
constexpr float kStageWeaponRumble = 0.7f;
constexpr int kAppearRumbleFrames = 10, kFallRumbleFrames = 2;
constexpr int kAppearEffect189 = 1, kAppearEffect18a = 8;

} // namespace

gm0189* AsGm0189(cObj* object) { return dynamic_cast<gm0189*>(object); }

int gm0189::Init()
{
    if (objId != kId && objId != kId18a)
        return 0;
    const char* tag = Tag();
    char wmbPath[cPlayerWeapon::kPathSize], wtbPath[cPlayerWeapon::kPathSize];
    std::snprintf(wmbPath, sizeof wmbPath, "%s.dat\\%s.wmb", tag, tag);
    std::snprintf(wtbPath, sizeof wtbPath, "%s.dat\\%s.wtb", tag, tag);
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(wmbPath, &wmbSize);
    const void* wtb = FindFile(wtbPath, &wtbSize);
    // A missing model file or a failed load ends Init here, before the bank is registered and
    // before an action is set.
    if (wmb == nullptr || cObjMot::LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        HwDebugPrint("[%s] %s does not load\n", tag, wmbPath);
        return 0;
    }
    char eff[cPlayerWeapon::kPathSize];
    std::snprintf(eff, sizeof eff, "%s.dat\\%s.eff", tag, tag);
    RegisterFileBank(objId, tag, eff);
    effectBankId = objId;
    if (EnemyWeaponHooks().requestIdData != nullptr)
        EnemyWeaponHooks().requestIdData(&layoutId, objId);
    if (IsGm018a()) {
        weaponKind = kKind18a;
        gripMode = 1;
    } else {
        weaponKind = kKind189;
        gripMode = variant == 1 ? 9 : 3;
    }
    UpdateMatrices();
    LoadSoundBank();

    const auto p = static_cast<std::int32_t>(spawnFlags);
    // The sign test reads the top bit of spawnFlags and comes first, so that bit wins even when
    // kStartOnHeldChannel is set too.
    if (p < 0) {
        timeScale = timeScaleHandle.SetChannel(kTimeChannel);
        SetAction(kModeNormal, kDropped, 0, 0);
    } else if ((spawnFlags & kStartOnHeldChannel) != 0) {
        timeScale = timeScaleHandle.SetChannel(kHeldChannel);
        SetAction(kModeNormal, kHeldByEnemy, 0, 0);
    } else {
        timeScale = timeScaleHandle.SetChannel(kTimeChannel);
        SetAction(kModeNormal, kDropped, 2, 2);
    }

    for (D3DXVECTOR4* grip : {gripA, gripB}) {
        grip[0] = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        grip[1] = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        grip[2] = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    }
    gripABone = gripAAltBone = kStageWeaponGripBone;
    loadedMarker = 1;
    breakBones[0] = 1;
    breakBones[1] = 2;
    motion.Update();
    appear189 = {};
    appear18a = {};

    SetMeshFlag2(1);
    SetDrawLayer(kStageWeaponLayer);
    SetLightMask(kStageWeaponSortKey);
    SetMeshFlag10(1);
    ShowIntactMeshes();
    return 1;
}

void gm0189::Release()
{
    weaponKind = -1;
    cEnemyWeapon::Release();
}

void gm0189::StartAppearGm0189()
{
    // Each start method accepts just its own id, so the two of them can't arm both sequences on
    // one object.
    if (objId != kId)
        return;
    appear189.requested = 1;
    appear189.step = 0;
    HwDebugPrint("[gm0189] appear\n");
}

void gm0189::StartAppearGm018a()
{
    if (objId != kId18a)
        return;
    appear18a.requested = 1;
    appear18a.step = 0;
    HwDebugPrint("[gm018a] appear\n");
}

void gm0189::PlayOwn(const char* number, float start)
{
    // Forgetting the lying pose here makes the dropped branch of Update load it again after
    // another motion has played. A file that isn't found leaves the current motion in place.
    lyingPose = nullptr;
    char path[cPlayerWeapon::kPathSize];
    std::snprintf(path, sizeof path, "%s.dat\\%s_%s.mot", Tag(), Tag(), number);
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    const MotFile m = data != nullptr ? MotFile::Make(data, size) : MotFile();
    if (m.IsValid())
        motion.Play(m, 0.0f, start, motion.GetSpeed(), 0, 0);
}

int gm0189::StepWithRoot()
{
    const int wrapped = motion.Update();
    // Root motion is applied before the end is reported, so the travel of the last step still
    // counts.
    motion.ApplyRootMotion(1.0f, 1.0f);
    return wrapped != 0 || motion.GetEnded() != 0 ? 1 : 0;
}

void gm0189::EndAppear(cSequence& s)
{
    // Clearing requested lets Update reach the action branches again. finished stays set until the
    // player holds the weapon, and makes the lying pose 001 instead of 003.
    s.requested = 0;
    s.finished = 1;
    if (&s == &appear18a)
        gimmickPickupVariant = 1;
    SetAction(kModeNormal, kDropped, 2, 2);
}

void gm0189::Update()
{
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    // Back to step 0 outside the player's hands, so the next pick-up plays its opening motion
    // again.
    if (action != kHeldByPlayer)
        heldStep = 0;
    if (appear189.requested != 0) {
        RunAppear189();
    } else if (appear18a.requested != 0) {
        RunAppear18a();
    } else if (action == kHeldByPlayer) {
        RunHeld();
    } else if (action == kDropped) {
        // The pose stays at frame 0: the file is found again only when the
        // pose changes.
        const cSequence& own = IsGm018a() ? appear18a : appear189;
        const char* pose = own.finished != 0 ? "001" : "003";
        // This compares pointers, not text. lyingPose is set after PlayOwn because PlayOwn clears
        // it.
        if (pose != lyingPose) {
            PlayOwn(pose, 0.0f);
            lyingPose = pose;
        } else {
            motion.SetFrame(0.0f);
        }
        cEnemyWeapon::Update();
    } else {
        cEnemyWeapon::Update();
    }
}

void gm0189::RunAppear189()
{
    switch (appear189.step) {
    case 0:
        PlayOwn("000", 0.0f);
        EspManager::CallEffectOnObject(kId, kAppearEffect189, &timeScaleHandle, this, 0, this, 0);
        PlaySe(kAppearCue);
        SetPadVibration(0, kStageWeaponRumble, kStageWeaponRumble, kAppearRumbleFrames, 0);
        appear189.step = 1;
        break;
    case 1:
        if (StepWithRoot() != 0)
            appear189.step = 2;
        break;
    case 2:
        PlayOwn("001", 0.0f);
        appear189.step = 3;
        break;
    default:
        if (motion.Update() != 0 || motion.GetEnded() != 0)
            EndAppear(appear189);
        break;
    }
}

void gm0189::RunAppear18a()
{
    switch (appear18a.step) {
    case 0:
        PlayOwn("000", 0.0f);
        EspManager::CallEffectOnObject(kId18a, kAppearEffect18a, &timeScaleHandle, this, 0, this, 0);
        appear18a.step = 1;
        break;
    case 1:
        if (StepWithRoot() != 0)
            appear18a.step = 2;
        break;
    case 2:
        PlayOwn("001", 0.0f);
        PlaySe(kAppearCue);
        vibration = kAppearRumbleFrames;
        appear18a.step = 3;
        break;
    default:
        // vibration counts down from 10, and each of those frames asks for a 2-frame rumble, so
        // the requests overlap. If the motion ends first, the rest are dropped.
        if (vibration >= 1) {
            --vibration;
            SetPadVibration(0, kStageWeaponRumble, kStageWeaponRumble, kFallRumbleFrames, 0);
        }
        if (motion.Update() != 0 || motion.GetEnded() != 0)
            EndAppear(appear18a);
        break;
    }
}

// The weapon in the player's hands: its motion at the player's pace.
void gm0189::RunHeld()
{
    ClearGround();
    float scale = timeScale, factor = 1.0f, playerFrame = 0.0f;
    if (gPlayer != nullptr) {
        scale = gPlayer->timeScale;
        if (EnemyWeaponHooks().weaponSpeedFactor != nullptr)
            factor = EnemyWeaponHooks().weaponSpeedFactor(gPlayer);
        playerFrame = gPlayer->motion.GetFrame();
    }
    // Set before the PlayOwn calls below, which pass the current speed on. A player scale of 0.5
    // and a factor of 1.2 give 0.6; without a player the weapon's own scale is used.
    motion.SetSpeed(scale * factor);
    // finished has to be read before it is cleared below. gimmickPickupVariant keeps the result,
    // so step 0 can still choose motion 005.
    if (IsGm018a() && appear18a.finished != 0)
        gimmickPickupVariant = 1;
    appear189.finished = 0;
    appear18a.finished = 0;
    // The opening motion plays once, then 004 starts over and step 3 keeps advancing it until the
    // weapon leaves the player's hands. Motion 005 starts at the player's current frame, 004 at 0.
    switch (heldStep) {
    case 0:
        if (!IsGm018a())
            PlayOwn("004", 0.0f);
        else if (gimmickPickupVariant != 0)
            PlayOwn("005", playerFrame);
        else
            PlayOwn("004", 0.0f);
        heldStep = 1;
        break;
    case 1:
        if (motion.Update() != 0 || motion.GetEnded() != 0)
            heldStep = 2;
        break;
    case 2:
        PlayOwn("004", 0.0f);
        heldStep = 3;
        break;
    default:
        motion.Update();
        break;
    }
}
