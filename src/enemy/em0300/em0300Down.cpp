// em0300's face down and destruction: a face at 0 hit points goes down
// (32, the first down's scene 33), opens under the player (28), is ridden
// (29), flips the body over to show the core (34, 30) and is destroyed by
// the player's finishing move (35); with no face left the crush (26) ends
// the fight or the player (27). The core check, the stun marker, the
// crawler and burst spawns, the face double and the ring bound by heading.

#include "enemy/em0300.h"
#include "enemy/em0300/em0306.h"
#include "enemy/em0300Names.h"

#include "camera/CameraObjectRequests.h"
#include "esp/EspCallEffect.h"
#include "gimmick/gm03/gm0370.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "model/node/cModelNode.h"
#include "obj/ChildFanOut.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/StunMarker.h"
#include "player/PlayerOffers.h"
#include "player/pl0000.h"
#include "scene/BossCheckpoint.h"
#include "scene/GameOver.h"
#include "sound/SoundApi.h"
#include "sound/SoundSituation.h"
#include "ui/hud/HudFacade.h"
#include "state/GameProgress.h"

#include <cmath>
#include <random>

namespace em0300Down {

// Half a turn is the widest an angle can be off, so a rate of 1 with this step lets an alignment
// or a turn finish in a single call.
constexpr float kPi = 3.1415927f;
constexpr float kIdleBlend = 20.0f, kPartBlend = 40.0f;
// The camera's look at a downed face: its angle and the face's bone.
constexpr float kDownLookAngle = 0.8726646f;
constexpr int kDownLookBone = 50;
constexpr float kNearGrab2 = 400.0f;
constexpr int kCoreWord = 6;
constexpr std::uint32_t kCoreBit = 0x4000000u;
constexpr int kAppWord = 2;
constexpr std::uint32_t kEventOrScript = 0xC0000000u;
constexpr float kCoreFrames = 30.0f;
constexpr int kStunBone = 50, kDoubleBone = 25;
// The stun marker at (0, 4, 2) of the front face's bone 50, twice its size.
constexpr D3DXVECTOR3 kStunAt{0.0f, 4.0f, 2.0f};
constexpr float kStunScale = 2.0f;
constexpr int kCrawlerFirst = 8, kCrawlerLast = 44;
constexpr float kCrawlerRadius2 = 100.0f, kCrawlerHeight = 10.0f;
constexpr std::uint32_t kDoubleWord = 0x80000000u;
// The ring's settled motion under the first down's scene and the
// destruction.
constexpr std::uint32_t kRingSettle = 1;
// The et0003 that bursts under the riding player.
constexpr int kPlayerBurstVariant = 10;

// The flip by the front face and phase 2: motion (with its sequence 0).
constexpr int kFlipMotions[3][2] = {{0x200, 0x20f}, {0x214, 0x215}, {0x212, 0x213}};

constexpr ObjSeqRumble kDestroyRumble[] = {{30, 0.1f, 2}, {31, 1.0f, 5}, {20, 0.3f, 60}, {21, 0.2f, 120}};

std::mt19937& Draws()
{
    // Fixed seed, one generator a thread: the draws repeat from run to run as long as the calls
    // come in the same order, and need no lock.
    static thread_local std::mt19937 g(0x300u);
    return g;
}

float Draw()
{
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(Draws());
}

pl0000* Pl()
{
    return dynamic_cast<pl0000*>(gPlayer);
}

} // namespace em0300Down

namespace dn = em0300Down;

// ---- operations

int em0300::PlayBody(int number, int k, float blend, std::uint32_t playFlags)
{
    return Motions().Play(motion, number, k, blend, timeScale, playFlags);
}

int em0300::FacesDown() const
{
    int n = 0;
    for (int i = 0; i < kFaces; ++i)
        if (const em0302* f = Face(i); f != nullptr && f->down != 0)
            ++n;
    return n;
}

bool em0300::PlayerOnFrontFace() const
{
    const em0302* f = FrontFace();
    return gPlayer != nullptr && f != nullptr && gPlayer->IsOnObject(f) != 0;
}

