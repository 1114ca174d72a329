/*
 * Gives breakable walls and pillars their hit spheres, effect banks and break motions from tables
 * keyed by object id. cBreakWallObj calls LoadBank from its Init and SetupGrid from its Setup, and
 * the classes here add their own motions on top. gm01b6 spawns a gm01b7 on its root and drives it
 * only through queued commands, which gm01b7 drains at the start of its own Update. gm01b6 also
 * fades itself while it stands between the player and the eye.
 */
#include "gimmick/gm01/gm01b4.h"

#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hit/geom/GeomPrimitives.h"
#include "hit/geom/GeomSegments.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/MotFile.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFlags.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjManager.h"
#include "obj/ObjOcclusionFade.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/SlowMotionManager.h"
#include "obj/catalogue/ObjClass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace BreakWalls {

namespace {

// Each row is id, rows, column count, column x positions, radius. Columns beyond the count are
// zero-filled and not read. Spheres are rows times columns, so 15 for gm01b4 and 30 for gm01ba.
constexpr cBreakGrid kGrids[] = {
    {kGm01b4, 5, 3, {0.0f, -1.6f, 1.6f}, 0.8f},
    {kGm01bb, 5, 3, {0.0f, -1.6f, 1.6f}, 0.8f},
    {kGm01b6, 6, 3, {0.0f, -1.0f, 1.0f}, 1.2f},
    {kGm01b9, 5, 2, {0.8f, -0.8f}, 0.8f},
    {kGm01ba, 6, 5, {0.0f, -1.6f, 1.6f, -3.2f, 3.2f}, 0.8f},
    {kGm01bc, 4, 2, {0.8f, -0.8f}, 0.8f},
};

// The second id is the one the bank is loaded under: gm01b4 and gm01b9 load theirs under gm01bb's
// id but keep their own bank name.
constexpr cBreakBank kBanks[] = {
    {kGm01b4, kGm01bb, "gm01b4", 0x40000000u}, {kGm01bb, kGm01bb, "gm01bb", 0x40000000u},
    {kGm01b6, kGm01b6, "gm01b6", 0x11000000u}, {kGm01b7, kGm01b7, "gm01b7", 0x9f000000u},
    {kGm01b9, kGm01bb, "gm01b9", 0x41800000u}, {kGm01ba, kGm01ba, "gm01ba", 0x41800000u},
    {kGm01bc, kGm01bc, "gm01bc", 0x1000000u},  {kGm01bd, kGm01bd, "gm01bd", 0x1000000u},
};

constexpr float kRowStep = 1.5f, kRowBase = 0.8f;

} // namespace

const cBreakGrid* FindGrid(std::uint32_t id)
{
    for (const cBreakGrid& g : kGrids)
        if (g.id == id)
            return &g;
    return nullptr;
}

const cBreakBank* FindBank(std::uint32_t id)
{
    for (const cBreakBank& b : kBanks)
        if (b.id == id)
            return &b;
    return nullptr;
}

void SetupGrid(cBrPartsObj& o)
{
    o.hitList = nullptr;
    o.hitCount = 0;
    const cBreakGrid* g = FindGrid(o.objId);
    auto* first = static_cast<cDmgWk*>(ObjClassMember(o, ObjMem::DmgWk, 0));
    if (g == nullptr || first == nullptr)
        return;
    // Only the volumes that follow the first one in its run.
    const int want = g->rows * g->columnCount;
    // The list is handed on as a pointer and a count, so the volumes must lie side by side in
    // memory. Counting stops at the first one out of line; since filling goes row by row from the
    // bottom, a short run loses the upper spheres.
    int n = 0;
    while (n < want && ObjClassMember(o, ObjMem::DmgWk, n) == static_cast<void*>(first + n))
        ++n;
    for (int i = 0; i < n; ++i) {
        // With 3 columns, i = 7 is row 2, column 1: for gm01b4 that is x = -1.6 and y = 1.5 * 2 +
        // 0.8 = 3.8.
        const int row = i / g->columnCount, column = i % g->columnCount;
        cDmgWk& v = first[i];
        v.SetSphere(1, &o.hitOwner, -1,
                    D3DXVECTOR4(g->columns[column], kRowStep * static_cast<float>(row) + kRowBase, 0.0f, 1.0f),
                    g->radius);
        v.flags |= kVolumeFlag;
    }
    o.hitList = first;
    o.hitCount = n;
}

