/*
 * Runs a car that can be struck, boarded, driven, sent off and blown up, as seven actions made of
 * numbered steps. Update drains the highlight word, sets time scale and motion speed, then runs
 * the current action, which may override both; PostUpdate rebuilds the matrices and spends the
 * highlight. One class serves several object ids, and only a bm0022 car loses hit points to
 * ordinary blows and changes its stage by them. Boarding sets hp to 0, which also switches the hit
 * check off. Blast restarts the countdown that the exploding actions then run down before they
 * deactivate the car.
 */
#include "gimmick/gm00/gm0021.h"

#include "gimmick/gm00/gm00Ride.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/cGameObjHitOwner.h"
#include "obj/cMarkerTable.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjClass.h"

#include <cstdio>

namespace {

using CarActions = ObjActionTable<gm0021, gm0021::kActionCount>;

constexpr int kCarOwnChannel = 3, kCarDriveChannel = 1;
constexpr float kCarSpotUpDot = 0.9f, kCarSpotLevel = 1.0f, kCarSpotReachSq = 20.25f;
constexpr std::uint32_t kCarCollisionOff = 0x2;
constexpr std::uint32_t kCarVolumeFlag = 0x2;
constexpr float kCarVolumeRadius = 1.4f;
constexpr std::uint32_t kCarBank = 0xc0022, kCarBlastBank = 0x57000;
constexpr int kCarEffectDamagedBurst = 0, kCarEffectWreckedBurst = 1, kCarEffectDamagedSmoke = 20, kCarEffectWreckedSmoke = 21;
constexpr int kCarBlastEffect = 0;
constexpr std::uint32_t kCarMarkerBoard = 4, kCarMarkerBlast = 1;
constexpr float kCarMarkerBoardRadius = 10.0f, kCarMarkerBlastRadius = 30.0f, kCarMarkerLife = 2.0f;
constexpr float kCarEffectFade = 100.0f, kCarLoopFade = 3.0f;
constexpr int kCarNoKeyOwnerKey = static_cast<int>(0x80000000u);
constexpr std::int32_t kCarDefaultDrop = 0x90010;
constexpr std::uint32_t kCarChildMeshFlag = 0x10;
constexpr std::uint32_t kCarScriptEnd = 0x40000000u;
// Holds two bits, one of them the bit of kCarScriptEnd. UpdateFade tests for either, so the
// script's end also forces full opacity.
constexpr std::uint32_t kCarFullOpacity = 0x40400000u;
// 3 degrees in radians.
constexpr float kCarTumbleStep = 0.05235988f;
constexpr int kCarCueBlast = 0, kCarCueStruck = 2, kCarCueStruckLow = 3, kCarCueStruckHigh = 5, kCarCueRevBm = 7,
              kCarCueDamaged = 10, kCarCueWrecked = 11, kCarCueDamagedLoop = 20, kCarCueStart = 56, kCarCueRev = 57,
              kCarCueOff = 58, kCarCueEngine = 59;

// Names the car in log lines and for the countdown watch; an id that matches neither test reads as
// gm0021. Sounds do not use it, they go by the bm0022 name.
const char* Tag(std::uint32_t id)
{
    return id == gm0021::kBm0022Id ? "bm0022" : id == gm0021::kGm0022Id ? "gm0022" : "gm0021";
}

} // namespace

cAtHit* gm0021::Attack() const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0));
}

cColck* gm0021::Query() const
{
    return static_cast<cColck*>(ObjClassMember(*this, ObjMem::Colck, 0));
}

cDmgWk* gm0021::Volume(int n) const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, n));
}

// Hides everything first so that one stage shows at a time: intact shows _B00_, damaged _A00_ and
// wrecked _A01_. Call it after each change of stage, since nothing else here refreshes the meshes.
void gm0021::ShowStage()
{
    HideAllMeshes();
    if (stage == kIntact) {
        ShowMeshesByName("_B00_");
        return;
    }
    char name[8];
    std::snprintf(name, sizeof(name), "_A%02d_", stage == kDamaged ? 0 : 1);
    ShowMeshesByName(name);
}

