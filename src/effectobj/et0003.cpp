/*
 * Runs an attack object with hidden meshes whose variant decides its action, its attack volumes
 * and any child tied to it. Update takes in commands and runs the current action, which sets
 * attackOn when it wants to strike; PostUpdate then refreshes the matrices and builds the volumes
 * only if that flag is set. Effects started with the object as key are killed together when it
 * ends, while unkeyed ones are not tied to it. ActEnd lets the object linger before it retires,
 * and Release stops the held sound and retires child and beam.
 */
#include "effectobj/et0003.h"

#include "effectobj/ShotSteps.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/ColQueryThread.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/OnMoveObjList.h"
#include "obj/ObjSoundPort.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/PropCommands.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/cBankHolderObj.h"

#include <atomic>
#include <cmath>

namespace {

constexpr int kAttackEventWord = 2;
constexpr std::uint32_t kAttackEventBits = 0x40000000u | 0x02000000u;
constexpr std::uint32_t kAttackGroundMask = 0x40002a;
constexpr std::uint32_t kAttackBackgroundMask = 0x400068;
constexpr int kAttackUnkeyed = static_cast<int>(0x80000000u);
constexpr int kAttackChildCategory = 10;
constexpr float kAttackNearSquared = 900.0f;
constexpr float kAttackBeamReach = 50.0f;

std::atomic<bool> gAttackNoModelSaid{false};

// Row-vector transform with the translation in the fourth row. A matrix whose translation is zero
// gives a plain offset, which is how the lift in SpawnMarker and SetOnGround is made.
D3DXVECTOR4 AttackPoint(const D3DXMATRIX& m, float x, float y, float z)
{
    return D3DXVECTOR4(x * m._11 + y * m._21 + z * m._31 + m._41, x * m._12 + y * m._22 + z * m._32 + m._42,
                       x * m._13 + y * m._23 + z * m._33 + m._43, 1.0f);
}

// The point y up the matrix's up axis.
D3DXVECTOR4 AttackUp(const D3DXMATRIX& m, float y)
{
    return D3DXVECTOR4(y * m._21 + m._41, y * m._22 + m._42, y * m._23 + m._43, 1.0f);
}

// The rotation part of m turned so that its +Y lies on the normal.
D3DXMATRIX AttackUpOnto(const D3DXMATRIX& m, const D3DXVECTOR4& normal)
{
    const D3DXVECTOR3 up(m._21, m._22, m._23);
    const D3DXVECTOR3 to(normal.x, normal.y, normal.z);
    D3DXMATRIX turn;
    MatrixTurnToward(&turn, up, to, D3DXVECTOR3(m._31, m._32, m._33), 1.0f, 3.14159265f);
    D3DXMATRIX rotation = m;
    // The translation must go before the multiply, or the turn would also swing the position about
    // the origin. Callers set the place themselves.
    rotation._41 = rotation._42 = rotation._43 = 0.0f;
    D3DXMATRIX out;
    D3DXMatrixMultiply(&out, &rotation, &turn);
    return out;
}

} // namespace

et0003* AsEt0003(cObj* object)
{
    return object != nullptr && object->objId == et0003::kId ? static_cast<et0003*>(object) : nullptr;
}

cGameObj* et0003::Child() const
{
    return static_cast<cGameObj*>(child.Get());
}

cGameObj* et0003::Beam() const
{
    return static_cast<cGameObj*>(beam.Get());
}

