/*
 * Runs a large deck that plays commanded motions and breaks apart in stages. Update drains the
 * command queue first, then advances the motion, rebuilds the matrices and pulls the player back
 * towards the deck. Breaking comes from two sides: BreakStep removes one section per command, and
 * PreUpdate removes hatches that were hit. Meshes are hidden on this model and on the attached
 * part together. The deck bone is the common frame for body volumes, hatches, fade points and
 * pulls, so its world matrix must be current before they are worked out.
 */
#include "gimmick/gm01/gm015c.h"

#include "gimmick/base/GimmickEventPalettes.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspCallEffect.h"
#include "hit/cColliderSet.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwGeometry.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/MotionNames.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFlags.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/ObjSet.h"
#include "obj/Player.h"

#include <cmath>
#include <cstdio>

namespace gm015cParts {

constexpr const char* kTag = "gm015c";
constexpr int kDeckBone = 0;
// The motion of each type (type 6 also ends the hatches and starts the
// deck pusher).
constexpr const char* kMotionMembers[gm015c::kMotionTypes] = {
    "gm015c_700.mot", "gm015c_701.mot", "gm015c_70c.mot", "gm015c_70b.mot", "gm015c_70d.mot", "gm015c_70e.mot",
    "gm015c_70f.mot", "gm015c_710.mot", "gm015c_715.mot", "gm015c_712.mot", "gm015c_718.mot", "gm015c_71a.mot"};
constexpr int kLastMotionAttr = 99;
constexpr int kLastMotionEffect = 5;
constexpr std::uint32_t kCollisionChainFlag = 64;

// A body volume's centre in the deck bone's space, with its radius. The order of the rows matters
// to BreakStep: the first break turns on rows 0 to 2, and break k after it turns on row 2 + k, so
// k = 4 uses row 6.
struct cBodyVolume {
    float x, y, z, radius;
};
constexpr cBodyVolume kBody[gm015c::kBodyVolumes] = {{-15.5f, 2.0f, -10.6f, 10.0f}, {-21.0f, 2.0f, 0.0f, 10.0f},
                                                     {-14.0f, 2.0f, 13.0f, 10.0f},  {-17.0f, 2.0f, -10.6f, 10.0f},
                                                     {-7.0f, 0.0f, 2.4f, 5.0f},     {-11.0f, 2.0f, -2.0f, 10.0f},
                                                     {-8.0f, 2.0f, 6.0f, 10.0f}};
constexpr float kBodyHeight = 10.0f, kBodyWeight = 9999990.0f;
constexpr int kBodyClass = 0;
constexpr std::uint32_t kBodyFlags = 4;

// Rows run parallel to kHatchMeshes and hatchBroken, so a hatch keeps the same index in all three.
constexpr float kHatchXZ[gm015c::kHatches][2] = {{-12.0f, -4.0f}, {-12.0f, 4.0f}, {-6.0f, -4.0f}, {-6.0f, 4.0f},
                                                 {0.0f, 4.0f}};
constexpr const char* kHatchMeshes[gm015c::kHatches] = {"_N10", "_N11", "_N12", "_N13", "_N15"};
constexpr float kHatchRadius = 0.8f, kHatchLow = 1.2f, kHatchHigh = 3.2f;
constexpr std::uint32_t kHatchVolumeFlag = 2;
constexpr const char* kSectionMeshes[gm015c::kSections] = {"_N00_", "_N01_", "_N02_", "_N03_", "_N04_"};
constexpr int kHeldEntries = 10, kScriptRoom = -2;

// A point in the deck bone's space and a mesh whose alpha is judged from it. Meshes that share a
// point get the same target and so fade together.
struct cFadeRow {
    float x, y, z;
    const char* mesh;
};
constexpr cFadeRow kFade[] = {
    {-12.0f, 1.8f, -4.0f, "B1_MERGE_N10_H0"}, {-12.0f, 1.8f, -4.0f, "B1_MERGE_N50_H0"},
    {-12.0f, 1.8f, 4.0f, "B1_MERGE_N11_H1"},  {-12.0f, 1.8f, 4.0f, "B1_MERGE_N50_H1"},
    {-6.0f, 1.8f, -4.0f, "B0_MERGE_N03_H2"},  {-6.0f, 1.8f, -4.0f, "B1_MERGE_N12_H2"},
    {-6.0f, 1.8f, 4.0f, "B0_MERGE_N02_H3"},   {-6.0f, 1.8f, 4.0f, "B0_MERGE_N13_H3"},
    {0.0f, 1.8f, 4.0f, "B0_MERGE_N04_H5"},    {0.0f, 1.8f, 4.0f, "B0_MERGE_N15_H5"}};
constexpr float kFadeStep = 0.1f, kFadeBehind = 0.3f, kFadeFacing = 0.8f, kFadeNearSq = 4.0f;

const D3DXVECTOR4 kStartPlace(-131.1288f, -61.8652f, -397.1435f, 1.0f);
constexpr float kStartYaw = 4.712389f;
constexpr float kPusherRadius = 30.0f;
constexpr float kPusherLimitRate = 1.0f, kPusherLimitAngle = 3.14159265f;
constexpr int kPusherPriority = 10;

constexpr float kDeckEdgeX = -4.0f, kDeckReach = 6.5f, kSectionEdgeX = 1.0f, kPullShare = 0.1f;
constexpr int kPaletteMeshes = 22;
constexpr int kPaletteEvents[] = {66, 67};

// The player's new place, through its queue.
void PlacePlayer(const D3DXVECTOR3& p)
{
    // Each coordinate is a command of its own, so a full move needs all three. PullPlayer, the
    // caller, has already ruled out a null gPlayer.
    ObjCommandQueue::Push(gPlayer, kPlayerPlaceX, PlayerCommandFloat(p.x));
    ObjCommandQueue::Push(gPlayer, kPlayerPlaceY, PlayerCommandFloat(p.y));
    ObjCommandQueue::Push(gPlayer, kPlayerPlaceZ, PlayerCommandFloat(p.z));
}

} // namespace gm015cParts

