#include "room/LockOnTable.h"

#include "esp/EspCallEffect.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/cGameObj.h"
#include "room/OpeningRooms.h"
#include "room/cR500.h"
#include "scene/RegisteredEnemyList.h"
#include "sound/SoundApi.h"

#include <cmath>

namespace {

constexpr std::uint32_t kMarkerId = 0x5003e;
constexpr std::uint32_t kLockEm0078 = 0x20078, kLockEm00a0 = 0x200a0, kLockEm00b0 = 0x200b0, kLockEm00c0 = 0x200c0;

cGameObj* AsGame(cObj* o)
{
    return static_cast<cGameObj*>(o);
}

// Present and fit to be locked on: not retired, not defeated, active.
bool LockableTarget(cGameObj* t)
{
    return t != nullptr && !t->IsRetired() && t->IsDefeated() == 0 && t->IsActive() != 0;
}

bool Behind(cGameObj* target, cGameObj* player)
{
    return target->Position().z > player->Position().z;
}

static_assert(RegisteredEnemyList::kCapacity <= cR500::kQueueScan, "the queue fits the boss rule's 64 entries");

} // namespace

void LockOnTable::Clear()
{
    for (LockOnEntry& e : entries) {
        e.marker.Set(nullptr);
        e.target.Set(nullptr);
        e.key = LockOnEntry::kNoKey;
        e.count = LockOnEntry::kEmptyCount;
    }
    keyCounter = 0;
}

// Update: the inputs are the player, its riding word, the camera eye and
// the lock-on search; the state is the 32 entries and the key counter; the
// outputs are the markers on their targets, the lock effects and cues. The
// kept entries' markers move in the pruning pass (their targets do not move
// within the update), a new entry's after it is taken.
void LockOnTable::Update(const cView& view)
{
    for (LockOnEntry& e : entries)
        if (PruneEntry(e, view))
            MoveMarker(e, view);
    if (view.player == nullptr)
        return;
    // The search already answered whether the table holds the candidate;
    // the player's vitality is read only for one to take.
    bool held = false;
    cGameObj* candidate = Search(view, &held);
    if (candidate == nullptr || held || cR500::PlayerAlive() == 0)
        return;
    if (LockOnEntry* taken = AddUnheld(candidate, view))
        MoveMarker(*taken, view);
}

bool LockOnTable::PruneEntry(LockOnEntry& e, const cView& view)
{
    cGameObj* t = AsGame(e.target.Get());
    if (t == nullptr && e.marker.Get() == nullptr && e.key == LockOnEntry::kNoKey)
        return false;
    if (view.player == nullptr && LockableTarget(t))
        return true;
    if (LockableTarget(t) && view.riding != 0 && !Behind(t, view.player))
        return true;
    ReleaseEntry(e);
    return false;
}

void LockOnTable::Prune(const cView& view)
{
    for (LockOnEntry& e : entries)
        PruneEntry(e, view);
}

cGameObj* LockOnTable::FindCandidate(const cView& view) const
{
    bool held = false;
    return Search(view, &held);
}

cGameObj* LockOnTable::Search(const cView& view, bool* held) const
{
    cGameObj* p = view.player;
    const D3DXVECTOR4& at = p->Position();
    const D3DXVECTOR4 origin(at.x, at.y + kEyeRaise, at.z, 1.0f);
    // (0, 0, 1) turned by the player's yaw.
    const float yaw = p->Angles().y;
    const D3DXVECTOR4 direction(std::sin(yaw), 0.0f, std::cos(yaw), 0.0f);
    cGameObj* candidate = cR500::FindTarget(origin, direction, kHalfAngle, kRange);
    // A target already held is refused by TryAdd: no need to walk the queue.
    if (candidate == nullptr)
        return nullptr;
    *held = Holds(candidate) != 0;
    if (*held)
        return candidate;
    // The stage D boss takes every lock while it is queued (the queue holds
    // fewer than the 64 entries the rule looks at; one walk finds it).
    if (candidate->objId != kLockEm00c0 && RegisteredEnemyList::Find(kLockEm00c0, 0) != nullptr)
        return nullptr;
    return candidate;
}

