/*
 * Breaks a row of seven parts one by one. Init ties a hit capsule and a collision mesh to each
 * part's bone; PreUpdate turns a hit into a broken part and swaps its standing neighbours' meshes
 * for edge effects, and Update counts down to switching the collision off and runs the collapse
 * motion. broken, edgeShown and collisionTimer carry each part's state between them, and Reset and
 * BreakAll write all three at once. Edge effects are keyed by part index with this object as key
 * owner, which is how a later break removes them.
 */
#include "gimmick/gm01/gm017e.h"

#include "effectobj/et0206.h"
#include "esp/EspCallEffect.h"
#include "hit/ColMeshManager.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/ObjSoundPort.h"
#include "obj/cBankHolderObj.h"
#include "state/GameProgress.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kRowBank = "gm017e";
constexpr int kRowExtraBreak = 7, kRowEdgeBase = 10, kRowExtraEdge = 17;
constexpr float kRowVolumeRadius = 2.0f, kRowVolumeLength = 10.0f;
constexpr int kRowVolumeSide = 1;
constexpr std::uint32_t kRowVolumeFlag = 0x2;
constexpr std::uint32_t kRowMatrixWord = 6, kRowMatrixHold = 0x10000000u;
constexpr float kRowWallLift = 8.0f, kRowWallAhead = 2.5f, kRowWallFrames = 5.0f;

void PartName(char* out, std::size_t size, int i)
{
    // Part 3 gives "N03"; the callers' eight bytes hold any index of the row.
    std::snprintf(out, size, "N%02d", i);
}

} // namespace

int gm017e::Init()
{
    if (LoadPackModel(*this, "gm017e") == 0)
        return 0;
    CreateCollisionFromPack(0, -1, 1);
    bank.Load(*this, kId, kRowBank, "gm017e.dat\\gm017e.eff");
    LoadSoundBank();
    for (int i = 0; i < kParts; ++i) {
        broken[i] = edgeShown[i] = 0;
        // The idle value lies above kCollisionDelay, which is how Update knows that a countdown is
        // not running.
        collisionTimer[i] = kIdleTimer;
        partCollision[i] = ColMeshManager::FindByOwner(&colOwner, colOwner.GetBoneMatrix(i));
        if (partCollision[i] != nullptr)
            partCollision[i]->ClearFlagsChain(kWalkableFlag);
        SetPartCollision(i, true);
    }
    running = 0;
    runTime = 0.0f;
    for (int i = 0; i < kParts; ++i)
        if (cDmgWk* v = PartVolume(i)) {
            v->SetCapsule(kRowVolumeSide, &hitOwner, i, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kRowVolumeRadius,
                          kRowVolumeLength);
            v->flags |= kRowVolumeFlag;
            v->AddAcceptType(kBreakType);
        }
    PlayMotionFile("gm017e.dat\\gm017e_000.mot");
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    UpdateMatrices();
    const int d = gGameProgress.difficulty;
    // On other difficulties the wall reference stays empty, and PreUpdate skips the wall when it
    // finds none.
    if ((d == 0 || d == 1) && GetBone(0) != nullptr) {
        const cModelNode* b0 = GetBone(0);
        const D3DXVECTOR3 p = ObjMath::Through(D3DXVECTOR3(0.0f, kRowWallLift, 0.0f), b0->world);
        wall.Set(ObjManager::Create(kWallId, nullptr, -1));
        if (et0206* w = ObjLiveAs<et0206>(wall.Get())) {
            w->SetNormal(0.0f, 0.0f, 1.0f);
            w->PlaceAt(p.x, p.y, p.z);
            // The wall starts without pushing bodies; the first break with a standing part after
            // it turns the push on.
            w->flags.fetch_and(~cObj::kFlagBodyPush);
        }
    }
    SetCenterBone(-1);
    return 1;
}

void gm017e::SetPartCollision(int i, bool on)
{
    ColMeshManager::SetOwnerMeshEnabled(&colOwner, colOwner.GetBoneMatrix(i), on);
}

void gm017e::HidePart(int i)
{
    char name[8];
    PartName(name, sizeof name, i);
    HideMeshesByName(name);
}

void gm017e::ShowPart(int i)
{
    char name[8];
    PartName(name, sizeof name, i);
    ShowMeshesByName(name);
}

void gm017e::ShowEdge(int k)
{
    if (bank.registered != 0) {
        EspManager::CallEffectOnObject(kId, kRowEdgeBase + k, &timeScaleHandle, this, k, this, 0);
        // Part 0 has a second edge effect under the same key, so one kill removes both. For other
        // parts the effect is 10 plus the index, 13 for part 3.
        if (k == 0)
            EspManager::CallEffectOnObject(kId, kRowExtraEdge, &timeScaleHandle, this, 0, this, 0);
    }
    // Set even when the bank is not registered, so the mesh is swapped out once either way.
    edgeShown[k] = 1;
}

void gm017e::StartMotion()
{
    running = 1;
    ObjSoundPlaySeOnObject(kRowBank, 0, this, 0);
}

void gm017e::Reset()
{
    // Edge effects are killed as the whole meshes come back, or both would show. The motion, its
    // run time and the wall are left as they are.
    for (int i = 0; i < kParts; ++i) {
        broken[i] = edgeShown[i] = 0;
        collisionTimer[i] = kIdleTimer;
        SetPartCollision(i, true);
        EspManager::KillByKey(i, this, 0);
        ShowPart(i);
    }
}