bool em0300::PlayerNearGrabBone() const
{
    if (gPlayer == nullptr || FrontFace() == nullptr)
        return false;
    // The grab bone is bone 1; without it the body's own position stands in. The casts are there
    // because Position and GetBone are called on a non-const object.
    D3DXVECTOR4 at = const_cast<em0300*>(this)->Position();
    if (const cModelNode* b = const_cast<em0300*>(this)->GetBone(1))
        at = D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f);
    const D3DXVECTOR4 d = gPlayer->centre - at;
    return d.x * d.x + d.y * d.y + d.z * d.z < dn::kNearGrab2;
}

int em0300::CheckCoreBroken()
{
    // Runs the wait between the core's last hit point and the player's finishing action.
    // coreExposed, set by ActCoreExposed, has to be on.
    if (hp <= 0 || IsActive() == 0 || gPlayer == nullptr || coreExposed == 0)
        return 0;
    em0301* core = Segment(coreIndex);
    if (core == nullptr)
        return 0;
    // The core counts as broken at 1, not at 0. Going back above 1 starts the wait over.
    if (core->hp > 1) {
        coreBreakTime = 0.0f;
        return 0;
    }
    coreBreakTime += timeScale;
    GameFlags::SetBits(dn::kCoreWord, dn::kCoreBit);
    gPlayer->hitStopLength = 30.0f;
    // At timeScale 1 the sum is 30 on the 30th call, which still waits; the 31st goes through. The
    // flag bits and the hit stop length are written on each call of the wait.
    if (coreBreakTime <= dn::kCoreFrames)
        return 0;
    coreBreakTime = 0.0f;
    if (pl0000* p = dn::Pl())
        p->EnterAction327(this, faceIndex);
    HwDebugPrint("[em0300] core broken: face %d\n", faceIndex);
    return 1;
}

int em0300::SnapPlayerToCore()
{
    if ((GameFlags::Word(dn::kAppWord).load() & dn::kEventOrScript) != 0 || coreExposed == 0 || gPlayer == nullptr ||
        gPlayer->IsAttached() != 0)
        return 0;
    em0301* core = Segment(coreIndex);
    if (core == nullptr)
        return 0;
    const D3DXVECTOR4 d = gPlayer->Position() - Position();
    if (d.x * d.x + d.y * d.y + d.z * d.z > 400.0f)
        return 0;
    const cModelNode* bone = core->GetBone(0);
    if (bone == nullptr)
        return 0;
    const D3DXMATRIX& w = bone->world;
    // A point 11 along the core bone's third axis. Point and axis are stored before the request
    // goes out, so that they are this call's when it is answered.
    const D3DXVECTOR3 local(0.0f, 0.0f, 11.0f);
    D3DXVECTOR3 at;
    D3DXVec3TransformCoord(&at, &local, &w);
    bossLink.coreSnapPoint = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
    bossLink.coreSnapAxis = D3DXVECTOR4(w._31, w._32, w._33, 0.0f);
    return PushBossRequest(gPlayer, PlayerBossRequest::kSnapToCore, this) ? 1 : 0;
}

void em0300::UpdateStunMarker()
{
    if (hp > 0)
        DecayStun();
    // Judged before the countdown: with 0.5 left and timeScale 1 the timer reaches 0 here, yet the
    // marker is still updated this frame and retired on the next.
    const bool stunned = hp > 0 && stunTimer > 0.0f;
    if (stunned)
        stunTimer = std::max(stunTimer - timeScale, 0.0f);
    em0302* f = FrontFace();
    if (f == nullptr || !stunned) {
        RetireChild(stunMarker);
        return;
    }
    StunMarker::UpdateAtBonePoint(*f, stunMarker, true, dn::kStunBone, dn::kStunAt, dn::kStunScale);
}

