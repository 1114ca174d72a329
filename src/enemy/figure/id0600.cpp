/*
 * Poses the boss enemies and gives each a frame made of a chosen subset of its own steps.
 * CreateChildren runs the enemy's set-up, then starts the pose on the body, on its parts, or on
 * both. Most frames open with OpenFigureFrame, which settles the time scale from the enemy's own
 * request member before any step uses it, and the frames written here end with StepFigureMotion.
 * Figures with a PostUpdate of their own finish there with movement, hit trails and meshes.
 */
#include "enemy/figure/id0600.h"

#include "event/figure/FigureOps.h"
#include "model/MotFile.h"
#include "model/cCloth.h"

#include <utility>

namespace {

// Each part that stands in its slot plays its pose.
template <class Parts, class Slot>
void PoseParts(Parts& parts, std::initializer_list<std::pair<Slot, const char*>> poses)
{
    // An empty slot is skipped, and so is an object without kFlagGameObj, since the cast to
    // cObjMot is unchecked.
    for (const auto& [slot, path] : poses)
        if (cObj* o = parts[slot].Get(); o != nullptr && (o->flags.load() & cObj::kFlagGameObj) != 0)
            static_cast<cObjMot*>(o)->motion.Play(FigureMotion(path), 0.0f, 0.0f, 1.0f, 0, 0);
}

// The rotation reset and turned toward the point one unit along x.
void FaceAlongX(cGameObj& figure)
{
    // Starting from the identity drops any earlier turn, and the inverse is rebuilt at once so
    // that it matches the new rotation before the turn begins.
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    figure.SetRotationMatrix(identity);
    figure.RebuildInverseRotation();
    const D3DXVECTOR4& p = figure.Position();
    // Only x differs from the figure's own position: at (3, 0, 2) the target is (4, 0, 2), so the
    // direction does not depend on where the figure stands.
    figure.SetTargetAngleToPos(D3DXVECTOR4(p.x + 1.0f, p.y, p.z, 1.0f));
    figure.TurnToTargetAngle(1.0f, 3.14159265f);
}

} // namespace

void id060a::CreateChildren()
{
    em0510::CreateChildren();
    motion.Play(FigureMotion("em0510.dat\\em0510_000.mot"), 0.0f, 0.0f, 1.0f, 0, 0);
}

// The time scale of the fast channel when asked for (the request cleared),
// also the motion speed; the body's frame steps without its action, look-at
// and gauge; the pose.
void id060a::Update()
{
    OpenFigureFrame(fastChannelNextFrame, kPosedTimeChannel);
    ResetFrameState();
    StepPartMotions();
    AlignToSurface();
    UpdateMatrices();
    StepFigureMotion(*this);
}

void id0602::CreateChildren()
{
    em0300::CreateChildren();
    motion.Play(FigureMotion("em0300.dat\\em0300_000.mot"), 0.0f, 0.0f, 1.0f, 0, 0);
    Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
}

void id0602::Update()
{
    OpenFigureFrame(timeScaleReset, kPosedTimeChannel);
    // Must follow OpenFigureFrame, which sets the speed the parts are given.
    PartsAtFigureSpeed();
    UpdatePlayerSpacing();
    ResetFrameState();
    DropRetiredTarget();
    UpdateTurnBlend();
    UpdateParts();
    // The contact test runs first, as the argument, and its result drives the link.
    UpdatePlayerLink(CheckPlayerContact());
    UpdateMatrices();
    Activate();
    StepFigureMotion(*this);
}

void id0603::CreateChildren()
{
    em0400::CreateChildren();
    motion.Play(FigureMotion("em0400.dat\\em0400_000.mot"), 0.0f, 0.0f, 1.0f, 0, 0);
    Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
}