int gm0021::Init()
{
    if (LoadOwnModel() == 0) {
        HwDebugPrint("[%s] no model in its pack (%u bytes)\n", Tag(objId), static_cast<unsigned>(ownPack.PackSize()));
        return 0;
    }
    if (IsBm0022()) {
        std::uint32_t size = 0;
        if (const void* bank = FindFile("bm0022.dat\\bm0022.eff", &size); bank != nullptr && size != 0)
            ObjRegisterEffectBank(kCarBank, "bm0022", bank, size);
        ShowStage();
        LoadSoundBank();
    }
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    timeScale = timeScaleHandle.SetChannel(kCarOwnChannel);
    UpdateMatrices();
    reservedWord = 0;
    glowPhase = 0.0f;
    loopSound = 0;
    if (cColck* q = Query())
        q->BeginOwnerQuery(&colOwner, 0, 0);
    SetAction(kModeNormal, kActionStanding, 0, 0);
    // Must come before the variant is looked at: variants 1 and 2 overwrite hp with their lower
    // starting value.
    SetHp(kMaxHp, kMaxHp);
    if (variant == 1) {
        hp = kDamagedHp;
        stage = kDamaged;
        ShowStage();
    } else if (variant == 2) {
        hp = 1;
        stage = kWrecked;
        ShowStage();
        // Key 1 with this car as owner is what lets DriveOff and ActDriveAlt end the smoke later.
        // The damaged smoke uses key 0 in the same way.
        EspManager::CallEffectOnObject(kCarBank, kCarEffectWreckedSmoke, &timeScaleHandle, this, 1, this, 0);
    }
    // -1 stands for no item chosen, so a drop given beforehand is kept.
    if (dropItem == -1)
        dropItem = kCarDefaultDrop;
    // Two spheres of radius 1.4, one unit before and one behind the middle. They overlap and
    // together cover local z from -2.4 to 2.4.
    const D3DXVECTOR4 centres[2] = {D3DXVECTOR4(0.0f, 1.0f, 1.0f, 1.0f), D3DXVECTOR4(0.0f, 1.0f, -1.0f, 1.0f)};
    for (int n = 0; n < 2; ++n)
        if (cDmgWk* v = Volume(n)) {
            v->SetSphere(3, &hitOwner, -1, centres[n], kCarVolumeRadius);
            v->flags |= kCarVolumeFlag;
        }
    boardValue = 0;
    EnableCollision();
    HwDebugPrint("[%s] stands, hp %d stage %d\n", Tag(objId), static_cast<int>(hp), static_cast<int>(stage));
    return 1;
}

// The car owns this companion: Release deactivates and retires it. If none could be created, the
// handle simply stays unset.
void gm0021::CreateChildren()
{
    if (!IsBm0022())
        SetMeshFlag(kCarChildMeshFlag, 1);
    if (cObj* c = ObjManager::Create(kCompanionId, nullptr, -1))
        companion.Set(c);
}

void gm0021::Release()
{
    cGameObj::Release();
    if (cObj* c = companion.Get()) {
        c->Deactivate();
        c->Retire();
    }
    companion.Clear();
    lastHitObject.Clear();
    takenBy.Clear();
    StopLoop();
    if (IsBm0022())
        ObjReleaseEffectBank(kCarBank, 1);
}

// Leaves the fade alone while the collision flag is down. Otherwise the car is either forced
// opaque by the game's flag word or faded by the occlusion test.
void gm0021::UpdateFade()
{
    if ((flags.load() & kFlagCollision) == 0)
        return;
    if ((GameFlags::Word(ObjFlags::kAppWord).load(std::memory_order_relaxed) & kCarFullOpacity) != 0)
    {
        fadeAlpha = 1.0f;
        cModel::SetFadeAlpha(1.0f);
    }
    else
        UpdateOcclusionFadeAnyMesh();
}

// The state is recorded even for a car without a collision mesh.
void gm0021::SetSubCollisionOff()
{
    subCollisionOff = 1;
    if (collisionMesh != nullptr)
        collisionMesh->SetFlagsChain(kCarCollisionOff);
}

void gm0021::SetPoleHighlight()
{
    ObjCommandQueue::Push(this, gm00ride::kWordCommand, gm00ride::kHighlightWord);
}