int em0300::SpawnFaceCrawler()
{
    em0302* f = FrontFace();
    if (f == nullptr || gPlayer == nullptr)
        return kNoCrawlerBone;
    const D3DXVECTOR3 c(gPlayer->centre.x, gPlayer->centre.y, gPlayer->centre.z);
    // The first bone whose space holds the player wins, so the lower number goes first where two
    // overlap. A singular matrix has no inverse and is passed over.
    for (int b = dn::kCrawlerFirst; b <= dn::kCrawlerLast; ++b) {
        const cModelNode* bone = f->GetBone(b);
        if (bone == nullptr)
            continue;
        D3DXMATRIX inv;
        if (D3DXMatrixInverse(&inv, nullptr, &bone->world) == nullptr)
            continue;
        D3DXVECTOR3 l;
        D3DXVec3TransformCoord(&l, &c, &inv);
        // A cylinder on the bone's z axis, radius 10, height 0 to 10. Player at local (6, 7, 5):
        // 36 + 49 = 85, inside; (8, 7, 5): 113, outside.
        if (l.x * l.x + l.y * l.y > dn::kCrawlerRadius2 || l.z < 0.0f || l.z > dn::kCrawlerHeight)
            continue;
        ObjSpawnInfo spawn;
        spawn.Init();
        // Phase 0 gives variant 1 without using up a draw; later phases give 0 or 1 at even odds.
        spawn.variant = phase != 0 && dn::Draw() > 0.5f ? 0 : 1;
        spawn.position = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
        cObj* o = ObjManager::Create(kEm0308, &spawn, -1);
        // Nine bones centred on the one found: b 8 gives 4 to 12, b 44 gives 40 to 48. The last
        // argument can be true from phase 2 on.
        if (em0308* crawler = AsEm0308(o))
            crawler->Bind(f, b - 4, b + 4, phase >= 2 && dn::Draw() > 0.5f);
        HwDebugPrint("[em0300] crawler at bone %d%s\n", b, o != nullptr ? "" : " (not made)");
        return b;
    }
    return kNoCrawlerBone;
}

int em0300::SpawnBurstAtPlayer()
{
    auto* p = dn::Pl();
    if (p == nullptr || p->IsGrounded() == 0)
        return 0;
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.variant = dn::kPlayerBurstVariant;
    spawn.position = gPlayer->Position();
    spawn.rotation = gPlayer->RotationMatrix();
    ObjManager::Create(kEt0003, &spawn, -1);
    ++burstSpawns;
    return 1;
}

void em0300::SpawnFaceDouble()
{
    // Retired first, as the handle is overwritten at the end and the old double could not be
    // reached through it after that.
    RetireChild(faceDouble);
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.spawnFlags = dn::kDoubleWord;
    spawn.variant = faceIndex;
    cObj* o = ObjManager::Create(em0302::kId, &spawn, -1);
    auto* d = dynamic_cast<em0302*>(o);
    if (d == nullptr)
        return;
    if (em0301* s = Segment(faceIndex))
        d->link.Attach(s, dn::kDoubleBone);
    // The double stays out of play until the destruction takes it in.
    ObjCommandQueue::Push(d, Em0300Commands::kKeepActive, 0);
    faceDouble.Set(d);
}

// ActFaceFlip hides these twelve and ActFaceDestroyed shows them again; both loops must cover the
// same numbers, or a mesh stays hidden.
void em0300::HideMeshSet()
{
    for (int n = 1; n <= 12; ++n)
        HideMesh(n);
}

void em0300::ShowMeshSet()
{
    for (int n = 1; n <= 12; ++n)
        ShowMesh(n);
}

void em0300::BindRingByHeading()
{
    const float h = GetFaceYaw();
    const D3DXMATRIX& r = RotationMatrix();
    // (0, 0, 1) turned about y by h, then by the rotation matrix.
    const float x0 = std::sin(h), z0 = std::cos(h);
    const float x = x0 * r._11 + z0 * r._31, z = x0 * r._13 + z0 * r._33;
    // When no ring is found for the heading, the earlier binding stays in place.
    if (cObj* found = ObjManager::FindRingByHeading(Position(), std::atan2(x, z)))
        ring.Set(found);
}

void em0300::SnapToRing()
{
    // The ring is bound from the heading before the turn; the align and the turn then finish at
    // once, and the matrices are renewed so that the destruction starts from the new pose.
    BindRingByHeading();
    AlignUpright(1.0f, dn::kPi);
    TurnFace(1.0f, dn::kPi);
    UpdateMatrices();
    StartAction(kActFaceDestroyed);
}

int em0300::LayoutAfterDestruction() const
{
    // ActFaceDestroyed raises phase before calling this. Phase 1 looks for the face that is down
    // and gives 1 + i; later phases look for one still up and give 4 + i. Example: face 2 down in
    // phase 1 gives 3, face 0 left in phase 2 gives 4. 0 means no match, and the checkpoint is
    // then not written.
    const bool wantDown = phase == 1;
    if (phase < 1)
        return 0;
    for (int i = 0; i < kFaces; ++i)
        if (const em0302* f = Face(i); f != nullptr && (f->down != 0) == wantDown)
            return (wantDown ? 1 : 4) + i;
    return 0;
}

// ---- 32 and 33

