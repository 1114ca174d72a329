#include "room/cR107.h"

#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "room/ArenaPool.h"
#include "room/DebugArenaRooms.h"
#include "room/FallRescue.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float kSpawnTimerScale = 1800.0f;
constexpr float kRespawnScale = 180.0f;
constexpr float kMarkMargin = 6.0f;
constexpr float kAboveGrid = 40.0f;
constexpr float kOfferLift = 2.0f;
constexpr float kMinOffer2 = 225.0f;
constexpr float kFacing = 0.5235988f;
constexpr float kUpDot = 0.7f;
constexpr float kClearRun = 15.0f;
constexpr float kLowest = -35.0f;
constexpr float kMediumShift = -6.0f;

const cFallRescuePoint kFieldRescue = {D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 0.0f};

struct cPool {
    cObjRef* slots;
    float* timers;
    int count;
    float radius;
    int limit;
    float shift;
    // 0: the medium pool's draw between gm0111 and gm0112.
    std::uint32_t id;
};

template <typename F>
void ForEachPool(const cR107& room, F f)
{
    auto& r = const_cast<cR107&>(room);
    f(cPool{r.largeSlots, r.largeTimers, cR107::kLargeSlots, cR107::kLargeRadius, cR107::kLargeLimit, 0.0f,
            cR107::kGm0110});
    f(cPool{r.mediumSlots, r.mediumTimers, cR107::kMediumSlots, cR107::kMediumRadius, cR107::kMediumLimit,
            kMediumShift, 0});
    f(cPool{r.smallSlots, r.smallTimers, cR107::kSmallSlots, cR107::kSmallRadius, cR107::kSmallLimit, 0.0f,
            cR107::kGm0114});
}

cObj* Live(const cObjRef& ref)
{
    cObj* o = ref.Get();
    return o != nullptr && !o->IsRetired() ? o : nullptr;
}

float CellCorner(int i, float origin)
{
    return origin + cR107::kCellSize * static_cast<float>(i);
}

cObj* CreateFieldObject(std::uint32_t id, const D3DXVECTOR4& at)
{
    return DebugArenas::CreateAt(id, at.x, at.y, at.z);
}

} // namespace

std::int32_t cR107::CellValue(float radius)
{
    const float h = radius + kMarkMargin;
    if (h >= 25.0f)
        return 7;
    if (h >= 20.0f)
        return 6;
    if (h >= 15.0f)
        return 5;
    if (h >= 10.0f)
        return 4;
    return 3;
}

void cR107::MarkCells(const D3DXVECTOR4& point, float radius)
{
    if (point.y > kAboveGrid)
        return;
    const float h = radius + kMarkMargin;
    const std::int32_t value = CellValue(radius);
    for (int i = 0; i < kCells; ++i) {
        if (std::fabs(CellCorner(i, kGridX) - point.x) > h)
            continue;
        for (int k = 0; k < kCells; ++k)
            if (std::fabs(CellCorner(k, kGridZ) - point.z) <= h)
                cellGrid[i][k] = value;
    }
}

bool cR107::IsBlocked(const D3DXVECTOR4& point, float radius) const
{
    if (point.x < -kBorder + radius || point.x > kBorder - radius || point.z < -kBorder + radius ||
        point.z > kBorder - radius)
        return true;
    const float h = radius + kMarkMargin;
    for (int i = 0; i < kCells; ++i) {
        if (std::fabs(CellCorner(i, kGridX) - point.x) > h)
            continue;
        for (int k = 0; k < kCells; ++k) {
            if (std::fabs(CellCorner(k, kGridZ) - point.z) > h)
                continue;
            const std::int32_t v = cellGrid[i][k];
            if (v != 0 && (v != 2 || radius < kMediumRadius))
                return true;
        }
    }
    return false;
}

void cR107::RebuildGrid()
{
    std::memset(cellGrid, 0, sizeof cellGrid);
    ForEachPool(*this, [&](const cPool& p) {
        for (int s = 0; s < p.count; ++s)
            if (cObj* o = Live(p.slots[s]))
                MarkCells(o->Position(), p.radius);
    });
}