void LoadBank(cBrPartsObj& o)
{
    const cBreakBank* b = FindBank(o.objId);
    if (b == nullptr)
        return;
    o.LoadEffectBank(b->owner, b->name);
    o.BrFlags |= b->bits;
}

} // namespace BreakWalls

// ---- gm01b4

int gm01b4::Init()
{
    if (cBreakWallObj::Init() == 0)
        return 0;
    SetMotionName(BreakWalls::kGm01bbText);
    return 1;
}

void gm01b4::PlayBreakMotion()
{
    // Motion numbers are written in hex so that their digits read as the file's: 0x101 is "_101",
    // the break from behind.
    PlayMotion(0x100 + BreakSide());
    breaking = 1;
    ColorGroup(0, 1.0f);
    HwDebugPrint("[%s] break side %d\n", GetName(), BreakSide());
}

void gm01b4::PlaySettleMotion()
{
    PlayMotion(0x200 + BreakSide());
    PlaySe(5);
    HwDebugPrint("[%s] rest\n", GetName());
}

// ---- gm01b9, gm01ba

template <int N>
void cBreakPillarObj<N>::PlayBreakMotion()
{
    this->PlayMotion(0x100);
    // Has to come after PlayMotion, as it changes the motion that is now playing.
    this->motion.ClearLoop();
    this->breaking = 1;
    this->ColorGroup(0, 1.0f);
}

template <int N>
void cBreakPillarObj<N>::PlaySettleMotion()
{
    this->PlayMotion(0x200);
    this->PlaySe(5);
}

// The template bodies are in this source file, so both part counts used by gm01b9 and gm01ba are
// instantiated here; a new count needs its own line or it won't link.
template class cBreakPillarObj<cBrPartsObj::kSmallParts>;
template class cBreakPillarObj<cBrPartsObj::kLargeParts>;

// ---- gm01b7

namespace {

// Used in the inverse sense here: the bit is set while the part must not be solid and cleared
// while it must.
constexpr std::uint32_t kStateMeshOff = cBrPartsObj::kStateCollide;

} // namespace

int gm01b7::Init()
{
    if (cBreakWallObj::Init() == 0)
        return 0;
    SetStateBits(kStateMeshOff);
    return 1;
}

void gm01b7::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == kCommandBreak) {
        // A break command that arrives after the break has begun is dropped, so the sequence can't
        // restart halfway.
        if (action == kActionIdle)
            BeginBreak();
    } else if (command == kCommandFreeze) {
        cGameObj::SetFreeze(static_cast<float>(value));
    }
}

void gm01b7::Update()
{
    // Drained before the base's update, so a break or hit stop queued by gm01b6 counts in this
    // same frame.
    ObjCommandQueue::DrainInto(*this);
    cBreakWallObj::Update();
}

void gm01b7::ExecBreak()
{
    const float speed = BreakMotionSpeed();
    if (speed >= 0.0f)
        motion.SetSpeed(speed);
    // Steps 0, 2 and 4 start something and move on at once; 1, 3 and 5 wait for it to end. Step 3
    // can't end while slow motion runs, because IsBreakPauseOver holds it.
    switch (step) {
    case 0:
        PlayBreakMotion();
        step = 1;
        break;
    case 1:
        if (StepMotion() != 0)
            step = 2;
        break;
    case 2:
        PlayCollapseMotion();
        step = 3;
        break;
    case 3:
        if (IsBreakPauseOver() != 0)
            step = 4;
        break;
    case 4:
        PlaySettleMotion();
        step = 5;
        break;
    default:
        if (StepMotion() != 0) {
            breaking = 0;
            SetAction(kModeNormal, kActionRecover, 0, 0);
        }
        break;
    }
    // Solid only in slow motion while it falls.
    bool solid = false;
    if (action == kActionBreak && SlowMotionManager::IsRunning() != 0 && breaking != 0) {
        const float frame = motion.GetFrame();
        // Judged after the switch, so it sees the step just entered. The part is solid from frame
        // 1 of the break motion, through the collapse and its pause, and for the first 8 frames of
        // the settle motion. Once breaking is 0 the bit is set again.
        solid = (step == 1 && frame >= 1.0f) || (step >= 2 && step <= 4) || (step == 5 && frame < 8.0f);
    }
    if (solid)
        ClearStateBits(kStateMeshOff);
    else
        SetStateBits(kStateMeshOff);
}

// ---- gm01b6

