// Room 0x5a0's scenario tasks, one per trigger row: the opening, the rocket
// stages with their hop chain and the bike jump, the meteor run, the
// rescue, the boss battle, the planet series and the atmosphere entry.
// Objects are found again after every wait; a missing one skips its step.

#include "room/cR5a0.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "scene/SceneUi.h"
#include "scene/BattleServices.h"
#include "event/EventManager.h"
#include "event/EventPlayer.h"
#include "enemy/RocketAscentEnemies.h"
#include "esp/EspCallEffect.h"
#include "file/ObjFileManager.h"
#include "gimmick/RocketAscentGimmicks.h"
#include "hit/ColGroupSets.h"
#include "hit/cColliderSet.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "player/PlayerOffers.h"
#include "player/PlayerRocketWords.h"
#include "render/FadeManager.h"
#include "room/CourseServices.h"
#include "room/LabTowerServices.h"
#include "obj/PadVibration.h"
#include "scene/BattleEntries.h"
#include "scene/BattleResults.h"
#include "state/GameProgress.h"
#include "scene/RestartPoints.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/SceneManager.h"
#include "obj/SlowMotionManager.h"
#include "scene/UnlockSequence.h"
#include "scene/RoomIntro.h"
#include "sound/SoundApi.h"
#include "sound/SoundSituation.h"
#include "ui/hud/HudCountdown.h"

#include <cmath>

namespace {

using R5a0 = cR5a0;
namespace Pool = ScenarioManager;

constexpr int kStageTrack5a0 = 106;
constexpr int kPromptWord5a0 = 18;
constexpr std::uint32_t kPromptAnswered5a0 = 0x10000;
// Belongs to GameFlags word 14. TaskFall03 clears it once the bike jump is made, and
// TaskPlanetSeries clears it again when its loop ends, whichever way that went.
constexpr std::uint32_t kBikeStageBitT5a0 = 0x400;
constexpr std::uint32_t kFallControl5a0 = 0x800000;
// Compared with a plain greater-than, so the fall comes on the 51st counted frame, not the 50th.
constexpr int kHopFallFrames5a0 = 50;
// Also compared with greater-than: on difficulty 0 the jump is made without an answer on the 60th
// frame spent in area 22.
constexpr int kAutoJumpFrames5a0 = 59;
constexpr int kLandingLimit5a0 = 180;
// The largest distance the player may have from the line through the landing row's two bones
// before TaskFall03 ends the landing as a death.
constexpr float kLandingReach5a0 = 16.0f;
// Above this bone of gm0605 the player is on its platform.
constexpr int kPlatformBone5a0 = 19;
constexpr float kOneDegree5a0 = 0.017453292f;
constexpr char kSkyPiece5a0[] = "r056_sky_00";
constexpr std::uint32_t kBossQueryMask5a0 = 0x20000u;
// GameFlags word 6: set from the boss's end to the planet series' start.
constexpr std::uint32_t kBlackHold5a0 = 0x4000000u;
// es007f, pl0011, pl0054 and pl004c.
constexpr std::uint32_t kRescuePacks5a0[] = {0xb007fu, 0x10011u, 0x10054u, 0x1004cu};
// TaskRescueBegin polls this pack but neither requests nor releases it, which is why its wait
// there has a frame limit.
constexpr std::uint32_t kWp0020_5a0 = 0x30020u;
constexpr int kRescueWaitFrames5a0 = 600;

int H5a0(int flag)
{
    return IsProgressFlagSet(flag);
}

void Verse5a0(int verse)
{
    StartVerseRow(FindVerseRowByNumber(verse));
}

// Parks the task: it yields every frame, so the rest of the game keeps running, but nothing after
// the call is reached. Stage-end flags and checkpoints that follow a call are therefore not set on
// that path.
[[noreturn]] void WaitForever5a0()
{
    for (;;)
        Pool::Wait(1);
}

// The offset turned by the object's bone (its position without the bone).
D3DXVECTOR4 BonePoint5a0(cGameObj* object, int bone, const D3DXVECTOR4& offset)
{
    // The object must not be null here, since it is used at once; AboveBone5a0 does accept null.
    D3DXVECTOR4 out;
    // On a 0 answer the code counts on AimPoint having left a plain position in out and adds the
    // offset unturned: out (10, 20, 30) with offset (0, 1, 0) gives (10, 21, 30).
    if (object->AimPoint(bone, offset, &out) == 0)
        out = D3DXVECTOR4(out.x + offset.x, out.y + offset.y, out.z + offset.z, 1.0f);
    return out;
}

// Whether the point lies above the bone, in the bone's own frame (false
// without the bone or with a bone matrix that has no inverse).
bool AboveBone5a0(cGameObj* object, int bone, const D3DXVECTOR4& point)
{
    const cModelNode* node = object != nullptr ? object->GetBone(bone) : nullptr;
    if (node == nullptr)
        return false;
    D3DXMATRIX inverse;
    if (D3DXMatrixInverse(&inverse, nullptr, &node->world) == nullptr)
        return false;
    D3DXVECTOR3 local;
    const D3DXVECTOR3 p(point.x, point.y, point.z);
    // The point is moved into the bone's frame, so "above" follows the bone's own y axis and still
    // holds when the object leans; comparing world heights would not.
    D3DXVec3TransformCoord(&local, &p, &inverse);
    return local.y > 0.0f;
}

// The boss stage's camera planes.
void SetCloseCamera5a0()
{
    cCamera& camera = CameraManager::MainCamera();
    camera.SetNear(0.1f);
    camera.SetFar(6600.0f);
}

// Null both without a player and with a player that is not a cPlayerView, so callers test the
// result before warping.
cPlayerView* View5a0()
{
    return dynamic_cast<cPlayerView*>(gPlayer);
}

// The player drops off the vehicle (its death is the fall's); the stage
// track fades.
void FallOffRocket5a0()
{
    // The sequence has no wait in it: control is taken and given back within one frame. The caller
    // parks its task afterwards, so the stage's closing steps do not run.
    SlowMotionManager::Stop(1);
    ScriptBeginControl(kFallControl5a0);
    if (gPlayer != nullptr)
        gPlayer->ClearGround();
    PlayerRocket::FallOffVehicle();
    ScriptEndControl(0);
    R5a0::FadeStageTrack();
}

} // namespace

