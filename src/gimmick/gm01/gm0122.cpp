/*
 * Keeps a column's glow, push cylinder and collision in step with the player's state. PreUpdate
 * sets the cylinder's radius from how long the player has stood inside. Update starts or fades the
 * glow as the column is shown or hidden and, while it glows, switches the collision between solid
 * and open. A protected player finds the glowing column solid and the cylinder at its base width.
 */
#include "gimmick/gm01/gm0122.h"

#include "esp/EspCallEffect.h"
#include "hit/cHitScr.h"
#include "hit/cObjHit.h"
#include "hw/math/HwGeometry.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/cPlayerView.h"
#include "scene/SceneManager.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kColumnPushFlag = 0x10000;
constexpr std::uint32_t kColumnPassable = 0x2;
constexpr std::uint32_t kColumnObjFlag = 0x2;
constexpr float kColumnFadeFrames = 30.0f;
constexpr std::uint32_t kColumnOpenAttr = 0xffffffffu;

} // namespace

int gm0122::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    if (collisionMesh == nullptr)
        return 0;
    if (cObjHit* p = Push())
        p->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kPushRadius, kPushHeight, -1, &hitOwner, 0,
                             kColumnPushFlag);
    bank.Load(*this, kId, "gm0122", "gm0122.dat\\gm0122.eff");
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    Deactivate();
    UpdateMatrices();
    flags.fetch_or(0x2u | 0x4u);
    glow = 0;
    collisionMesh->ClearFlagsChain(kColumnPassable);
    return 1;
}

void gm0122::Release()
{
    // The glow is killed before the bank it was started from is released.
    if (glow != 0)
        EspManager::KillByKey(kGlowKey, this, 0);
    cGameObj::Release();
    bank.Release();
}

void gm0122::PreUpdate()
{
    bool inside = false;
    if (gPlayer != nullptr) {
        // Our reading of the two player words: not in a hit reaction, not
        // protected.
        const cPlayerView* view = MainPlayerView();
        const bool free = view == nullptr || (view->InHitReaction() == 0 && view->IsProtected() == 0);
        inside = Hw::DistanceSqXZ(gPlayer->centre, centre) < kInside * kInside && free;
    }
    if (inside)
        pushGrowing = 1.0f;
    // Counts updates, not scaled time. After 30 of them inside, the radius is 1 + 1.5 * 30 / 60 =
    // 1.75; at 60 it stops at 2.5. One update outside clears both numbers, so the next entry
    // starts from 1.
    pushTimer += pushGrowing;
    if (!inside) {
        pushTimer = 0.0f;
        pushGrowing = 0.0f;
    } else {
        pushTimer = std::min(pushTimer, kPushFrames);
    }
    pushRadius = kPushRadius + kPushGrowth * pushTimer / kPushFrames;
    if (cObjHit* p = Push())
        p->SetUpright(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), pushRadius, kPushHeight);
}

void gm0122::Update()
{
    timeScale = timeScaleHandle.GetScale();
    const bool shown = (flags.load() & kFlagDisabled) == 0 && IsShown() != 0;
    if (shown && glow == 0) {
        // Either glow goes by key 0, so the fade and the release end it.
        bank.Start(*this, SceneManager::GetRoomId() == kGlowRoom ? 10 : 0, kGlowKey, this);
        glow = 1;
    } else if (!shown && glow != 0) {
        EspManager::EndByKey(kColumnFadeFrames, kGlowKey, this, 0);
        glow = 0;
    }
    UpdateMatrices();
    // Without a glow the collision stays as it was last set; Init leaves it solid.
    if (glow == 0 || collisionMesh == nullptr)
        return;
    const cPlayerView* view = MainPlayerView();
    // With no player the column is solid too. The mesh flag, its attribute word and the object
    // flag change together in both branches, so they must be kept matching.
    const bool solid = gPlayer == nullptr || (view != nullptr && view->IsProtected() != 0) ||
                       SlowMotionManager::IsRunning() != 0;
    if (solid) {
        collisionMesh->ClearFlagsChain(kColumnPassable);
        flags.fetch_and(~kColumnObjFlag);
        collisionMesh->SetAttrWordChain(0);
    } else {
        collisionMesh->SetAttrWordChain(kColumnOpenAttr);
        flags.fetch_or(kColumnObjFlag);
        collisionMesh->SetFlagsChain(kColumnPassable);
    }
}
