// gm0531, room r520's ring of block columns.

#include "gimmick/gm05/gm0531.h"

#include "gimmick/gm05/gm0542.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

using RingActions = ObjActionTable<gm0531, gm0531::kActionCount, eActionGuard::kNoGuard>;

// Ours: the three ids' column patterns (a row a cell mod 16, a byte a level
// from the top; non-zero: a block there) and the cells' base point, 24 out
// at the base angle, in the object's space.
constexpr gm0531::Pattern kPattern531[3] = {
    {{1, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 0},
     {1, 1, 0, 0, 0, 0}, {1, 1, 1, 1, 0, 0}, {1, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0},
     {1, 0, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0},
     {1, 1, 1, 1, 1, 0}, {1, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}},
    {{0, 1, 1, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, {0, 1, 1, 1, 0, 0}, {0, 0, 1, 0, 0, 0},
     {0, 1, 1, 0, 0, 0}, {1, 1, 1, 1, 0, 0}, {0, 0, 1, 0, 0, 0}, {0, 1, 1, 0, 0, 0},
     {0, 0, 1, 0, 0, 0}, {0, 1, 1, 1, 0, 0}, {0, 1, 1, 0, 0, 0}, {0, 0, 1, 0, 0, 0},
     {1, 1, 1, 1, 1, 1}, {0, 0, 1, 0, 0, 0}, {0, 1, 1, 0, 0, 0}, {0, 0, 1, 0, 0, 0}},
    {{0, 0, 0, 1, 1, 0}, {0, 0, 0, 0, 1, 0}, {0, 0, 1, 1, 1, 0}, {0, 0, 0, 0, 1, 0},
     {0, 0, 0, 1, 1, 0}, {0, 0, 1, 1, 1, 1}, {0, 0, 0, 0, 1, 0}, {0, 0, 0, 1, 1, 0},
     {0, 0, 0, 0, 1, 0}, {0, 0, 1, 1, 1, 0}, {0, 0, 0, 1, 1, 0}, {0, 0, 0, 0, 1, 0},
     {0, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 1, 0}, {0, 0, 0, 1, 1, 0}, {0, 0, 0, 0, 1, 0}},
};
constexpr float kCellRadius531 = 24.0f;
// Waits before the first blocks, in frames at time scale 1.
constexpr float kDelayReversed531 = 220.0f, kDelayLate531 = 110.0f;
constexpr float kDegree531 = std::numbers::pi_v<float> / 180.0f;

} // namespace

int gm0531::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    HideAllMeshes();
    ClearAllMeshAttrBits();
    angleOffset = 0.0f;
    a = 0;
    b = kHalfRing;
    groups = kGroups;
    direction = 0;
    startDelay = 0.0f;
    // Empties the slots, so a second Init does not keep blocks of an earlier run.
    RetireAll();
    // The setup of the first id; the branches below change only what differs for the other two.
    pattern = &kPattern531[0];
    if (objId == kReversedId) {
        direction |= kReverse;
        startDelay = kDelayReversed531;
        pattern = &kPattern531[1];
        // Still half a ring apart. The opening raises places 0 to 3 and 10 to 13, so a backward
        // run starts from the last of each group where a forward one starts from the first.
        a = 3;
        b = 13;
        angleOffset = std::numbers::pi_v<float> / 2.0f;
    } else if (objId == kLateId) {
        pattern = &kPattern531[2];
        startDelay = kDelayLate531;
    }
    return 1;
}

void gm0531::Update()
{
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    // Done before the action, so that Run does not find slots still holding blocks that have
    // retired by themselves.
    DropRetired();
    static constexpr RingActions::Handler kTable[kActionCount] = {&gm0531::ExecIdleStep, &gm0531::Start,
                                                                  &gm0531::Run};
    RingActions::RunEntry(*this, kTable);
    // PostUpdate is empty here, so this is where the matrices CellPoint reads are refreshed.
    UpdateMatrices();
}

void gm0531::Release()
{
    // The blocks are objects of their own and have to be let go while the slots still name them.
    RetireAll();
    cCatalogueObj<cGimmickObj>::Release();
}

void gm0531::SetSwitch(int value)
{
    if (value == 0)
        SetAction(kModeNormal, kRun, 0, 0);
    else if (value == 1)
        RetireAll();
}

void gm0531::Start()
{
    SetAction(kModeNormal, kRun, 0, 0);
}

void gm0531::Start(cObj* gimmick)
{
    // The three ids are consecutive, so a range test covers them.
    if (gimmick == nullptr || gimmick->objId < kId || gimmick->objId > kLateId)
        return;
    if (auto* g = dynamic_cast<gm0531*>(gimmick))
        g->SetSwitch(0);
}

std::int32_t gm0531::NextPlace(std::int32_t p, bool reversed)
{
    // The unsigned compare also catches negative places: 19 goes to 0, and so would any place out
    // of range.
    if (!reversed)
        return static_cast<std::uint32_t>(p + 1) >= static_cast<std::uint32_t>(kRing) ? 0 : p + 1;
    // Compared unsigned: one below 0 wraps to the ring's end.
    const std::int32_t back = p - 1;
    return static_cast<std::uint32_t>(back) >= static_cast<std::uint32_t>(kRing) ? kRing - 1 : back;
}