// The hop chain and its offsets (bone of the next row's attribute).
const cR5a0::cHopRow cR5a0::kHopChain[kHopRows] = {
    {1, kGm0502}, {43, kGm0502}, {44, kGm0502}, {45, kGm0502}, {1, kGm0503},
};
// Entry i goes with standing on chain row i and is applied to the bone named by row i + 1. From
// row 0 the hop aims at bone 43 of gm0502; from row 3 it aims at bone 1 of gm0503 with y -840. The
// last row ends the stage, hence one entry fewer than the chain.
const D3DXVECTOR4 cR5a0::kHopOffsets[kHopRows - 1] = {
    {0.0f, -21.0f, 1.2f, 1.0f}, {0.8f, -21.0f, 1.0f, 1.0f}, {1.3f, -21.0f, 0.3f, 1.0f}, {0.0f, -840.0f, 13.0f, 1.0f},
};

// The landing on gm0605 by mesh attribute: the attributes are the stage's;
// the bone pairs of the lines, the bounce bones and offsets are ours (the
// platform's bones 1-19 in the order of its attributes).
const cR5a0::cLandingRow cR5a0::kLanding[kLandingRows] = {
    {1, 1, 2, 1, {0.0f, 1.0f, 0.0f, 1.0f}},   {4, 3, 4, 4, {0.0f, 1.0f, 0.0f, 1.0f}},
    {8, 7, 8, 8, {0.0f, 1.0f, 0.0f, 1.0f}},   {10, 9, 10, 10, {0.0f, 1.0f, 0.0f, 1.0f}},
    {6, 5, 6, 6, {0.0f, 1.0f, 0.0f, 1.0f}},   {12, 11, 12, 12, {0.0f, 1.0f, 0.0f, 1.0f}},
    {13, 12, 13, 13, {0.0f, 1.0f, 0.0f, 1.0f}}, {19, 18, 19, 19, {0.0f, 1.0f, 0.0f, 1.0f}},
};

void cR5a0::FadeStageTrack()
{
    SoundBgmFadeTrack(0, kStageTrack5a0, 0.0f, 360.0f, -655350.0f, 0.0f);
}

cGameObj* cR5a0::Spawn(std::uint32_t id, int entry) const
{
    // An object already there comes back in the same frame. One that is not there and has no
    // placement position either gives null at once; without that test the loop below would wait
    // for something that has nowhere to appear.
    cGameObj* o = Placed(id, entry);
    D3DXVECTOR4 at;
    if (o == nullptr && EntryPosition(&at, id, entry) == 0)
        return nullptr;
    Hold(id, entry, 0);
    // No frame limit, and it yields, so this may only be called from a scenario task. Pointers
    // fetched before the call can be stale after it.
    while (o == nullptr) {
        Pool::Wait(1);
        o = Placed(id, entry);
    }
    return o;
}

void cR5a0::WarpPlayer(const D3DXVECTOR4& position, const D3DXVECTOR4& rotation, int a, int b)
{
    if (cPlayerView* view = View5a0())
        view->WarpToIdle(position, rotation, a, b, 1, 0, 1);
    // Runs even when there was no view to warp, but stops once the rescue has begun; from then on
    // TaskRescueBegin makes the switch itself after its packs are in.
    if (!H5a0(SCE_FLAG_RESCUE_ZORV_BEGIN))
        PlayerRocket::CheckWeaponSetSwitch();
}

void cR5a0::SetFloatersActive(int value)
{
    // Spawn may wait for each of the six entries, so this can take several frames. The gm0606 base
    // gets only its second control word, unlike the six floaters.
    for (int n = 0; n < 6; ++n)
        if (cGameObj* f = Spawn(kGm0605, n)) {
            RocketAscentGimmicks::Words(f).control[0] = value;
            RocketAscentGimmicks::Words(f).control[1] = value;
        }
    if (cGameObj* base = Spawn(kGm0606, 0))
        RocketAscentGimmicks::Words(base).control[1] = value;
}

int cR5a0::PlayRoomEvent(int kind, int number)
{
    HwDebugPrint("[cR5a0] event (%d, %d)\n", kind, number);
    return PlayEventAndWait(kind, number);
}

int cR5a0::PackReady(std::uint32_t id)
{
    if (PackHook() != nullptr)
        return PackHook()(id);
    return ObjFileManager::IsReady(static_cast<int>(id), 0) != 0 ? 1 : 0;
}

void cR5a0::WaitPack(std::uint32_t id) const
{
    // With a hook installed nothing is requested from the file manager; the hook alone decides
    // when the pack counts as loaded. The wait has no limit in either case.
    if (PackHook() == nullptr)
        ObjFileManager::Request(static_cast<int>(id), 0, 0);
    while (PackReady(id) == 0)
        Pool::Wait(1);
}

void cR5a0::ShowObjectPrompt(cGameObj* object)
{
    if (object != nullptr && gPlayer != nullptr && !GameFlags::Test(2, 0x80000000u))
        OfferPrompt102(object);
}

int cR5a0::LandingIndex(int attribute)
{
    // The result is a row position, not an attribute: 10 gives 3, 19 gives 7 and 14 gives -1.
    // TaskFall03 takes the last position as the end of the landing, so the row with attribute 19
    // has to stay last.
    for (int i = 0; i < kLandingRows; ++i)
        if (kLanding[i].attribute == attribute)
            return i;
    return -1;
}

// ---- the opening

void cR5a0::TaskBeginEvent(int)
{
    // With this flag set the three rockets are blocked from placement and the task parks, so the
    // event is not played and SCE_FLAG_BEGIN_EV_END is not set here.
    if (H5a0(SCE_FLAG_DB_BEGIN_EV_CK)) {
        for (std::uint32_t id : {kGm0501, kGm0502, kGm0503})
            SetPlacementBlockById(id, 1, kRoom);
        WaitForever5a0();
    }
    for (int room : {kRoom, 0x5a1, 0x5a2, 0x5a3})
        SetRoomLayerParamAll(0, room);
    PlayRoomEvent(0, 0xee);
    ResetRoomLayerParams();
    if (cGameObj* b = Spawn(kEs016d, 0)) {
        bike.Set(b);
        PlayerRocket::RideVehicle(b, 215.0f);
    }
    SetProgressFlag(SCE_FLAG_BEGIN_EV_END);
    // gm0501 is only looked up, not waited for: if it is not placed yet, the player is not moved
    // onto it and the task goes on.
    if (Placed(kGm0501, 0) != nullptr)
        PlaceOnRocket(kGm0501, 0, D3DXVECTOR4(0.0f, -880.0f, 21.5f, 1.0f));
    ScriptEndControl(0);
}

void cR5a0::TaskLookUnder(int)
{
    Verse5a0(90);
    // Fetched again instead of relying on TaskBeginEvent, so the kept bike reference is filled
    // even when the stage is entered here.
    if (cGameObj* b = Spawn(kEs016d, 0))
        bike.Set(b);
    PlayerRocket::SetVehicleSpeed(215.0f);
    // An almost straight look down: the look point lies 15.73 below the eye and only about 0.24 to
    // the side.
    CameraManager::MainCamera().SetScriptView(D3DXVECTOR4(14.71f, -2700.2f, 13.37f, 1.0f),
                                              D3DXVECTOR4(14.48f, -2715.93f, 13.44f, 1.0f), nullptr);
}

