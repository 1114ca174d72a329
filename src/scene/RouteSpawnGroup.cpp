/*
 * Keeps up to sixteen objects alive on a room's routes, one slot per route triple of the
 * definition Init picked. Update first matches the file requests to the wanted flag, then works
 * out readiness afresh and forgets defeated objects; after that it steps the slots or, when not
 * ready, retires the objects and zeroes the waits. The flags word steers this: callers switch the
 * wanted and may-be-ready bits, while the set-up, requested and ready bits are kept here. Init
 * comes first, since Update does nothing without the set-up bit.
 */
#include "scene/RouteSpawnGroup.h"

#include "file/ObjFileManager.h"
#include "hw/app/GameFlags.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/cGameObj.h"
#include "scene/RouteStore.h"

namespace {

constexpr std::uint32_t kBattleBit = 0x80000000; // word 10: a battle runs
constexpr std::uint32_t kEventZeroPlaying = 0x40000000;
constexpr std::uint32_t kMeshFlag4 = 0x4;
constexpr std::uint32_t kMeshFlag2000 = 0x2000;

// The objects every group spawns; the rooms' route triples come with the
// rooms' data.
constexpr std::int32_t kIds[] = {0x10101, 0x10102, 0x10105, -1};
// The end mark comes first, so tripleCount_ stays 0: such a group still requests its files but
// spawns nothing.
constexpr RouteSpawnGroup::cTriple kNoTriples[] = {{{-1, 0, 0}}};
// Room 0x520's row: pl0105 on routes 1 to 9, one route each.
constexpr std::int32_t kTowerIds[] = {0x10105, -1};
constexpr RouteSpawnGroup::cTriple kTowerTriples[] = {{{1, 0, 0}}, {{2, 0, 0}}, {{3, 0, 0}}, {{4, 0, 0}}, {{5, 0, 0}},
                                                      {{6, 0, 0}}, {{7, 0, 0}}, {{8, 0, 0}}, {{9, 0, 0}}, {{-1, 0, 0}}};
constexpr RouteSpawnGroup::cDefinition kBuiltIn[RouteSpawnGroup::kDefinitions] = {
    {0x110, kIds, kNoTriples}, {0x110, kIds, kNoTriples}, {0x110, kIds, kNoTriples}, {0x120, kIds, kNoTriples},
    {0x210, kIds, kNoTriples}, {0x210, kIds, kNoTriples}, {0x210, kIds, kNoTriples}, {0x520, kTowerIds, kTowerTriples},
};
const RouteSpawnGroup::cDefinition* gDefinitions = kBuiltIn;

} // namespace

// The table is kept by pointer, so it must hold kDefinitions entries and outlive its use. A group
// already set up keeps its old lists until its next Init.
void RouteSpawnGroup::SetDefinitions(const cDefinition* definitions)
{
    gDefinitions = definitions != nullptr ? definitions : kBuiltIn;
}

void RouteSpawnGroup::Init(int group)
{
    // Must run before the lists are replaced: ReleaseFiles walks the old ids_, and new ones would
    // release files this group never requested.
    Release();
    for (cSlot& s : slots_) {
        s.object.Clear();
        s.timer = 0;
    }
    room_ = group_ = -1;
    ids_ = nullptr;
    triples_ = nullptr;
    idCount_ = tripleCount_ = 0;
    // Also drops the wanted and may-be-ready bits, so callers set them after Init.
    flags_ = 0;
    if (group < 0 || group >= kDefinitions)
        return;
    const cDefinition& d = gDefinitions[group];
    room_ = d.room;
    ids_ = d.ids;
    group_ = group;
    triples_ = d.triples;
    while (ids_ != nullptr && ids_[idCount_] != -1)
        ++idCount_;
    while (triples_ != nullptr && triples_[tripleCount_].route[0] != -1)
        ++tripleCount_;
    flags_ = kSetUp;
}

void RouteSpawnGroup::RequestFiles()
{
    for (int i = 0; i < idCount_; ++i)
        ObjFileManager::Request(ids_[i], 0, 0);
}

void RouteSpawnGroup::ReleaseFiles()
{
    for (int i = 0; i < idCount_; ++i)
        ObjFileManager::Release(ids_[i], 0, 0);
}

void RouteSpawnGroup::SyncFiles()
{
    // kRequested remembers that a request is out, so a steady kWanted requests once, not every
    // frame.
    if (TestFlag(kWanted) && !TestFlag(kRequested)) {
        RequestFiles();
        SetFlag(kRequested);
    } else if (!TestFlag(kWanted) && TestFlag(kRequested)) {
        ReleaseFiles();
        ClearFlag(kRequested);
    }
}

