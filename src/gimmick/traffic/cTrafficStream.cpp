/*
 * Decides when, where and which vehicle joins a traffic stream, and keeps the vehicles in it on a
 * linked list cut from a fixed pool. Init sets the distances and allocates the pool; Append and
 * Unlink then move nodes between the free list and the live list, which ends in a sentinel.
 * SpawnStep says when a vehicle is due, while ChooseVehicle and RiderPlan pick what is made and
 * change stream state as they do so. Road frames are circular, so Wrap and InWindow treat the
 * road's end and start as neighbours.
 */
#include "gimmick/traffic/cTrafficStream.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr std::uint32_t kStreamGm0550 = 0x50550, kStreamGm0554 = 0x50554, kStreamGm0555 = 0x50555,
                        kStreamGm0556 = 0x50556;
constexpr std::uint32_t kStreamEm0000 = 0x20000, kStreamEm0001 = 0x20001, kStreamEm0004 = 0x20004;
constexpr float kTrafficStreamPi = 3.14159265f;
} // namespace

float cTrafficStream::ConvoyIntervalFor(int difficulty)
{
    return difficulty == 0 ? 168.0f : difficulty == 1 ? 150.0f : 120.0f;
}

void cTrafficStream::Init(std::int32_t kindIn, std::int32_t capacityIn, float roadFramesIn, int difficulty)
{
    kind = kindIn;
    capacity = limit = capacityIn;
    spawnTimer = 0.0f;
    spawnState = kArm;
    laneRing = convoyRing = 0;
    truckRidersPlaced = 0;
    ridersCreated = 0;
    permissions = 0;
    truckRole2Cooldown = 0.0f;
    // A zero, negative, NaN or infinite length becomes 0, which Wrap and InWindow take as no road.
    roadFrames = roadFramesIn > 0.0f && std::isfinite(roadFramesIn) ? roadFramesIn : 0.0f;
    if (kind == 0) {
        windowAhead = 300.0f, windowBehind = -40.0f, spawnAhead = 200.0f, spawnBehind = -70.0f;
    } else {
        windowAhead = 600.0f, windowBehind = -100.0f, spawnAhead = 500.0f, spawnBehind = -50.0f;
    }
    convoyInterval = ConvoyIntervalFor(difficulty);
    // AllocPool keeps a pool that already exists, so a changed capacity needs FreePool before
    // Init.
    AllocPool();
}

void cTrafficStream::SetConvoy(int on)
{
    if (on != 0) {
        mode |= kConvoy;
        // The spawn point must lie inside the window: with the player at 500 a convoy vehicle
        // starts at 390, and the window begins at 380.
        windowAhead = 100.0f, windowBehind = -120.0f, spawnBehind = -110.0f;
        frameCounter = 0.0f;
    } else {
        mode &= ~kConvoy;
        windowAhead = 300.0f, windowBehind = -40.0f, spawnBehind = -30.0f;
    }
}

void cTrafficStream::SetEscort(int on)
{
    // Switching either way arms the timer afresh and starts the escort table again at entry 0.
    spawnState = kArm;
    escortPlaced = 0;
    if (on != 0)
        mode |= kEscort;
    else
        mode &= ~kEscort;
}

void cTrafficStream::SetSpecialAllowed(int on)
{
    if (on != 0)
        mode |= kSpecialAllowed;
    else
        mode &= ~kSpecialAllowed;
}

void cTrafficStream::AllowVehicle(int n)
{
    // Shifting by a negative count or by 32 and more is undefined, hence the range test.
    if (n >= 0 && n < 32)
        permissions |= 0x80000000u >> n;
}

float cTrafficStream::Wrap(float frame) const
{
    if (!(roadFrames > 0.0f) || !std::isfinite(frame))
        return frame;
    // fmod keeps the sign, so on a road of 1000 frames -30 stays -30 and needs the length added to
    // become 970.
    frame = std::fmod(frame, roadFrames);
    return frame < 0.0f ? frame + roadFrames : frame;
}

