// pl0003: load by id, the launch, the parked and flight actions, and the
// contact sphere posted while a follower homes in.

#include "player/side/pl0003/pl0003.h"

#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "hw/input/HwPad.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "event/EventSystem.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "player/pl0000.h"
#include "player/side/SidePackFiles.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPauseWord = 6;
constexpr std::uint32_t kPlayerSidePaused = 0x40000000u;
constexpr int kAppWord = 2;
constexpr std::uint32_t kEventPlays = 0x40000000u;
constexpr float kClothWeight = 0.5f;
constexpr int kDrawLayer = 7;
constexpr std::uint32_t kSortKey = 2;
// Lengths of the outward, turning and homing parts, counted down by timeScale and so longer in
// slowed time.
constexpr float kOutFrames = 15.0f, kTurnFrames = 5.0f, kHomeFrames = 15.0f;
constexpr float kDamping = 0.1f;
constexpr float kLeaderHeight = 1.5f;
constexpr int kEventPalettes = 57;
constexpr int kPaletteMeshes = 5;
constexpr char kFlightMot[] = "pl0010.dat\\pl0003_000.mot";
constexpr char kFlightSeq[] = "pl0010.dat\\pl0003_000_0.seq";

struct cBodyRow {
    std::uint32_t id;
    const char* pack;
    const char* model;
    bool cloth;
    float scale;
    bool leader;
};
// Each scene prop row repeats the cloth, scale and leader values of the body whose model it uses,
// so a change to one belongs in both. The leader rows are also the ones with a cloth.
constexpr cBodyRow kRows[] = {
    {0x10003, "pl0003", "pl0003", true, 2.0f, true},   {0x10004, "pl0004", "pl0004", false, 1.5f, false},
    {0x10007, "pl0007", "pl0007", true, 2.4f, true},   {0x10008, "pl0008", "pl0008", false, 1.2f, false},
    {0xb0729, "es0729", "pl0007", true, 2.4f, true},   {0xb072a, "es072a", "pl0008", false, 1.2f, false},
    {0xb072d, "es072d", "pl0003", true, 2.0f, true},   {0xb072e, "es072e", "pl0004", false, 1.5f, false},
};

// An unknown id gives null, on which Init refuses to load and Leader answers false.
const cBodyRow* RowOf(std::uint32_t id)
{
    for (const cBodyRow& r : kRows)
        if (r.id == id)
            return &r;
    return nullptr;
}

bool Paused() { return GameFlags::Test(kPauseWord, kPlayerSidePaused); }

pl0000* ThePlayer() { return ObjCastAs<pl0000>(gPlayer); }

D3DXVECTOR4 Direction(const D3DXMATRIX& m, const D3DXVECTOR4& v)
{
    // With w at 0 the matrix's translation drops out, so a velocity is only turned and not moved.
    const D3DXVECTOR4 in(v.x, v.y, v.z, 0.0f);
    D3DXVECTOR4 out;
    D3DXVec4Transform(&out, &in, &m);
    out.w = 0.0f;
    return out;
}

D3DXVECTOR4 Point(const D3DXMATRIX& m, float x, float y, float z)
{
    // With w at 1 the translation counts, which turns an offset in the matrix's frame into a world
    // position.
    const D3DXVECTOR4 in(x, y, z, 1.0f);
    D3DXVECTOR4 out;
    D3DXVec4Transform(&out, &in, &m);
    out.w = 1.0f;
    return out;
}

// Moves the point by the vector's x, y and z.
void Shift(D3DXVECTOR4& point, const D3DXVECTOR4& v, float k = 1.0f)
{
    point.x += v.x * k;
    point.y += v.y * k;
    point.z += v.z * k;
}

} // namespace

const pl0003::Actions::Handler pl0003::kCheck[kActions] = {&pl0003::CheckNone, &pl0003::CheckNone};
const pl0003::Actions::Handler pl0003::kExec[kActions] = {&pl0003::Parked, &pl0003::Flight};

pl0003* AsPl0003(cObj* object)
{
    return ObjCastAs<pl0003>(object);
}

bool pl0003::Leader() const
{
    const cBodyRow* row = RowOf(objId);
    return row != nullptr && row->leader;
}

cCloth* pl0003::Cloth() const
{
    return static_cast<cCloth*>(Member(ObjMem::Cloth, 0));
}

cAtHit* pl0003::Volume() const
{
    return static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
}