void em0300::CheckFaceDown()
{
    // Tested first and at whatever step: a player standing on the downed face opens it, even at
    // step 5 when the action is about to end.
    if (PlayerOnFrontFace()) {
        StartAction(kActFaceOpen);
        return;
    }
    const em0302* f = FrontFace();
    const bool ended = f != nullptr && f->endWord != 0;
    // The fall has ended. The first time the scene (33) is put in between, and it comes back to
    // step 2 by itself; later falls go straight to step 2.
    if (step == 1 && ended) {
        if (sceneDone == 0) {
            sceneDone = 1;
            if (pl0000* p = dn::Pl())
                SetLinkedAction332(p, this);
            StartAction(kActFirstDownScene);
        } else {
            step = 2;
        }
    } else if (step == 5 && ended) {
        StartAction(kActIdle);
    }
}

void em0300::ActFaceDown()
{
    noDamageTimer = 2.0f;
    cameraCueAttack = 1;
    const bool second = parameter != 0;
    em0302* f = FrontFace();
    if (step == 0) {
        BindRingByHeading();
        PlayBody(0x000, -1, dn::kIdleBlend);
        FaceMotion(f, second ? 12 : 8);
        SideMotion(SideA(), 0, dn::kPartBlend);
        SideMotion(SideB(), 1, dn::kPartBlend);
        SideMotion(Side(sideC), 2, dn::kPartBlend);
        actionTimer2 = 45.0f;
        ReleaseRingA();
        ReleaseRingB();
        step = 1;
    }
    switch (step) {
    case 1:
        if (gPlayer != nullptr)
            ObjCommandQueue::Push(gPlayer, kPlayerEndSlowState, 0);
        if (actionTimer2 > 0.0f) {
            // Counts whole frames, not timeScale, so the look lasts 45 calls even in slow motion.
            actionTimer2 -= 1.0f;
            // The game camera looks at the downed face while the timer runs.
            if (f != nullptr)
                CameraObjectRequests::AskLookAt(f, dn::kDownLookAngle, dn::kDownLookBone);
        }
        TurnFace(0.1f, 0.5235988f);
        motion.Update();
        break;
    case 2:
        // Step 2 is entered from CheckFaceDown or straight from the scene's end, which skips the
        // set-up of step 0. It falls through, so the first call already takes timeScale off the
        // 600.
        FaceMotion(f, second ? 13 : 9);
        PartSwitch(f, Em0300Commands::kMeshFlag2Off);
        step = 3;
        actionTimer = 600.0f;
        [[fallthrough]];
    case 3:
        // Held at 2 so that UpdateStunMarker keeps the marker up for as long as step 3 lasts.
        stunTimer = 2.0f;
        motion.Update();
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f) {
            PartSwitch(f, Em0300Commands::kMeshFlag2On);
            step = 4;
        }
        break;
    case 4:
        FaceMotion(f, second ? 14 : 10);
        // The face's hit points are set to a quarter of its maximum: 1000 gives 250. Step 5 then
        // waits for CheckFaceDown to see the motion end.
        if (f != nullptr)
            ObjCommandQueue::Push(f, Em0300Commands::kSetHp, f->maxHp / 4);
        step = 5;
        actionTimer = 60.0f;
        motion.Update();
        break;
    default: motion.Update(); break;
    }
    AlignUpToTarget(1.0f, dn::kPi);
}

void em0300::CheckFirstDownScene()
{
    // Enters 32 at step 2 with parameter 0: from step 0 the fall would play over again.
    if (step >= 1)
        if (const em0302* f = FrontFace(); f != nullptr && f->endWord != 0)
            SetAction(kModeNormal, kActFaceDown, 2, 0);
}

void em0300::ActFirstDownScene()
{
    noDamageTimer = 2.0f;
    cameraCueAttack = 1;
    if (step == 0) {
        BindRingByHeading();
        PlayIdleBody(dn::kIdleBlend);
        FaceMotion(FrontFace(), 11);
        SegmentMotion(Segment(coreIndex), 9);
        gm0370::QueuePlayMotion(Ring(), dn::kRingSettle);
        gFirstDownScene = 0;
        step = 1;
    }
    motion.Update();
    AlignUpToTarget(1.0f, dn::kPi);
}

// ---- 28 and 29

