/*
 * Runs objects that rise, can be caught and carried, thrown or batted, and finally break. Other
 * code steers them through queued commands: Update drains the queue first, which may switch the
 * action, and then runs one action for the frame. The actions share the step, the timer and the
 * velocity, and flights and drifts that time out end in ActBreak, which retires the object. Some
 * commands build on earlier ones: the holder must arrive before the seize, and the x and y of a
 * throw before its z. The command handlers that change the action first let go of any holder.
 */
#include "gimmick/gm0110.h"

#include "esp/EspCallEffect.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

namespace {

using LiftableActions = ObjActionTable<gm0110, gm0110::kActionCount>;

} // namespace

std::uint32_t gm0110::BankOf(std::uint32_t id)
{
    // Zero means the object has no effect bank; Effect and the splash in ActRise both test for it
    // before starting anything.
    return id >= kFirstId && id <= kLastId && id != 0x50113 ? id : 0;
}

int gm0110::Init()
{
    if (objId < kFirstId || objId > kLastId) {
        HwDebugPrint("[gm0110] no object of id %x\n", objId);
        return 0;
    }
    if (LoadOwnModel() == 0)
        return 0;
    bank = BankOf(objId);
    bankLoaded = 0;
    if (bank != 0) {
        char tag[8], path[32];
        // The low 16 bits name the pack: id 0x50111 gives the tag gm0111. That is six characters
        // and the terminator, which fits the eight bytes.
        std::snprintf(tag, sizeof tag, "gm%04x", static_cast<unsigned>(objId & 0xffff));
        std::snprintf(path, sizeof path, "%s.dat\\%s.eff", tag, tag);
        bankLoaded = ownBank.Load(*this, bank, tag, path);
        if (objId <= 0x50112)
            Effect(0);
    }
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    timeScale = timeScaleHandle.SetChannel(3);
    Angles().y = gRandom.RangeFloat(-1.0f, 1.0f) * 3.14159265f;
    // The first id always takes the random tilt and, through the short circuit, draws no integer;
    // swapping the two tests would change the random sequence. Other ids fall on their side when
    // the draw is 1.
    if (objId == kFirstId || gRandom.RangeInt(0, 4) != 1) {
        Angles().x = gRandom.RangeFloat(-1.0f, 1.0f) * kMostTilt;
        Angles().z = gRandom.RangeFloat(-1.0f, 1.0f) * kMostTilt;
    } else {
        Angles().x = kSideTilt;
        Angles().z = 0.0f;
    }
    // The rotation that turns the tilted up axis back onto the up axis.
    const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
    const D3DXVECTOR3 tilted = TurnByEuler(up, Hw::Xyz(Angles()), Root().order);
    D3DXVECTOR3 axis;
    D3DXVec3Cross(&axis, &tilted, &up);
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    const float dot = std::clamp(tilted.x * up.x + tilted.y * up.y + tilted.z * up.z, -1.0f, 1.0f);
    // For unit vectors the cross product's length is the sine of the tilt, so this skips tilts
    // below about a millionth of a radian, where no usable rotation axis is left.
    if (axis.x * axis.x + axis.y * axis.y + axis.z * axis.z > 1e-12f) {
        D3DXMATRIX back;
        D3DXMatrixRotationAxis(&back, &axis, std::acos(dot));
        D3DXMATRIX turned;
        // Multiplied on the right, so in row-vector order the correction applies after the
        // rotation already there.
        D3DXMatrixMultiply(&turned, &RotationMatrix(), &back);
        SetRotationMatrix(turned);
        RebuildInverseRotation();
    }
    UpdateMatrices();
    LoadSoundBank();
    // Only a starting value: the first step of the rise takes the target again from the height the
    // object has by then.
    targetHeight = Position().y + kRiseHeight;
    pulseAngle = 0.0f;
    fadeAlpha = 1.0f;
    return 1;
}

void gm0110::CreateChildren()
{
    child.Clear();
    if (objId == 0x50112) {
        ObjSpawnInfo at;
        at.Init();
        at.position = D3DXVECTOR4(0.0f, 2.5f, 0.0f, 1.0f);
        // If the created object is not a cGameObj, the reference stays empty and nothing is
        // attached.
        if (auto* c = dynamic_cast<cGameObj*>(ObjManager::Create(kChildId, &at, ObjManager::kCategoryAsTable))) {
            c->AttachToBone(this, 0);
            child.Set(c);
        }
    }
    marker.Set(ObjManager::Create(kMarkerId, nullptr, ObjManager::kCategoryAsTable));
}