namespace pc = gm015cParts;

cGameObj* gm015c::Part() const
{
    // The reference can yield nothing, a retired object or one that is not a cGameObj. The flag
    // test is what makes the static_cast valid.
    cObj* o = attachedPart.Get();
    return o != nullptr && !o->IsRetired() && (o->flags.load() & kFlagGameObj) != 0 ? static_cast<cGameObj*>(o)
                                                                                       : nullptr;
}

void gm015c::HideOnBoth(const char* name)
{
    // The attached part carries meshes under the same names, so hiding on one model alone could
    // leave a broken piece visible on the other.
    HideMeshesByName(name);
    if (cGameObj* part = Part())
        part->HideMeshesByName(name);
}

int gm015c::PlayFile(const char* member)
{
    char path[48];
    std::snprintf(path, sizeof path, "%s.dat\\%s", pc::kTag, member);
    const MotFile m = MotionAtPath(path);
    // Returning before Play leaves the current motion running when the file is not found.
    if (!m)
        return 0;
    motion.Play(m, 0.0f, 0.0f, timeScale, 0, 0);
    return 1;
}

int gm015c::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    LoadEffectBank(kId, pc::kTag);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    if (cHitScr* hit = CreateCollisionFromPack(0, -1, 1)) {
        SetHitMesh(hit);
        hit->SetFlagsChain(pc::kCollisionChainFlag);
    }
    // The fixed place and yaw (three quarters of a turn) replace whatever the object was given
    // before Init.
    Position() = pc::kStartPlace;
    Angles() = D3DXVECTOR4(0.0f, pc::kStartYaw, 0.0f, Angles().w);
    UpdateMatrices();
    PlayFile(pc::kMotionMembers[kMotionRest]);
    motionType = kMotionRest;
    motionEnded = 0;
    // One update puts the rest motion's pose on the bones before the first regular frame.
    motion.Update();
    SetMeshFlag20(1);
    attachedPart.Clear();
    breakStage = 0;
    // These are the attribute bits that PlayMotion and BreakStep set later, so a new start begins
    // unbroken.
    for (int bit : {pc::kLastMotionAttr, 1, 2, 3, 4})
        ClearMeshAttrBit(bit);
    for (int i = 0; i < kBodyVolumes; ++i)
        if (cObjHit* h = BodyVolume(i)) {
            const pc::cBodyVolume& b = pc::kBody[i];
            h->SetUprightCapsule(D3DXVECTOR4(b.x, b.y, b.z, 1.0f), b.radius, pc::kBodyHeight, pc::kDeckBone, &hitOwner,
                                 pc::kBodyClass, pc::kBodyFlags);
            // Volumes are prepared here but stay off until BreakStep turns on the ones for its
            // section.
            h->Deactivate();
            h->weight = pc::kBodyWeight;
        }
    bodyVolumeTimer = 0.0f;
    if (cModelMesh* plate = FindMesh("B2_N51_F04_"))
        plate->SetDrawLayer(4);
    for (int i = 0; i < kHatches; ++i) {
        hatchBroken[i] = 0;
        cDmgWk* v = Hatch(i);
        if (v == nullptr)
            continue;
        // Both capsule ends hang on the deck bone, at heights 1.2 and 3.2, so the hatch volume
        // moves rigidly with the deck.
        const D3DXVECTOR4 low(pc::kHatchXZ[i][0], pc::kHatchLow, pc::kHatchXZ[i][1], 1.0f);
        const D3DXVECTOR4 high(pc::kHatchXZ[i][0], pc::kHatchHigh, pc::kHatchXZ[i][1], 1.0f);
        v->SetCapsuleTwoBones(0, &hitOwner, pc::kDeckBone, low, pc::kHatchRadius, pc::kDeckBone, high);
        v->flags |= pc::kHatchVolumeFlag;
        v->silent = 1;
    }
    // The null test keeps a repeated Init from creating a second collider. The radius follows the
    // z scale, 30 at scale 1 and 60 at scale 2. The pusher starts disabled, and PlayMotion enables
    // it with the last motion.
    if (deckPusher == nullptr && GetBone(pc::kDeckBone) != nullptr) {
        deckPusher =
            cColliderSet::CreateBoneSphere(&hitOwner, pc::kDeckBone, pc::kPusherRadius * Scale().z, 0, pc::kPusherPriority);
        if (deckPusher != nullptr) {
            deckPusher->SetPushDirection(D3DXVECTOR3(0.0f, 1.0f, 0.0f));
            deckPusher->SetPushLimit(pc::kPusherLimitRate, pc::kPusherLimitAngle);
            deckPusher->DisableChain();
        }
    }
    deckWait = 0.0f;
    sectionPull = 0.0f;
    return 1;
}