namespace {

// The grounded player turns the body; the player's timed float.
void RideTurn(em0300& e)
{
    if (e.lyingVariant == 0 && em0300Down::Pl() != nullptr && em0300Down::Pl()->IsGrounded() != 0) {
        // 0.2 degrees a frame at timeScale 1, 12 degrees in 60 frames; wrapped so that a long ride
        // does not let the angle grow.
        e.Angles().y = WrapAngle(e.Angles().y + e.timeScale * 0.0034906585f);
        e.AlignUpright(0.05f, 0.0872665f);
    }
    if (gPlayer != nullptr)
        ObjCommandQueue::Push(gPlayer, kPlayerBossRequest, PlayerBossRequest::Make(PlayerBossRequest::kTimedFloat, 0));
}

// The player reached the grab bone (or left the face): the ride on the
// node and the flip.
void StartFlip(em0300& e)
{
    if (pl0000* p = em0300Down::Pl())
        SetLinkedAction326(p, &e, e.faceIndex);
    e.SetAction(cObj::kModeNormal, em0300::kActFaceFlip, 0, e.faceIndex);
}

} // namespace

void em0300::CheckFaceOpen()
{
    if (step >= 1 && gPlayer != nullptr)
        if (const em0302* f = FrontFace(); f != nullptr && f->endWord != 0)
            StartAction(kActFaceRide);
}

void em0300::ActFaceOpen()
{
    flags.fetch_and(~kFlagBodyPush);
    faceLinked = 1;
    if (step == 0) {
        PlayIdleBody(dn::kIdleBlend);
        FaceMotion(FrontFace(), 15);
        PartSwitch(FrontFace(), Em0300Commands::kCollidersOn);
        SideMotion(SideA(), 30, dn::kPartBlend);
        SideMotion(SideB(), 31, dn::kPartBlend);
        step = 1;
    }
    motion.Update();
    if (gPlayer == nullptr)
        return;
    RideTurn(*this);
    if (PlayerNearGrabBone())
        StartFlip(*this);
}

void em0300::ActFaceRide()
{
    flags.fetch_and(~kFlagBodyPush);
    faceLinked = 1;
    if (step == 0) {
        PlayIdleBody(3.0f);
        FaceMotion(FrontFace(), 18);
        // The count picks the sides' motions: 0 gives 32 and 33, 1 gives 34 and 33, 2 gives 34 and
        // 35.
        parameter = FacesDown();
        SideMotion(SideA(), parameter == 0 ? 32 : 34, dn::kPartBlend);
        SideMotion(SideB(), parameter >= 2 ? 35 : 33, dn::kPartBlend);
        step = 1;
        actionTimer = 60.0f;
        actionTimer2 = 300.0f;
        crawlerBone = 999;
        actionCounter = 1;
    }
    motion.Update();
    if (gPlayer == nullptr)
        return;
    // Reaching the bone and leaving the face both end the ride, and the return keeps a crawler
    // from being spawned in the frame that flips.
    if (PlayerNearGrabBone() || !PlayerOnFrontFace()) {
        StartFlip(*this);
        return;
    }
    actionTimer -= timeScale;
    if (actionTimer <= 0.0f) {
        crawlerBone = SpawnFaceCrawler();
        --actionCounter;
        // After the first 60 frames the next crawler takes 200 to 260 in phase 1, 100 to 160 in
        // phase 2 and 300 to 360 otherwise.
        actionTimer = dn::Draw() * 60.0f + (phase == 1 ? 200.0f : phase == 2 ? 100.0f : 300.0f);
        actionCounter = 1;
    }
    RideTurn(*this);
    actionTimer2 -= timeScale;
    // Reset once a burst was asked for; while the player is in the air SpawnBurstAtPlayer gives 0,
    // the timer stays run out and the burst follows at landing.
    if (actionTimer2 <= 0.0f && SpawnBurstAtPlayer() == 1)
        actionTimer2 = 300.0f;
}

// ---- 34 and 30