void gm0021::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == gm00ride::kWordCommand && value == gm00ride::kHighlightWord)
        highlight = 1;
}

void gm0021::TakeCommands()
{
    ObjCommandQueue::DrainInto(*this);
}

void gm0021::Board()
{
    SetSubCollisionOff();
    SetAction(kModeNormal, kActionDrive, 0, 0);
    // With hp at 0 CheckHits returns at once. Otherwise a blow during the ride would set the
    // standing action and throw the car out of its drive.
    hp = 0;
}

void gm0021::BoardAlt(std::uint32_t value)
{
    SetSubCollisionOff();
    SetAction(kModeNormal, kActionDriveAlt, 0, 0);
    hp = 0;
    boardValue = value;
}

// Ends both smokes by key before the car leaves, whichever stage it is in; ending a key that was
// not started is part of the normal path.
void gm0021::DriveOff()
{
    if (IsBm0022()) {
        EspManager::EndByKey(kCarEffectFade, 0, this, 0);
        EspManager::EndByKey(kCarEffectFade, 1, this, 0);
    }
    SetAction(kModeNormal, kActionDriveOff, 0, 0);
}

// Takes the car away without an explosion or a drop.
void gm0021::Park()
{
    Deactivate();
    SetAction(kModeNormal, kActionGone, 0, 0);
}

void gm0021::PlayCue(int cue)
{
    lastCue = cue;
    ObjSoundPlaySeOnObject("bm0022", cue, this, -1);
}

// Call this before storing a new loop in loopSound: overwriting a live handle would leave the old
// sound with no way to stop it.
void gm0021::StopLoop()
{
    if (loopSound != 0)
        ObjSoundStop(loopSound, kCarLoopFade);
    loopSound = 0;
}

D3DXVECTOR4 gm0021::BonePoint()
{
    if (const cModelNode* bone = GetBoneAt(0))
        return D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    return D3DXVECTOR4(Position().x, Position().y, Position().z, 1.0f);
}

// The result is kept in carMotion because StepCarMotion needs to know whether there is a motion to
// advance.
int gm0021::PlayCarMotion(const char* name)
{
    char path[48];
    std::snprintf(path, sizeof(path), "gm7000.dat\\%s.mot", name);
    carMotion = PlayMotionFile(path, 0.0f, 0.0f, 1.0f);
    return carMotion;
}

// Returns 1 once the motion has ended. A motion that failed to load also gives 1, so a step
// waiting for the end moves on instead of hanging.
int gm0021::StepCarMotion(bool rootMotion)
{
    if (carMotion == 0)
        return 1;
    const int ended = motion.Update();
    if (rootMotion)
        motion.ApplyRootMotion(1.0f, 1.0f);
    return ended != 0 ? 1 : 0;
}

bool gm0021::PlayerAtCar()
{
    cGameObj* player = gPlayer;
    return player != nullptr && gm00ride::StandsAt(*player, *this, kCarSpotUpDot, kCarSpotLevel, kCarSpotReachSq);
}

bool gm0021::PlayerRides()
{
    cPlayerView* player = MainPlayerView();
    return player != nullptr && player->RidesObject(this) != 0;
}