// pl0003::Init. In: the id's pack. Out: model, cloth (leaders), scale, the
// flight motion posed, parked and hidden; 0 for another id or no model.
int pl0003::Init()
{
    const cBodyRow* row = RowOf(objId);
    if (row == nullptr || LoadSceneVariant(row->pack, row->model, row->cloth) == 0)
        return 0;
    Scale() = D3DXVECTOR4(row->scale, row->scale, row->scale, 1.0f);
    UpdateDirtyBones();
    clothResetDone = 0;
    timeScale = timeScaleHandle.GetScale();
    // Starts the flight motion at load, before any launch; Flight starts it again with the body's
    // own start frame.
    SidePackFiles::PlayMotion(motion, kFlightMot, kFlightSeq, 0.0f, 0.0f, 1.0f, 0);
    SetAction(kModeNormal, 0, 0, 0);
    SetDrawLayer(kDrawLayer);
    SetLightMask(kSortKey);
    cGameObj::SetMeshFlag10(1);
    Deactivate();
    return 1;
}

// The model "<pack>.dat\<model>.wmb" and, for leaders, the cloth
// model_0_0.clp; 0 without the model.
int pl0003::LoadSceneVariant(const char* pack, const char* model, bool cloth)
{
    cSidePackFile wmb, wtb;
    if (!SidePackFiles::FindModel(pack, model, &wmb, &wtb) || LoadModel(wmb.data, wmb.size, wtb.data, wtb.size) == 0)
        return 0;
    // A leader whose cloth file is not found still loads; only the model is required.
    if (cloth)
        if (const cSidePackFile clp = SidePackFiles::FindCloth(pack, model, 0, 0, "clp"); clp.Found())
            Cloth()->LoadClp(clp.data, clp.size, this, this, kClothWeight);
    return 1;
}

void pl0003::Launch(const D3DXVECTOR4& position, const D3DXVECTOR4& velocity, const D3DXVECTOR4& offset)
{
    Position() = position;
    worldVelocity = velocity;
    localVelocity = Direction(InverseRotationMatrix(), velocity);
    targetOffset = offset;
    // With x as the first argument, yaw 0 faces along +z: a velocity of (1, 0, 0) gives pi/2.
    Angles().y = std::atan2(velocity.x, velocity.z);
    // Step 0 begins the flight afresh even if one is under way, and the next Update renews the
    // timer and clears the hit flag there.
    SetAction(kModeNormal, 1, 0, 0);
    UpdateDirtyBones();
}

// pl0003::Update: the player's time scale, then the action.
void pl0003::Update()
{
    if (Paused())
        return;
    // Cleared before the action runs, so PostUpdate posts the sphere only in a frame whose homing
    // step armed it again.
    hitArmed = 0;
    // The body follows the player's time scale; without a player it keeps the last one.
    if (const pl0000* p = ThePlayer())
        timeScale = p->timeScale;
    motion.SetSpeed(timeScale);
    Actions::RunEntry(*this, kExec);
}

void pl0003::Parked()
{
    // Repeated each frame, along with the copy of the player's position, so a parked body stays
    // hidden and moves with the player.
    Deactivate();
    if (step == 0)
        step = 1;
    if (pl0000* p = ThePlayer())
        Position() = p->Position();
}

// The leader's place: 1.5 above the player's root, facing its way.
void pl0003::FollowLeader()
{
    if (pl0000* p = ThePlayer()) {
        // The height is taken in the root's own frame, so when the root tilts the leader leans
        // with it.
        Position() = Point(p->Root().world, 0.0f, kLeaderHeight, 0.0f);
        Angles().y = p->Angles().y;
    }
}

bool pl0003::CountDown()
{
    // Subtracts before testing, so a timer of 15 at scale 1 ends on the fifteenth call.
    timer -= timeScale;
    return timer <= 0.0f;
}