void em0300::ActFaceFlip()
{
    flags.fetch_and(~kFlagBodyPush);
    noDamageTimer = 2.0f;
    if (step == 0) {
        // The unsigned comparison sends -1 as well as 3 and up to row 0, keeping the index inside
        // the table. Example: face 1 in phase 2 takes 0x215.
        const int front = static_cast<unsigned>(faceIndex) < 3u ? faceIndex : 0;
        const int number = dn::kFlipMotions[front][phase == 2 ? 1 : 0];
        PlayBody(number, 0, 0.0f);
        FaceMotion(FrontFace(), 19);
        PartSwitch(FrontFace(), Em0300Commands::kMeshFlag2On);
        // Colliders pass from the front face to the core here, and the core's go off again in
        // ActFaceDestroyed.
        PartSwitch(FrontFace(), Em0300Commands::kCollidersOff);
        SegmentMotion(Segment(coreIndex), 4);
        PartSwitch(Segment(coreIndex), Em0300Commands::kMeshFlag2Off);
        PartSwitch(Segment(coreIndex), Em0300Commands::kCollidersOn);
        SideMotion(SideA(), 64, dn::kPartBlend);
        SideMotion(SideB(), 65, dn::kPartBlend);
        ReleaseRingA();
        ReleaseRingB();
        HideMeshSet();
        flipStarted = 1;
        step = 1;
    }
    if (motion.Update() != 0) {
        StartAction(kActCoreExposed);
        return;
    }
    if (motion.seq.TestFlagA(30) != 0)
        SetPadVibration(0, 1.0f, 1.0f, 15, 0);
}

void em0300::ActCoreExposed()
{
    flags.fetch_and(~kFlagBodyPush);
    // Opens the gate in CheckCoreBroken and SnapPlayerToCore, which return 0 without it.
    coreExposed = 1;
    switch (step) {
    case 0:
        PlayBody(0x010, -1, dn::kIdleBlend);
        FaceMotion(FrontFace(), 16);
        PartSwitch(FrontFace(), Em0300Commands::kBodyPushOn);
        SideMotion(SideA(), 36, dn::kPartBlend);
        SideMotion(SideB(), 37, dn::kPartBlend);
        ReleaseRingA();
        ReleaseRingB();
        SegmentMotion(Segment(coreIndex), 2);
        actionTimer = 30.0f;
        if (parameter == 0)
            parameter = 1;
        actionTimer2 = 30.0f;
        step = 1;
        [[fallthrough]];
    case 1:
        motion.Update();
        actionTimer2 -= timeScale;
        if (actionTimer2 <= 0.0f) {
            actionTimer2 = 300.0f;
            const float r = dn::Draw();
            // One draw picks the side: 0.2 gives A alone, 0.5 gives B alone, 0.9 gives both with
            // motions of their own.
            if (r <= 0.33f) {
                SideMotion(SideA(), 60, dn::kPartBlend);
            } else if (r <= 0.66f) {
                SideMotion(SideB(), 62, dn::kPartBlend);
            } else {
                SideMotion(SideA(), 61, dn::kPartBlend);
                SideMotion(SideB(), 63, dn::kPartBlend);
            }
        }
        break;
    case 2:
        PlayBody(0x208, -1, 3.0f);
        FaceMotion(FrontFace(), 17);
        PartSwitch(FrontFace(), Em0300Commands::kBodyPushOn);
        SegmentMotion(Segment(coreIndex), 3);
        // Step 3 waits for 0x208 to end and goes back to step 0, which starts the exposed pose and
        // the strike timer anew.
        step = 3;
        actionTimer2 = 30.0f;
        [[fallthrough]];
    default:
        if (motion.Update() != 0)
            step = 0;
        break;
    }
}

// ---- 35