void gm0531::Run()
{
    // The call that uses up the delay still returns, so the ring opens on the next one. Only Init
    // sets the delay; a later start does not wait again.
    if (startDelay > 0.0f) {
        startDelay -= timeScale;
        return;
    }
    if (step == 0) {
        timer = kStepFrames;
        // Opens with four neighbouring places and the four opposite, 24 cells: 0 to 11 and 32 to
        // 43.
        for (int k = 0; k < groups; ++k) {
            SpawnPlace(k);
            SpawnPlace(k + kHalfRing);
        }
        step = 1;
    }
    // Full brightness until the last 120 frames, then down in a straight line: 60 frames left give
    // 0.5.
    const float factor = timer < kFadeFrames ? timer / kFadeFrames : 1.0f;
    SetPlaceColour(a, factor);
    SetPlaceColour(b, factor);
    timer -= timeScale;
    if (timer > 0.0f)
        return;
    // Set afresh, so what the last step ran past zero is not carried over.
    timer = kStepFrames;
    // The old places are kept because both markers move before their blocks are sunk. The first
    // moves land on places the opening already filled, whose blocks SpawnCell then replaces.
    const std::int32_t leftA = a, leftB = b;
    a = NextPlace(a, Reversed());
    b = NextPlace(b, Reversed());
    SinkPlace(leftA);
    SinkPlace(leftB);
    SpawnPlace(a);
    SpawnPlace(b);
}

void gm0531::SetPlaceColour(int p, float factor)
{
    // The meshes are named by two digits, "_00" to "_19"; a place without its mesh is passed over.
    char name[8];
    std::snprintf(name, sizeof name, "_%02d", p);
    if (cModelMesh* m = FindMesh(name))
        m->SetColor(factor, factor, factor, 1.0f);
}

// Turns the base point back by 5.625 degrees a cell, so 64 cells close the circle: cell 16 is
// turned by 270 degrees. With the reversed id's extra quarter turn its cell 16 stands where cell 0
// of the others does.
D3DXVECTOR4 gm0531::CellPoint(int cell)
{
    const D3DXVECTOR3 base(kCellRadius531 * std::sin(kBaseAngle), 0.0f, kCellRadius531 * std::cos(kBaseAngle));
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, (360.0f - static_cast<float>(cell) * kCellDegrees) * kDegree531 + angleOffset);
    D3DXVECTOR4 local;
    D3DXVec3Transform(&local, &base, &turn);
    const D3DXVECTOR3 at(local.x, local.y, local.z);
    D3DXVECTOR4 world;
    D3DXVec3Transform(&world, &at, &Root().world);
    world.w = 1.0f;
    return world;
}

void gm0531::SpawnPlace(int p)
{
    if (static_cast<std::uint32_t>(p) >= static_cast<std::uint32_t>(kRing))
        return;
    // Five places fill 16 cells, the fifth taking 4: place 4 holds cells 12 to 15, place 5 starts
    // at 16 and place 19 ends at 63.
    for (int i = FirstCell(p), end = FirstCell(p) + CellCount(p); i < end; ++i)
        SpawnCell(i);
}

void gm0531::SinkPlace(int p)
{
    if (static_cast<std::uint32_t>(p) >= static_cast<std::uint32_t>(kRing))
        return;
    for (int i = FirstCell(p), end = FirstCell(p) + CellCount(p); i < end; ++i)
        for (cObjRef& slot : children[i])
            if (cObj* o = slot.Get()) {
                // The slot is cleared once the order is posted: the block sinks on its own, and
                // RetireAll and LiveChildren no longer reach it.
                gm0542::PostSink(o);
                slot.Clear();
            }
}

void gm0531::SpawnCell(int cell)
{
    if (pattern == nullptr || static_cast<std::uint32_t>(cell) >= static_cast<std::uint32_t>(kCells))
        return;
    // The 16 rows repeat four times around the ring.
    const std::uint8_t* row = (*pattern)[cell % kPatternRows];
    const D3DXVECTOR4 point = CellPoint(cell);
    // Turns the block to face straight out from the ring's centre.
    const float yaw = std::atan2(point.x - Position().x, point.z - Position().z);
    for (int r = 0; r < kLevels; ++r) {
        if (row[r] == 0)
            continue;
        ObjSpawnInfo spawn;
        spawn.Init();
        // Level 0 is the top and each further one lies 7 lower, so level 5 is 35 down.
        spawn.position = D3DXVECTOR4(point.x, point.y - static_cast<float>(r) * kLevelDrop, point.z, 1.0f);
        spawn.angles[0] = -std::numbers::pi_v<float> / 2.0f;
        spawn.angles[1] = yaw;
        spawn.angles[2] = 0.0f;
        spawn.variant = static_cast<std::int32_t>(direction);
        cObj* o = ObjManager::Create(gm0542::kId, &spawn, -1);
        // A failed creation skips this level only, and a block already in the slot stays.
        if (o == nullptr) {
            HwDebugPrint("[gm0531] cell %d level %d not made\n", cell, r);
            continue;
        }
        ++made;
        gm0542::PostLink(o, this);
        cObjRef& slot = children[cell][r];
        // The old block is released only now that its replacement exists.
        if (slot.Get() != nullptr) {
            ++replaced;
            ReleaseChild(slot);
        }
        slot.Set(o);
    }
}

void gm0531::RetireAll()
{
    for (auto& cell : children)
        for (cObjRef& slot : cell)
            if (slot.Get() != nullptr)
                ReleaseChild(slot);
}

// Only drops the reference; a block that has already retired needs no release.
void gm0531::DropRetired()
{
    for (auto& cell : children)
        for (cObjRef& slot : cell)
            if (cObj* o = slot.Get(); o != nullptr && o->IsRetired())
                slot.Clear();
}

int gm0531::LiveChildren() const
{
    int n = 0;
    for (const auto& cell : children)
        for (const cObjRef& slot : cell)
            n += slot.Get() != nullptr ? 1 : 0;
    return n;
}