void gm0110::Release()
{
    cGameObj::Release();
    // Both objects were created by this one and are retired with it. The batter is merely referred
    // to, so further down it is cleared and left alone.
    for (cObjRef* r : {&child, &marker}) {
        if (cObj* o = r->Get()) {
            o->Deactivate();
            o->Retire();
        }
        r->Clear();
    }
    batter.Clear();
    EspManager::KillByKey(-1, this, 1);
    ownBank.Release();
    bankLoaded = 0;
    SetAction(kModeNormal, kRise, 0, 0);
}

void gm0110::PostUpdate()
{
    UpdateAttach();
    UpdateMatrices();
}

void gm0110::Effect(int n)
{
    if (bank != 0)
        EspManager::CallEffectOnObject(bank, n, &timeScaleHandle, this, n, this, 0);
}

int gm0110::CanBeGrabbed() { return IsActive() != 0 && (objId == 0x50111 || objId == 0x50112) ? 1 : 0; }

void gm0110::UpdateColour()
{
    if (gPlayer == nullptr)
        return;
    pulseAngle = WrapAngle(pulseAngle + kSpinStep);
    // The exchange reads and clears the request in one step, so a request is used once and must be
    // renewed for every frame of pulsing. The factor then swings between 1.5 and 4.5; without a
    // request it is 1.
    colour = pulseRequest.exchange(0, std::memory_order_relaxed) != 0 ? (std::sin(pulseAngle) + 2.0f) * 1.5f : 1.0f;
    SetColor(colour, colour, colour, fadeAlpha);
}

void gm0110::Throw(const D3DXVECTOR4& flight)
{
    LetGo();
    if (const cModelNode* b = GetBone(0)) {
        // A carried object is placed by its holder, so the flight starts from where bone 0 really
        // is in the world.
        const D3DXVECTOR3 at = ObjMath::Translation(b->world);
        Position() = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
    }
    // The w must be 0: ActThrown adds the whole vector to the position, and any other value would
    // move the position's w off 1.
    velocity = D3DXVECTOR4(flight.x, flight.y, flight.z, 0.0f);
    SetAction(kModeNormal, kThrown, 0, 0);
    HwDebugPrint("[gm0110] %x thrown\n", objId);
}

void gm0110::Update()
{
    static constexpr LiftableActions::Handler kTable[kActionCount] = {
        &gm0110::ActRise, &gm0110::ActHeld, &gm0110::ActThrown, &gm0110::ActBatted, &gm0110::ActBreak};
    // Drained before the action runs, so a catch, throw or break takes effect in this very frame.
    ObjCommandQueue::DrainInto(*this);
    timeScale = timeScaleHandle.GetScale();
    rising = 0;
    if (mode == kModeNormal)
        LiftableActions::Run(*this, kTable);
    cCatalogueObj<cGameObj>::Update();
}

float gm0110::RiseSpeed(std::uint32_t id)
{
    switch (id) {
    case 0x50110:
        return 0.04f;
    case 0x50111:
    case 0x50112:
    case 0x50113:
        return 0.08f;
    case 0x50114:
        return 0.16f;
    default:
        return 0.0f;
    }
}

// Eases up 200 from where it starts, its factor from 10 down to 1, then
// hidden drifts on for 300 frames with the factor running out, and breaks.
void gm0110::ActRise()
{
    const D3DXVECTOR4 before = Position();
    RiseStep();
    // Measured from the actual movement rather than computed, so it holds for every step of the
    // rise, including the frames that stand still.
    velocity = Position() - before;
    velocity.w = 0.0f;
    // The splash fires once per rise, since step 0 arms it, and only while the step is still 1
    // after the move, that is, before the object is due to be hidden.
    if (splashArmed != 0 && step <= 1 && Position().y > kSplashHeight) {
        if (bank != 0) {
            const D3DXVECTOR3 at = Hw::Xyz(Position());
            EspManager::CallEffectAt(bank, 3, &timeScaleHandle, &at, nullptr, 3, this, 0);
        }
        splashArmed = 0;
        ++splashes;
    }
}