void cR5a0::TaskFall01(int)
{
    PlayerRocket::SetVehicleSpeedOnly(215.0f);
    BattleResultSeqSetFlag4();
    BattleResultSeqSetFlags();
    PadVibrateByType(6, 30, 1, 0, 1.0f);
    RocketAscentGimmicks::Action(Placed(kGm0501, 0), 1);
    // Of the four rockets only gm0502 is released and waited for; the others are taken as they are
    // at this moment.
    RocketAscentGimmicks::Action(Spawn(kGm0502, 0), 1);
    RocketAscentGimmicks::Action(Placed(kGm0503, 0), 1);
    RocketAscentGimmicks::Action(Placed(kGm0504, 0), 1);
    if (gPlayer != nullptr) {
        gPlayer->ClearGround();
        PlayerRocket::RequestUpToward(D3DXVECTOR4(0.0f, 10000.0f, 0.0f, 1.0f), kOneDegree5a0);
        // Position() gives a reference, so this writes the player's height directly. It is a lower
        // bound only: -1300 becomes -1150, while -1000 stays.
        if (gPlayer->Position().y < -1150.0f)
            gPlayer->Position().y = -1150.0f;
    }
    cCamera& camera = CameraManager::MainCamera();
    // Two camera moves, 38 and then 180 frames. Each samples the player's position once at its
    // start, so the view does not follow the player during a move.
    for (int sweep = 0; sweep < 2; ++sweep) {
        const int frames = sweep == 0 ? 38 : 180;
        if (gPlayer != nullptr) {
            const D3DXVECTOR4 p = gPlayer->Position();
            // h is the player's heading around the vertical axis, and (c, 0, -s) is the level
            // direction at right angles to it. For a player at (0, y, 18) h is 0, so the first eye
            // is (40, y + 120, 18), beside and above the player.
            const float h = std::atan2(p.x, p.z), c = std::cos(h), s = std::sin(h);
            const float ex = sweep == 0 ? 40.0f : 180.0f, ey = sweep == 0 ? 120.0f : 180.0f;
            const float tx = sweep == 0 ? 0.0f : 40.0f;
            camera.SetScriptView(D3DXVECTOR4(p.x + ex * c, p.y + ey, p.z - ex * s, 1.0f),
                                 D3DXVECTOR4(p.x + tx * c, p.y, p.z - tx * s, 1.0f), nullptr);
        }
        camera.Reset(static_cast<float>(frames), 1);
        for (int i = 0; i < frames; ++i) {
            PadVibrateByType(sweep == 0 ? 7 : 4, sweep == 0 ? 1 : 30, 1, 0, 1.0f);
            Pool::Wait(1);
        }
    }
    if (gPlayer != nullptr) {
        // The second matrix row is the player's up axis. Its x and z times 18 place the player out
        // from the rocket's axis on the side the up axis points to: up (1, 0, 0) gives (18, -984,
        // 0).
        const D3DXMATRIX& m = gPlayer->RotationMatrix();
        WarpPlayer(D3DXVECTOR4(18.0f * m._21, -984.0f, 18.0f * m._23, 1.0f), gPlayer->Angles(), 0, 0);
    }
    if (cGameObj* b = Spawn(kEs016d, 0)) {
        bike.Set(b);
        PlayerRocket::RideVehicle(b, 215.0f);
    }
    // Checkpoint 1 is saved only after the player is back on the bike; TaskFall02 and TaskFall03
    // save 3 and 5 at their ends.
    RoomSaveCheckpoint(1, roomId);
    SetRoomIntro(1);
    LabTowerServices::SetKeepFlag(1);
    Verse5a0(91);
    ScriptEndControl(0);
}

