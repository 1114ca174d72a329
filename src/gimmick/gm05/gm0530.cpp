// gm0530, room r520's falling car.

#include "gimmick/gm05/gm0530.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm05/R520Hooks.h"
#include "hit/cAtHit.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjSoundPort.h"
#include "obj/catalogue/ObjCatalogue.h"

namespace {

using CarActions = ObjActionTable<gm0530, gm0530::kActionCount, eActionGuard::kNoGuard>;

constexpr int k530AttackFilter = 4;
constexpr float k530AttackRadius = 3.0f;
constexpr float k530BodyWeight = 9999990.0f;
constexpr std::int32_t k530RoomBit = 0x520, k530DisplayRoom = 0x522;

// Changes go to room 0x520 unless a room is given; the display changes in Land name 0x522 instead.
void Post530(R520Hooks::eRoomChange kind, std::int32_t value, std::int32_t key, std::int32_t room = k530RoomBit)
{
    R520Hooks::PostChange({kind, value, key, room});
}

} // namespace

cAtHit* gm0530::Attack() const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0));
}

cObjHit* gm0530::Body() const
{
    return static_cast<cObjHit*>(ObjClassMember(*this, ObjMem::ObjHit, 0));
}

int gm0530::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    LoadEffectBank(kId, "gm0530");
    flags.fetch_and(~kFlagTargetable);
    // PostUpdate does nothing at 0 hp or less, so the car needs this one point for its matrices
    // and attack to be updated.
    SetHp(1, -1);
    EnableCollision();
    attackOn = 0;
    fallSpeed = 0.0f;
    waitCounter = 0;
    if (cObjHit* body = Body()) {
        body->SetUprightCapsule(D3DXVECTOR4(0.0f, -4.0f, -0.5f, 1.0f), 2.5f, 6.0f, -1, &hitOwner, 0, 0);
        body->weight = k530BodyWeight;
    }
    return 1;
}

void gm0530::Update()
{
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    // Taken before the action runs, so the previous position is the one before this frame's fall.
    SavePrevPosition();
    // The handlers stand in the order of the action enum; a new action needs its row at the same
    // index.
    static constexpr CarActions::Handler kTable[kActionCount] = {&gm0530::ExecWait, &gm0530::ExecFall,
                                                                 &gm0530::ExecLanded, &gm0530::ExecDoneStep};
    CarActions::RunEntry(*this, kTable);
    if (GameFlags::TestBit(kObjectHitSwitchBit))
        flags.fetch_or(kFlagBodyPush);
    else
        flags.fetch_and(~kFlagBodyPush);
}

void gm0530::PostUpdate()
{
    if (hp <= 0)
        return;
    UpdateMatrices();
    if (attackOn != 0)
        BuildAttack();
}

// Builds the capsule from the rotation and Position(), not from the root bone, so the shake
// ExecFall puts on that bone does not move the attack. The axis runs from 1 below to 1 above the
// position, 0.8 along the car's own z.
void gm0530::BuildAttack()
{
    cAtHit* a = Attack();
    if (a == nullptr)
        return;
    const D3DXMATRIX& turn = RotationMatrix();
    D3DXVECTOR4 ends[2];
    const D3DXVECTOR3 local[2] = {D3DXVECTOR3(0.0f, -1.0f, 0.8f), D3DXVECTOR3(0.0f, 1.0f, 0.8f)};
    for (int i = 0; i < 2; ++i) {
        D3DXVec3Transform(&ends[i], &local[i], &turn);
        ends[i].x += Position().x;
        ends[i].y += Position().y;
        ends[i].z += Position().z;
        // The transform was given the rotation alone; the position is added by hand and w set to 1
        // to make each end a point.
        ends[i].w = 1.0f;
    }
    a->SetTypePower(kAttackType, kAttackPower, 0.0f);
    a->SetCapsule(k530AttackFilter, &hitOwner, ends[0], ends[1], k530AttackRadius);
}

// Values other than 0 and 1 leave the action as it is.
void gm0530::SetSwitch(int value)
{
    if (value == 0)
        SetAction(kModeNormal, kWait, 0, 0);
    else if (value == 1)
        SetAction(kModeNormal, kFall, 0, 0);
}

