/*
 * Keeps three pools of liftable objects filled and offers one object to the player each frame.
 * Every pool is a row of slots with one timer per slot, and ForEachPool lets the same code run
 * over all three. Update first empties slots whose object has retired, then rebuilds the cell grid
 * from the live objects, then refills empty slots on free cells, and last searches for the offer.
 * The order matters, since refilling trusts both the emptied slots and the fresh grid.
 */
#include "room/cR107.h"

#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "room/ArenaPool.h"
#include "room/DebugArenaRooms.h"
#include "room/FallRescue.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float kSpawnTimerScale = 1800.0f;
constexpr float kRespawnScale = 180.0f;
constexpr float kMarkMargin = 6.0f;
constexpr float kAboveGrid = 40.0f;
constexpr float kOfferLift = 2.0f;
// Squared distance: 15 * 15, so an object nearer than 15 units is not offered.
constexpr float kMinOffer2 = 225.0f;
constexpr float kFacing = 0.5235988f;
constexpr float kUpDot = 0.7f;
constexpr float kClearRun = 15.0f;
constexpr float kLowest = -35.0f;
constexpr float kMediumShift = -6.0f;

const cFallRescuePoint kFieldRescue = {D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 0.0f};

// A view of one pool: the pointers lead into the room's own arrays, so a copy passed by value
// still changes the room's slots and timers.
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
    // Lets the const search share this visitor; a callback run for a const caller must only read.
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

// The cells whose corner lies within h of the point on both axes (an empty
// range when none does): the corners' own test, |corner - p| <= h, decides
// the ends.
struct cCellRange {
    int i0, i1, k0, k1;
};

// Floor for the grid's range of indices (a few cells either side).
int FloorIndex(float t)
{
    // A cast to int cuts towards zero, so the bias keeps the value positive first: -2.3 becomes
    // 61.7, then 61, then -3. It holds for t down to -64.
    constexpr int kBias = 64;
    return static_cast<int>(t + static_cast<float>(kBias)) - kBias;
}

// Example: p = 0, origin -84 and h = 28.5 give lo = 4 and hi = 10 at first; their corners -36 and
// 36 lie too far out, so the result is 5 to 9. For a point far outside the grid the clamps leave
// first above last, and loops over the range do nothing.
void AxisRange(float p, float origin, float h, int* first, int* last)
{
    const float inv = 1.0f / cR107::kCellSize;
    int lo = FloorIndex((p - h - origin) * inv);
    int hi = FloorIndex((p + h - origin) * inv) + 1;
    // The corners' own test settles the ends the division may have moved.
    if (std::fabs(CellCorner(lo, origin) - p) > h)
        ++lo;
    else if (std::fabs(CellCorner(lo - 1, origin) - p) <= h)
        --lo;
    if (std::fabs(CellCorner(hi, origin) - p) > h)
        --hi;
    else if (std::fabs(CellCorner(hi + 1, origin) - p) <= h)
        ++hi;
    *first = std::max(lo, 0);
    *last = std::min(hi, cR107::kCells - 1);
}

cCellRange CellsWithin(const D3DXVECTOR4& p, float h)
{
    cCellRange r{};
    AxisRange(p.x, cR107::kGridX, h, &r.i0, &r.i1);
    AxisRange(p.z, cR107::kGridZ, h, &r.k0, &r.k1);
    return r;
}

cObj* CreateFieldObject(std::uint32_t id, const D3DXVECTOR4& at)
{
    return DebugArenas::CreateAt(id, at.x, at.y, at.z);
}

} // namespace

// Large objects (22.5 + 6 = 28.5) give 7; medium (13.5) and small (11) both give 4. The lowest
// result is 3, so a marked cell never reads as 0, which means free.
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
    const cCellRange r = CellsWithin(point, radius + kMarkMargin);
    const std::int32_t value = CellValue(radius);
    // A later mark overwrites an earlier one where two objects overlap.
    for (int i = r.i0; i <= r.i1; ++i)
        for (int k = r.k0; k <= r.k1; ++k)
            cellGrid[i][k] = value;
}