// TaskFall02. In: the player's standing mesh (owner and attribute), its
// bounce word, areas 12 and 13, the difficulty. State: the hop counter,
// the armed and up-request latches. Out: the hop targets and up requests
// each frame; the end of the stage on the last row, or on difficulties
// other than 0 a fall once the counter passes 50.
void cR5a0::TaskFall02(int)
{
    Verse5a0(91);
    cGameObj* r2 = Spawn(kGm0502, 0);
    cGameObj* r3 = Spawn(kGm0503, 0);
    cGameObj* r4 = Spawn(kGm0504, 0);
    RocketAscentGimmicks::Action(r2, 3);
    RocketAscentGimmicks::Action(r3, 3);
    RocketAscentGimmicks::Action(r4, 3);
    rocket.Set(r2);
    if (r2 != nullptr) {
        // Raising the second control word starts an exchange with gm0502, which answers through
        // the first. The rocket is looked up again every frame, so the wait also ends if it
        // disappears.
        RocketAscentGimmicks::Words(r2).control[1] = 1;
        while ((r2 = Placed(kGm0502, 0)) != nullptr && RocketAscentGimmicks::Words(r2).control[0] == 0)
            Pool::Wait(1);
    }
    if ((r4 = Placed(kGm0504, 0)) != nullptr) {
        SlowMotionManager::StartSound();
        SlowMotionManager::Start(0);
        TimeScaleManager::SetChannelScale(SlowMotionManager::kPrimaryChannel, RocketAscentGimmicks::Words(r4).slowFactor);
    }
    SetProgressFlag(SCE_FLAG_FALL_02_SLOW);
    int counter = 0, armed = 0, upStopped = 0;
    for (;;) {
        // A latch: once area 13 has been entered, hop targets stay allowed for the rest of the
        // stage, even after leaving it.
        if (TestSceneFlag(13, 1))
            armed = 1;
        r2 = Placed(kGm0502, 0);
        r3 = Placed(kGm0503, 0);
        // Both words stay set until the loop is left; the steps after it put them back to 0.
        if (r2 != nullptr && RocketAscentGimmicks::Words(r2).trigger != 0) {
            RocketAscentGimmicks::Words(r2).run = 1;
            if (r3 != nullptr)
                RocketAscentGimmicks::Words(r3).control[0] = 1;
        }
        const cPlayerRocketWords& w = PlayerRocket::Words();
        int row = -1;
        // Owner and attribute must both match, because attribute 1 occurs twice: on gm0502 it is
        // the first row, on gm0503 the last. Anywhere else row stays -1 and no hop target is set.
        for (int i = 0; i < kHopRows; ++i) {
            const cObj* o = Placed(kHopChain[i].id, 0);
            if (o != nullptr && o == w.groundOwner && w.groundAttribute == kHopChain[i].attribute)
                row = i;
        }
        if (row == kHopRows - 1)
            break;
        // A bounce restarts the fall count and ends the up requests for good, since upStopped is
        // not cleared again. Frames inside area 12 leave the count as it is.
        if (w.bounce != 0) {
            counter = 0;
            upStopped = 1;
        } else if (!TestSceneFlag(12, 1)) {
            ++counter;
        }
        if (gGameProgress.difficulty != 0 && counter > kHopFallFrames5a0) {
            FallOffRocket5a0();
            WaitForever5a0();
        }
        // row + 1 stays inside the chain because the last row has already left the loop above.
        cGameObj* target = row >= 0 ? Placed(kHopChain[row + 1].id, 0) : nullptr;
        if (target != nullptr && gPlayer != nullptr) {
            const int bone = kHopChain[row + 1].attribute;
            const D3DXVECTOR4& off = kHopOffsets[row];
            const D3DXVECTOR4 hop = BonePoint5a0(target, bone, off);
            // The same offset given a half turn about the bone's z axis: (0.8, -21, 1.0) becomes
            // (-0.8, 21, 1.0). Both points are handed over as possible hop targets.
            const D3DXVECTOR4 mirrored = BonePoint5a0(target, bone, D3DXVECTOR4(-off.x, -off.y, off.z, 1.0f));
            if (r2 != nullptr)
                PlayerRocket::Words().hopCameraPoint = BonePoint5a0(r2, 45, D3DXVECTOR4(0.0f, 18.0f, 0.0f, 1.0f));
            if (upStopped == 0)
                PlayerRocket::RequestUpToward(hop, kOneDegree5a0);
            // Offered only while the player stands and area 13 has been reached; in the air the
            // last target is left alone. The final argument marks the hop from row 3 over to
            // gm0503.
            if (R5a0::PlayerGrounded() && armed != 0) {
                const int last = row == 3 ? 1 : 0;
                if (gGameProgress.difficulty == 0)
                    PlayerRocket::SetHopTargetEasy(hop, mirrored, last);
                else
                    PlayerRocket::SetHopTarget(hop, mirrored, last);
            }
        }
        Pool::Wait(1);
    }
    SlowMotionManager::Stop(1);
    if ((r2 = Placed(kGm0502, 0)) != nullptr)
        RocketAscentGimmicks::Words(r2).run = 0;
    if ((r3 = Placed(kGm0503, 0)) != nullptr)
        RocketAscentGimmicks::Words(r3).control[0] = 0;
    SetRoomObjectDisplayParam(1, 2, kRoom);
    SetRoomObjectDisplayParam(0, 0, kRoom);
    SetRoomObjectDisplayParam(1, 1, kRoom);
    RocketAscentGimmicks::SetHeight(Placed(kGm056b, 1), 1200);
    // Raised before the checkpoint is saved, so the stage is already marked as ended at that
    // moment.
    SetProgressFlag(SCE_FLAG_FALL_02_END);
    BattleResultSeqSetFlag4();
    BattleResultSeqSetFlags();
    RoomSaveCheckpoint(3, roomId);
    Pool::Wait(1);
    Verse5a0(92);
}

