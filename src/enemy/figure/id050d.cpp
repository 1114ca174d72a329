/*
 * Builds posed figures out of enemy classes. CreateChildren lets the enemy set itself up first and
 * starts the pose afterwards, so the pose replaces whatever motion that set-up began; Update then
 * advances it through StepFigureMotion. The em0020, em0022 and em0050 figures inherit their frame
 * from cPosedEnemyFigure, while the em0040, em0070 and em0078 ones define theirs here. The two
 * group figures start no motion on themselves: they create other figures as children and place
 * them around the root.
 */
#include "enemy/figure/id050d.h"

#include "esp/EspCallEffect.h"
#include "event/figure/FigureOps.h"
#include "hw/debug/HwDebug.h"
#include "model/MotFile.h"
#include "weapon/wp0109.h"

namespace {

constexpr std::uint32_t kEm0050Bank = 0x20050;
constexpr int kPosedTimeChannel = 2;

void PoseWith(cObjMot& figure, const char* path)
{
    figure.motion.Play(FigureMotion(path), 0.0f, 0.0f, 1.0f, 0, 0);
}

// The held object in the slot plays the motion (an empty slot is skipped).
void PoseHeldWith(const cObjRef& slot, const char* path)
{
    // The cast below is unchecked, so kFlagGameObj must be set before the object is used as one
    // with a motion player.
    if (cObj* o = slot.Get(); o != nullptr && (o->flags.load() & cObj::kFlagGameObj) != 0)
        PoseWith(*static_cast<cObjMot*>(o), path);
}

} // namespace

void id050d::CreateChildren()
{
    em0050::CreateChildren();
    PoseWith(*this, "em005f.dat\\em0050_000.mot");
    EspManager::CallEffectOnObject(kEm0050Bank, IsTwin() ? kTwinEffect : kEffect, &timeScaleHandle, this, 0, nullptr,
                                   0);
    activeLook = 1;
    SelectMeshGroups();
}

void id0514::CreateChildren()
{
    em0020::CreateChildren();
    PoseWith(*this, "ra80.dat\\em0020_125.mot");
}

void id0515::CreateChildren()
{
    em0022::CreateChildren();
    PoseWith(*this, "ra80.dat\\em0020_125.mot");
}

std::uint32_t id051f::FamilyId() const
{
    // Figure ids map by offset onto the run that starts at kFirstId: 0xa0521 gives kFirstId + 2.
    // An id outside the range is returned unchanged.
    if (objId >= kFigureId && objId <= kLastFigureId)
        return kFirstId + (objId - kFigureId);
    return objId;
}

int id051f::Init()
{
    timeScale = timeScaleHandle.SetChannel(kPosedTimeChannel);
    em0040::Init();
    // The mesh count, not the result of em0040::Init, decides whether there is a figure; without a
    // mesh the mesh flag is left alone.
    if (GetMeshCount() == 0) {
        HwDebugPrint("[id%04x] em0040's model did not load: no figure\n", static_cast<unsigned>(objId & 0xffff));
        return 0;
    }
    SetMeshFlag800000(1);
    return 1;
}

void id051f::CreateChildren()
{
    em0040::CreateChildren();
    PoseWith(*this, "ra80.dat\\em0040_900.mot");
    PoseHeldWith(weaponA, "ra80.dat\\wp0126_900.mot");
    PoseHeldWith(weaponB, "ra80.dat\\wp0127_900.mot");
    SelectMeshGroups();
}

void id051f::Update()
{
    Activate();
    StepFigureMotion(*this);
}

int id050b::Init()
{
    timeScale = timeScaleHandle.SetChannel(kPosedTimeChannel);
    // Each slot starts out null, so one whose child is not created later reads as empty.
    for (cFigureChild& c : children)
        c = nullptr;
    return 1;
}

void id050b::CreateChildren()
{
    const bool other = objId == kOtherId;
    const std::uint32_t ids[2] = {other ? 0xa0521u : 0xa051fu, other ? 0xa0522u : 0xa0520u};
    // Child 0 goes to x 1.7 and child 1 to -1.7. A child that could not be created leaves its side
    // empty and the other is still placed.
    for (int i = 0; i < 2; ++i)
        if (cGameObj* child = CreateChild(i, ids[i], -1))
            child->Position().x = i == 0 ? kSideX : -kSideX;
}

int id050f::Init()
{
    // The variant is written before em0070::Init so that the set-up runs with it; ids 0xa050f and
    // 0xa0523 keep the value already there.
    if (objId == kThirdId)
        variant = 3;
    else if (objId == kFifthId)
        variant = 5;
    return em0070::Init();
}

void id050f::CreateChildren()
{
    em0070::CreateChildren();
    PoseWith(*this, "ra80.dat\\em0070_000.mot");
}