void gm017e::BreakAll()
{
    for (int i = 0; i < kParts; ++i) {
        // edgeShown is set along with broken so that the end of the motion in Update does not
        // start an edge on a part already gone.
        broken[i] = edgeShown[i] = 1;
        collisionTimer[i] = kIdleTimer;
        SetPartCollision(i, false);
        EspManager::KillByKey(i, this, 0);
        HidePart(i);
    }
}

void gm017e::PreUpdate()
{
    Activate();
    flags.fetch_or(0xe);
    for (int i = 0; i < kParts; ++i) {
        cDmgWk* v = PartVolume(i);
        // A hit already recorded on the volume counts as its own query's.
        if (v == nullptr || (v->hit == 0 && v->IsHit() == 0))
            continue;
        v->hit = 0;
        // A hit on a part already broken skips the effects and the timer, but still checks the
        // neighbours below.
        if (broken[i] == 0) {
            // The break effects carry no key: the kill of the part's keyed
            // edge below leaves them running.
            bank.Start(*this, i, -1, nullptr);
            if (i == 0)
                bank.Start(*this, kRowExtraBreak, -1, nullptr);
            else
                ObjSoundPlaySeOnObject(kRowBank, 1, this, i);
            broken[i] = 1;
            HwDebugPrint("[gm017e] part %d broken\n", i);
            collisionTimer[i] = kCollisionDelay;
            // Needed when a neighbour fell first and this part already shows an edge. Parts run in
            // rising order, so if 2 and 3 are hit in one frame, the edge that 2 gives 3 is killed
            // here when 3 takes its turn.
            EspManager::KillByKey(i, this, 0);
        }
        HidePart(i);
        if (i >= 1) {
            const int k = i - 1;
            // Breaking part 2 hides N02 and gives parts 1 and 3 edge effects 11 and 13 in place of
            // their meshes.
            if (broken[k] == 0 && edgeShown[k] == 0) {
                ShowEdge(k);
                HidePart(k);
            }
        }
        if (i <= kParts - 2) {
            const int k = i + 1;
            if (broken[k] == 0) {
                if (edgeShown[k] == 0) {
                    ShowEdge(k);
                    HidePart(k);
                }
                // The wall moves to the next standing part, 8 up and 2.5 ahead in that bone's
                // space, over 5 frames. Breaking the last part does not move it, as there is no
                // next one.
                et0206* w = ObjLiveAs<et0206>(wall.Get());
                if (const cModelNode* bk = GetBone(k); w != nullptr && bk != nullptr) {
                    const D3DXVECTOR3 t = ObjMath::Through(D3DXVECTOR3(0.0f, kRowWallLift, kRowWallAhead), bk->world);
                    w->MoveTo(t.x, t.y, t.z, kRowWallFrames, k == kParts - 1 ? std::uint32_t{et0206::kEndStopPush} : 0u);
                    w->flags.fetch_or(cObj::kFlagBodyPush);
                }
            }
        }
    }
}

void gm017e::Update()
{
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    for (int i = 0; i < kParts; ++i) {
        if (collisionTimer[i] > kCollisionDelay)
            continue;
        // Counts calls, not scaled time: from 30 the value is 0 after 30 updates, and the 31st
        // takes it below 0 and switches the collision off.
        collisionTimer[i] -= 1.0f;
        if (collisionTimer[i] < 0.0f) {
            collisionTimer[i] = kIdleTimer;
            SetPartCollision(i, false);
        }
    }
    if (running != 0) {
        if (motion.Update() != 0) {
            running = 0;
            // An edge already standing is not started twice; the mesh is hidden in both cases.
            if (edgeShown[0] == 0 && bank.registered != 0)
                EspManager::CallEffectOnObject(kId, kRowEdgeBase, &timeScaleHandle, this, 0, this, 0);
            HidePart(0);
        }
        if (runTime < kRunLimit)
            runTime += timeScale;
        const cModelNode* b1 = GetBone(1);
        const cModelNode* b2 = GetBone(2);
        cModelNode* pushed = GetBone(kPushedBone);
        // Moves bone 7 along the line from bone 1 to bone 2. At time scale 1 runTime is 1 to 37
        // here, so there are 37 pushes of 0.32.
        if (runTime < kPushFrames && b1 != nullptr && b2 != nullptr && pushed != nullptr) {
            D3DXVECTOR3 d(b2->world._41 - b1->world._41, b2->world._42 - b1->world._42, b2->world._43 - b1->world._43);
            const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            // Bones at the same place give no direction, and the division below would fail.
            if (length > 0.0f) {
                d = d * (kPushStep * timeScale / length);
                pushed->translation.x += d.x;
                pushed->translation.y += d.y;
                pushed->translation.z += d.z;
            }
        }
    }
    UpdateMatrices();
}

void gm017e::PostUpdate()
{
    if (!GameFlags::Test(kRowMatrixWord, kRowMatrixHold))
        UpdateMatrices();
}

void gm017e::Release()
{
    EspManager::KillByKey(0, this, 0);
    bank.Release();
    cGameObj::Release();
}