// TaskFall03. In: areas 14, 15 and 22, the prompt's answer, the
// difficulty, the player's standing mesh attribute. State: the frames in
// area 22, the landing's off-table and air counts and its own countdown
// of the slow motion's time limit. Out: the jump or the fall off the bike,
// then the landing on gm0605 or the death that ends it.
void cR5a0::TaskFall03(int)
{
    Verse5a0(92);
    RocketAscentGimmicks::Action(Spawn(kGm0503, 0), 5);
    RocketAscentGimmicks::Action(Spawn(kGm0504, 0), 5);
    if (cGameObj* f = Spawn(kGm0605, 0))
        f->action = 1;
    // Gives gm0605 and gm0503 the swing of gm0504 so that the three move alike. It copies one
    // frame's value, so the loops up to the jump have to call it every frame; the landing loop
    // does not.
    auto copySwing = []() {
        cGameObj* r4 = Placed(kGm0504, 0);
        if (r4 == nullptr)
            return;
        const float swing = RocketAscentGimmicks::Words(r4).swing;
        for (std::uint32_t id : {kGm0605, kGm0503})
            if (cGameObj* o = Placed(id, 0))
                RocketAscentGimmicks::Words(o).swing = swing;
    };
    // Holds until area 14 is left, and only then is gm0504 started. The next loop ends when area
    // 15 is entered or gm0504 reports done, whichever comes first.
    while (TestSceneFlag(14, 1)) {
        copySwing();
        Pool::Wait(1);
    }
    if (cGameObj* r4 = Placed(kGm0504, 0))
        RocketAscentGimmicks::Words(r4).start = 1;
    for (;;) {
        cGameObj* r4 = Placed(kGm0504, 0);
        if (TestSceneFlag(15, 1) || (r4 != nullptr && RocketAscentGimmicks::Words(r4).done != 0))
            break;
        copySwing();
        Pool::Wait(1);
    }
    SetProgressFlag(SCE_FLAG_FALL_03_ON_SLOW);
    const int limit = BikeJumpFrames();
    SlowMotionManager::SetWindow(limit, limit, 60);
    SlowMotionManager::StartSound();
    SlowMotionManager::Start(0);
    if (cGameObj* r4 = Placed(kGm0504, 0))
        TimeScaleManager::SetChannelScale(SlowMotionManager::kPrimaryChannel, RocketAscentGimmicks::Words(r4).slowFactor);
    const D3DXVECTOR4 kBounceOffset(2.0372f, 0.0587f, 1.6586f, 1.0f);
    int inArea = 0, jumped = 0;
    // One budget for both parts. The approach only counts it down and the landing checks it: with
    // a limit of 600, an approach of 200 frames leaves 400 for landing.
    int remaining = limit;
    for (;;) {
        copySwing();
        if (cGameObj* f = Placed(kGm0605, 0))
            PlayerRocket::RequestUpToward(BonePoint5a0(f, 1, kBounceOffset), kOneDegree5a0);
        // Entering area 22 opens the chance to jump. Leaving it again without an answer ends the
        // loop with jumped still 0, which is the fall; before the first entry the loop just keeps
        // waiting.
        if (TestSceneFlag(22, 1)) {
            ++inArea;
            ShowObjectPrompt(Placed(kGm0504, 0));
            if ((gGameProgress.difficulty == 0 && inArea > kAutoJumpFrames5a0) ||
                GameFlags::Test(kPromptWord5a0, kPromptAnswered5a0)) {
                jumped = 1;
                break;
            }
        } else if (inArea > 0) {
            break;
        }
        --remaining;
        Pool::Wait(1);
    }
    // These words stay raised during the jump and landing. endLanding lowers them and has to run
    // on both the death and the success path.
    if (cGameObj* r3 = Placed(kGm0503, 0))
        RocketAscentGimmicks::Words(r3).control[0] = 1;
    for (std::uint32_t id : {kGm0504, kGm0605})
        if (cGameObj* o = Placed(id, 0))
            RocketAscentGimmicks::Words(o).control[1] = 1;
    if (jumped != 0) {
        if (gPlayer != nullptr)
            gPlayer->ClearGround();
        cGameObj* f = Placed(kGm0605, 0);
        // The fixed point stands in for the bone when gm0605 is not placed, so the jump still has
        // somewhere to go.
        PlayerRocket::JumpOffVehicle(f != nullptr ? BonePoint5a0(f, 1, kBounceOffset)
                                                  : D3DXVECTOR4(16.9264f, 1968.6942f, 79.7275f, 1.0f));
    } else {
        SlowMotionManager::Stop(1);
        ScriptBeginControl(kFallControl5a0);
        PlayerRocket::FallOffVehicle();
        // Leaves 30 frames of visible falling before the death is forced.
        Pool::Wait(30);
        if (gPlayer != nullptr)
            gPlayer->ClearGround();
        PlayerRocket::ForceDeath();
        FadeStageTrack();
        // Control is kept for up to 60000 frames after the death, instead of being returned at
        // once.
        Pool::Wait(60000);
        ScriptEndControl(0);
        return;
    }
    CourseServices::ItemSetPickupScale(1.0f, -1.0f);
    SetProgressFlag(SCE_FLAG_DELETE_BIKE);
    GameFlags::ClearBits(14, kBikeStageBitT5a0);
    int offTable = 0, inAir = 0;
    auto endLanding = [&]() {
        if (cGameObj* r3 = Placed(kGm0503, 0))
            RocketAscentGimmicks::Words(r3).control[0] = 0;
        for (std::uint32_t id : {kGm0504, kGm0605})
            if (cGameObj* o = Placed(id, 0))
                RocketAscentGimmicks::Words(o).control[1] = 0;
    };
    for (;;) {
        const cPlayerRocketWords& w = PlayerRocket::Words();
        const int a = w.groundAttribute;
        const int index = LandingIndex(a);
        cGameObj* f = Placed(kGm0605, 0);
        // Attribute 19 counts both as platform and as the last table row. The bone test also
        // catches a player above the platform whose attribute is not in either list; AboveBone5a0
        // answers false when gm0605 is missing.
        const bool platform = a == 14 || (a >= 16 && a <= 20) ||
                              (gPlayer != nullptr && AboveBone5a0(f, kPlatformBone5a0, gPlayer->Position()));
        bool ended = false;
        if (index < 0 && !platform) {
            // Counts only after the first landing. A return to the table does not clear it, so the
            // stays add up: 100 frames off, back on, then 81 more makes 181 and ends the landing.
            offTable = H5a0(SCE_FLAG_FALL_03_FIRST_FLOOR) ? offTable + 1 : 0;
            if (offTable > kLandingLimit5a0)
                ended = true;
        } else if (index >= 0 && f != nullptr && gPlayer != nullptr) {
            const cLandingRow& row = kLanding[index];
            const D3DXVECTOR4 p = gPlayer->Position();
            const D3DXVECTOR4 a0 = BonePoint5a0(f, row.boneA, D3DXVECTOR4(0, 0, 0, 1));
            const D3DXVECTOR4 b0 = BonePoint5a0(f, row.boneB, D3DXVECTOR4(0, 0, 0, 1));
            const D3DXVECTOR3 ab(b0.x - a0.x, b0.y - a0.y, b0.z - a0.z), ap(p.x - a0.x, p.y - a0.y, p.z - a0.z);
            const float l2 = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
            // t is not limited to 0-1, so the distance is to the endless line through the bones.
            // With bones at (0, 0, 0) and (10, 0, 0) and the player at (25, 12, 0), t is 2.5 and
            // the distance 12, within reach. Bones at one point give t 0, the distance to that
            // point.
            const float t = l2 > 0.0f ? (ap.x * ab.x + ap.y * ab.y + ap.z * ab.z) / l2 : 0.0f;
            const D3DXVECTOR3 d(ap.x - ab.x * t, ap.y - ab.y * t, ap.z - ab.z * t);
            if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > kLandingReach5a0)
                ended = true;
        }
        const bool grounded = R5a0::PlayerGrounded() != 0;
        // The increment sits last in the condition, so it counts only frames in the air before the
        // first landing and outside a jump. The count is not reset between such frames.
        if (!grounded && !H5a0(SCE_FLAG_FALL_03_FIRST_FLOOR) && w.jumping == 0 && ++inAir > kLandingLimit5a0)
            ended = true;
        if (--remaining < 1)
            ended = true;
        // Checked before the success test below, so a landing that runs out of time in the same
        // frame it reaches the platform is still a death.
        if (ended) {
            endLanding();
            SlowMotionManager::Stop(1);
            ScriptBeginControl(kFallControl5a0);
            if (gPlayer != nullptr) {
                gPlayer->ClearGround();
                D3DXMATRIX identity;
                D3DXMatrixIdentity(&identity);
                // The player may be tilted to the rocket's side here; the rotation is set upright,
                // and the stored inverse must be rebuilt to match it.
                gPlayer->SetRotationMatrix(identity);
                gPlayer->RebuildInverseRotation();
            }
            PlayerRocket::ForceDeath();
            FadeStageTrack();
            ScriptEndControl(0);
            WaitForever5a0();
        }
        if (grounded && index >= 0 && f != nullptr) {
            SetProgressFlag(SCE_FLAG_FALL_03_FIRST_FLOOR);
            const cLandingRow& row = kLanding[index];
            const D3DXVECTOR4 point = BonePoint5a0(f, row.bounceBone, row.offset);
            PlayerRocket::RequestBounce(point);
            SetCameraLookPoint(point);
        }
        // The last table row ends the landing even when the player is not grounded, while the
        // platform needs ground contact.
        if (index == kLandingRows - 1 || (platform && grounded))
            break;
        Pool::Wait(1);
    }
    PlayerRocket::LeaveVehicle();
    // The opposite of what Spawn does: the bike's placement is held again now that the player has
    // left it.
    Hold(kEs016d, 0, 1);
    SlowMotionManager::Stop(1);
    endLanding();
    // Needed for a landing that goes straight to the platform, where the table branch above has
    // not set the flag.
    SetProgressFlag(SCE_FLAG_FALL_03_FIRST_FLOOR);
    Pool::Wait(5);
    SetProgressFlag(SCE_FLAG_FALL_03_END);
    Pool::Wait(1);
    BattleResultSeqSetFlag4();
    BattleResultSeqSetFlags();
    RoomSaveCheckpoint(5, roomId);
    Pool::Wait(1);
    Verse5a0(93);
}

