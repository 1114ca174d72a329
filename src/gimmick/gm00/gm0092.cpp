/*
 * Runs a stand that holds a weapon and prompts the player to take it. Init loads the model and
 * registers the stand's resources, and CreateChildren builds the marker and the weapon and poses
 * the weapon. Each Update then refreshes the prompt, runs the single action, counts the timer down
 * and copies the parent's on or off state.
 */
#include "gimmick/gm00/gm0092.h"

#include "gimmick/gm03/gm030b.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjActionTable.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"

#include <numbers>

namespace {

using HolderActions = ObjActionTable<gm0092, gm0092::kActionCount>;

const D3DXVECTOR4 kHeldOffset{0.0f, 0.85f, 1.8f, 1.0f};
const D3DXVECTOR4 kHeldRotation{0.0f, std::numbers::pi_v<float>, 0.0f, 1.0f};

} // namespace

int gm0092::Init()
{
    ClearFlags();
    UpdateRotationMatrix();
    // Fails before the bank, the move list and the collision are set up, so a failed load leaves
    // none of them behind from this call.
    if (LoadOwnModel() == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    // Both ids register the one bank of the gm0092 pack.
    bank.Load(*this, kId, "gm0092");
    OnMoveObjList::Add(this, 1, 1);
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    LoadSoundBank();
    EnableCollision();
    SetAction(kModeNormal, kActionOffer, 0, 0);
    return 1;
}

void gm0092::CreateChildren()
{
    CreateMarker();
    CreateWeapon();
    SetAttach(kNoBone, kHeldOffset, kHeldRotation);
    AttachWeapon();
}

void gm0092::Update()
{
    static constexpr HolderActions::Handler kTable[kActionCount] = {&gm0092::ActOffer};
    timeScale = timeScaleHandle.GetScale();
    UpdatePrompt();
    HolderActions::Run(*this, kTable);
    // The step is the time scale, so the last one can overshoot: 0.5 left at scale 1 gives -0.5,
    // which is set to 0.
    if (timerEnabled != 0 && timer > 0.0f) {
        timer -= timeScale;
        if (timer < 0.0f)
            timer = 0.0f;
    }
    FollowParentState();
}

void gm0092::ActOffer()
{
    if (holdState[kTaken] != 0)
        return;
    if (cPlayerView* player = MainPlayerView())
        player->OfferOperatePrompt(this, static_cast<cGameObj*>(effectObject.Get()));
}

void gm0092::FollowParentState()
{
    // Only an object of gm030b's own class carries the state word.
    const auto* parent = dynamic_cast<const gm030b*>(GetAttachParent());
    // Without such a parent the stand keeps whatever active state it has.
    if (parent == nullptr)
        return;
    if (parent->State() == gm030b::kStateOff)
        Deactivate();
    else
        Activate();
}

void gm0092::PostUpdate()
{
    UpdateMatrices();
}

void gm0092::Release()
{
    cHolderObj::Release();
    bank.Release();
}

void gm0092::UpdateFade()
{
    if ((flags.load() & kFlagCollision) == 0)
        return;
    // Alpha is set to 1 here, not merely left alone, so a stand caught half faded becomes solid
    // again.
    if ((GameFlags::Get(2) & kFadeOffFlag) != 0)
        SetFadeAlpha(1.0f);
    else
        UpdateOcclusionFade();
}