void RouteSpawnGroup::UpdateReady()
{
    ClearFlag(kReady);
    if (GameFlags::Test(10, kBattleBit) || GameFlags::Test(2, kEventZeroPlaying) || !TestFlag(kMayBeReady))
        return;
    // With no ids the loop passes and the group counts as ready; Spawn then stops at its own
    // idCount_ test.
    for (int i = 0; i < idCount_; ++i)
        if (ObjFileManager::IsLoaded(ids_[i], 0) == 0)
            return;
    SetFlag(kReady);
}

void RouteSpawnGroup::DropFinished()
{
    for (cSlot& s : slots_) {
        auto* o = dynamic_cast<cGameObj*>(s.object.Get());
        // Only the reference goes, without a Retire; the emptied slot then starts to count down
        // its timer.
        if (o != nullptr && o->IsDefeated() != 0)
            s.object.Clear();
    }
}

void RouteSpawnGroup::RetireAll()
{
    for (cSlot& s : slots_) {
        if (cObj* o = s.object.Get())
            o->Retire();
        s.object.Clear();
    }
}

void RouteSpawnGroup::Suspend(int on)
{
    for (cSlot& s : slots_) {
        auto* o = dynamic_cast<cGameObj*>(s.object.Get());
        if (o == nullptr || o->IsDefeated() != 0)
            continue;
        if (on != 0)
            o->Disable();
        else
            o->Enable();
    }
    on != 0 ? SetFlag(kSuspended) : ClearFlag(kSuspended);
}

void RouteSpawnGroup::Release()
{
    if (TestFlag(kSetUp))
        RetireAll();
    if (TestFlag(kRequested))
        ReleaseFiles();
    // kWanted and kMayBeReady stay as they were, but without kSetUp Update returns at once, and a
    // second Release, such as the destructor's, finds nothing to do.
    flags_ &= ~(kRequested | kSetUp);
}

int RouteSpawnGroup::SpawnedCount() const
{
    int n = 0;
    for (const cSlot& s : slots_)
        n += s.object.Get() != nullptr ? 1 : 0;
    return n;
}

void RouteSpawnGroup::Update()
{
    if (!TestFlag(kSetUp))
        return;
    SyncFiles();
    UpdateReady();
    DropFinished();
    if (TestFlag(kReady)) {
        SpawnStep();
        return;
    }
    // With the waits at zero, each empty slot that has a triple tries a spawn on the first ready
    // frame.
    RetireAll();
    for (cSlot& s : slots_)
        s.timer = 0;
}

void RouteSpawnGroup::SpawnStep()
{
    for (int t = 0; t < tripleCount_ && t < kSlots; ++t) {
        cSlot& s = slots_[t];
        if (s.object.Get() != nullptr)
            continue;
        // The wait was drawn at the last spawn attempt but runs only while the slot is empty: with
        // 60 left, sixty steps count down and the next one spawns.
        if (s.timer > 0) {
            --s.timer;
            continue;
        }
        Spawn(t, triples_[t]);
    }
}

void RouteSpawnGroup::Spawn(int slot, const cTriple& triple)
{
    cSlot& s = slots_[slot];
    // Set before the early returns below, so a failed attempt also waits instead of trying again
    // every frame.
    s.timer = kWaitBase + gRandom.RangeInt(0, kWaitSpread);
    if (idCount_ == 0)
        return;
    const std::int32_t id = ids_[gRandom.RangeInt(0, idCount_ - 1)];
    if (ObjFileManager::IsLoaded(id, 0) == 0)
        return;
    int routes[3];
    int n = 0;
    // Zeros are squeezed out first so that the draw below picks among real routes only: {4, 0, 7}
    // leaves 4 and 7 with n = 2.
    for (std::int32_t r : triple.route)
        if (r != 0)
            routes[n++] = r;
    if (n == 0)
        return;
    const int route = routes[gRandom.RangeInt(0, n - 1)];
    const int count = RouteStore::GetRoutePointCount(room_, route);
    if (count == 0)
        return;
    // Ready: an end of the route by a coin toss; else any of its points.
    const int point = TestFlag(kReady) ? (gRandom.RangeInt(0, 1) == 0 ? 0 : count - 1) : gRandom.RangeInt(0, count - 1);
    const D3DXVECTOR3 p = RouteStore::GetRoutePoint(room_, route, point);
    ObjSpawnInfo spawn;
    spawn.position = D3DXVECTOR4(p.x, p.y, p.z, 1.0f);
    // The route fills the low byte, the room starts at bit 8 and the top bit is set: room 0x520 on
    // route 3 gives 0x80052003. A route above 255 would run into the room's bits.
    spawn.variant = static_cast<std::int32_t>(0x80000000u | std::uint32_t(room_) << 8 | std::uint32_t(route));
    cObj* o = ObjManager::Create(static_cast<std::uint32_t>(id), &spawn, -1);
    if (o == nullptr)
        return;
    o->SetMeshFlag(kMeshFlag4, 1);
    if (group_ == 0 || group_ == 2)
        o->SetMeshFlag(kMeshFlag2000, 1);
    s.object.Set(o);
}