// Returns 1 when a blow was handled and 0 when there was none or hp is already 0. Volume 0 wins if
// both are struck, and the flag of the volume taken is cleared so that its blow is not read again.
int gm0021::CheckHits()
{
    if (hp <= 0)
        return 0;
    cDmgWk* v = nullptr;
    for (int n = 0; n < 2 && v == nullptr; ++n)
        if (cDmgWk* d = Volume(n); d != nullptr && (d->hit != 0 || d->IsHit() != 0))
            v = d;
    if (v == nullptr)
        return 0;
    v->hit = 0;
    const int type = v->attackType;
    if (type == kDestroyingAttack) {
        hp = 0;
        // Parameter 1 makes ActExplode blast without an attack volume; parameter 0 would give it
        // one.
        SetAction(kModeNormal, kActionExplode, 0, 1);
        return 1;
    }
    // Step 2 is where ActStanding starts the reaction motion. Every id gets that far, but those
    // other than bm0022 stop here and take no damage.
    SetAction(kModeNormal, kActionStanding, 2, 0);
    if (!IsBm0022())
        return 1;
    // The attack type picks the sound: types 0 to 7 give cue 3, 113 and 114 give cue 5, and
    // anything else, negative types included, gives cue 2.
    PlayCue(type >= 0 && type <= 7 ? kCarCueStruckLow : type == 113 || type == 114 ? kCarCueStruckHigh : kCarCueStruck);
    ApplyDamage(v->power / 2, 0, 0);
    HwDebugPrint("[bm0022] struck cue %d hp %d\n", static_cast<int>(lastCue), static_cast<int>(hp));
    if (hp > 0) {
        // The stage test makes this change happen once; further blows at low hp only play the
        // reaction and the struck cue.
        if (hp <= kDamagedHp && stage == kIntact) {
            EspManager::CallEffectOnObject(kCarBank, kCarEffectDamagedBurst, &timeScaleHandle, this, kCarNoKeyOwnerKey,
                                           nullptr, 0);
            stage = kDamaged;
            ShowStage();
            PlayCue(kCarCueDamaged);
            StopLoop();
            loopSound = ObjSoundPlaySeOnObject("bm0022", kCarCueDamagedLoop, this, -1);
            EspManager::CallEffectOnObject(kCarBank, kCarEffectDamagedSmoke, &timeScaleHandle, this, 0, this, 0);
            HwDebugPrint("[bm0022] stage 1\n");
        }
        return 1;
    }
    // Wrecking needs the damaged stage first. The damaged smoke under key 0 gives way to the
    // wrecked one under key 1. Whatever the stage, hp then returns to 1, so the next blow still
    // passes the test at the top.
    if (stage == kDamaged) {
        EspManager::CallEffectOnObject(kCarBank, kCarEffectWreckedBurst, &timeScaleHandle, this, kCarNoKeyOwnerKey,
                                       nullptr, 0);
        EspManager::EndByKey(kCarEffectFade, 0, this, 0);
        EspManager::CallEffectOnObject(kCarBank, kCarEffectWreckedSmoke, &timeScaleHandle, this, 1, this, 0);
        stage = kWrecked;
        ShowStage();
        StopLoop();
        PlayCue(kCarCueWrecked);
        PlayCue(kCarCueBlast);
        HwDebugPrint("[bm0022] stage 2\n");
    }
    // Damage never destroys a car.
    hp = 1;
    return 1;
}

void gm0021::Update()
{
    static constexpr CarActions::Handler kTable[kActionCount] = {
        &gm0021::ActStanding, &gm0021::ActDrive, &gm0021::ActDriveAlt, &gm0021::ActDriveOff,
        &gm0021::ActDelayed,  &gm0021::ActExplode, &gm0021::ActGone};
    TakeCommands();
    timeScale = timeScaleHandle.SetChannel(kCarOwnChannel);
    motion.SetSpeed(timeScale);
    CarActions::RunEntry(*this, kTable);
}

void gm0021::PostUpdate()
{
    UpdateAttach();
    UpdateMatrices();
    glowPhase = gm00ride::NextGlowPhase(glowPhase);
    brightness = gm00ride::PulseBrightness(glowPhase, highlight != 0);
    SetColor(brightness, brightness, brightness, 1.0f);
    highlight = 0;
}

// Nothing is counted at time scale 0; the watch is told of such frames.
void gm0021::CountDownScaled()
{
    countdown -= timeScale;
    countdownWatch.Frame(timeScale == 0.0f, Tag(objId), "countdown");
}

// When the script's bit is up, the car is deactivated and moved to the gone action. Callers run it
// last, so it overrides the action or step they have just chosen.
bool gm0021::GoneByScript()
{
    if ((GameFlags::Word(ObjFlags::kAppWord).load(std::memory_order_relaxed) & kCarScriptEnd) == 0)
        return false;
    Deactivate();
    SetAction(kModeNormal, kActionGone, 0, 0);
    return true;
}

// Sounds a rev at random gaps of 60 to 90 scaled frames, after a first wait of 60 set on boarding.
// A negative cue keeps the timer running but stays silent.
void gm0021::Revs(int cue)
{
    revTimer -= timeScale;
    if (revTimer > 0.0f)
        return;
    revTimer = 60.0f + gRandom.RangeFloat(0.0f, 30.0f);
    if (cue >= 0)
        PlayCue(cue);
}