void gm0530::ExecFall()
{
    if (step == 0) {
        Activate();
        attackOn = 1;
        fallSpeed = kStartSpeed;
        EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, 0, this, 0);
        ObjSoundPlaySeOnObject("room", (variant & 1) == 0 ? 604 : 605, this, -1);
        step = 1;
    }
    // The speed grows before the move: at time scale 1 the first step falls 0.11, the second 0.12,
    // and 60 steps about 24.3 in all.
    fallSpeed += timeScale * kAccel;
    Position().y -= timeScale * fallSpeed;
    // The last step can overshoot, so the height is set back to exactly 450.5. Land leaves the
    // action alone, which is why it is changed here.
    if (Position().y < kFloorY) {
        Land();
        Position().y = kFloorY;
        SetAction(kModeNormal, kLanded, 0, 0);
        return;
    }
    if (cModelNode* root = GetBone(0)) {
        // The offsets are set, not added, so the shake cannot drift, and Position() keeps the true
        // path of the fall.
        root->translation.x = random.RangeFloat(-0.1f, 0.1f);
        root->translation.z = random.RangeFloat(0.0f, 0.2f);
    }
}

// Shared by the real landing and by Arrive. It touches neither the action nor attackOn; those are
// left to the caller and to ExecLanded.
void gm0530::Land()
{
    using R520Hooks::eRoomChange;
    // Fades out the fall's effect before the landing one starts under another key.
    EspManager::EndByKey(20.0f, 0, this, 1);
    EspManager::CallEffectOnObject(kId, 1, &timeScaleHandle, this, 1, this, 0);
    Deactivate();
    SetPadVibration(0, 0.9f, 0.0f, 50, 0);
    // A car without a placement link gets the effect and the rumble but changes nothing in the
    // room.
    if (!placementLink.IsSet())
        return;
    // The variants hand the room's effects on: 0 starts effect 5, 1 ends 5 and starts 6, 2 ends 6
    // and starts 7. Variant 3 only plays its cue and switches a display group.
    switch (variant) {
    case 0:
        // Undoes the Deactivate above: of the four variants this one alone stays active, with one
        // mesh hidden.
        Activate();
        HideMeshesByName("polymsh475");
        ObjSoundPlaySeOnObject("room", 609, this, -1);
        Post530(eRoomChange::kCollision, 1, 51);
        Post530(eRoomChange::kEffect, 0, 5);
        break;
    case 1:
        ObjSoundPlaySeOnObject("room", 610, this, -1);
        Post530(eRoomChange::kScriptBit31, 1, 0);
        Post530(eRoomChange::kEffect, 0, 6);
        Post530(eRoomChange::kEndEffect, 3, 5);
        Post530(eRoomChange::kCollision, 1, 52);
        Post530(eRoomChange::kDisplay, 1, 31, k530DisplayRoom);
        Post530(eRoomChange::kDisplay, 1, 30, k530DisplayRoom);
        break;
    case 2:
        ObjSoundPlaySeOnObject("room", 609, this, -1);
        Post530(eRoomChange::kCollision, 1, 53);
        Post530(eRoomChange::kDisplay, 1, 32, k530DisplayRoom);
        Post530(eRoomChange::kEffect, 0, 7);
        Post530(eRoomChange::kEndEffect, 3, 6);
        break;
    case 3:
        ObjSoundPlaySeOnObject("room", 610, this, -1);
        Post530(eRoomChange::kDisplay, 1, 33, k530DisplayRoom);
        break;
    default: break;
    }
}

// Counts calls, without the time scale. The call that sets the counter also takes the first one
// off, so the car is done on the 120th, and until then the attack stays on as it was during the
// fall.
void gm0530::ExecLanded()
{
    if (step == 0) {
        waitCounter = kLandedFrames;
        step = 1;
    }
    if (--waitCounter <= 0) {
        SetAction(kModeNormal, kDone, 0, 0);
        attackOn = 0;
    }
}

namespace {

// The id is compared first, so a null or another kind of object gives null without a cast.
const gm0530* AsCar530(const cObj* car)
{
    return car != nullptr && car->objId == gm0530::kId ? dynamic_cast<const gm0530*>(car) : nullptr;
}

} // namespace

// A null or foreign object also gives 0, the same answer as a car that is not falling.
int gm0530::IsInAction1(const cObj* car)
{
    const gm0530* c = AsCar530(car);
    return c != nullptr && c->IsFalling() ? 1 : 0;
}

int gm0530::IsInAction2(const cObj* car)
{
    const gm0530* c = AsCar530(car);
    return c != nullptr && c->IsLanded() ? 1 : 0;
}

// Runs the whole landing, cue, rumble and room changes included, but does not enter the landed
// action; SetLanded does that. The height is set first because Land does not set it.
void gm0530::Arrive(cObj* car)
{
    if (auto* c = const_cast<gm0530*>(AsCar530(car))) {
        c->Position().y = kFloorY;
        c->Land();
    }
}