// pl0003::Flight. In: the launch, the player's root. Out: steps 0-1 out
// on the damped velocity (15 frames), 2-3 a turn (5), 4-5 home onto the
// offset with a growing blend and the contact armed (15), then parked; the
// player's own move this frame carried along (the last homing frame too);
// a hit rumbles the pad once.
void pl0003::Flight()
{
    Activate();
    pl0000* p = ThePlayer();
    // Steps 0, 2 and 4 each take a frame of their own to set up the next part, and the body's
    // motion isn't advanced in them. At scale 1 a whole flight therefore lasts 1 + 15 + 1 + 5 + 1
    // + 15 = 38 frames.
    switch (step) {
    case 0:
        // The start frame is 0, 4, 8 or 12 by serial, which keeps bodies created in a row from
        // moving in step; serial 6 starts at frame 8.
        SidePackFiles::PlayMotion(motion, kFlightMot, kFlightSeq, 0.0f, StartFrame(serial), timeScale, 0);
        timer = kOutFrames;
        // Drops a hit left from an earlier flight, which would otherwise rumble the pad at launch.
        Volume()->hit.store(0, std::memory_order_relaxed);
        step = 1;
        break;
    case 1:
        motion.Update();
        if (Leader()) {
            FollowLeader();
        } else {
            worldVelocity = Direction(RotationMatrix(), localVelocity);
            Shift(Position(), worldVelocity, timeScale);
            // Damped after the move, so the first frame covers the full velocity. At scale 1 each
            // frame keeps 0.9 of the speed: after 15 frames about 0.21 is left, and the body has
            // covered some 7.9 times its first frame's distance.
            worldVelocity = worldVelocity * (1.0f - kDamping * timeScale);
            localVelocity = Direction(InverseRotationMatrix(), worldVelocity);
        }
        if (CountDown())
            step = 2;
        break;
    case 2:
        timer = kTurnFrames;
        step = 3;
        break;
    case 3:
        motion.Update();
        if (CountDown())
            step = 4;
        break;
    case 4:
        timer = kHomeFrames;
        followBlend = 0.0f;
        step = 5;
        break;
    default: {
        motion.Update();
        if (Leader()) {
            FollowLeader();
        } else {
            // Without a player the target is the body's own position, so it stays where it is.
            const D3DXVECTOR4 target =
                p != nullptr ? Point(p->Root().world, targetOffset.x, targetOffset.y, targetOffset.z) : Position();
            // The blend is the share of the remaining gap closed this frame. It grows by 0.1 a
            // frame whatever the time scale: 0.1, 0.2 and 0.3 leave 0.9 * 0.8 * 0.7 = 0.50 of the
            // gap to a still target after three frames. The cap of 0.9 is reached on the ninth.
            followBlend = std::min(followBlend + kBlendStep, kBlendMax);
            const D3DXVECTOR4 delta = (target - Position()) * followBlend;
            Shift(Position(), delta);
            Angles().y = std::atan2(delta.x, delta.z);
            hitArmed = 1;
        }
        if (CountDown())
            SetAction(kModeNormal, 0, 0, 0);
        break;
    }
    }
    if (p != nullptr)
        Shift(Position(), p->frameMoveDelta);
    UpdateDirtyBones();
    // The sphere is posted in PostUpdate, so its hit is read here in a later frame. Clearing the
    // flag keeps one recorded hit from rumbling again.
    if (Volume()->hit.load(std::memory_order_relaxed) != 0) {
        SetPadVibration(0, 0.5f, 0.5f, 5, 0);
        Volume()->hit.store(0, std::memory_order_relaxed);
    }
}

// pl0003::PostUpdate. Out: bones and the first-frame cloth reset while
// shown; the contact sphere (type 257, power 10, radius 0.3, never the
// player) while homing and the player allows it.
void pl0003::PostUpdate()
{
    if (Paused())
        return;
    if (IsActive() != 0) {
        UpdateDirtyBones();
        if (clothResetDone == 0) {
            clothResetDone = 1;
            Cloth()->ResetToBones();
        }
    } else {
        clothResetDone = 0;
    }
    pl0000* p = ThePlayer();
    // On the last homing frame the body is already set to park, but hitArmed is still 1, so the
    // sphere is posted once more.
    if (p == nullptr || hitArmed == 0 || p->formFrame.interactionBlock != 0)
        return;
    cAtHit* v = Volume();
    v->SetTypePower(kVolumeType, kVolumePower, 0.0f);
    v->SetSphere(1, &hitOwner, Position(), kVolumeRadius);
    v->SetSecondOwner(&p->hitOwner);
}

void pl0003::UpdateCloth()
{
    if (Paused() || clothEnabled == 0 || IsActive() == 0)
        return;
    // The cloth takes a fixed step of 1, so it does not slow with the motion when timeScale drops.
    Cloth()->Simulate(1.0f);
}

void pl0003::OnEventBegin(int kind)
{
    static_cast<void>(kind);
    // Only the two ids with the pl0004 model build palettes, and only while the event flag is set
    // and the current event is number 57.
    if ((objId != 0x10004 && objId != 0xb072e) || !GameFlags::Test(kAppWord, kEventPlays) ||
        GetCurrentEventNumber() != kEventPalettes)
        return;
    for (int n = 0; n < kPaletteMeshes; ++n)
        if (cModelMesh* m = GetMesh(n))
            m->BuildPalettes(ObjManager::Heap().GetHeap());
}

void pl0003::OnEventEnd(int kind)
{
    static_cast<void>(kind);
    // Neither the event flag nor the number is tested here, so palettes are released even if those
    // have changed since the begin. The release also runs after events for which none were built.
    if (objId != 0x10004 && objId != 0xb072e)
        return;
    for (int n = 0; n < kPaletteMeshes; ++n)
        if (cModelMesh* m = GetMesh(n))
            m->ReleasePalettes();
}