void gm0110::RiseStep()
{
    if (step == 0) {
        riseSpeed = RiseSpeed(objId);
        targetHeight = Position().y + kRiseHeight;
        riseFactor = kRiseFactor;
        splashArmed = 1;
        step = 1;
    }
    if (step == 1) {
        rising = 1;
        // For id 0x50111 at scale 1 the first frame rises 0.08 * 10 = 0.8. The factor loses 0.04 a
        // frame, so after 225 frames the speed settles at 0.08.
        Position().y += riseSpeed * timeScale * riseFactor;
        riseFactor = std::max(riseFactor - timeScale * 0.04f, 1.0f);
        if (Position().y > targetHeight)
            step = 2;
        return;
    }
    if (step == 2) {
        timer = static_cast<float>(kRiseHoldFrames);
        riseFactor = 1.0f;
        HideAllMeshes();
        Effect(1);
        step = 3;
        return;
    }
    // Counts plain frames, while the drift below follows the time scale. At scale 1 the factor
    // falls from 1 to 0 in 100 frames, so the object rests for the remainder of the wait.
    timer -= 1.0f;
    if (timer <= 0.0f) {
        SetAction(kModeNormal, kStruck, 0, 0);
        return;
    }
    Position().y += riseSpeed * timeScale * riseFactor;
    riseFactor = std::max(riseFactor - timeScale * 0.01f, 0.0f);
}

void gm0110::ActThrown()
{
    if (step == 0) {
        timer = static_cast<float>(kFlightFrames);
        step = 1;
    }
    Position() = Position() + velocity;
    if (cModelNode* b = GetBone(0))
        b->rotation.y = WrapAngle(b->rotation.y + timeScale * kSpinStep);
    timer -= timeScale;
    if (timer <= 0.0f) {
        SetAction(kModeNormal, kStruck, 0, 0);
        // Leaves before the offer, so an object that is about to break is not put up for catching.
        return;
    }
    OfferCatch();
}

void gm0110::OfferCatch()
{
    cObj* m = marker.Get();
    if (m != nullptr) {
        // The offset is turned with the object, so the marker sits along the object's own up axis,
        // not straight above it in the world.
        const D3DXVECTOR3 up = ObjMath::Turned(D3DXVECTOR3(0.0f, kMarkerHeight, 0.0f), RotationMatrix());
        m->Position() = D3DXVECTOR4(Position().x + up.x, Position().y + up.y, Position().z + up.z, 1.0f);
    }
    if (cPlayerView* view = MainPlayerView()) {
        // Offered anew each flying frame, and also without a marker, in which case the second
        // argument is null.
        view->OfferCatchPrompt(this, dynamic_cast<cGameObj*>(m));
        ++catchOffers;
    }
}

void gm0110::ActBatted()
{
    if (step == 0) {
        // The swing from where it was caught, carried by the batter's
        // movement; without the motion it flies at once.
        step = 2;
        if (PlayMotionFile("gm0111.dat\\gm0111_000.mot") != 0) {
            BeginTransformBlend(RotationMatrix(), Position(), Angles(), 1.0f, 0.0f);
            step = 1;
        }
    }
    if (step == 1) {
        cObj* by = batter.Get();
        // The flag test makes the static_cast valid. The partner is set just around the blend call
        // and is null if the batter has gone.
        partner = by != nullptr && (by->flags.load() & cObj::kFlagGameObj) != 0 ? static_cast<cGameObj*>(by) : nullptr;
        const int done = UpdateTransformBlendOnParent();
        partner = nullptr;
        if (done == 0)
            return;
        scriptMotion = 0;
        step = 2;
    }
    if (step == 2) {
        timer = static_cast<float>(kFlightFrames);
        const D3DXVECTOR4 back(0.0f, 0.0f, -1.0f, 0.0f);
        // Turns the object's backward axis into the world; w is 0, so no translation enters. An
        // unscaled rotation gives a speed of 1 unit a frame.
        D3DXVec4Transform(&velocity, &back, &RotationMatrix());
        velocity.w = 0.0f;
        step = 3;
        return;
    }
    Position() = Position() + velocity;
    timer -= timeScale;
    if (timer <= 0.0f)
        SetAction(kModeNormal, kStruck, 0, 0);
}

void gm0110::ActBreak()
{
    if (step == 0) {
        Deactivate();
        if (collisionMesh != nullptr)
            collisionMesh->SetFlagsChain(2);
        // The running effects are killed before the breaking effect starts; in the other order the
        // kill could take the new one too.
        EspManager::KillByKey(-1, this, 1);
        // Strike passes 1 and gets effect 4; an object whose time ran out passes 0 and gets effect
        // 2.
        Effect(parameter != 0 ? 4 : 2);
        timer = static_cast<float>(kBreakFrames);
        step = 1;
    }
    timer -= 1.0f;
    if (timer <= 0.0f && !IsRetired())
        Retire();
}