void cR107::RefillPools()
{
    ForEachPool(*this, [&](const cPool& p) {
        int grounded = 0;
        for (int s = 0; s < p.count; ++s)
            if (cObj* o = Live(p.slots[s]); o != nullptr && o->Position().y <= kGroundedHeight)
                ++grounded;
        for (int s = 0; s < p.count; ++s) {
            if (p.slots[s].Get() != nullptr)
                continue;
            float& timer = p.timers[s];
            if (timer > 0.0f)
                timer -= 1.0f;
            if (timer > 0.0f || grounded >= p.limit)
                continue;
            const int a = gRandom.RangeInt(-7, 7);
            const int b = gRandom.RangeInt(-7, 7);
            const D3DXVECTOR4 at(CellCorner(a + 7, kGridX) + p.shift, kGridY, CellCorner(b + 7, kGridZ) + p.shift,
                                 1.0f);
            timer = kRetryFrames;
            if (IsBlocked(at, p.radius))
                continue;
            timer = gRandom.RangeFloat(0.0f, 1.0f) * kRespawnScale;
            const std::uint32_t id = p.id != 0 ? p.id : gRandom.RangeInt(0, 3) == 1 ? kGm0112 : kGm0111;
            cObj* made = CreateFieldObject(id, at);
            if (made == nullptr)
                continue;
            p.slots[s].Set(made);
            MarkCells(at, p.radius);
            ++grounded;
        }
    });
}

cGameObj* cR107::FindOffer(float distanceLimit, float heightWindow) const
{
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return nullptr;
    const D3DXMATRIX& toLocal = player->InverseRotationMatrix();
    const D3DXVECTOR4& pp = player->Position();
    const D3DXVECTOR3 from(pp.x, pp.y + kOfferLift, pp.z);
    float limit = distanceLimit;
    cGameObj* best = nullptr;
    ForEachPool(*this, [&](const cPool& p) {
        for (int s = 0; s < p.count; ++s) {
            auto* o = dynamic_cast<cGameObj*>(Live(p.slots[s]));
            if (o == nullptr || ArenaHooks().liftable(o) == 0 || o->Position().y <= kLowest)
                continue;
            const D3DXVECTOR4& op = o->Position();
            const D3DXVECTOR3 world(op.x - pp.x, op.y - pp.y, op.z - pp.z);
            D3DXVECTOR3 local;
            D3DXVec3TransformNormal(&local, &world, &toLocal);
            if (std::fabs(local.y) > heightWindow)
                continue;
            const float d2 = local.x * local.x + local.y * local.y + local.z * local.z;
            if (d2 < kMinOffer2 || d2 > limit)
                continue;
            if (std::fabs(WrapAngle(std::atan2(local.x, local.z))) > kFacing)
                continue;
            const float d = std::sqrt(d2);
            const D3DXVECTOR3 unit(world.x / d, world.y / d, world.z / d);
            const D3DXMATRIX& m = o->RotationMatrix();
            if (unit.x * m._21 + unit.y * m._22 + unit.z * m._23 > kUpDot)
                continue;
            const D3DXVECTOR4 a(from.x, from.y, from.z, 1.0f);
            const D3DXVECTOR4 b(from.x + unit.x * kClearRun, from.y + unit.y * kClearRun,
                                from.z + unit.z * kClearRun, 1.0f);
            D3DXVECTOR4 hit;
            if (ArenaHooks().segment(&hit, a, b, kOfferMask) != 0)
                continue;
            limit = d2;
            best = o;
        }
    });
    return best;
}

cGameObj* cR107::Offer()
{
    cPlayerView* view = MainPlayerView();
    if (gPlayer == nullptr || view == nullptr)
        return nullptr;
    cGameObj* best = FindOffer(2500.0f, 20.0f);
    if (best == nullptr)
        best = FindOffer(10000.0f, 40.0f);
    if (best == nullptr)
        return nullptr;
    view->OfferLiftable(best);
    best->liftOffered = 1;
    return best;
}

void cR107::Start()
{
    DebugArenas::PlayRoomEffect(0x107, 0);
    DebugArenas::CreateAt(kEm0100, -72.5f, 0.0f, -1.2f);
    ForEachPool(*this, [](const cPool& p) {
        for (int s = 0; s < p.count; ++s) {
            p.timers[s] = gRandom.RangeFloat(0.0f, 1.0f) * kSpawnTimerScale;
            p.slots[s].Clear();
        }
    });
    largeTimers[0] = gRandom.RangeFloat(0.0f, 1.0f) * kRespawnScale;
    std::memset(cellGrid, 0, sizeof cellGrid);
    const D3DXVECTOR4 centre(0.0f, kGridY, 0.0f, 1.0f);
    largeSlots[0].Set(CreateFieldObject(kGm0110, centre));
    MarkCells(centre, kLargeRadius);
    fallFrames = 0.0f;
}

void cR107::Update()
{
    FallRescue::Update(fallFrames, kFieldRescue);
    ForEachPool(*this, [](const cPool& p) {
        for (int s = 0; s < p.count; ++s)
            if (p.slots[s].Get() != nullptr && Live(p.slots[s]) == nullptr)
                p.slots[s].Clear();
    });
    RebuildGrid();
    RefillPools();
    Offer();
}