// Returns 0 if a volume, the query or the model is missing, before the object is added to the move
// list; 1 means it is ready. The variant's row supplies the time channel, the first action and its
// parameter.
int et0003::Init()
{
    attackVolume = static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
    attackVolume2 = static_cast<cAtHit*>(Member(ObjMem::AtHit, 1));
    query = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    if (attackVolume == nullptr || attackVolume2 == nullptr || query == nullptr)
        return 0;
    if (PlaceholderModel(*this) == 0) {
        if (!gAttackNoModelSaid.exchange(true))
            HwDebugPrint("[et0003] no placeholder model in core.dat: no attack object\n");
        return 0;
    }
    attackVolume->hit.store(0, std::memory_order_relaxed);
    attackVolume2->hit.store(0, std::memory_order_relaxed);
    HideAllMeshes();
    attackOn = 0;
    UpdateMatrices();
    OnMoveObjList::Add(this, 1, 1);
    query->BeginOwnerQuery(nullptr, 2, 0);
    drift = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    const cVariantRow row = VariantRow(variant);
    timeScale = timeScaleHandle.SetChannel(row.channel);
    SetAction(kModeNormal, row.action, 0, row.parameter);
    child.Set(nullptr);
    beam.Set(nullptr);
    releaseRequest = 0;
    heldSe = 0;
    soundPick = 0;
    sizeA = sizeB = 0.0f;
    home = lastPos = Position();
    markKind = variant;
    markScale = Scale().x;
    HwDebugPrint("[et0003] variant %d: action %d\n", variant, row.action);
    return 1;
}

// The child's variant is this one plus 1; variants outside the cases make none. Variant 12 makes a
// 13 that is handed its own position and rotation, while 18 makes a 19 that PlaceChildAlongDrift
// puts in place later.
void et0003::CreateChildren()
{
    int childVariant = 0;
    bool copy = false;
    switch (variant) {
    case 8: case 18: case 20: case 25: case 27: childVariant = variant + 1; break;
    case 10: case 12: childVariant = variant + 1; copy = true; break;
    default: return;
    }
    ObjSpawnInfo info;
    info.variant = childVariant;
    if (copy) {
        info.position = Position();
        info.rotation = Root().world;
        info.rotation._41 = info.rotation._42 = info.rotation._43 = 0.0f;
        info.angles[0] = Angles().x;
        info.angles[1] = Angles().y;
        info.angles[2] = Angles().z;
    }
    cObj* made = ObjManager::Create(kId, &info, kAttackChildCategory);
    if (et0003* marker = AsEt0003(made)) {
        marker->SetOwner(this);
        child.Set(marker);
    }
}

void et0003::SetVector(const D3DXVECTOR4& vector)
{
    drift = D3DXVECTOR4(vector.x, vector.y, vector.z, 1.0f);
}

void et0003::SetOwner(cObj* owner)
{
    parentLink.Set(owner);
    endsWithParent = owner != nullptr ? 1 : 0;
}

void et0003::Update()
{
    // Cleared ahead of the pause test, so an action has to set it afresh in each Update for the
    // volumes to be built.
    attackOn = 0;
    if (ShotSteps::Paused())
        return;
    timeScale = timeScaleHandle.GetScale();
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            if (c.command == PropCommands::kReleaseHazard)
                static_cast<et0003&>(target).releaseRequest = 1;
        },
        nullptr);
    // A child or owner-ended holder whose link is gone ends at once.
    if (endsWithParent != 0 && parentLink.Get() == nullptr && action != kEndAction)
        SetAction(kModeNormal, kEndAction, 0, 0);
    RunActions();
}

void et0003::PostUpdate()
{
    if (ShotSteps::Paused())
        return;
    PlaceChildAlongDrift();
    UpdateAttach();
    // The volumes are placed from Root().world, so the matrices have to be current before
    // BuildAttack.
    UpdateMatrices();
    // Cleared only after the actions have run, so that during Update a hit on the volumes can
    // still be read through ClearLandedOnHit.
    attackVolume->hit.store(0, std::memory_order_relaxed);
    attackVolume2->hit.store(0, std::memory_order_relaxed);
    if (attackOn != 0)
        BuildAttack();
}

void et0003::PlaceChildAlongDrift()
{
    if (variant != 18 && variant != 20 && variant != 25 && variant != 27)
        return;
    cGameObj* c = Child();
    if (c == nullptr)
        return;
    // Looks 100 drifts ahead: from height 10 with drift (0, -0.5, 0) the segment ends at height
    // -40. If it meets ground the child is laid on the surface, otherwise it is put at the far end
    // with its rotation unchanged.
    const D3DXVECTOR4 to = Position() + D3DXVECTOR4(drift.x, drift.y, drift.z, 0.0f) * 100.0f;
    D3DXVECTOR4 at = to, normal(0.0f, 1.0f, 0.0f, 0.0f);
    if (ColQueryThreadSegmentPosNormal(&at, &normal, Position(), to, kAttackGroundMask, 0, nullptr) != 0) {
        SetOnGround(*c, at, normal);
    } else {
        c->Position() = D3DXVECTOR4(to.x, to.y, to.z, 1.0f);
    }
}