void gm0110::BatAway()
{
    // An object already breaking ignores the bat; otherwise it would leave ActBreak and fly again.
    if (mode == kModeNormal && action == kStruck)
        return;
    LetGo();
    SetAction(kModeNormal, kBatted, 0, 0);
    if (gPlayer != nullptr)
        batter.Set(gPlayer);
    else
        batter.Clear();
    HwDebugPrint("[gm0110] %x batted\n", objId);
}

void gm0110::ApplyCommand(std::int32_t command, std::int32_t value)
{
    // Each command carries one 32-bit integer. Floats travel as their bit pattern, so 0x3f800000
    // arrives as 1.0, and a vector needs three commands.
    if (command == kCommandHolder)
        holderSerial = static_cast<std::uint32_t>(value);
    else if (command == kCommandSeize)
        Catch(value);
    else if (command == kCommandThrow)
        Throw(std::bit_cast<float>(value));
    else if (command == kCommandBreak)
        Strike();
    else if (command == kCommandBatAway)
        BatAway();
    else if (command == kCommandThrowX)
        throwVelocity.x = std::bit_cast<float>(value);
    else if (command == kCommandThrowY)
        throwVelocity.y = std::bit_cast<float>(value);
    else if (command == kCommandThrowZ) {
        // The z part triggers the throw, so it has to be pushed last; x or y arriving later would
        // count only for the next throw.
        throwVelocity.z = std::bit_cast<float>(value);
        Throw(throwVelocity);
    }
}

void gm0110::OnNearbyNotice()
{
    // Queued instead of striking directly, so the action changes only when this object drains its
    // queue in Update. The value 1 is not used.
    ObjCommandQueue::Push(this, kCommandBreak, 1);
}

// Catch finds the holder through this pointer, so the lookup can be replaced; it must not be null,
// as Catch calls it unchecked.
cObj* (*gm0110::findHolder)(std::uint32_t) = &ObjManager::FindBySerial;

void gm0110::Catch(int bone)
{
    caughtBone = bone;
    LetGo();
    cObj* by = holderSerial != 0 ? findHolder(holderSerial) : nullptr;
    // Used up by this catch: a later seize without a new holder command finds no holder.
    holderSerial = 0;
    if (by != nullptr && !by->IsRetired() && (by->flags.load() & kFlagGameObj) != 0) {
        holder.Attach(static_cast<cGameObj*>(by), bone);
        carried = 1;
    }
    // The action changes even when no holder was found. ActHeld then does nothing, and the object
    // waits in place for the next command.
    SetAction(kModeNormal, kCaught, 0, 0);
    HwDebugPrint("[gm0110] %x caught on bone %d%s\n", objId, bone, carried != 0 ? "" : " without a holder");
}

// Action 1: on the holder's bone, which finished its place in the holder's
// Update (an earlier update category); without its holder it breaks.
void gm0110::ActHeld()
{
    step = 1;
    if (carried == 0)
        return;
    // A result of 0 means there is no holder left to follow, and the object breaks as if struck.
    if (holder.Follow(*this) == 0) {
        carried = 0;
        Strike();
    }
}

void gm0110::LetGo()
{
    holder.Detach();
    carried = 0;
}

void gm0110::Throw(float heading)
{
    LetGo();
    throwHeading = heading;
    SetAction(kModeNormal, kThrown, 0, 0);
    HwDebugPrint("[gm0110] %x thrown\n", objId);
}

void gm0110::Strike()
{
    // Without this a repeated break command would restart ActBreak from step 0, with its effect
    // and its full timer.
    if (mode == kModeNormal && action == kStruck)
        return;
    LetGo();
    SetAction(kModeNormal, kStruck, 0, 1);
    HwDebugPrint("[gm0110] %x struck\n", objId);
}

gm0110* AsLiftable(cObj* object)
{
    if (object == nullptr || object->objId < gm0110::kFirstId || object->objId > gm0110::kLastId)
        return nullptr;
    return dynamic_cast<gm0110*>(object);
}

int IsLiftable(cObj* object)
{
    const gm0110* o = AsLiftable(object);
    // Belonging to the class is not enough: the object's own liftable value must be set as well,
    // and null or a foreign object gives 0.
    return o != nullptr && o->liftable != 0 ? 1 : 0;
}