// Bounds are exclusive. On a road of 1000 frames with the player at 900 and a window of -40 to
// 300, the ends become 860 and 200: 950 and 100 are inside, 500 is not.
bool cTrafficStream::InWindow(float g) const
{
    float behind = playerFrame + windowBehind;
    float ahead = playerFrame + windowAhead;
    bool straddles = false;
    if (roadFrames > 0.0f) {
        if (behind < 0.0f) {
            behind += roadFrames;
            straddles = true;
        }
        if (ahead > roadFrames) {
            ahead -= roadFrames;
            straddles = true;
        }
    }
    return straddles ? g > behind || g < ahead : behind < g && g < ahead;
}

float cTrafficStream::EscortFrame(int i, float vehicleFrame) const
{
    if (i < 0 || i >= kTrafficEscortEntries)
        return vehicleFrame;
    const float base = vehicleFrame + TrafficEscortTable[i].roadOffset;
    return Wrap(i <= 2 ? base - 10.0f : base + 10.0f);
}

const TrafficEscortEntry* cTrafficStream::NextEscortEntry() const
{
    return escortPlaced >= 0 && escortPlaced < kTrafficEscortEntries ? &TrafficEscortTable[escortPlaced] : nullptr;
}

cTrafficStream::Choice cTrafficStream::ChooseVehicle(float r1, float r2, const Counts& live, Loaded loaded)
{
    Choice c{kStreamGm0555, 0};
    if (r1 > 0.8f)
        c = {kStreamGm0550, r2 > 0.6f ? 0 : 1};
    if ((mode & kSpecialAllowed) == 0 || loaded == nullptr)
        return c;
    if (c.id == kStreamGm0555) {
        // One vehicle of placements 2 to 4 may live at a time. The later tests overwrite the
        // earlier ones, so with bits 1 and 3 both set placement 4 wins.
        if (loaded(kStreamGm0555, 2) && live.vanRole2to4 == 0 && (Allowed(1) || Allowed(2) || Allowed(3))) {
            if (Allowed(1))
                c.placement = 2;
            if (Allowed(2))
                c.placement = 3;
            if (Allowed(3))
                c.placement = 4;
            return c;
        }
        if (loaded(kStreamGm0555, 1) && Allowed(0) && live.vanRole1 < 2)
            return {kStreamGm0555, 1};
        if (loaded(kStreamGm0556, 0) && Allowed(5) && live.gm0556 == 0)
            return {kStreamGm0556, 0};
        return c;
    }
    if (loaded(kStreamGm0550, 2) && Allowed(6) && truckRole2Cooldown <= 0.0f && live.truckRole2 == 0) {
        // The cooldown starts with the choice itself, even if the caller then makes no vehicle.
        truckRole2Cooldown = 480.0f;
        return {kStreamGm0550, 2};
    }
    if (loaded(kStreamGm0550, 3) && Allowed(4) && live.truckRole3 == 0)
        return {kStreamGm0550, 3};
    return c;
}

// Call this once per vehicle made: the first gm0550 call uses up the two-rider plan. Seats beyond
// the returned count are left unwritten.
int cTrafficStream::RiderPlan(std::uint32_t vehicleId, int difficulty, TrafficRiderSeat (&seats)[3])
{
    if (vehicleId == kStreamGm0550) {
        if (truckRidersPlaced == 0) {
            truckRidersPlaced = 1;
            const std::uint32_t second = difficulty == 2                      ? kStreamEm0004
                                         : difficulty == 3 || difficulty == 4 ? kStreamEm0001
                                                                              : kStreamEm0000;
            seats[0] = {kStreamEm0000, 4, 12, -0.8f, 7.0f, 3.6f, kTrafficStreamPi};
            seats[1] = {second, 0, 12, 0.8f, 7.0f, 5.2f, kTrafficStreamPi};
            return 2;
        }
        seats[0] = {kStreamEm0000, 2, 12, 0.0f, 8.0f, -1.0f, 0.0f};
        return 1;
    }
    if (vehicleId == kStreamGm0555) {
        seats[0] = {kStreamEm0000, 2, 29, 0.0f, 2.8f, -1.0f, 0.0f};
        return 1;
    }
    if (vehicleId == kStreamGm0554) {
        seats[0] = {kStreamEm0000, 2, 29, 0.0f, 4.8f, -1.0f, 0.0f};
        return 1;
    }
    return 0;
}