void gm015c::CreateChildren()
{
    cObj* made = ObjManager::Create(kPartId, nullptr, -1);
    if (made == nullptr || (made->flags.load() & kFlagGameObj) == 0)
        return;
    attachedPart.Set(made);
    static_cast<cGameObj*>(made)->AttachToBone(this, pc::kDeckBone);
}

void gm015c::Release()
{
    // Clearing the pointer keeps a second Release from removing the collider twice and lets a
    // later Init create a new one.
    if (deckPusher != nullptr) {
        cColliderSet::RemoveCollider(deckPusher);
        deckPusher = nullptr;
    }
    ReleaseEffectBank();
    cRoomObj::Release();
    ReleaseChild(attachedPart);
}

void gm015c::PlayMotion(int type, int unused)
{
    static_cast<void>(unused);
    // The unsigned cast lets one comparison reject negative types too: -1 becomes a very large
    // number.
    if (static_cast<unsigned>(type) >= static_cast<unsigned>(kMotionTypes))
        return;
    PlayFile(pc::kMotionMembers[type]);
    motionType = type;
    motionEnded = 0;
    if (type != kMotionLast)
        return;
    SetMeshAttrBit(pc::kLastMotionAttr);
    EspManager::CallEffectOnObject(kId, pc::kLastMotionEffect, &timeScaleHandle, this, -1, nullptr, 0);
    // Marking each hatch as broken makes PreUpdate ignore further hits on them.
    for (std::uint32_t& h : hatchBroken)
        h = 1;
    // PullPlayer counts this down in scaled time and holds back its pull for the last motion until
    // it runs out.
    deckWait = kDeckWaitFrames;
    if (deckPusher != nullptr)
        deckPusher->EnableChain();
}

void gm015c::BreakStep()
{
    // The stage is also the index of the section to break, so every call takes the next one, and
    // calls after the last section do nothing.
    const std::uint32_t k = breakStage;
    if (k >= static_cast<std::uint32_t>(kSections))
        return;
    HideOnBoth(pc::kSectionMeshes[k]);
    // The set number follows the stage: stage 0 uses 10, stage 2 uses 12.
    ObjSetForEachWithNumber(pc::kHeldEntries + static_cast<int>(k), 1, pc::kScriptRoom);
    if (k != 0)
        SetMeshAttrBit(static_cast<int>(k));
    EspManager::CallEffectOnObject(kId, static_cast<int>(k), &timeScaleHandle, this, -1, nullptr, 0);
    // The first break also strips three further meshes and turns on three volumes, but starts no
    // pull. Later breaks turn on one volume each and pull the player for a time.
    if (k == 0) {
        for (const char* name : {"_N12_", "_N13_", "_N15_"})
            HideOnBoth(name);
        for (int i = 0; i < 3; ++i)
            if (cObjHit* h = BodyVolume(i))
                h->Activate();
    } else {
        if (cObjHit* h = BodyVolume(2 + static_cast<int>(k)))
            h->Activate();
        sectionPull = kSectionPullFrames;
    }
    breakStage = k + 1;
    // The timer is shared by all volumes and restarts with every break, so volumes from an earlier
    // break stay on as long as the newest ones.
    bodyVolumeTimer = kBodyVolumeFrames;
}