gm01b7* gm01b6::Part() const { return ObjLiveAs<gm01b7>(part.Get()); }

int gm01b6::Init()
{
    part.Clear();
    if (cBreakWallObj::Init() == 0)
        return 0;
    // Must be read before SetBoundsScale: FadeTarget tests against the model's real box, and the
    // box grown 15 times would count far more sight lines as blocked.
    savedBounds.max = GetBoundsMax();
    savedBounds.min = GetBoundsMin();
    savedBounds.centre = GetBoundsCentre();
    savedBounds.radius = GetRadius();
    savedBounds.horizontalRadius = GetHorizontalRadius();
    SetBoundsScale(kBoundsScale);
    SetCenterBone(-1);
    cameraDistance = kCameraDistance;
    cameraZone = kCameraZone;
    fadeAlpha = 1.0f;
    return 1;
}

void gm01b6::CreateChildren()
{
    ObjSpawnInfo record;
    record.Init();
    record.position = D3DXVECTOR4(0.0f, 0.0f, kPartZ, 1.0f);
    record.angles[1] = std::numbers::pi_v<float>;
    auto* made = ObjLiveAs<gm01b7>(ObjManager::Create(BreakWalls::kGm01b7, &record, ObjManager::kCategoryAsTable));
    if (made == nullptr)
        return;
    part.Set(made);
    made->AttachToBone(this, -1);
    // Place and half turn are written again after attaching, so that they hold relative to the
    // root the part now hangs on.
    made->Position() = record.position;
    made->Angles() = D3DXVECTOR4(0.0f, record.angles[1], 0.0f, made->Angles().w);
    made->UpdateMatrices();
}

void gm01b6::Update()
{
    if (mesh != nullptr)
        mesh->OrAttrWordChain(kColAttr);
    cBreakWallObj::Update();
}

void gm01b6::Release()
{
    ReleaseChild(part);
    cBreakWallObj::Release();
}

void gm01b6::SetFreeze(float frames)
{
    cGameObj::SetFreeze(frames);
    // The queue carries whole numbers, so a fraction of a frame is cut off for the part: 7.5
    // reaches it as 7.
    ObjCommandQueue::Push(Part(), gm01b7::kCommandFreeze, static_cast<std::int32_t>(frames));
}

void gm01b6::BeginBreak()
{
    cBreakWallObj::BeginBreak();
    ObjCommandQueue::Push(Part(), gm01b7::kCommandBreak, 0);
}

float gm01b6::FadeTarget(const ObjOcclusionFade::cSight* seen)
{
    // Without a player (or a camera) nothing is hidden.
    if (seen == nullptr)
        return 1.0f;
    const ObjOcclusionFade::cSight& sight = *seen;
    const cModelNode* bone = GetBone(0);
    const D3DXMATRIX& w = bone != nullptr ? bone->world : Root().world;
    // Three outcomes: opaque when the line from player to eye misses the box, 0.2 when the eye is
    // inside it, and the object's usual fade alpha when the wall merely stands between them.
    if (Geom::SegmentObbTest(sight.player, sight.eye, savedBounds.max, savedBounds.min, w) == 0)
        return 1.0f;
    // The eye in the same space as the box.
    D3DXMATRIX inverse;
    D3DXMatrixInverse(&inverse, nullptr, &w);
    D3DXVECTOR3 eye;
    D3DXVec3TransformCoord(&eye, &sight.eye, &inverse);
    if (Geom::PointInAabb(eye, savedBounds.max, savedBounds.min) != 0)
        return kInsideAlpha;
    return GetFadeAlpha();
}

void gm01b6::StepFade(const ObjOcclusionFade::cSight* sight)
{
    // A breaking wall goes straight to full opacity instead of stepping there, and fadeAlpha is
    // reset too, so that a later fade starts from 1.
    if (GameFlags::Test(ObjFlags::kAppWord, 0x40400000u) || breaking != 0) {
        fadeAlpha = 1.0f;
        cModel::SetFadeAlpha(1.0f);
        return;
    }
    fadeAlpha = std::clamp(ObjOcclusionFade::Toward(fadeAlpha, FadeTarget(sight), GetFadeStep()), 0.0f, 1.0f);
    cModel::SetFadeAlpha(fadeAlpha);
}

void gm01b6::UpdateFade()
{
    ObjOcclusionFade::cSight sight;
    StepFade(ObjOcclusionFade::CurrentSight(&sight) ? &sight : nullptr);
}