bool cR107::IsBlocked(const D3DXVECTOR4& point, float radius) const
{
    // The whole radius must fit inside the border: a large object's centre has to stay within 90 -
    // 22.5 = 67.5 on both axes.
    if (point.x < -kBorder + radius || point.x > kBorder - radius || point.z < -kBorder + radius ||
        point.z > kBorder - radius)
        return true;
    const cCellRange r = CellsWithin(point, radius + kMarkMargin);
    for (int i = r.i0; i <= r.i1; ++i)
        for (int k = r.k0; k <= r.k1; ++k) {
            const std::int32_t v = cellGrid[i][k];
            if (v != 0 && (v != 2 || radius < kMediumRadius))
                return true;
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
    // Only live objects at or below the grounded height count towards the limit, so one that is
    // carried or thrown higher makes room for another.
    ForEachPool(*this, [&](const cPool& p) {
        int grounded = 0;
        for (int s = 0; s < p.count; ++s)
            if (cObj* o = Live(p.slots[s]); o != nullptr && o->Position().y <= kGroundedHeight)
                ++grounded;
        for (int s = 0; s < p.count; ++s) {
            if (p.slots[s].Get() != nullptr)
                continue;
            // Timers run only for empty slots. With the pool at its limit a timer rests at or
            // below zero, and the slot fills as soon as the count allows.
            float& timer = p.timers[s];
            if (timer > 0.0f)
                timer -= 1.0f;
            if (timer > 0.0f || grounded >= p.limit)
                continue;
            const int a = gRandom.RangeInt(-7, 7);
            const int b = gRandom.RangeInt(-7, 7);
            // The shift of -6 puts medium objects half a cell off the corners that the other two
            // pools use.
            const D3DXVECTOR4 at(CellCorner(a + 7, kGridX) + p.shift, kGridY, CellCorner(b + 7, kGridZ) + p.shift,
                                 1.0f);
            // Set before the test, so a blocked draw waits ten frames before the next try.
            timer = kRetryFrames;
            if (IsBlocked(at, p.radius))
                continue;
            // The slot is about to fill and its timer stands still until it empties, so this is
            // the delay before the next respawn; after a failed creation it is the wait for the
            // next try.
            timer = gRandom.RangeFloat(0.0f, 1.0f) * kRespawnScale;
            const std::uint32_t id = p.id != 0 ? p.id : gRandom.RangeInt(0, 3) == 1 ? kGm0112 : kGm0111;
            cObj* made = CreateFieldObject(id, at);
            if (made == nullptr)
                continue;
            p.slots[s].Set(made);
            // Marked at once, so that later slots in this same pass do not pick the same place.
            MarkCells(at, p.radius);
            ++grounded;
        }
    });
}

namespace {

// The offer searches in one pass over the pools: for search n, the nearest
// candidate within its squared distance limit and height window (each
// search shrinks its own limit). Tests run cheapest first; the segment
// query runs once per object at most.
struct cOfferSearch {
    float limit;
    float window;
    cGameObj* best;
};

void SearchOffers(const cR107& room, cOfferSearch* searches, int count)
{
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return;
    const D3DXMATRIX& m = player->InverseRotationMatrix();
    const D3DXVECTOR4& pp = player->Position();
    const D3DXVECTOR4 from(pp.x, pp.y + kOfferLift, pp.z, 1.0f);
    // The last search must have the largest limit, because objects beyond it are dropped before
    // the others are looked at.
    const float widest = searches[count - 1].limit;
    ForEachPool(room, [&](const cPool& p) {
        for (int s = 0; s < p.count; ++s) {
            cObj* live = Live(p.slots[s]);
            // New objects start at height -40, so they are not offered until they are above -35.
            // The flag test is what permits the cast to cGameObj below.
            if (live == nullptr || (live->flags.load() & cObj::kFlagGameObj) == 0 || live->Position().y <= kLowest)
                continue;
            const D3DXVECTOR4& op = live->Position();
            const float wx = op.x - pp.x, wy = op.y - pp.y, wz = op.z - pp.z;
            const float d2 = wx * wx + wy * wy + wz * wz;
            if (d2 < kMinOffer2 || d2 > widest)
                continue;
            // In the player's frame: within the facing cone of +-30 degrees.
            const float lx = wx * m._11 + wy * m._21 + wz * m._31;
            const float ly = wx * m._12 + wy * m._22 + wz * m._32;
            const float lz = wx * m._13 + wy * m._23 + wz * m._33;
            if (std::fabs(WrapAngle(std::atan2(lx, lz))) > kFacing)
                continue;
            const float d = std::sqrt(d2);
            const D3DXVECTOR3 unit(wx / d, wy / d, wz / d);
            const D3DXMATRIX& r = live->RotationMatrix();
            int clear = -1; // the segment and the remaining tests, once
            for (int n = 0; n < count; ++n) {
                cOfferSearch& q = searches[n];
                if (d2 > q.limit || std::fabs(ly) > q.window)
                    continue;
                if (clear < 0) {
                    clear = 0;
                    // Refused when the line from the player runs along the object's own up axis,
                    // within about 45 degrees. Leaving the loop here drops the object for all
                    // searches.
                    if (unit.x * r._21 + unit.y * r._22 + unit.z * r._23 > kUpDot || ArenaHooks().liftable(live) == 0)
                        break;
                    const D3DXVECTOR4 to(from.x + unit.x * kClearRun, from.y + unit.y * kClearRun,
                                         from.z + unit.z * kClearRun, 1.0f);
                    D3DXVECTOR4 hit;
                    if (ArenaHooks().segment(&hit, from, to, cR107::kOfferMask) != 0)
                        break;
                    clear = 1;
                }
                // Shrinking the limit leaves the nearest object as the winner; at equal distance
                // the later one replaces the earlier.
                q.limit = d2;
                q.best = static_cast<cGameObj*>(live);
            }
        }
    });
}

} // namespace

cGameObj* cR107::FindOffer(float distanceLimit, float heightWindow) const
{
    cOfferSearch search{distanceLimit, heightWindow, nullptr};
    SearchOffers(*this, &search, 1);
    return search.best;
}

cGameObj* cR107::Offer()
{
    return OfferTo(MainPlayerView());
}

cGameObj* cR107::OfferTo(cPlayerView* view)
{
    if (gPlayer == nullptr || view == nullptr)
        return nullptr;
    // The limits are squares of 50 and 100. The near, low search wins when it finds something, so
    // an object at 40 beats one at 30 that lies 25 above the player.
    cOfferSearch searches[2] = {{2500.0f, 20.0f, nullptr}, {10000.0f, 40.0f, nullptr}};
    SearchOffers(*this, searches, 2);
    cGameObj* best = searches[0].best != nullptr ? searches[0].best : searches[1].best;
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
    // Slot 0 is filled right below, so it gets the short respawn delay instead of a first delay of
    // up to 1800 frames.
    largeTimers[0] = gRandom.RangeFloat(0.0f, 1.0f) * kRespawnScale;
    std::memset(cellGrid, 0, sizeof cellGrid);
    const D3DXVECTOR4 centre(0.0f, kGridY, 0.0f, 1.0f);
    largeSlots[0].Set(CreateFieldObject(kGm0110, centre));
    MarkCells(centre, kLargeRadius);
    fallFrames = 0.0f;
}

void cR107::Update()
{
    cPlayerView* view = MainPlayerView();
    FallRescue::Update(fallFrames, kFieldRescue, view);
    // RefillPools takes any slot with an object as occupied, even a retired one, so these are
    // emptied first.
    ForEachPool(*this, [](const cPool& p) {
        for (int s = 0; s < p.count; ++s)
            if (p.slots[s].Get() != nullptr && Live(p.slots[s]) == nullptr)
                p.slots[s].Clear();
    });
    RebuildGrid();
    RefillPools();
    OfferTo(view);
}