void et0003::BuildAttack()
{
    if (volumeVariant != variant) [[unlikely]] {
        volumeVariant = variant;
        volumeRow = VolumeRow(variant);
    }
    const cVolumeRow& row = volumeRow;
    cAtHit& v = *attackVolume;
    if (row.shape == eShape::Sphere) {
        v.SetTypePower(row.type, row.power, row.third);
        v.SetSphere(row.filter, &hitOwner, Position(), row.radius);
    } else if (row.shape == eShape::Capsule) {
        const D3DXMATRIX& m = Root().world;
        v.SetTypePower(row.type, row.power, row.third);
        v.SetCapsule(0, &hitOwner, AttackUp(m, row.a), AttackUp(m, row.b), row.radius);
    } else {
        BuildSpecialAttack(row);
    }
}

void et0003::BuildSpecialAttack(const cVolumeRow& row)
{
    if (row.player && gPlayer == nullptr)
        return;
    const D3DXMATRIX& m = Root().world;
    cAtHit& v = *attackVolume;
    v.SetTypePower(row.type, row.power, row.third);
    switch (row.shape) {
    case eShape::Sphere:
    case eShape::PlayerSphere:
        v.SetSphere(row.filter, &hitOwner, Position(), row.radius);
        if (row.player)
            v.SetSecondOwner(&gPlayer->hitOwner);
        break;
    case eShape::Capsule:
        v.SetCapsule(0, &hitOwner, AttackUp(m, row.a), AttackUp(m, row.b), row.radius);
        break;
    // Two spheres round one centre, with fixed radii and filters 0 and 1; the row gives only type,
    // power and third.
    case eShape::Pair:
        v.SetSphere(0, &hitOwner, Position(), 1.5f);
        attackVolume2->SetTypePower(row.type, row.power, row.third);
        attackVolume2->SetSphere(1, &hitOwner, Position(), 5.0f);
        break;
    // A pillar standing on the object: with an unscaled matrix, sizeA 2 and sizeB 6, the centre is
    // 3 up its Y axis and the half sizes are 2, 3 and 2. The second box is the same one turned by
    // 45 degrees, so together they come closer to a round column.
    case eShape::PillarBoxes: {
        D3DXMATRIX at = m;
        const D3DXVECTOR4 c = AttackPoint(m, 0.0f, sizeB * 0.5f, 0.0f);
        at._41 = c.x;
        at._42 = c.y;
        at._43 = c.z;
        const D3DXVECTOR4 half(sizeA, sizeB * 0.5f, sizeA, 0.0f);
        v.SetBox(0, &hitOwner, at, half);
        D3DXMATRIX turn, turned;
        D3DXMatrixRotationY(&turn, 3.14159265f / 4.0f);
        D3DXMatrixMultiply(&turned, &turn, &at);
        attackVolume2->SetTypePower(row.type, row.power, row.third);
        attackVolume2->SetBox(0, &hitOwner, turned, half);
        break;
    }
    // Runs forward from the object, not around it: sizeA 10 puts the centre 5 ahead on local Z
    // with a half length of 5.
    case eShape::BeamBox: {
        D3DXMATRIX at = m;
        const D3DXVECTOR4 c = AttackPoint(m, 0.0f, 0.0f, sizeA * 0.5f);
        at._41 = c.x;
        at._42 = c.y;
        at._43 = c.z;
        v.SetBox(0, &hitOwner, at, D3DXVECTOR4(0.5f, 0.5f, sizeA * 0.5f, 0.0f));
        break;
    }
    case eShape::CapsuleDir: {
        const D3DXVECTOR4 a = Position();
        D3DXVECTOR4 b = AttackPoint(m, 0.0f, 0.0f, kAttackBeamReach);
        // The capsule reaches 50 ahead unless background is hit sooner. The query writes to cut,
        // so b changes only on a hit.
        D3DXVECTOR4 cut = b;
        if (ColQueryThreadSegmentPos(&cut, a, b, kAttackBackgroundMask, 0, nullptr) != 0)
            b = cut;
        v.SetCapsuleDir(row.filter, &hitOwner, a, b, row.radius, b - a);
        v.SetSecondOwner(&gPlayer->hitOwner);
        break;
    }
    }
}