// The effect starts at bone 0, while the marker and the attack sphere use the object's position.
// Without withAttack the explosion is only shown, heard and felt in the pad. The caller has to run
// down the countdown set here.
void gm0021::Blast(bool withAttack, bool onParent)
{
    const D3DXVECTOR4 at = BonePoint();
    const D3DXVECTOR3 p(at.x, at.y, at.z);
    if (onParent)
        EspManager::CallEffect(nullptr, kCarBlastBank, kCarBlastEffect, &timeScaleHandle, nullptr, &p, nullptr,
                               kCarNoKeyOwnerKey, nullptr, 0);
    else
        EspManager::CallEffectAt(kCarBlastBank, kCarBlastEffect, &timeScaleHandle, &p, nullptr, kCarNoKeyOwnerKey, nullptr, 0);
    cMarkerTable::Add(kCarMarkerBlast, Position(), kCarMarkerBlastRadius, kCarMarkerLife);
    SetPadVibration(0, 0.8f, 0.8f, 10, 0);
    PlayCue(kCarCueBlast);
    StopLoop();
    if (withAttack)
        if (cAtHit* a = Attack()) {
            a->SetTypePower(kAttackType, kAttackPower, 0.0f);
            a->SetSphere(1, &hitOwner, Position(), kBlastRadius);
        }
    countdown = kAfterBlast;
    countdownWatch.Reset();
    ++blasts;
    HwDebugPrint("[%s] explodes (action %d)\n", Tag(objId), static_cast<int>(action));
}

// Steps 0 and 1 are rest; CheckHits enters at 2 to play a reaction, which then returns to rest.
// The player is offered the car in all of them, so a struck car can still be boarded.
void gm0021::ActStanding()
{
    timeScale = timeScaleHandle.SetChannel(kCarDriveChannel);
    motion.SetSpeed(timeScale);
    if (cPlayerView* player = MainPlayerView(); player != nullptr && PlayerAtCar())
        player->OfferFieldAction(this, kOfferedAction);
    switch (step) {
    case 0: step = 1; break;
    case 2: {
        // An even draw between two reaction motions. The fall through to step 3 advances the
        // motion in the same frame.
        const float r = gRandom.RangeFloat(0.0f, 1.0f);
        if (PlayCarMotion(r > 0.5f ? "gm0022_010" : "gm0022_011") != 0)
            ++reactions;
        step = 3;
        [[fallthrough]];
    }
    case 3:
        if (StepCarMotion(false) != 0)
            step = 0;
        break;
    default: break;
    }
}