void id0603::Update()
{
    OpenFigureFrame(useTimeChannel1, kPosedTimeChannel);
    ResetFrameState();
    UpdateFadeRamp();
    StepPartMotions();
    StepFaceMotion();
    UpdateParts();
    CheckPlayerContact();
    UpdateLookAt();
    UpdateMatrices();
    Activate();
    StepFigureMotion(*this);
}

// The frame's move, its strikes while alive, its mesh groups, the wall word
// (the body's up tipped below 0.7) and its loop sound.
void id0603::PostUpdate()
{
    UpdateMoveDelta();
    if (hp > 0)
        UpdateHitTrails();
    UpdateLinkedPart();
    SelectMeshGroups();
    const D3DXMATRIX& m = RotationMatrix();
    // The sum also includes _42: with _42 at 0, an _22 of 0.5 gives 1 and 0.9 gives 0.
    onWall = m._22 + m._42 < 0.7f ? 1 : 0;
    UpdateLoopSound();
}

void id0604::CreateChildren()
{
    em0500::CreateChildren();
    motion.Play(FigureMotion("em0500.dat\\em0500_000.mot"), 0.0f, 0.0f, 1.0f, 0, 0);
}

void id0604::Update()
{
    OpenFigureFrame(fastChannelNextFrame, kPosedTimeChannel);
    ResetFrameState();
    AlignToSurface();
    UpdateMatrices();
    StepFigureMotion(*this);
}

int id0607::Init()
{
    if (em00d0::Init() == 0)
        return 0;
    // Turned only after em00d0::Init has succeeded; a failed set-up returns before its rotation is
    // touched.
    FaceAlongX(*this);
    return 1;
}

void id0607::CreateChildren()
{
    em00d0::CreateChildren();
    motion.Play(FigureMotion("em00d0.dat\\em0300_000.mot"), 0.0f, 0.0f, 1.0f, 0, 0);
    Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
}

void id0607::Update()
{
    OpenFigureFrame(firstFrame, kPosedTimeChannel);
    PartsAtFigureSpeed();
    ResetFrameState();
    DropRetiredTarget();
    UpdateParts();
    UpdatePlayerLink(CheckPlayerContact());
    UpdateMatrices();
    Activate();
    StepFigureMotion(*this);
}

int id0608::Init()
{
    if (em00e0::Init() == 0)
        return 0;
    FaceAlongX(*this);
    return 1;
}

void id0608::CreateChildren()
{
    em00e0::CreateChildren();
    motion.Play(FigureMotion("ra80.dat\\em0400_000.mot"), 0.0f, 0.0f, 1.0f, 0, 0);
    Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    // Clears the three angles so that no turn from Init or the set-up stays in them; w is carried
    // over.
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Angles().w);
}

void id0608::Update()
{
    OpenFigureFrame(channelRequest, kPosedTimeChannel);
    ResetFrameState();
    UpdateFadeRamp();
    StepPartMotion();
    UpdateLookAt();
    UpdateMatrices();
    Activate();
    StepFigureMotion(*this);
}

void id0608::PostUpdate()
{
    UpdateMoveDelta();
    if (hp > 0)
        UpdateHitTrails();
    UpdateLinkedPart();
    SelectMeshGroups();
    // em00e0 keeps no steep-ground word: there is none to write.
}

int id0606::Init()
{
    // Written before em00c0::Init so that the set-up starts from this word; afterwards it would
    // come too late.
    spawnWordB = kStartWord;
    return em00c0::Init();
}

void id0606::CreateChildren()
{
    em00c0::CreateChildren();
    motion.Play(FigureMotion("em00c0.dat\\em0200_001.mot"), 0.0f, 0.0f, 1.0f, 0, 0);
}

void id0606::Update()
{
    // This frame opens no time scale and updates no matrices; it only steps the parts and the
    // pose.
    StepPartMotions();
    Activate();
    StepFigureMotion(*this);
}

void id0601::CreateChildren()
{
    em020d::CreateChildren();
    motion.Play(FigureMotion("ra80.dat\\em0200_001.mot"), 0.0f, 0.0f, 1.0f, 0, 0);
    SetMeshFlag8(0);
}