// em0070's frame without its perception, actions, offers and volumes.
void id050f::Update()
{
    Activate();
    previousPosition = Position();
    // usePlayerTime is a request for one frame: a frame that finds it set takes channel 1 and
    // clears it, and the next is back on channel 2 unless it is set again.
    timeScale = timeScaleHandle.SetChannel(usePlayerTime != 0 ? 1 : kPosedTimeChannel);
    usePlayerTime = 0;
    motion.SetSpeed(timeScale);
    ResetFrameState();
    UpdateFadeRamp();
    gravity = 0.01f;
    StepPartMotions();
    UpdateLookAt();
    ScrollMeshUv();
    RaiseBrightness();
    // The held weapon and item rest while the pose's flag B 5 holds.
    const bool rest = motion.seq.TestFlagB(5) != 0;
    for (cObjRef* held : {&weapon, &heldItem})
        if (cObj* o = held->Get()) {
            if (rest)
                o->Deactivate();
            else
                o->Activate();
        }
    stance = motion.seq.TestFlagB(6) != 0 ? 1 : 0;
    repelled = 0;
    // The flag goes to 0 only when the kPiece31 bit is set and brightness is exactly 1.0; at 0.99
    // it is still 1. RaiseBrightness has already run, so the test sees this frame's value.
    SetMeshFlag2((pieceDamage & kPiece31) != 0 && brightness == 1.0f ? 0 : 1);
    AlignToSurface();
    // The pose step reads no matrix: one update after it gives the bits of
    // one before it and one after.
    StepFigureMotion(*this, objId != kSmallId);
    UpdateMatrices();
}

int id0513::Init()
{
    timeScale = timeScaleHandle.SetChannel(kPosedTimeChannel);
    for (cFigureChild& c : children)
        c = nullptr;
    return 1;
}

void id0513::CreateChildren()
{
    struct cPlace {
        float x, z, yaw;
        const char* pose;
    };
    static constexpr cPlace kPlaces[3] = {{2.0f, -1.0f, 3.14159265f, "ra80.dat\\em0070_32c.mot"},
                                          {-2.0f, -1.0f, 0.0f, "ra80.dat\\em0070_326.mot"},
                                          {0.0f, 1.0f, 0.0f, "ra80.dat\\em0070_329.mot"}};
    for (int i = 0; i < 3; ++i) {
        auto* child = dynamic_cast<id050f*>(CreateChild(i, id050f::kSmallId, -1));
        // The cast gives null for a failed creation as well as for a child of another class;
        // either way this place is skipped and the loop goes on.
        if (child == nullptr)
            continue;
        const cPlace& at = kPlaces[i];
        child->Position().z = at.z;
        // A zero x or yaw is not written, so the child keeps its own: the third place sets only z
        // = 1, while the first sets x = 2, z = -1 and a half turn.
        if (at.x != 0.0f)
            child->Position().x = at.x;
        if (at.yaw != 0.0f)
            child->Angles().y = at.yaw;
        PoseWith(*child, at.pose);
        if (cObj* held = child->weapon.Get(); held != nullptr && (held->flags.load() & cObj::kFlagGameObj) != 0) {
            auto* gun = static_cast<cGameObj*>(held);
            gun->AttachToBone(child, kGunBone);
            if (auto* w = dynamic_cast<wp0109*>(gun))
                w->PlayNumberedMotion(kGunMotion);
        }
    }
}

void id0511::CreateChildren()
{
    em0078::CreateChildren();
    PoseWith(*this, "em0078.dat\\em0070_341.mot");
    // Written after em0078's set-up, so the figure ends at the origin wherever that set-up put it.
    Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
}

void id0511::Update()
{
    Activate();
    timeScale = timeScaleHandle.SetChannel(usePlayerTime != 0 ? 1 : kPosedTimeChannel);
    usePlayerTime = 0;
    motion.SetSpeed(timeScale);
    ResetFrameState();
    UpdateFadeRamp();
    StepPartMotions();
    UpdateLookAt();
    ScrollMeshUv();
    SetMeshFlag2(1);
    StepFigureMotion(*this);
    UpdateMatrices();
}

void id0511::SetMeshFlag10(int on)
{
    cFigureObj<em0078>::SetMeshFlag10(on);
    for (cObjRef* held : {&heldItem, &weapon, &spare[0], &spare[1], &spare[2]})
        if (cObj* o = held->Get())
            o->SetMeshFlag10(on);
}

void id0511::SetMeshFlag20(int on)
{
    cFigureObj<em0078>::SetMeshFlag20(on);
    for (cObjRef* held : {&heldItem, &weapon, &spare[0], &spare[1], &spare[2]})
        if (cObj* o = held->Get())
            o->SetMeshFlag20(on);
}