void gm015c::HideSideParts()
{
    for (const char* name : {"_N50_", "_N10_", "_N11_"})
        HideOnBoth(name);
}

void gm015c::PreUpdate()
{
    for (int i = 0; i < kHatches; ++i) {
        cDmgWk* v = Hatch(i);
        // Either the stored hit or a current one counts, and a hatch already marked as broken is
        // skipped, so its meshes and sets are handled once.
        if (hatchBroken[i] != 0 || v == nullptr || (v->hit == 0 && v->IsHit() == 0))
            continue;
        v->hit = 0;
        hatchBroken[i] = 1;
        HideOnBoth(pc::kHatchMeshes[i]);
        // Hatches 3 and 4 act on set number 10, the same one that stage 0 of BreakStep uses.
        if (i == 3 || i == 4)
            ObjSetForEachWithNumber(pc::kHeldEntries, 1, pc::kScriptRoom);
    }
}

void gm015c::ApplyCommand(std::int32_t command, std::int32_t value)
{
    // Float arguments travel as 32-bit integers and are turned back by CommandFloat. Step values
    // other than the two listed are ignored.
    if (command == kCommandMotion)
        PlayMotion(value);
    else if (command == kCommandStep && value == kStepBreak)
        BreakStep();
    else if (command == kCommandStep && value == kStepHideSideParts)
        HideSideParts();
    else if (command == kCommandFreeze)
        SetFreeze(CommandFloat(value));
    else if (command == kCommandYaw)
        Angles().y = CommandFloat(value);
}

void gm015c::Update()
{
    // Draining first lets a motion or yaw command take effect in this frame's pose and matrices.
    ObjCommandQueue::DrainInto(*this);
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    // motionEnded still holds the result of the previous frame's update, so the rest motion begins
    // one frame after the returning motion ends.
    if (motionEnded != 0 && motionType == kMotionReturns) {
        PlayFile(pc::kMotionMembers[kMotionRest]);
        motionType = kMotionRest;
    }
    motionEnded = motion.GetMotion() ? motion.Update() : 0;
    // The matrices must be rebuilt before PullPlayer, which inverts the deck bone's world matrix.
    UpdateMatrices();
    // Counts frames, not scaled time. Once it has run out, the volumes are switched off again on
    // every frame.
    if (bodyVolumeTimer > 0.0f) {
        bodyVolumeTimer -= 1.0f;
    } else {
        for (int i = 0; i < kBodyVolumes; ++i)
            if (cObjHit* h = BodyVolume(i))
                h->Deactivate();
    }
    PullPlayer();
}