LockOnEntry* LockOnTable::TryAdd(cGameObj* candidate, const cView& view)
{
    return Holds(candidate) != 0 ? nullptr : AddUnheld(candidate, view);
}

LockOnEntry* LockOnTable::AddUnheld(cGameObj* candidate, const cView& view)
{
    if (!LockableTarget(candidate) || view.riding == 0 || Behind(candidate, view.player))
        return nullptr;
    for (LockOnEntry& e : entries) {
        if (e.IsEmpty()) {
            Take(e, candidate, view);
            return &e;
        }
    }
    return nullptr;
}

void LockOnTable::Take(LockOnEntry& e, cGameObj* target, const cView& view)
{
    ObjSpawnInfo spawn;
    spawn.spawnWordB = 0;
    target->GetTargetPos(&spawn.position);
    spawn.position.w = 1.0f;
    cGameObj* marker = AsGame(OpeningRooms::Create(kMarkerId, &spawn));
    if (marker != nullptr)
        marker->Scale() = target->Scale();
    e.marker.Set(marker);
    e.target.Set(target);
    e.key = keyCounter;
    e.count = 0;
    SoundPlaySeOnObject(cR500::kBank, kLockCue, view.player, -1);
    const int effect = target->objId == kLockEm00b0 || target->objId == kLockEm00c0 ? kBossEffect : kLockEffect;
    if (marker != nullptr)
        EspManager::CallEffectOnObject(cR500::kEffectOwner, effect, nullptr, marker, static_cast<int>(e.key), marker, 0);
    keyCounter = keyCounter + 1 >= kEntries ? 0 : keyCounter + 1;
}

void LockOnTable::ReleaseEntry(LockOnEntry& e)
{
    cGameObj* marker = AsGame(e.marker.Get());
    if (e.key != LockOnEntry::kNoKey)
        EspManager::EndByKey(10.0f, static_cast<int>(e.key), marker, 0);
    if (marker != nullptr)
        marker->SetAction(0, 2, 0, 0);
    e.marker.Set(nullptr);
    e.target.Set(nullptr);
    e.key = LockOnEntry::kNoKey;
    e.count = LockOnEntry::kEmptyCount;
}

void LockOnTable::MoveMarker(LockOnEntry& e, const cView& view)
{
    cGameObj* marker = AsGame(e.marker.Get());
    cGameObj* target = AsGame(e.target.Get());
    if (marker == nullptr || target == nullptr)
        return;
    D3DXVECTOR4 at;
    target->GetTargetPos(&at);
    float pull = 0.0f;
    if (target->objId == kLockEm0078)
        pull = kEm0078Pull;
    else if (target->objId == kLockEm00a0)
        pull = kEm00a0Pull;
    if (pull > 0.0f) {
        const float dx = view.eye.x - at.x, dy = view.eye.y - at.y, dz = view.eye.z - at.z;
        const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (length > 0.0f) {
            at.x += dx / length * pull;
            at.y += dy / length * pull;
            at.z += dz / length * pull;
        }
    }
    at.w = 1.0f;
    marker->Position() = at;
}

cGameObj* LockOnTable::PickLeastUsed()
{
    int best = 0;
    for (int i = 1; i < kEntries; ++i)
        if (entries[i].count < entries[best].count)
            best = i;
    LockOnEntry& e = entries[best];
    ++e.count;
    return AsGame(e.marker.Get());
}

int LockOnTable::Holds(const cObj* target) const
{
    for (const LockOnEntry& e : entries)
        if (target != nullptr && e.target.Get() == target)
            return 1;
    return 0;
}

int LockOnTable::HeldCount() const
{
    int n = 0;
    for (const LockOnEntry& e : entries)
        n += e.target.Get() != nullptr ? 1 : 0;
    return n;
}