void em0300::ActFaceDestroyed()
{
    flags.fetch_and(~kFlagBodyPush);
    noDamageTimer = 2.0f;
    em0302* f = FrontFace();
    if (step == 0) {
        // phase is still the old count here: 0 for the first face, 1 and 2 for the later ones.
        // Those take other motions and a double, which must be made before FaceMotion asks for it.
        const bool late = phase == 1 || phase == 2;
        PlayBody(late ? 0x20c : 0x201, 0, 0.0f);
        FaceMotion(f, late ? 24 : 22);
        if (late)
            SpawnFaceDouble();
        FaceMotion(FaceDouble(), late ? 23 : 21);
        SegmentMotion(Segment(coreIndex), late ? 7 : 6);
        PartSwitch(Segment(coreIndex), Em0300Commands::kMeshFlag2On);
        PartSwitch(Segment(coreIndex), Em0300Commands::kCollidersOff);
        SideMotion(SideA(), 0, 0.0f);
        SideMotion(SideB(), 1, 0.0f);
        SideMotion(Side(sideC), 2, 0.0f);
        gm0370::QueuePlayMotion(Ring(), dn::kRingSettle);
        ShowMeshSet();
        step = 1;
    }
    // Kept in a variable because the flags of the last frame still have to be served before the
    // action is left.
    const bool ended = motion.Update() != 0;
    if (motion.seq.TestFlagA(6) != 0) {
        PartSwitch(f, Em0300Commands::kShutDownFace);
        if (em0302* d = FaceDouble()) {
            ObjCommandQueue::Push(d, Em0300Commands::kKeepActive, 1);
            PartSwitch(d, Em0300Commands::kKillEffects);
        }
    }
    ObjRumbleOnSeqFlags(*this, dn::kDestroyRumble);
    if (phase == 1 && motion.seq.TestFlagA(19) != 0)
        SoundBgmStopTrack(0, 77, 150.0f);
    if (phase == 1 && motion.seq.TestFlagA(18) != 0) {
        SoundSetBgmSituation(0, 105);
        SoundBgmPlay(0, 105, 0);
    }
    if (!ended)
        return;
    // Raised before LayoutAfterDestruction, which reads the new count: after the first destruction
    // it must find 1.
    ++phase;
    if (f != nullptr)
        f->Disable();
    ReleaseFaceDouble();
    SegmentMotion(Segment(coreIndex), 8);
    if (const int layout = LayoutAfterDestruction(); layout != 0) {
        BossCheckpoint::Word() = static_cast<std::uint32_t>(layout);
        ++layoutsSaved;
        HwDebugPrint("[em0300] face %d destroyed: layout %d\n", faceIndex, layout);
    }
    // With a face left the spin picks the next front one. With none, lyingVariant decides between
    // the death and the crush.
    if (FacesInPlay() == 0)
        StartAction(lyingVariant != 0 ? kActDeath : kActCrush);
    else
        StartAction(kActSpinToFace);
}

// ---- 26 and 27

void em0300::ActCrush()
{
    ShowHealthGauge();
    if (step == 0) {
        PlayBody(0x108, 0, 0.0f);
        EspManager::CallEffectOnObject(kOwner, 24, &timeScaleHandle, this, -1, nullptr, 0x80000000u);
        faceIndex = chosenFace = 0;
        SetFaceLayout(0);
        for (int i = 0; i < kSides; ++i)
            SideMotion(Side(i), 38, dn::kPartBlend);
        step = 1;
        onceFlag = 1;
    }
    motion.Update();
    BindRingUnderPlayer();
    // The once flag waits for a bound ring: with none on the first frame, the ring is cleared and
    // the others sunk on the first frame that has one.
    if (cGameObj* r = Ring(); r != nullptr && onceFlag != 0) {
        onceFlag = 0;
        ClearCollisionAttributes(r);
        ObjManager::SinkOtherRings(r);
    }
    TurnFace(0.1f, 0.05235988f);
    motion.ApplyRootMotion(1.0f, 1.0f);
    AlignUpToTarget(tiltRate, tiltStep);
    if (motion.seq.TestFlagA(2) != 0)
        OfferCrush(this);
    if (motion.seq.TestFlagA(6) != 0)
        SlowWorldFor(gPlayer, false);
    if (motion.seq.TestFlagA(4) != 0 && gPlayer != nullptr) {
        StartAction(kActCrushEnd);
        EnterCrushedDeath(gPlayer, this);
        return;
    }
    if (motion.seq.TestFlagA(30) != 0)
        SetPadVibration(0, 0.2f, 0.2f, 30, 0);
}

void em0300::ActCrushEnd()
{
    if (step == 0) {
        PlayBody(0x20e, 0, 0.0f);
        EspManager::CallEffectOnObject(kOwner, 25, &timeScaleHandle, this, -1, nullptr, 0x80000000u);
        for (int i = 0; i < kSides; ++i)
            SideMotion(Side(i), 38, dn::kPartBlend);
        onceFlag = 1;
        HudShowActionPrompt(41, 15);
        SetPadVibration(0, 0.8f, 0.8f, 60, 0);
        SoundPlaySeOnObject("gm0370", 0, this, 0);
        step = 1;
    }
    // Step 1 in the test makes the game over start once; at step 2 the motion still advances but
    // nothing more is set off.
    if (motion.Update() != 0 && step == 1) {
        step = 2;
        HwDebugPrint("[em0300] the player is crushed: game over\n");
        StartGameOver(0);
    }
}
