#include "room/LockOnTable.h"

#include "esp/EspCallEffect.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/cGameObj.h"
#include "room/OpeningRooms.h"
#include "room/cR500.h"
#include "scene/RegisteredEnemyList.h"
#include "sound/SoundApi.h"

#include <cmath>
#include <limits>

namespace {

constexpr std::uint32_t kMarkerId = 0x5003e;
constexpr std::uint32_t kLockEm0078 = 0x20078, kLockEm00a0 = 0x200a0, kLockEm00b0 = 0x200b0, kLockEm00c0 = 0x200c0;

cGameObj* AsGame(cObj* o)
{
    return static_cast<cGameObj*>(o);
}

// Present and fit to be locked on: not retired, active, not defeated. The
// plain words first; the defeat is the class's own answer.
bool LockableTarget(cGameObj* t)
{
    return t != nullptr && !t->IsRetired() && t->cObj::IsActive() != 0 && t->IsDefeated() == 0;
}

// A marker not yet placed by the table: no point equals it.
const D3DXVECTOR4 kNotShown(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 1.0f);

float PullOf(const cGameObj* target)
{
    if (target->objId == kLockEm0078)
        return LockOnTable::kEm0078Pull;
    return target->objId == kLockEm00a0 ? LockOnTable::kEm00a0Pull : 0.0f;
}

bool Behind(cGameObj* target, cGameObj* player)
{
    return target->Position().z > player->Position().z;
}

// The entry keeps its target: lockable, and ahead of a riding player (any
// lockable target while the player is absent).
bool Kept(cGameObj* t, const LockOnTable::cView& view)
{
    return LockableTarget(t) && (view.player == nullptr || (view.riding != 0 && !Behind(t, view.player)));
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
        e.pull = 0.0f;
        e.shown = kNotShown;
    }
    keyCounter = 0;
    coneValid = 0;
}

// Update: the inputs are the player, its riding word, the camera eye and
// the lock-on search; the state is the 32 entries and the key counter; the
// outputs are the markers on their targets, the lock effects and cues. The
// search reads nothing of the table, so it runs first and the one pass
// that prunes the entries and moves the kept ones' markers also tells
// whether the table holds the candidate (a target released in the pass
// could not be taken again: release and take test the same words). A new
// entry's marker moves after it is taken.
void LockOnTable::Update(const cView& view)
{
    cGameObj* candidate = view.player != nullptr ? Look(view) : nullptr;
    bool held = false;
    for (LockOnEntry& e : entries) {
        cGameObj* t = AsGame(e.target.Get());
        if (!Kept(t, view)) {
            if (!e.IsEmpty())
                ReleaseEntry(e);
            continue;
        }
        held = held || t == candidate;
        Follow(e, t, view);
    }
    // The player's vitality is read only for a candidate to take.
    if (candidate == nullptr || held || BossRefuses(candidate) || cR500::PlayerAlive() == 0)
        return;
    if (LockOnEntry* taken = AddUnheld(candidate, view))
        MoveMarker(*taken, view);
}

bool LockOnTable::PruneEntry(LockOnEntry& e, const cView& view)
{
    if (Kept(AsGame(e.target.Get()), view))
        return true;
    if (!e.IsEmpty())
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
    cGameObj* candidate = Look(view);
    // A target already held is refused by TryAdd: no need to walk the queue.
    if (candidate == nullptr)
        return nullptr;
    *held = Holds(candidate) != 0;
    if (*held)
        return candidate;
    return BossRefuses(candidate) ? nullptr : candidate;
}

cGameObj* LockOnTable::Look(const cView& view) const
{
    cGameObj* p = view.player;
    const D3DXVECTOR4& at = p->Position();
    const D3DXVECTOR4 origin(at.x, at.y + kEyeRaise, at.z, 1.0f);
    // (0, 0, 1) turned by the player's yaw; the yaw seldom changes on the
    // course, so the turn is kept for the next frame.
    const float yaw = p->Angles().y;
    if (coneValid == 0 || yaw != coneYaw) {
        coneDirection = D3DXVECTOR4(std::sin(yaw), 0.0f, std::cos(yaw), 0.0f);
        coneYaw = yaw;
        coneValid = 1;
    }
    return cR500::FindTarget(origin, coneDirection, kHalfAngle, kRange);
}

// The stage D boss takes every lock while it is queued (the queue holds
// fewer than the 64 entries the rule looks at; one walk finds it).
bool LockOnTable::BossRefuses(const cGameObj* candidate)
{
    return candidate->objId != kLockEm00c0 && RegisteredEnemyList::Find(kLockEm00c0, 0) != nullptr;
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
    spawn.variant = 0;
    target->GetTargetPos(&spawn.position);
    spawn.position.w = 1.0f;
    cGameObj* marker = AsGame(OpeningRooms::Create(kMarkerId, &spawn));
    if (marker != nullptr)
        marker->Scale() = target->Scale();
    e.marker.Set(marker);
    e.target.Set(target);
    e.key = keyCounter;
    e.count = 0;
    e.pull = PullOf(target);
    e.shown = kNotShown;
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
    if (cGameObj* target = AsGame(e.target.Get()))
        Follow(e, target, view);
}

// The marker's own lines are touched only when its point moved.
void LockOnTable::Follow(LockOnEntry& e, cGameObj* target, const cView& view)
{
    D3DXVECTOR4 at;
    target->GetTargetPos(&at);
    if (e.pull > 0.0f)
        PullTowards(&at, view.eye, e.pull);
    if (at.x != e.shown.x || at.y != e.shown.y || at.z != e.shown.z)
        Show(e, at);
}

void LockOnTable::Show(LockOnEntry& e, const D3DXVECTOR4& at)
{
    cGameObj* marker = AsGame(e.marker.Get());
    if (marker == nullptr)
        return;
    e.shown = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
    marker->Position() = e.shown;
}

void LockOnTable::PullTowards(D3DXVECTOR4* at, const D3DXVECTOR4& eye, float pull)
{
    const float dx = eye.x - at->x, dy = eye.y - at->y, dz = eye.z - at->z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (length > 0.0f) {
        at->x += dx / length * pull;
        at->y += dy / length * pull;
        at->z += dz / length * pull;
    }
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