void gm015c::PullPlayer()
{
    const cModelNode* deck = GetBone(pc::kDeckBone);
    if (gPlayer == nullptr || deck == nullptr)
        return;
    D3DXMATRIX toDeck;
    // D3DXMatrixInverse returns null for a matrix without an inverse. The pull is then skipped and
    // its timers do not run down in that frame.
    if (D3DXMatrixInverse(&toDeck, nullptr, &deck->world) == nullptr)
        return;
    const D3DXVECTOR3 centre = Hw::Xyz(gPlayer->centre);
    D3DXVECTOR3 place = Hw::Xyz(gPlayer->Position());
    bool moved = false;
    // The end-motion pull starts once the deck wait has run out.
    if (motionType == kMotionLast && deckWait > 0.0f) {
        deckWait -= timeScale;
    } else if (motionType == kMotionLast) {
        const D3DXVECTOR3 local = ObjMath::Through(centre, toDeck);
        // Only a player beyond local x = -4 is pulled, towards the point on the deck's x axis at
        // that edge.
        if (local.x < pc::kDeckEdgeX) {
            const D3DXVECTOR3 a = ObjMath::Through(D3DXVECTOR3(pc::kDeckEdgeX, 0.0f, 0.0f), deck->world);
            const D3DXVECTOR3 to = a - centre;
            const float length = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
            const float d = length - pc::kDeckReach;
            if (d > 0.0f && length > 0.0f) {
                // Dividing by length makes the direction a unit vector, so the step is a tenth of
                // the distance beyond the reach. At length 16.5, d is 10 and the player moves 1;
                // within 6.5 there is no pull.
                place += to * (pc::kPullShare * d / length);
                moved = true;
            }
        }
    }
    if (sectionPull > 0.0f) {
        sectionPull -= timeScale;
        D3DXVECTOR3 local = ObjMath::Through(centre, toDeck);
        if (local.x < pc::kSectionEdgeX) {
            // Only local x is changed, so the pull goes straight across the deck. At unit scale, a
            // player at local x = -9 has a gap of 10 and moves 1 this frame. This adds to the step
            // above when both apply.
            local.x = pc::kSectionEdgeX;
            const D3DXVECTOR3 b = ObjMath::Through(local, deck->world);
            place += (b - centre) * pc::kPullShare;
            moved = true;
        }
    }
    // Nothing is queued when no pull applied, so the player's own movement is not overwritten.
    if (moved)
        pc::PlacePlayer(place);
}

void gm015c::UpdateFade()
{
    // While this flag is set, the object is put at full alpha and the per-mesh fading is skipped.
    if (GameFlags::Test(ObjFlags::kAppWord, 0x40000000u)) {
        SetAlpha(1.0f);
        return;
    }
    const cModelNode* deck = GetBone(pc::kDeckBone);
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (deck == nullptr || camera == nullptr)
        return;
    const D3DXVECTOR3 eye = Hw::Xyz(camera->View().GetEye());
    for (const pc::cFadeRow& row : pc::kFade) {
        cModelMesh* mesh = FindMesh(row.mesh);
        if (mesh == nullptr)
            continue;
        const D3DXVECTOR3 p = ObjMath::Through(D3DXVECTOR3(row.x, row.y, row.z), deck->world);
        const D3DXVECTOR3 toP = p - eye;
        const float pSq = toP.x * toP.x + toP.y * toP.y + toP.z * toP.z;
        float target = 1.0f;
        if (gPlayer != nullptr) {
            const D3DXVECTOR3 toPlayer = Hw::Xyz(gPlayer->centre) - eye;
            const float playerSq = toPlayer.x * toPlayer.x + toPlayer.y * toPlayer.y + toPlayer.z * toPlayer.z;
            // The mesh fades only when its point is nearer to the eye than the player is.
            // Requiring pSq above 0 also keeps the division below from dividing by zero.
            if (playerSq > pSq && pSq > 0.0f) {
                const float dot = (toPlayer.x * toP.x + toPlayer.y * toP.y + toPlayer.z * toP.z) /
                                  std::sqrt(playerSq * pSq);
                // The dot product is the cosine between the two view directions, so 0.8 means
                // within about 37 degrees.
                if (dot > pc::kFadeFacing)
                    target = pc::kFadeBehind;
            }
        }
        // Within 2 units of the eye the target becomes 0, and this overrides the partial fade
        // chosen above.
        if (pSq < pc::kFadeNearSq)
            target = 0.0f;
        const float a = mesh->GetAlpha();
        const float step = target - a;
        // Alpha changes by at most 0.1 per call in either direction, so going from 1.0 to 0.3
        // takes about seven calls instead of popping.
        mesh->SetAlpha(a + (step > pc::kFadeStep ? pc::kFadeStep : step < -pc::kFadeStep ? -pc::kFadeStep : step));
    }
}

void gm015c::OnEventBegin(int phase)
{
    // The mesh count must match the one given to ReleaseEventPalettes in OnEventEnd, so that what
    // is built is also released.
    BuildEventPalettes(*this, pc::kPaletteMeshes, pc::kPaletteEvents, phase);
}

void gm015c::OnEventEnd(int)
{
    ReleaseEventPalettes(*this, pc::kPaletteMeshes);
}

// ---- gm015d

int gm015d::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    if (cHitScr* hit = CreateCollisionFromPack(0, -1, 1))
        SetHitMesh(hit);
    SetMeshFlag10(1);
    return 1;
}

void gm015d::PostUpdate()
{
    // The attachment is brought up to date first, so the matrices are built from this frame's
    // placement.
    UpdateAttach();
    UpdateMatrices();
}