int cTrafficStream::SpawnStep(float timeScale, float jitter, bool held, int live)
{
    frameCounter += 1.0f;
    if (spawnState == kArm) {
        // Arming and the first countdown share a call: interval 120 with jitter 3 at time scale 1
        // comes due on the 123rd call.
        spawnTimer = std::clamp(jitter, -8.0f, 8.0f) + ((mode & kConvoy) != 0 ? convoyInterval : 60.0f);
        spawnState = kCounting;
    }
    if (spawnState == kCounting) {
        spawnTimer -= timeScale;
        if (spawnTimer > 0.0f)
            return 0;
        spawnState = kReady;
    }
    // A blocked spawn stays in kReady, so it happens on the first call with room instead of after
    // another interval.
    if (spawnState != kReady || held || live >= limit || live >= capacity)
        return 0;
    spawnState = kArm;
    return 1;
}

void cTrafficStream::AllocPool()
{
    if (pool != nullptr || capacity <= 0)
        return;
    // The extra node is the sentinel behind end. It never holds a vehicle, and first == end means
    // an empty list.
    pool = std::make_unique<TrafficNode[]>(static_cast<std::size_t>(capacity) + 1);
    for (std::int32_t i = 0; i < capacity; ++i) {
        pool[i].prev = i > 0 ? &pool[i - 1] : nullptr;
        pool[i].next = i + 1 < capacity ? &pool[i + 1] : nullptr;
    }
    freeHead = &pool[0];
    end = &pool[capacity];
    end->prev = end->next = nullptr;
    first = end;
    live = 0;
}

void cTrafficStream::FreePool()
{
    pool.reset();
    freeHead = first = end = nullptr;
    live = 0;
}

TrafficNode* cTrafficStream::Append(cObj* object, std::uint32_t id, std::int32_t placement)
{
    if (freeHead == nullptr || end == nullptr)
        return nullptr;
    TrafficNode* n = freeHead;
    // Take the next free node before n->next is overwritten, because both lists run through the
    // same link.
    freeHead = n->next;
    n->object.Set(object);
    n->id = id;
    n->placement = placement;
    n->next = end;
    n->prev = end->prev;
    if (end->prev != nullptr)
        end->prev->next = n;
    else
        first = n;
    end->prev = n;
    ++live;
    return n;
}

// The node must be live; freeing one twice would corrupt the free list and the count. Afterwards
// its next points into the free list, so a loop has to read next beforehand.
void cTrafficStream::Unlink(TrafficNode* n)
{
    if (n == nullptr || n == end)
        return;
    if (n->prev != nullptr)
        n->prev->next = n->next;
    else
        first = n->next;
    if (n->next != nullptr)
        n->next->prev = n->prev;
    n->object.Clear();
    n->prev = nullptr;
    n->next = freeHead;
    freeHead = n;
    --live;
}

void cTrafficStream::CountInto(Counts& c, std::uint32_t id, std::int32_t role)
{
    if (id == kStreamGm0550) {
        c.truckRole3 += role == 3 ? 1 : 0;
        c.truckRole2 += role == 2 ? 1 : 0;
    } else if (id == kStreamGm0555) {
        c.vanRole2to4 += role >= 2 && role <= 4 ? 1 : 0;
        c.vanRole1 += role == 1 ? 1 : 0;
    } else if (id == kStreamGm0556) {
        ++c.gm0556;
    }
}