// Steps 0 and 1 play the start, step 2 notes where the car sits relative to the player, and step 3
// holds it there. Step 3 does not advance by itself: the closing motion of 4 and 5 plays once the
// step has been set to 4.
void gm0021::ActDrive()
{
    timeScale = timeScaleHandle.SetChannel(kCarDriveChannel);
    motion.SetSpeed(timeScale);
    cGameObj* player = gPlayer;
    switch (step) {
    case 0:
        PlayCarMotion("gm0022_000");
        hp = 0;
        cMarkerTable::Add(kCarMarkerBoard, Position(), kCarMarkerBoardRadius, kCarMarkerLife);
        soundTimer = 30.0f;
        revTimer = 60.0f;
        step = 1;
        break;
    case 1:
        if (StepCarMotion(true) != 0)
            step = 2;
        // The engine is heard 30 scaled frames in, once. StopLoop first ends the damaged car's
        // loop, whose handle is about to be replaced.
        if (soundTimer > 0.0f) {
            soundTimer -= timeScale;
            if (soundTimer <= 0.0f) {
                PlayCue(kCarCueStart);
                StopLoop();
                loopSound = ObjSoundPlaySeOnObject("bm0022", kCarCueEngine, this, -1);
            }
        }
        break;
    case 2: {
        PlayCarMotion("gm0022_001");
        // Used as it stands when there is no player or the player's matrix has no inverse; the car
        // then sits on the player's root.
        offset = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        if (player != nullptr) {
            D3DXMATRIX inverse;
            if (D3DXMatrixInverse(&inverse, nullptr, &player->Root().world) != nullptr) {
                D3DXVECTOR4 local;
                // Stores the car's position in the player's space, so step 3 begins without a
                // jump. With an unturned player at x 10 and the car at 12 the offset is 2; when
                // the player reaches 15, the car is put at 17.
                D3DXVec4Transform(&local, &Position(), &inverse);
                offset = D3DXVECTOR4(local.x, local.y, local.z, 1.0f);
            }
        }
        step = 3;
        break;
    }
    case 3:
        StepCarMotion(true);
        if (player == nullptr) {
            SetAction(kModeNormal, kActionDelayed, 0, 0);
            return;
        }
        // The car takes the player's rotation and position outright, so what root motion did to
        // the position this frame is overwritten and cannot build up.
        SetRotationMatrix(player->RotationMatrix());
        RebuildInverseRotation();
        Angles().y = WrapAngle(player->Angles().y);
        D3DXVec4Transform(&Position(), &offset, &player->Root().world);
        Position().w = 1.0f;
        break;
    case 4:
        PlayCarMotion("gm0022_002");
        step = 5;
        break;
    case 5:
        if (StepCarMotion(true) != 0) {
            SetAction(kModeNormal, kActionDriveOff, 0, 0);
            return;
        }
        break;
    default: break;
    }
    // Checked after the step in every frame: a player who is gone or no longer rides leaves the
    // car to its delayed explosion.
    if (player == nullptr || !PlayerRides()) {
        SetAction(kModeNormal, kActionDelayed, 0, 0);
        return;
    }
    // The car with kId revs with cue 57 and bm0022 with cue 7; any other id passes -1 and stays
    // silent.
    Revs(objId == kId ? kCarCueRev : IsBm0022() ? kCarCueRevBm : -1);
}

// The second way of driving, with the same step order but other motions. Unlike ActDrive it keeps
// no offset to the player: the car is moved by root motion. It also heeds the script's end in each
// frame of the ride.
void gm0021::ActDriveAlt()
{
    switch (step) {
    case 0:
        PlayCarMotion("bm0022_005");
        hp = 0;
        cMarkerTable::Add(kCarMarkerBoard, Position(), kCarMarkerBoardRadius, kCarMarkerLife);
        EspManager::EndByKey(kCarEffectFade, 0, this, 0);
        EspManager::EndByKey(kCarEffectFade, 1, this, 0);
        revTimer = 60.0f;
        PlayCue(kCarCueStart);
        StopLoop();
        // A wrecked car gets the start cue but no engine loop.
        if (stage < kWrecked)
            loopSound = ObjSoundPlaySeOnObject("bm0022", kCarCueEngine, this, -1);
        step = 1;
        break;
    case 1:
        if (StepCarMotion(true) != 0)
            step = 2;
        break;
    case 2:
        PlayCarMotion("bm0022_006");
        step = 3;
        break;
    case 3: StepCarMotion(true); break;
    case 4:
        PlayCarMotion("bm0022_007");
        step = 5;
        break;
    case 5:
        if (StepCarMotion(true) != 0) {
            PlayCue(kCarCueOff);
            // Enters at step 2 because the closing motion and the off cue have both just been
            // played here; step 0 would play a closing motion again.
            SetAction(kModeNormal, kActionDriveOff, 2, 0);
            return;
        }
        break;
    default: break;
    }
    if (gPlayer == nullptr || !PlayerRides()) {
        SetAction(kModeNormal, kActionDelayed, 0, 0);
        return;
    }
    Revs(kCarCueRev);
    GoneByScript();
}