// Unlike the child from CreateChildren, a marker made here is not linked to this object, so the
// end of one does not end the other. It sits 0.5 up its own Y axis from the given point.
void et0003::SpawnMarker(int markerVariant, const D3DXVECTOR4& at, const D3DXVECTOR4* normal)
{
    ObjSpawnInfo info;
    info.variant = markerVariant;
    D3DXMATRIX r = Root().world;
    if (normal != nullptr)
        r = AttackUpOnto(r, *normal);
    r._41 = r._42 = r._43 = 0.0f;
    const D3DXVECTOR4 lift = AttackPoint(r, 0.0f, 0.5f, 0.0f);
    info.position = D3DXVECTOR4(at.x + lift.x, at.y + lift.y, at.z + lift.z, 1.0f);
    info.rotation = r;
    ObjManager::Create(kId, &info, kAttackChildCategory);
}

void et0003::RetireChild()
{
    // The link is cleared afterwards, so a Release that follows a Burst does not retire the same
    // child twice.
    if (cObj* c = child.Get()) {
        HwDebugPrint("[et0003] variant %d retires its child (variant %d)\n", variant, c->variant);
        c->Deactivate();
        c->Retire();
    }
    child.Set(nullptr);
}

void et0003::Release()
{
    if (heldSe != 0)
        ObjSoundStop(heldSe, 3.0f);
    heldSe = 0;
    RetireChild();
    if (cObj* b = beam.Get()) {
        b->Deactivate();
        b->Retire();
    }
    beam.Set(nullptr);
    parentLink.Set(nullptr);
    cGameObj::Release();
}

// Step 0 cleans up once and sets the timer to kLinger; later calls count it down and then retire
// the object, so retirement never comes in the call that cleans up.
void et0003::ActEnd()
{
    if (step == 0) {
        KillKeyed();
        if (heldSe != 0)
            ObjSoundStop(heldSe, 3.0f);
        heldSe = 0;
        actionTimer = kLinger;
        step = 1;
        HwDebugPrint("[et0003] variant %d ends\n", variant);
        return;
    }
    if (RetireAfter::Tick(actionTimer, timeScale))
        Retire();
}

// ---- the shared terms of the actions

void et0003::Keyed(std::uint32_t owner, int effect)
{
    EspManager::CallEffectOnObject(owner, effect, &timeScaleHandle, this, 0, this, 0);
}

void et0003::Unkeyed(std::uint32_t owner, int effect)
{
    EspManager::CallEffectOnObject(owner, effect, &timeScaleHandle, this, kAttackUnkeyed, nullptr, 0);
}

void et0003::UnkeyedAtMatrix(std::uint32_t owner, int effect)
{
    EspManager::CallEffectMatrixDefault(owner, effect, &timeScaleHandle, &Root().world, kAttackUnkeyed, nullptr, 0);
}

void et0003::UnkeyedAtPosition(std::uint32_t owner, int effect)
{
    const D3DXVECTOR3 at(Position().x, Position().y, Position().z);
    EspManager::CallEffectAt(owner, effect, &timeScaleHandle, &at, nullptr, kAttackUnkeyed, nullptr, 0);
}

int et0003::Sound(int number, std::uint32_t owner)
{
    return PlaySe(number, static_cast<int>(owner), 0, 0);
}

// Acts only when the player's centre is less than 30 away, compared as squares: an offset of (20,
// 0, 20) gives 800 and shakes the pad, (30, 0, 0) gives 900 and does not.
void et0003::NearVibration(int frames, float strength)
{
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4 d = gPlayer->centre - Position();
    if (d.x * d.x + d.y * d.y + d.z * d.z < kAttackNearSquared)
        SetPadVibration(0, strength, strength, frames, 0);
}