// ---- the meteor run and the rescue

void cR5a0::TaskMeteorStart(int)
{
    ScriptBeginControl(0);
    SetFloatersActive(1);
    // The pack is loaded before event 0x48 and given back right after it; request and release have
    // to stay paired.
    WaitPack(kEs1004);
    if (H5a0(SCE_FLAG_DB_BREAK_MOON_EV_CK)) {
        Hold(kEm0600, ObjSetRule::kAnyNumber, 1);
        SetPlacementBlockById(kEm0600, 1, kRoom);
        WaitForever5a0();
    }
    PlayRoomEvent(0, 0x48);
    ReleasePack(kEs1004);
    if (!H5a0(SCE_FLAG_RESCUE_ZORV_BEGIN))
        PlayerRocket::CheckWeaponSetSwitch();
    SetProgressFlag(SCE_FLAG_METEOR_EV_END);
    PlayerRocket::ResetCameraReference();
    SetFloatersActive(0);
    ScriptEndControl(0);
    int interval = 40;
    for (int count = 1; !TestSceneFlag(26, 1); ++count) {
        // The test is on the running count, so the gap is not the interval drawn. The first launch
        // is at 40; drawing 50 then launches at 50, only 10 frames later, while drawing 35
        // launches at 70.
        if (count % interval == 0) {
            LaunchMeteor();
            interval = static_cast<int>(gRandom.RangeUInt(30, 50));
        }
        Pool::Wait(1);
    }
    SetProgressFlag(SCE_FLAG_METEOR_END);
    BattleResultSeqSetFlag4();
    BattleResultSeqSetFlags();
    RocketAscentGimmicks::FinalPose(Placed(kGm0504, 0));
}

void cR5a0::TaskRescueBegin(int)
{
    cColliderSet::Reset();
    ScriptBeginControl(0);
    // The returned handle is kept because the later fade from black is made on the same fade; the
    // packs are loaded while the screen is dark.
    const int fade = cFadeManager::Set(0, 0, 0xFF000000u, 90, 1, 0, 123, -1);
    for (int i = 0; i < 90; ++i) {
        // Set again on every frame of the fade, which holds the view still until the picture is
        // black.
        CameraManager::MainCamera().SetScriptView(D3DXVECTOR4(6.31f, 3162.93f, 25.29f, 1.0f),
                                                  D3DXVECTOR4(5.34f, 3165.91f, 19.68f, 1.0f), nullptr);
        Pool::Wait(1);
    }
    UnlockSequence::Start(kRestoreCostume);
    SetProgressFlag(SCE_FLAG_RESUCUE_ZORV_CHANGE);
    HudOpenLoadingIcon(0);
    // The packs are requested and waited for one after another, without a limit. Each one is
    // released again after event 0x49.
    for (std::uint32_t id : kRescuePacks5a0)
        WaitPack(id);
    // The new player's packs and its weapon, at most 600 frames more.
    for (int i = 0; i < kRescueWaitFrames5a0; ++i) {
        bool ready = PackReady(kWp0020_5a0) != 0;
        for (std::uint32_t id : kRescuePacks5a0)
            ready = ready && PackReady(id) != 0;
        // When the limit runs out first, the task goes on with whatever is loaded instead of
        // hanging on the loading icon.
        if (ready)
            break;
        Pool::Wait(1);
    }
    HudCloseLoadingIcon();
    PlayerRocket::CheckWeaponSetSwitch();
    cFadeManager::Set(fade, 0xFF000000u, 0, 30, 0, 0, 123, -1);
    PlayRoomEvent(0, 0x49);
    for (std::uint32_t id : kRescuePacks5a0)
        ReleasePack(id);
    ScriptEndControl(0);
    SetProgressFlag(SCE_FLAG_RESCUE_ZORVANELA_END);
    SetRoomObjectDisplayParam(0, 2, kRoom);
    if (cPlayerView* view = View5a0())
        view->WarpToIdle(D3DXVECTOR4(0.0f, -55.0f, -2.0f, 1.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), 0, 1, 1, 0, 1);
}

void cR5a0::TaskChangePlayer(int)
{
    cColliderSet::Reset();
    // Releases the boss without waiting for it; Spawn in TaskBossBattle waits for whatever is
    // still outstanding.
    Hold(kEm0600, ObjSetRule::kAnyNumber, 0);
    ambienceMode = 1;
    ColGroupSets::SetQueryMask(kBossQueryMask5a0);
    SetProgressFlag(SCE_FLAG_CHANGE_PLAYER_END);
}

// ---- the boss, the planets, the atmosphere