void gm0021::ActDriveOff()
{
    cAtHit* attack = Attack();
    // The hit of the last hit phase, taken once: an attack paused after a
    // hit is not set again, so its flag would stay up and hold it for ever.
    const bool struck = step == 3 && attack != nullptr && attack->hit.exchange(0, std::memory_order_relaxed) != 0;
    if (struck) {
        auto* owner = dynamic_cast<cGameObjHitOwner*>(attack->firstVictim.load(std::memory_order_relaxed));
        cGameObj* victim = owner != nullptr ? owner->GetObject() : nullptr;
        // A retired victim is not stored, so lastHitObject keeps the one before it.
        if (victim != nullptr && !victim->IsRetired())
            lastHitObject.Set(victim);
        const cObj* met = lastHitObject.Get();
        const auto* hitObject = met != nullptr ? dynamic_cast<const cGameObj*>(met) : nullptr;
        // Only a victim marked to burst on contact sets off the car, in this same frame since the
        // switch follows. After other hits the car drives on.
        if (hitObject != nullptr && hitObject->burstOnContact != 0)
            step = 4;
    }
    previousPosition = Position();
    switch (step) {
    case 0:
        PlayCarMotion("gm0022_002");
        soundTimer = 30.0f;
        step = 1;
        break;
    case 1:
        if (StepCarMotion(true) != 0)
            step = 2;
        soundTimer -= timeScale;
        // The window is one time step wide, so the cue plays once. At time scale 1 the timer
        // reaches 0 and plays; next frame it is -1, which is not above -1.
        if (soundTimer <= 0.0f && soundTimer > -timeScale)
            PlayCue(kCarCueOff);
        break;
    case 2:
        countdown = kDriveOffFrames;
        if (attack != nullptr)
            attack->hit.store(0, std::memory_order_relaxed);
        // From here the timer no longer serves a sound: step 3 uses it as the pause between
        // attacks. At 0 the attack is set in the first frame.
        soundTimer = 0.0f;
        step = 3;
        break;
    case 3: {
        // After a hit the sphere is not set again until the pause has run out, which spaces out
        // the blows of one drive.
        if (struck)
            soundTimer = kHitPause;
        if (soundTimer > 0.0f)
            soundTimer -= timeScale;
        if (soundTimer <= 0.0f && attack != nullptr) {
            attack->SetTypePower(kAttackType, kAttackPower, 0.0f);
            attack->SetSphere(1, &hitOwner, Position(), kFlightRadius);
            ++attackFrames;
        }
        bool probed = false;
        const bool met = gm00ride::TumbleAhead(*this, Query(), timeScale, kCarTumbleStep, kLookAhead, &probed);
        // Adds to exactly one of the two counters, depending on whether the tumble made a probe.
        ++(probed ? probes : probesSkipped);
        CountDownScaled();
        if (met || countdown <= 0.0f)
            step = 4;
        break;
    }
    case 4:
        Blast(true, false);
        step = 5;
        break;
    default:
        CountDownScaled();
        if (countdown <= kDeactivateAt)
            Deactivate();
        break;
    }
    GoneByScript();
}

// Waits out kDelayFrames and then explodes with an attack. The wait ignores the time scale, so
// slow motion does not put the explosion off.
void gm0021::ActDelayed()
{
    switch (step) {
    case 0:
        countdown = kDelayFrames;
        step = 1;
        break;
    case 1:
        // Frames, not time-scaled frames.
        countdown -= 1.0f;
        if (countdown <= 0.0f)
            step = 2;
        break;
    case 2:
        Blast(true, false);
        step = 3;
        break;
    default:
        CountDownScaled();
        if (countdown <= kDeactivateAt) {
            Deactivate();
            SetAction(kModeNormal, kActionGone, 0, 0);
            // Already gone, so the script check below is skipped.
            return;
        }
        break;
    }
    GoneByScript();
}

// Of the exploding actions this is the one that drops the item. Collision goes off before the
// blast, and the drop sits in step 0 so that it happens once.
void gm0021::ActExplode()
{
    if (step == 0) {
        if (collisionMesh != nullptr)
            collisionMesh->SetFlagsChain(kCarCollisionOff);
        Blast(parameter == 0, true);
        DropItem(0);
        step = 1;
        return;
    }
    CountDownScaled();
    if (countdown <= kDeactivateAt) {
        Deactivate();
        SetAction(kModeNormal, kActionGone, 0, 0);
    }
}

// The final state: no step leads out of it. Collision and hp are cleared on entry, and Deactivate
// is repeated in each frame the action still runs.
void gm0021::ActGone()
{
    if (step == 0) {
        if (collisionMesh != nullptr)
            collisionMesh->SetFlagsChain(kCarCollisionOff);
        hp = 0;
        step = 1;
    }
    Deactivate();
}
