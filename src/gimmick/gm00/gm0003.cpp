/*
 * Runs a socket through three actions, each waiting on state that the holder base keeps.
 * ActWaiting polls for the held object that FieldStart creates, ActInserted waits for the
 * attachment that FieldFinish makes, and ActDone stays put. UpdateFade stands apart from the
 * actions and sets the object's alpha from how near the line between player and camera runs to its
 * meshes.
 */
#include "gimmick/gm00/gm0003.h"

#include "esp/EspCallEffect.h"
#include "hit/geom/GeomSegments.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>

namespace {

using SocketActions = ObjActionTable<gm0003, gm0003::kActionCount>;
constexpr int kSocketChannel = 0;
const D3DXVECTOR4 kMarkerOffset{0.0f, 0.85f, -2.0f, 1.0f};
const D3DXVECTOR4 kMarkerRotation{0.0f, 0.0f, 0.0f, 1.0f};

} // namespace

int gm0003::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    bank.Load(*this, kId, "gm0003", "gm0003.dat\\gm0003.eff");
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    timeScale = timeScaleHandle.SetChannel(kSocketChannel);
    UpdateMatrices();
    LoadSoundBank();
    SetAction(kModeNormal, kActionWaiting, 0, 0);
    // Init clears the number, so a progress flag for this socket has to be assigned after Init.
    progressFlag = kNoFlag;
    return 1;
}

void gm0003::CreateChildren()
{
    CreateMarker();
    SetAttach(kNoBone, kMarkerOffset, kMarkerRotation);
}

void gm0003::Release()
{
    ReleaseStand();
    cGameObj::Release();
    bank.Release();
}

void gm0003::Update()
{
    // The handlers stand in the order of eAction, since the action number picks the entry.
    static constexpr SocketActions::Handler kTable[kActionCount] = {&gm0003::ActWaiting, &gm0003::ActInserted,
                                                                    &gm0003::ActDone};
    timeScale = timeScaleHandle.GetScale();
    SocketActions::RunEntry(*this, kTable);
}

void gm0003::ActWaiting()
{
    if (HasWeapon() != 0) {
        SetAction(kModeNormal, kActionInserted, 0, 0);
        // The progress bits refuse numbers outside the set.
        if (progressFlag != kNoFlag)
            SetProgressFlag(progressFlag);
        // Leaving here keeps the prompt from being offered once the socket is filled.
        return;
    }
    if (cPlayerView* player = MainPlayerView())
        player->OfferSocketPrompt(this, static_cast<cGameObj*>(effectObject.Get()));
}

void gm0003::ActInserted()
{
    // The first pass just moves the step on, so the attachment is tested from the next frame.
    if (step == 0) {
        step = 1;
        return;
    }
    if (holdState[kAttached] == 0)
        return;
    ObjSoundPlaySeOnObject("gm0003", kCue, this, -1);
    if (bank.registered != 0)
        EspManager::CallEffectOnObject(kId, kEffect, &timeScaleHandle, this, kEffectKey, this, 0);
    // Leaving the action at once makes the cue and effect play a single time for an insertion.
    SetAction(kModeNormal, kActionDone, 0, 0);
}

void gm0003::ActDone()
{
    if (step == 0)
        step = 1;
}

void gm0003::UpdateFade()
{
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return;
    const cModelNode* root = player->GetBone(0);
    // Without a bone 0 the sight line starts at the root; the fourth matrix row holds the
    // translation.
    const D3DXMATRIX& pw = root != nullptr ? root->world : player->Root().world;
    const D3DXVECTOR3 from(pw._41, pw._42, pw._43);
    const D3DXVECTOR4& eye4 = ObjCameraEye(0);
    const D3DXVECTOR3 eye(eye4.x, eye4.y, eye4.z);
    const D3DXVECTOR3 at(Position().x, Position().y, Position().z);
    for (cModelMesh* mesh = GetMeshList(); mesh != nullptr; mesh = mesh->GetNext()) {
        const D3DXVECTOR3 c = mesh->GetSphereCentre() + at;
        const D3DXVECTOR3 lo = mesh->GetBoxCorner1() + at, hi = mesh->GetBoxCorner0() + at;
        // Each mesh is reduced to an upright segment through its sphere centre. The min and max
        // spare the code from relying on which box corner is the upper one.
        const D3DXVECTOR3 low(c.x, std::min(lo.y, hi.y), c.z), high(c.x, std::max(lo.y, hi.y), c.z);
        D3DXVECTOR3 c1, c2;
        // The routine yields a squared distance, hence the root. With a radius of 2, a mesh more
        // than 2.6 away leaves the colour as it is.
        const float d = std::sqrt(Geom::ClosestPointsSegSeg(&c1, &c2, from, eye, low, high));
        if (d > kFadeReach * mesh->GetRadius())
            continue;
        if (Geom::SegmentAabbTest(from, eye, hi, lo) == 0) {
            SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        } else if (mesh->GetHorizontalExtent() != 0.0f) {
            // The closer the line passes to the upright axis, the fainter the object: distance 1
            // with extent 2 gives alpha 0.5, distance 0.2 gives 0.1, raised to the floor of 0.3.
            // The colour belongs to the whole object, so a later mesh in the list overrides an
            // earlier one.
            const float v = d / mesh->GetHorizontalExtent();
            if (v <= 1.0f)
                SetColor(1.0f, 1.0f, 1.0f, std::max(v, kFadeFloor));
        }
    }
}