void cR5a0::TaskBossBattle(int)
{
    cColliderSet::Reset();
    RoomIntro::Stop();
    SoundSetBgmSituation(0, 130);
    SoundPause(1, 0, 130);
    SetBattleFlag8(1);
    SoundBgmStopTrack(0, kStageTrack5a0, 10.0f);
    SoundBgmSetCurrentMode(1);
    PlayerRocket::AttachCostumePart(1, 1);
    if (cGameObj* b = Spawn(kEm0600, ObjSetRule::kAnyNumber)) {
        boss.Set(b);
        if (H5a0(kFlagBossCheckpoint))
            RocketAscentEnemies::RestoreCheckpoint(b);
    }
    // Repeats what TaskChangePlayer set, so the battle has its ambience and query mask also when
    // it is entered directly.
    ambienceMode = 1;
    ColGroupSets::SetQueryMask(kBossQueryMask5a0);
    Verse5a0(94);
    EventManager::RequestEvent(1, 5);
    int frames = 0, phased = 0;
    for (;;) {
        // The flag comes up on the 61st pass. The upper bound stops the counter from growing
        // through a very long battle.
        if (frames < 216000 && ++frames > 60)
            SetProgressFlag(SCE_FLAG_BOSS_BATTLE_READ);
        // Looked up through the reference every frame; without a boss the loop only waits and the
        // battle does not end.
        auto* b = dynamic_cast<cGameObj*>(boss.Get());
        if (b != nullptr) {
            RocketAscentEnemies::Em0600Phases().dropValue = 0;
            // A copy, so all the tests of this pass see the same phase words.
            const cEm0600Phases w = RocketAscentEnemies::PhasesOf(b);
            ambienceMode = 1;
            // Each phase's first frame moves the music to its own track.
            auto phase = [&](int flag, int track, int mode) {
                // The progress flag also tells whether this phase's track was started, so it has
                // to be tested before it is set below.
                if (!H5a0(flag)) {
                    for (int t : {83, 270, 271})
                        if (t != track)
                            SoundBgmStopTrack(0, t, 60.0f);
                    SoundBgmPlay(0, track, 1);
                }
                SetProgressFlag(flag);
                SetCloseCamera5a0();
                ambienceMode = mode;
                phased = 1;
            };
            // One phase at a time, fire before water before wind when several words are set.
            if (w.fire != 0) {
                phase(SCE_FLAG_BOSS_BATTLE_FIRE, 83, 2);
            } else if (w.water != 0) {
                phase(SCE_FLAG_BOSS_BATTLE_WATER, 271, 3);
            } else if (w.wind != 0) {
                phase(SCE_FLAG_BOSS_BATTLE_WIND, 270, 4);
            } else if (phased != 0) {
                // Runs once, on the first pass without a phase, because phased is cleared right
                // after.
                for (int t : {83, 270, 271})
                    SoundBgmStopTrack(0, t, 60.0f);
                phased = 0;
            }
            if (w.finale != 0) {
                SetProgressFlag(SCE_FLAG_BOSS_BATTLE_READ);
                ambienceMode = 5;
            }
            // The later tests override the earlier ones: fire with finale ends at mode 5, and calm
            // on top of both gives 0.
            if (w.calm != 0)
                ambienceMode = 0;
            if (w.closeCamera != 0)
                SetCloseCamera5a0();
            if (b->IsDefeated() != 0)
                break;
        }
        Pool::Wait(1);
    }
    GameFlags::SetBits(6, kBlackHold5a0);
    // Both colours are the same black, so this is no visible fade but a steady black picture that
    // covers the warp and the release of the planets.
    cFadeManager::Set(-1, 0xFF000000u, 0xFF000000u, 216000, 0, 0, 123, -1);
    for (std::uint32_t id = kGm0560; id <= kGm0569; ++id)
        Hold(id, 0, 0);
    SetBattleFlag8(0);
    SoundResume(1);
    SoundBgmRefreshSituation();
    if (cPlayerView* view = View5a0())
        view->WarpToIdle(D3DXVECTOR4(0.0f, 500.0f, -3000.0f, 1.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), 0, 1, 1, 0, 1);
    SceneUi::HudSetTarget(nullptr);
    ambienceMode = 0;
    SetProgressFlag(SCE_FLAG_BOSS_BATTLE_END);
}

void cR5a0::TaskPlanetSeries(int)
{
    cFadeManager::Set(-1, 0xFF000000u, 0xFF000000u, 216000, 0, 0, 123, -1);
    EventManager::RequestEvent(1, 5);
    // Already done at the end of the boss battle; repeated so that the series can also start
    // without it. The ids run without a gap from 0x50560 to 0x50569, so the loop covers ten
    // placements.
    for (std::uint32_t id = kGm0560; id <= kGm0569; ++id)
        Hold(id, 0, 0);
    PlayerRocket::AttachCostumePart(1, 1);
    SoundBgmStopTrack(0, kStageTrack5a0, 10.0f);
    SoundBeginSpecialBgm(1);
    Hold(kGm0505, ObjSetRule::kAnyNumber, 0);
    Hold(kGm056b, 0, 0);
    if (cGameObj* overlay = Placed(kGm056b, 0))
        RocketAscentGimmicks::Words(overlay).start = 1;
    SetRoomObjectDisplayParam(0, 1, kRoom);
    SetRoomObjectDisplayParam(0, 20, kPlanetRoom);
    ambienceMode = 0;
    WarpPlayerToJump(20, 0);
    GameFlags::ClearBits(6, kBlackHold5a0);
    ScriptBeginControl(0);
    if (cGameObj* first = Spawn(kGm0560, 0))
        planet.Set(first);
    PlayRoomEvent(1, 5);
    SetProgressFlag(SCE_FLAG_PLANET_SERIES_BEGIN_EV_END);
    SetProgressFlag(kFlagPlanetStarted);
    ScriptEndControl(0);
    // Spawn waits for each of the ten, so all placements that exist are present before the run
    // begins.
    for (std::uint32_t id = kGm0560; id <= kGm0569; ++id)
        RocketAscentGimmicks::ScriptHook(Spawn(id, 0), 1);
    cGameObj* e606 = Spawn(kEm0606, 0);
    if (gPlayer != nullptr)
        if (cPlayerView* view = View5a0())
            view->WarpToIdle(CameraManager::GetView(0).GetEye(), gPlayer->Angles(), 0, 0, 1, 0, 1);
    if (e606 != nullptr && gPlayer != nullptr) {
        e606->SetPosRot(gPlayer->Position(), e606->Angles(), 1);
        RocketAscentEnemies::Engage(e606);
    }
    Verse5a0(95);
    int won = 0;
    for (;;) {
        PlayerRocket::SetLookPoint(D3DXVECTOR4(0.0f, 500.0f, 3050.0f, 1.0f));
        // Tested before the planet's success, so when both occur in one frame the run is lost.
        if (PlayerRocket::Words().defeated != 0)
            break;
        if (cObj* p = planet.Get(); p != nullptr && RocketAscentGimmicks::Words(p).success != 0) {
            won = 1;
            break;
        }
        ObjManager::NotifyByName(kSkyPiece5a0);
        Pool::Wait(1);
    }
    GameFlags::ClearBits(14, kBikeStageBitT5a0);
    if (won == 0) {
        PadVibrateByType(7, 170, 1, 0, 1.0f);
        RocketAscentEnemies::StopSound(Placed(kEm0606, 0));
        ScriptBeginControl(0xD0000000u);
        SoundBgmStopTrack(0, 78, 10.0f);
        SoundPlaySe("r5a0", 690);
        cGameObj* falling = nullptr;
        for (std::uint32_t id = kGm0561; id <= kGm0569; ++id) {
            cGameObj* p = Placed(id, 0);
            // Keeps the first planet that reports a hit and holds all the others, including any
            // later one that was hit too.
            if (p != nullptr && falling == nullptr && RocketAscentGimmicks::Words(p).hit != 0)
                falling = p;
            else
                Hold(id, 0, 1);
        }
        if (falling != nullptr) {
            // The task stays with the falling planet until it reports the fall complete; only then
            // is em0606 finished and the task parked, so SCE_FLAG_PLANET_SERIES_END is not set on
            // a loss.
            RocketAscentGimmicks::Fall(falling);
            while (RocketAscentGimmicks::Words(falling).fallen == 0)
                Pool::Wait(1);
        }
        RocketAscentEnemies::Finish(Placed(kEm0606, 0));
        WaitForever5a0();
    }
    BattleResultSeqSetFlag4();
    SetProgressFlag(SCE_FLAG_PLANET_SERIES_END_CAM);
    Pool::Wait(180);
    // Off only for the length of event (1, 6).
    effectGroupsOn = 0;
    for (std::uint32_t id = kGm0561; id <= kGm0569; ++id)
        Hold(id, 0, 1);
    PlayRoomEvent(1, 6);
    effectGroupsOn = 1;
    cFadeManager::Set(0, 0xFF000000u, 0, 15, 1, 0, 123, -1);
    // A skip of the first of the three skips the rest.
    StartEventPlayerCounter();
    for (int e : {0x4a, 0x44, 0x46})
        PlayRoomEvent(0, e);
    StopEventPlayerCounter();
    if (cGameObj* e = Placed(kEm0606, 0)) {
        // The player is let go before the object that holds it is deactivated and retired.
        RocketAscentEnemies::ReleasePlayer(e);
        e->Deactivate();
        e->Retire();
    }
    // Disabled but not held like the other planets, because TaskAtmosphere needs it again for the
    // time-out event.
    if (cGameObj* g = Placed(kGm0563, 0))
        g->Disable();
    for (std::uint32_t id = kGm0560; id <= kGm0569; ++id)
        if (id != kGm0563)
            Hold(id, 0, 1);
    SoundEndSpecialBgm();
    SoundBgmStopTrack(0, 78, 10.0f);
    SetRoomObjectDisplayParam(1, 1, kRoom);
    SetProgressFlag(SCE_FLAG_PLANET_SERIES_END);
    ScriptEndControl(0);
}