void id0601::Update()
{
    StepPartMotions();
    Activate();
    StepFigureMotion(*this);
}

cObj* id0601::Attached(int i)
{
    // Index 0 is the held prop and 1 to kParts are parts[0] onward, so index 2 is parts[1]. A
    // negative or larger index gives null instead of reading outside the array.
    if (i == 0)
        return heldProp.Get();
    return i > 0 && i <= static_cast<int>(kParts) ? parts[static_cast<std::size_t>(i - 1)].Get() : nullptr;
}

void id0601::SetMeshFlag10(int on)
{
    cFigureObj<em020d>::SetMeshFlag10(on);
    // The bound is one more than kParts because the held prop takes index 0.
    for (int i = 0; i < 1 + static_cast<int>(kParts); ++i)
        if (cObj* o = Attached(i))
            o->SetMeshFlag10(on);
}

void id0601::SetMeshFlag20(int on)
{
    cFigureObj<em020d>::SetMeshFlag20(on);
    for (int i = 0; i < 1 + static_cast<int>(kParts); ++i) {
        cObj* o = Attached(i);
        if (o != nullptr)
            o->SetMeshFlag20(on);
        // Index 1 is parts[0]. It is deactivated on every call, whether the flag is switched on or
        // off.
        if (i == 1 && o != nullptr)
            o->Deactivate();
    }
}

int id0605::Init()
{
    spawnWordB = kStartWord;
    return em00b0::Init();
}

void id0605::CreateChildren()
{
    em00b0::CreateChildren();
    // The first entry is spelled as std::pair because the slot type is deduced from it; the plain
    // braced entries after it deduce nothing. The body itself gets no pose here, only these parts.
    PoseParts(parts, {std::pair{kPartB1, "em00b1.dat\\em0101_000.mot"}, {kPartB2, "em00b2.dat\\em0102_000.mot"},
                      {kPartB4, "em00b4.dat\\em0104_021.mot"}});
}

void id0605::Update()
{
    OpenFigureFrame(usePlayerTime, kPosedTimeChannel);
    ResetFrameState();
    verticalDecay = 0.01f;
    AlignToSurface();
    UpdateMatrices();
    StepBodyCloth();
    Activate();
    StepFigureMotion(*this);
}

void id0600::CreateChildren()
{
    em0100::CreateChildren();
    motion.Play(FigureMotion("em0100.dat\\em0100_021.mot"), 0.0f, 0.0f, 1.0f, 0, 0);
    // Both head slots play the same motion file.
    PoseParts(parts, {std::pair{kPartEm0101, "em0101.dat\\em0101_000.mot"},
                      {kPartHeadA, "em0102.dat\\em0102_000.mot"},
                      {kPartHeadB, "em0102.dat\\em0102_000.mot"},
                      {kPartEm0104, "em0104.dat\\em0104_021.mot"}});
}

void id0600::Update()
{
    OpenFigureFrame(firstFrame, kPosedTimeChannel);
    ResetFrameState();
    gravity = 0.01f;
    AlignToSurface();
    UpdateMatrices();
    // The cloth steps after the matrices are updated, with the time scale this frame opened with.
    if (cCloth* c = cloth(0))
        c->StepOrReset(clothReset, timeScale);
    // The reset request lasts one frame and is cleared even when there is no cloth to use it.
    clothReset = 0;
    Activate();
    StepFigureMotion(*this);
}

void id0609::CreateChildren()
{
    em0600::CreateChildren();
    motion.Play(FigureMotion("ra80.dat\\em0600_016.mot"), 0.0f, 0.0f, 1.0f, 0, 0);
    for (int i = 0; i < 2; ++i)
        if (em0601* limb = Limb(kArmLimbs[i]))
            limb->motion.Play(FigureMotion(kArmPoses[i]), 0.0f, 0.0f, limb->timeScale, 0, 0);
}