void et0003::KillKeyed()
{
    EspManager::KillByKey(0, this, 0);
}

// Always returns true, so an action can end and report it in one return, as EventStop does.
bool et0003::End()
{
    SetAction(kModeNormal, kEndAction, 0, 0);
    return true;
}

bool et0003::EventStop()
{
    if (!GameFlags::Test(kAttackEventWord, kAttackEventBits))
        return false;
    KillKeyed();
    return End();
}

// The timer runs in scaled time: 4.0 at a steady scale of 0.5 takes 8 calls to reach zero.
bool et0003::Count(float& timer)
{
    timer -= timeScale;
    return timer <= 0.0f;
}

// On a miss point and normal are left untouched, so callers must test the result first. normal may
// be null.
bool et0003::Background(const D3DXVECTOR4& a, const D3DXVECTOR4& b, D3DXVECTOR4* point, D3DXVECTOR4* normal)
{
    if (query->TestSegment(a, b, kAttackGroundMask, 0) == 0)
        return false;
    cColckResult& hit = query->Result();
    *point = hit.GetPos();
    point->w = 1.0f;
    if (normal != nullptr)
        *normal = hit.GetNormal();
    return true;
}

// On flat ground at height 2 the marker ends at 2.05; the small lift along the normal keeps it off
// the surface.
void et0003::SetOnGround(cGameObj& marker, const D3DXVECTOR4& at, const D3DXVECTOR4& normal)
{
    const D3DXMATRIX r = AttackUpOnto(marker.RotationMatrix(), normal);
    marker.SetRotationMatrix(r);
    marker.RebuildInverseRotation();
    const D3DXVECTOR4 lift = AttackPoint(r, 0.0f, 0.05f, 0.0f);
    marker.Position() = D3DXVECTOR4(at.x + lift.x, at.y + lift.y, at.z + lift.z, 1.0f);
}

void et0003::TurnUpOnto(const D3DXVECTOR4& normal, float rate, float limit)
{
    const D3DXVECTOR3 to(normal.x, normal.y, normal.z);
    if (D3DXVec3Dot(&to, &to) > 0.0f)
        TurnUpToward(to, rate, limit);
}

D3DXVECTOR4 et0003::FrameVector(float x, float y, float z)
{
    const D3DXMATRIX& m = Root().world;
    return D3DXVECTOR4(x * m._11 + y * m._21 + z * m._31, x * m._12 + y * m._22 + z * m._32,
                       x * m._13 + y * m._23 + z * m._33, 0.0f);
}

// After a hit, LandedTail no longer switches the attack on, so one tail does not go on striking.
void et0003::ClearLandedOnHit()
{
    if (attackVolume->hit.load(std::memory_order_relaxed) != 0)
        attackLanded = 0;
}

// lastPos is saved before the move, so both ends of this step are known. drift is the move at
// scale 1: 0.4 at a scale of 0.5 moves 0.2.
void et0003::Fly()
{
    lastPos = Position();
    Position() = Position() + D3DXVECTOR4(drift.x, drift.y, drift.z, 0.0f) * timeScale;
    attackOn = 1;
}

// The burst effect is unkeyed because ActEnd kills the keyed ones and would cut it short. onObject
// starts it on the object, otherwise it gets only the position.
void et0003::Burst(std::uint32_t bank, int effect, int sound, bool onObject)
{
    KillKeyed();
    if (onObject)
        Unkeyed(bank, effect);
    else
        UnkeyedAtPosition(bank, effect);
    Sound(sound, bank);
    NearVibration(10);
    RetireChild();
    actionTimer = 4.0f;
    step = 3;
}

void et0003::LandedTail()
{
    if (attackLanded != 0)
        attackOn = 1;
    if (Count(actionTimer))
        End();
}

// timer3 gets the same length as the fade, so the next step can wait for it to finish.
void et0003::FadeThenEnd(float frames, int next)
{
    EspManager::EndByKey(frames, 0, this, 0);
    timer3 = frames;
    step = next;
}