// TaskAtmosphere. In: em0603 and its done query, the difficulty. State:
// the count and the remaining frames R of the time limit T. Out: the
// countdown shown, the filter switch by count / T (15 below a half, 16
// below three quarters, then 17), the next room on a win, the time-out
// event and flags on R reaching 0.
void cR5a0::TaskAtmosphere(int)
{
    ResetRoomLayerParams();
    PlayerRocket::AttachCostumePart(1, 1);
    SoundBgmStopTrack(0, kStageTrack5a0, 10.0f);
    SoundEndSpecialBgm();
    SetRoomObjectDisplayParam(1, 20, kPlanetRoom);
    SetRoomEffectParam(1, 13, SceneManager::GetCurrentRoom());
    SetProgressFlag(SCE_FLAG_ATMOSPHERE_START);
    SoundBgmPlay(0, 157, 4);
    if (cGameObj* g = Spawn(kGm0563, 0))
        g->Disable();
    ScriptBeginControl(0);
    Pool::Wait(1);
    WarpPlayer(D3DXVECTOR4(-4.48f, 21.59f, -15.33f, 1.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), 1, 1);
    Pool::Wait(1);
    ScriptEndControl(0);
    ambienceMode = 0;
    cGameObj* foe = Spawn(kEm0603, ObjSetRule::kAnyNumber);
    boss.Set(foe);
    Spawn(kPl004f, 10);
    PlayerRocket::LinkToTarget(foe, 6, 1);
    Verse5a0(96);
    const int total = AtmosphereFrames();
    int remaining = total, count = 0, effectDone = 0;
    for (;;) {
        auto* e = dynamic_cast<cGameObj*>(boss.Get());
        if (e != nullptr) {
            PlayerRocket::LinkToTarget(e, 6);
            // Tested before the countdown moves, so a foe defeated on the last remaining frame
            // still counts as a win.
            if (e->IsDefeated() != 0) {
                BattleResultSeqSetFlag4();
                BattleResultSeqSetFlags();
                // The link is renewed every frame while the result sequence plays; the countdown
                // stands still during this wait.
                while (IsBattleResultSeqIdle() == 0) {
                    PlayerRocket::LinkToTarget(boss.Get(), 6);
                    Pool::Wait(1);
                }
                HudTimerReset();
                PlayerRocket::LinkToTarget(nullptr, 0, 1);
                if (cGameObj* partner = Placed(kPl004f, 10))
                    partner->Disable();
                PlayerRocket::LinkToTarget(nullptr, 0);
                // The two closing events are bracketed by one counter, as in TaskPlanetSeries,
                // with a black picture set between them.
                StartEventPlayerCounter();
                SetProgressFlag(kFlagLastEventA);
                PlayRoomEvent(0, 0xec);
                cFadeManager::Set(-1, 0xFF000000u, 0xFF000000u, 10, 0, 0, 123, -1);
                SetProgressFlag(kFlagLastEventB);
                PlayRoomEvent(0, 0x4b);
                SetProgressFlag(SCE_FLAG_ATMOSPHERE_END);
                StopEventPlayerCounter();
                // The win leaves the task here, so kFlagTimeOut and the time-out event below
                // belong to a loss only.
                SceneManager::RequestRoom(kNextRoom, 0, 0);
                return;
            }
        }
        ++count;
        --remaining;
        if (remaining >= 0)
            HudTimerSetValue(remaining);
        // Leaving before the division also covers a total of 0 or 1. The display above gets no
        // negative value.
        if (remaining <= 0)
            break;
        // With a total of 1000, count 499 gives switch 15, 500 gives 16 and 750 gives 17.
        const float part = static_cast<float>(count) / static_cast<float>(total);
        if (part < 0.5f) {
            SelectFilterSwitch(15);
        } else if (part < 0.75f) {
            SelectFilterSwitch(16);
        } else {
            SelectFilterSwitch(17);
            // A one-shot for the last quarter: the effect is started once on the player and once
            // on the partner, while the filter is selected again every frame.
            if (effectDone == 0) {
                effectDone = 1;
                constexpr int kEntryEffect = 3;
                EspManager::CallEffectOnObject(kEffectBank, kEntryEffect, nullptr, gPlayer, kEntryEffect, this, 0);
                EspManager::CallEffectOnObject(kEffectBank, kEntryEffect, nullptr, Placed(kPl004f, 10), kEntryEffect,
                                               this, 0);
            }
        }
        CameraManager::MainCamera().SetDistance(14.0f);
        ObjManager::NotifyByName(kSkyPiece5a0);
        Pool::Wait(1);
    }
    HudTimerReset();
    SetProgressFlag(kFlagTimeOut);
    // gm0563 was disabled at the start of the task; it is shown just for this event and disabled
    // again after it.
    if (cGameObj* g = Spawn(kGm0563, 0))
        g->Enable();
    PlayRoomEvent(1, 0x30);
    if (cGameObj* g = Placed(kGm0563, 0))
        g->Disable();
    // Set on a win as well, so this flag alone does not tell the outcome; kFlagTimeOut does.
    SetProgressFlag(SCE_FLAG_ATMOSPHERE_END);
    PlayerRocket::LinkToTarget(nullptr, 0, 1);
    PlayerRocket::LinkToTarget(nullptr, 0);
}
