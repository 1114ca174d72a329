/*
 * Decides what each placed entry becomes, when its files are loaded and when its object lives.
 * Make turns a record into an entry, and Evaluate must then run before MayExist can accept it. In
 * each frame LoadStep works out the range and permission bits and moves the entry from idle
 * through loading to ready; FrameStep relies on those bits to create or retire the object, so it
 * comes second. Create builds the object from FillSpawn's data, and SpawnDrop makes the contents
 * and records the collection. The entry's flags, frameFlags and state link these steps, along with
 * the game progress and the registry.
 */
#include "obj/ObjSetRules.h"

#include "file/FileManager.h"
#include "file/ObjFileManager.h"
#include "file/ObjectId.h"
#include "hw/math/HwMatrix.h"
#include "model/cModelMesh.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjSetManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjUpdateOrder.h"
#include "obj/RoomLayerTable.h"
#include "obj/cGameObj.h"
#include "obj/cItemObj.h"
#include "obj/cObjList.h"
#include "state/GameProgress.h"
#include "state/ProgressBits.h"
#include "state/ScenarioPointTest.h"

#include <algorithm>
#include <cmath>

namespace ObjSetRules {

namespace {

// The same 32 bits as kNoId, unsigned for ids in the drop tables and signed for ids in entries.
constexpr std::uint32_t kNone = 0xFFFFFFFFu;
constexpr std::int32_t kNoId = -1;
constexpr int kRoomB00 = 0xB00;
constexpr std::uint32_t kKindItem = 0x9;
constexpr std::uint32_t kKindBackground = 0x4;
constexpr std::uint32_t kKindControl = 0x10;
constexpr std::uint32_t kOutsideVisibilityControl = 0x800000;
// Visibility shows these without asking the layer table.
constexpr std::uint32_t kAlwaysShown[] = {0x20200, 0x501b9};
constexpr std::uint32_t kChests[] = {0x50090, 0x50091, 0x50095};
constexpr std::uint32_t kIt0250Droppers[] = {0x20012, 0x20030, 0x50510};
constexpr std::uint32_t kPairA = 0x50228;
constexpr std::uint32_t kPairB = 0x50229;
constexpr std::uint32_t kSpecialDrops[] = {0x90201, 0x90204, 0x90205, 0x90206, 0x90250, 0x90300,
                                           0x90301, 0x90302, 0x90303, 0x90310, 0x90320};
// Objects that are not items but still count as consumed once the current run's bit is set.
constexpr std::uint32_t kClassOneBreakables[] = {0xC0040, 0xC0041, 0xC0042, 0xC0043, 0xC0050,
                                                 0xC0083, 0xC0325, 0xC0526, 0xC0527, 0xC0528};
// Items that stay consumed through the stage bit as well as the run bit; the remaining items need
// the run bit.
constexpr std::uint32_t kClassZeroItems[] = {0x90201, 0x90202, 0x90203, 0x90204, 0x90205, 0x90206,
                                             0x90207, 0x9020A, 0x9020B, 0x9020C, 0x90400};
// Items whose per-serial byte 1 lifts their hold.
constexpr std::uint32_t kUnheldByByte[] = {0x90201, 0x90202, 0x90203, 0x90204, 0x90205,
                                           0x90206, 0x90207, 0x9020A, 0x9020B};
// Drop groups of the selector's group numbers 0-3 (B also creates C).
constexpr int kGroupOf[4] = {0, 1, 3, 4};
constexpr int kGroupC = 2;
constexpr float kEt0106Raise = 0.7f;
constexpr int kMeshFlag20 = 0x1;
constexpr int kMeshFlag10 = 0x2;
constexpr int kFadeCodeFirst = 100;
constexpr int kPlacedRequestMode = 3;
constexpr int kItemActionRelease = 6;
constexpr int kItemActionDrop = 2;
constexpr float kBundleDelayStep = 4.0f;
constexpr std::uint32_t kStageSwitch10 = 0x10;
constexpr std::uint32_t kStageSwitch20 = 0x20;
constexpr std::uint32_t kDropSpawnFlags = 2;

template <std::size_t N>
bool In(const std::uint32_t (&ids)[N], std::uint32_t id)
{
    return std::find(ids, ids + N, id) != ids + N;
}

std::uint32_t U(std::int32_t id) { return static_cast<std::uint32_t>(id); }
int Difficulty() { return gGameProgress.difficulty; }
int Chapter() { return gGameProgress.chapter; }

// Builds a row-vector matrix, with the translation in the fourth row. The scale is left out, and
// the ZYX order must agree with the MatrixToEuler call in AttachByPlacement or the angles would
// not survive the round trip.
D3DXMATRIX Placement(const float rotation[3], const float position[3])
{
    D3DXMATRIX m;
    MatrixRotationEuler(&m, D3DXVECTOR3(rotation[0], rotation[1], rotation[2]), EULER_ZYX);
    m._41 = position[0];
    m._42 = position[1];
    m._43 = position[2];
    return m;
}

D3DXVECTOR4 Point(const float p[3]) { return D3DXVECTOR4(p[0], p[1], p[2], 1.0f); }

D3DXVECTOR4 Transform(const D3DXVECTOR4& p, const D3DXMATRIX& m)
{
    D3DXVECTOR4 out;
    D3DXVec4Transform(&out, &p, &m);
    out.w = 1.0f;
    return out;
}

// Gives null for a null pointer as well as for an object of another class, and the attachment
// helpers rely on both.
cGameObj* Game(cObj* o) { return dynamic_cast<cGameObj*>(o); }

// Attachment of a placed child to a bone of its parent's object (bone -1:
// the root).
void AttachToParent(cObj* child, cObj* parent, int bone)
{
    if (cGameObj* c = Game(child))
        c->AttachToBone(Game(parent), bone);
}

void DetachFromParent(cObj* child)
{
    if (cGameObj* c = Game(child))
        c->Detach(0);
}

bool IsPair(std::uint32_t a, std::uint32_t b)
{
    return (a == kPairA && b == kPairB) || (a == kPairB && b == kPairA);
}

// The two objects point at each other, so UnlinkPair has to clear both sides. The child also takes
// over the parent's scale.
void LinkPair(cObj* child, cObj* parent)
{
    cGameObj* c = Game(child);
    cGameObj* p = Game(parent);
    if (c == nullptr || p == nullptr)
        return;
    c->partner = p;
    p->partner = c;
    c->Scale() = p->Scale();
}

void UnlinkPair(cObj* child, cObj* parent)
{
    // Each side is handled by itself, because KeepAttachment may call this after one of the
    // objects is gone.
    if (cGameObj* c = Game(child))
        c->partner = nullptr;
    if (cGameObj* p = Game(parent))
        p->partner = nullptr;
}

// Uses the id after substitution, so it must run after Substitute. The class says which collected
// state consumes the entry; see ConsumedBy.
int PersistenceClass(const ObjSetEntry& e)
{
    const std::uint32_t id = U(e.objectId);
    if (IsItem(id))
        return In(kClassZeroItems, id) ? 0 : 1;
    if (In(kClassOneBreakables, id))
        return 1;
    if (id == kEt0106)
        return e.room == kRoomB00 ? 0 : 1;
    return 2;
}

// Class 0 is consumed by state 1 or 2, class 1 by state 2 alone, and class 2 by neither. An item
// of class 1 taken in an earlier run has state 1 and so appears again.
bool ConsumedBy(int persistence, int collected)
{
    return (persistence == 0 && collected != 0) || (persistence == 1 && collected == 2);
}

void Substitute(ObjSetEntry& e)
{
    const std::uint32_t id = U(e.objectId);
    if (!IsItem(id) && id != kEt0106)
        return;
    const ObjSetSubstitution* a = id == kEt0106 && ObjSetManager::AreaRoom() == kRoomB00
                                      ? nullptr
                                      : ObjSetTables::FindSubstitution(id, e.variant);
    const ObjSetDifficultySubstitution* b = ObjSetTables::FindDifficultySubstitution(id);
    // Set as soon as a table row exists, even if neither swap below is applied; kSubstitutedItem
    // is the flag that says the id really changed.
    if (a != nullptr || b != nullptr)
        e.flags |= ObjSetEntry::kSubstituted;
    // The difficulty swap has priority and ignores whether the entry was collected. The other swap
    // needs an entry that was collected before.
    if (Difficulty() < 2 && b != nullptr) {
        e.objectId = b->newId;
        e.variant = b->newVariant;
        e.flags |= ObjSetEntry::kSubstitutedItem | ObjSetEntry::kDifficultySubstitution;
    } else if (a != nullptr && e.collected != 0) {
        e.objectId = a->newId;
        e.variant = a->newVariant;
        e.flags |= ObjSetEntry::kSubstitutedItem;
    }
    // Tests the id as it stands after the swaps, so an entry that has just become kIt0250 is
    // changed as well.
    if (U(e.objectId) == kIt0250 && Chapter() == kItemChapter) {
        e.objectId = static_cast<std::int32_t>(kIt0026);
        e.variant = 0;
        e.flags |= ObjSetEntry::kSubstituted | ObjSetEntry::kSubstitutedItem;
    }
}

bool Excluded(const ObjSetEntry& e)
{
    // Without this record flag the rule field has no meaning and the entry is kept at any
    // difficulty.
    if ((e.fields.flags & ObiFile::kRecordDifficultyRule) == 0)
        return false;
    const int d = Difficulty();
    // Rules 1, 2 and 3 each keep a single difficulty: 2, 3 and 4. Rule 0 keeps those below 2, rule
    // 8 those from 3 up and rule 9 those from 2 up. An unknown rule excludes nothing.
    switch (e.fields.difficultyRule) {
    case 0: return d >= 2;
    case 1: return d != 2;
    case 2: return d != 3;
    case 3: return d != 4;
    case 8: return d < 3;
    case 9: return d < 2;
    default: return false;
    }
}

const ObjSetRule* FindRule(const ObjSetRule* rules, const ObiFile::ObiRecord& r)
{
    // The table ends at a row whose room is -1, and a null table is allowed. The first match wins,
    // so a row for one number must stand before a kAnyNumber row of the same id.
    for (const ObjSetRule* rule = rules; rule != nullptr && rule->room != -1; ++rule)
        if (rule->id == r.id && (rule->number == r.number || rule->number == ObjSetRule::kAnyNumber))
            return rule;
    return nullptr;
}

// The groups whose files a drop needs: ids that are not -1 nor a bundle.
bool NeedsFiles(const ObjSetDropGroup& g)
{
    return g.id != kNone && !ObjSetTables::IsBundle(g.id);
}

template <typename F>
bool AllDropGroups(const ObjSetEntry& e, F test)
{
    // Without a drop row the answer is true, so the entry depends on its own files alone.
    if (e.drop.row == nullptr)
        return true;
    for (const ObjSetDropGroup& g : e.drop.row->groups)
        if (NeedsFiles(g) && !test(g))
            return false;
    return true;
}

// Request and Release must be given the same mode, so kNumbered must not change while the files
// are requested.
int RequestMode(const ObjSetEntry& e)
{
    return (e.flags & ObjSetEntry::kNumbered) != 0 ? kPlacedRequestMode : 0;
}

// Each release is tied to a flag that is cleared with it, so a second call does nothing and a
// half-finished request can be undone. A group bit is set only when there is a row, which is why
// the row is not tested here.
void ReleasePacks(ObjSetEntry& e)
{
    if ((e.flags & ObjSetEntry::kFilesRequested) != 0) {
        ObjFileManager::Release(e.objectId, e.variant, RequestMode(e));
        e.flags &= ~ObjSetEntry::kFilesRequested;
    }
    for (int g = 0; g < ObjSetContentsRow::kGroups; ++g)
        if ((e.drop.flags & (ObjSetDropSelector::kGroupRequested << g)) != 0) {
            ObjFileManager::Release(static_cast<int>(e.drop.row->groups[g].id), 0, 0);
            e.drop.flags &= ~(ObjSetDropSelector::kGroupRequested << g);
        }
}

bool RequestPacks(ObjSetEntry& e)
{
    // A repeated call does not request the files twice, so one ReleasePacks is enough to balance
    // it.
    if ((e.flags & ObjSetEntry::kFilesRequested) != 0)
        return true;
    if (ObjFileManager::Request(e.objectId, e.variant, RequestMode(e)) == 0)
        return false;
    e.flags |= ObjSetEntry::kFilesRequested;
    for (int g = 0; e.drop.row != nullptr && g < ObjSetContentsRow::kGroups; ++g) {
        const ObjSetDropGroup& group = e.drop.row->groups[g];
        if (!NeedsFiles(group))
            continue;
        if (ObjFileManager::Request(static_cast<int>(group.id), 0, 0) == 0) {
            // When a group is refused, the groups requested before it are given back. The entry's
            // own request stays flagged, so the caller must follow a false result with
            // ReleasePacks, as LoadStep does.
            for (int k = 0; k < g; ++k)
                if ((e.drop.flags & (ObjSetDropSelector::kGroupRequested << k)) != 0) {
                    ObjFileManager::Release(static_cast<int>(e.drop.row->groups[k].id), 0, 0);
                    e.drop.flags &= ~(ObjSetDropSelector::kGroupRequested << k);
                }
            return false;
        }
        e.drop.flags |= ObjSetDropSelector::kGroupRequested << g;
    }
    return true;
}

// Taking the pointer by reference lets the entry forget the object in the same step, for the main
// object and the drop alike.
void RetireOne(cObj*& object)
{
    if (object == nullptr)
        return;
    object->Retire();
    object->placementLink.Clear();
    object = nullptr;
}

void RetireObjects(ObjSetEntry& e)
{
    if (e.object != nullptr) {
        // The link to the parent is undone first, because RetireOne clears the pointer that
        // unlinking needs.
        if (e.parent != nullptr) {
            if (IsPair(U(e.objectId), U(e.parent->objectId)))
                UnlinkPair(e.object, e.parent->object);
            else
                DetachFromParent(e.object);
            e.flags &= ~ObjSetEntry::kAttached;
        }
        RetireOne(e.object);
    }
    RetireOne(e.dropObject);
}

// The timer is the number of LoadStep calls that the entry sits out before it may request files
// again; 0 lets the next call try.
void GoIdle(ObjSetEntry& e, std::int32_t timer)
{
    Release(e);
    e.state = ObjSetEntry::kIdle;
    e.timer = timer;
}

void Visibility(ObjSetEntry& e)
{
    cObj* o = e.object;
    if (o == nullptr || (o->flags.load() & kOutsideVisibilityControl) != 0)
        return;
    if (In(kAlwaysShown, U(e.objectId))) {
        o->Show();
        return;
    }
    // 0xFFFF in the record stands for no bit and is passed on as 0.
    const std::uint32_t bit = e.fields.visibilityBit == 0xFFFF ? 0 : e.fields.visibilityBit;
    if (RoomLayerTable::IsLayerEnabled(e.fields.visibilityKey, bit) != 0)
        o->Show();
    else
        o->Hide();
}

// The offset comes from the two records, not from where the objects are now, so a parent that has
// already moved does not distort it. With an unrotated parent recorded at (10, 0, 0) and a child
// at (12, 0, 0), the child gets the local position (2, 0, 0).
void AttachByPlacement(ObjSetEntry& e)
{
    const ObiFile::ObiRecord& c = e.fields;
    const ObiFile::ObiRecord& p = e.parent->fields;
    D3DXMATRIX parent = Placement(p.rotation, p.position), inverse, local;
    const D3DXMATRIX child = Placement(c.rotation, c.position);
    D3DXMatrixInverse(&inverse, nullptr, &parent);
    D3DXMatrixMultiply(&local, &child, &inverse);
    D3DXVECTOR4 position(local._41, local._42, local._43, 1.0f);
    D3DXVECTOR3 angles;
    MatrixToEuler(&angles, local, EULER_ZYX);
    // On a bone, the bone's bind position is taken off as well: with a bind of (0.5, 0, 0), a
    // local x of 2 becomes 1.5. Rotation is not adjusted for the bone.
    if (c.attachBone != -1) {
        D3DXVECTOR4 bind(0.0f, 0.0f, 0.0f, 1.0f);
        e.parent->object->GetBindPosition(&bind, c.attachBone);
        position.x -= bind.x;
        position.y -= bind.y;
        position.z -= bind.z;
    }
    e.object->Position() = position;
    // The fourth component is kept as it was, since the record supplies only three angles.
    e.object->Angles() = D3DXVECTOR4(angles.x, angles.y, angles.z, e.object->Angles().w);
    ObjKeepUpdateOrder(e.object, e.parent->object);
    AttachToParent(e.object, e.parent->object, c.attachBone);
}

// Joins the child to its parent once both objects exist, keeps their update order while the parent
// lives, and parts them when it is gone. Clearing kAttached at the end lets the child join the
// parent's next object.
void KeepAttachment(ObjSetEntry& e)
{
    if (e.parent == nullptr)
        return;
    cObj* parent = e.parent->object;
    const bool pair = IsPair(U(e.objectId), U(e.parent->objectId));
    if ((e.flags & ObjSetEntry::kAttached) == 0) {
        if (e.object == nullptr || parent == nullptr)
            return;
        if (pair)
            LinkPair(e.object, parent);
        else
            AttachByPlacement(e);
        e.flags |= ObjSetEntry::kAttached;
        return;
    }
    if (parent != nullptr && !parent->IsRetired()) {
        ObjKeepUpdateOrder(e.object, parent);
        return;
    }
    // The parent pointer may be null by now; UnlinkPair then clears only the child's side.
    if (pair)
        UnlinkPair(e.object, parent);
    else if (e.object != nullptr)
        DetachFromParent(e.object);
    e.flags &= ~ObjSetEntry::kAttached;
}

void SetItemTag(cObj* o)
{
    if (cItemObj* item = AsItem(o))
        item->SetAutoCollect();
}

void SetItemAction(cObj* o, int action)
{
    if (cItemObj* item = AsItem(o))
        item->ItemAction(action);
}

// Looks at the object id, not at the record's number, and so has nothing to do with kNumbered.
bool IsNumberedItem(const ObjSetEntry& e)
{
    return IsItem(U(e.objectId)) && (U(e.objectId) & 0xFFFF) != 0;
}

// One group {id, variant, count} of the drop contents; the last special
// object created, or null.
cObj* CreateGroup(ObjSetEntry& e, const ObjSetDropGroup& g, const D3DXVECTOR4& position,
                  const D3DXVECTOR4& rotation, const D3DXMATRIX& matrix)
{
    if (g.id == kNone)
        return nullptr;
    ObjSpawnInfo s;
    if (const ObjSetBundle* bundle = ObjSetTables::Bundle(g.id)) {
        float delay = 0.0f;
        // Sizes run from the highest index down to 0, with one object for each count. The delay
        // grows by 4 for each object made: three of them get 0, 4 and 8. A failed creation leaves
        // the delay as it was, so there is no gap.
        for (int size = kBundleSizes - 1; size >= 0; --size)
            for (int n = 0; n < bundle->counts[size]; ++n) {
                s.Init();
                s.spawnKey = static_cast<std::uint32_t>(size);
                s.spawnFlags = kDropSpawnFlags;
                s.spawnByte = 0;
                s.position = position;
                cObj* o = ObjManager::Create(kIt0000, &s, ObjManager::kCategoryAsTable);
                if (o == nullptr)
                    continue;
                if (cItemObj* item = AsItem(o))
                    item->SetMagnetDelay(delay);
                delay += kBundleDelayStep;
            }
        // The objects of a bundle are not handed back, so SpawnDrop does not keep them as the
        // entry's drop object.
        return nullptr;
    }
    cObj* last = nullptr;
    for (std::uint32_t n = 0; n < g.count; ++n) {
        s.Init();
        s.spawnKey = g.variant;
        s.spawnFlags = kDropSpawnFlags;
        s.position = position;
        s.angles[0] = rotation.x;
        s.angles[1] = rotation.y;
        s.angles[2] = rotation.z;
        s.rotation = matrix;
        s.placementRecord = e.record;
        s.placementEntry = &e;
        cObj* o = ObjManager::Create(g.id, &s, ObjManager::kCategoryAsTable);
        if (o == nullptr)
            continue;
        // Tagging comes first, so a special drop from an entry with kDropsTagged is tagged, gets
        // no drop action and is not returned. Otherwise, when a group makes several special drops,
        // the last one is returned.
        if ((IsChest(e.fields.id) && IsOrdinaryItem(g.id)) || (e.flags & ObjSetEntry::kDropsTagged) != 0) {
            SetItemTag(o);
        } else if (IsSpecialDrop(g.id)) {
            last = o;
            SetItemAction(o, kItemActionDrop);
        }
    }
    return last;
}

} // namespace

bool IsItem(std::uint32_t id) { return KindOf(id) == kKindItem; }
bool IsChest(std::uint32_t id) { return In(kChests, id); }
bool IsControl(std::uint32_t id) { return KindOf(id) == kKindControl; }
bool IsSpecialDrop(std::uint32_t id) { return In(kSpecialDrops, id); }
bool IsOrdinaryItem(std::uint32_t id) { return IsItem(id) && id != kIt0000 && id != kIt0128 && !IsSpecialDrop(id); }

float Range(const ObjSetEntry& e)
{
    // A record range of 0 means the default, and kGm0140 uses the default whatever its record
    // says.
    return e.fields.range == 0 || e.fields.id == kGm0140 ? kDefaultRange : static_cast<float>(e.fields.range);
}

// Compares squares to avoid the root. A point exactly at the range counts as within.
bool Within(const ObjSetEntry& e, const D3DXVECTOR4& point)
{
    const float r = Range(e);
    const float dx = point.x - e.position.x, dy = point.y - e.position.y, dz = point.z - e.position.z;
    return dx * dx + dy * dy + dz * dz <= r * r;
}

// The margin leaves a band where an entry is neither within nor beyond, so a point moving back and
// forth across the edge does not load and release it each time.
bool Beyond(const ObjSetEntry& e, const D3DXVECTOR4& point)
{
    const float r = Range(e) + kRangeMargin;
    const float dx = point.x - e.position.x, dy = point.y - e.position.y, dz = point.z - e.position.z;
    return dx * dx + dy * dy + dz * dz > r * r;
}

// Null when the serial lies outside the table, so callers must test the result.
std::uint8_t* StateByte(const ObjSetEntry& e)
{
    return e.serial >= 0 && e.serial < kSerials ? &gGameProgress.checkpoint.entryBytes[e.serial] : nullptr;
}

int CollectedState(const ObjSetEntry& e)
{
    // The run's bit is tested first, so 2 wins over 1 when both bits are set. State 1 means that
    // only the stage area's bit is set, and 0 that neither is.
    if (ProgressBits::Test(gGameProgress.checkpoint.runPlacementBits, e.serial))
        return 2;
    const int slot = cGameProgress::StageAreaIndex();
    return slot >= 0 && ProgressBits::Test(gGameProgress.placementBits[slot], e.serial) ? 1 : 0;
}

void SelectDropGroup(ObjSetEntry& e)
{
    ObjSetDropSelector& d = e.drop;
    // The hundreds digit says how the contents change once collected. For number 207, state 0
    // picks group 0, state 1 picks group 1 and state 2 nothing; 107 still picks group 0 in state
    // 1; 7 picks group 0 in each state. With no drop the number is -1, which divides to 0.
    const int hundreds = d.number / 100;
    switch (e.collected) {
    case 0: d.group = 0; break;
    case 1: d.group = hundreds == 2 ? 1 : 0; break;
    default: d.group = hundreds != 0 ? ObjSetDropSelector::kNoGroup : 0; break;
    }
    d.flags &= ~ObjSetDropSelector::kDifficultyGroup;
    if (Difficulty() < 2 && d.row != nullptr && d.row->groups[3].id != kNone) {
        d.flags |= ObjSetDropSelector::kDifficultyGroup;
        // Group 2 stands for index 3 in the row, the one just tested, by way of kGroupOf. Contents
        // that are used up stay used up.
        if (d.group != ObjSetDropSelector::kNoGroup)
            d.group = 2;
    }
}

std::int32_t DropId(const ObjSetEntry& e)
{
    // kNoGroup is the upper bound, so this test also keeps the kGroupOf lookup inside its four
    // elements.
    if ((e.fields.flags & ObiFile::kRecordHasDrop) == 0 || e.drop.row == nullptr || e.drop.group < 0 ||
        e.drop.group >= ObjSetDropSelector::kNoGroup)
        return kNoId;
    return static_cast<std::int32_t>(e.drop.row->groups[kGroupOf[e.drop.group]].id);
}

void Make(ObjSetEntry& e, const std::uint8_t* record, int room, const ObjSetRule* rules, int serial, int chest)
{
    // The entry may be linked in a list while it is rebuilt, so its links are carried over the
    // reset.
    ObjSetEntry* prev = e.prev;
    ObjSetEntry* next = e.next;
    const std::uint32_t stamp = e.stamp;
    e = ObjSetEntry{};
    e.prev = prev;
    e.next = next;
    // One higher than before, so a stamp noted for the previous contents no longer matches.
    e.stamp = stamp + 1;
    e.record = record;
    e.fields = ObiFile::cObiFile::Decode(record);
    ObiFile::ObiRecord& r = e.fields;
    e.rule = FindRule(rules, r);
    // et0106's rule stays in the entry: the loaded file is not written.
    if (r.id == kEt0106 && (r.flags & ObiFile::kRecordDifficultyRule) == 0) {
        r.flags |= ObiFile::kRecordDifficultyRule;
        // Rule 1 makes Excluded reject the entry at each difficulty other than 2.
        r.difficultyRule = 1;
    }
    e.position = Point(r.position);
    e.objectId = RemapObjectId(static_cast<int>(r.id));
    e.variant = static_cast<std::int32_t>(r.variant);
    e.room = room;
    // Clamped so that a large serial does not turn negative in 16 bits: 40000 becomes 32767.
    e.serial = static_cast<std::int16_t>(std::min(serial, 0x7FFF));
    e.chestIndex = static_cast<std::int16_t>(std::min(chest, 0x7FFF));
    e.fileRoom = -1;
    e.drop.number = (r.flags & ObiFile::kRecordHasDrop) != 0 ? r.dropNumber : -1;
    // The last two digits pick the contents row: 207 gives row 7. For -1 the result is not used.
    const int row = e.drop.number % 100;
    e.drop.row = e.drop.number != -1 ? ObjSetTables::ContentsRow(row) : nullptr;
    // The order matters from here: CollectedState needs the serial, Substitute needs the collected
    // state, and PersistenceClass needs the substituted id and the room.
    e.collected = CollectedState(e);
    Substitute(e);
    e.persistence = PersistenceClass(e);
    if (ConsumedBy(e.persistence, e.collected))
        e.flags |= ObjSetEntry::kConsumed;
    SelectDropGroup(e);
    if (r.number != -1)
        e.flags |= ObjSetEntry::kNumbered;
    if ((r.flags & ObiFile::kRecordHeld) != 0)
        e.flags |= ObjSetEntry::kHeld;
    if (e.rule != nullptr) {
        if ((e.rule->flags & ObjSetRule::kHeld) != 0)
            e.flags |= ObjSetEntry::kHeld;
        if ((e.rule->flags & ObjSetRule::kAlwaysNear) != 0)
            e.flags |= ObjSetEntry::kAlwaysNear;
        if ((e.rule->flags & ObjSetRule::kFollowsParent) != 0)
            e.flags |= ObjSetEntry::kFollowsParent;
    }
    TestRequestPoints(e);
    Hw::cHeap* area = nullptr;
    int fileRoom = -1;
    // Asks for the id after substitution, since those are the files to be loaded. With no area
    // yet, kLoadAreaKnown stays clear and MayExist refuses the entry; the room is kept in its
    // place.
    ObjFileManager::GetPackAreaAndRoom(&area, &fileRoom, e.objectId);
    if (area != nullptr) {
        e.loadArea = area;
        e.flags |= ObjSetEntry::kLoadAreaKnown;
    } else {
        e.fileRoom = fileRoom;
    }
    if (Excluded(e))
        e.flags |= ObjSetEntry::kExcluded;
    const std::uint8_t* byte = StateByte(e);
    // Comes last because it overrides holds from both the record and the rule, and because it
    // needs the consumed and excluded flags set above.
    if (In(kUnheldByByte, U(e.objectId)) && (e.flags & (ObjSetEntry::kConsumed | ObjSetEntry::kExcluded)) == 0 &&
        byte != nullptr && *byte == 1)
        e.flags &= ~ObjSetEntry::kHeld;
}

// The order sets the priorities. A missing evaluation or load area, consumption and exclusion
// can't be overridden; kForcedNear then lets the entry through ahead of the disabled, progress and
// shortage tests.
bool MayExist(const ObjSetEntry& e)
{
    constexpr std::uint32_t kNeeded = ObjSetEntry::kEvaluated | ObjSetEntry::kLoadAreaKnown;
    if ((e.flags & kNeeded) != kNeeded || (e.flags & (ObjSetEntry::kConsumed | ObjSetEntry::kExcluded)) != 0)
        return false;
    if ((e.flags & ObjSetEntry::kForcedNear) != 0)
        return true;
    if ((e.flags & ObjSetEntry::kDisabled) != 0)
        return false;
    if (e.rule != nullptr && ProgressFlagsAllow(e.rule->flagA, e.rule->flagB) == 0)
        return false;
    // While the load area reports a shortage, only entries with a record number are let through.
    if (e.loadArea != nullptr && e.loadArea->TestFlags(kShortageEvent | kShortagePlaced) != 0)
        return (e.flags & ObjSetEntry::kNumbered) != 0;
    return true;
}

void TestRequestPoints(ObjSetEntry& e)
{
    // Every point is tested without an early exit, so the loop runs wide.
    const cObjSetRegistry::cPointSet& s = ObjSetManager::Get().pointSet;
    const float r = Range(e);
    const float r2 = r * r;
    const float x = e.position.x, y = e.position.y, z = e.position.z;
    int near = 0;
    for (int i = 0; i < s.count; ++i) {
        const float dx = s.x[i] - x, dy = s.y[i] - y, dz = s.z[i] - z;
        near += dx * dx + dy * dy + dz * dz <= r2 ? 1 : 0;
    }
    // Written both ways, so an entry loses the flag when the points move away or there are none.
    if (near != 0)
        e.flags |= ObjSetEntry::kRequestNear;
    else
        e.flags &= ~ObjSetEntry::kRequestNear;
}

void Evaluate(ObjSetEntry& e, const D3DXVECTOR4* start)
{
    // Must be set before MayExist is called, which refuses an entry without kEvaluated.
    e.flags |= ObjSetEntry::kEvaluated | ObjSetEntry::kEntrySequence;
    if (MayExist(e) && e.objectId != kNoId &&
        ((e.flags & ObjSetEntry::kNearMask) != 0 || IsControl(U(e.objectId)) ||
         (start != nullptr && Within(e, *start))))
        e.flags |= ObjSetEntry::kNeededAtEntry;
}

void LoadStep(ObjSetEntry& e, bool pointsChanged, const D3DXVECTOR4* point)
{
    // Moves the entry first, because the range tests below use its position.
    if ((e.flags & ObjSetEntry::kFollowsParent) != 0 && e.parent != nullptr)
        FollowParent(e);
    if (pointsChanged)
        TestRequestPoints(e);
    Visibility(e);
    const bool sequence = (e.flags & ObjSetEntry::kEntrySequence) != 0;
    // During the entry sequence the point is ignored: distance alone then neither brings an entry
    // in nor sends it out, and kAllowed stays off, so files load but no object is created.
    const D3DXVECTOR4* p = sequence ? nullptr : point;
    if (!MayExist(e)) {
        e.flags &= ~ObjSetEntry::kNeededAtEntry;
        // Counts as out of range, so an entry that is loading or live is taken down by the same
        // path as one left behind.
        e.frameFlags = ObjSetEntry::kOutOfRange;
    } else {
        const bool control = IsControl(U(e.objectId));
        std::uint32_t f = 0;
        if (e.objectId != kNoId &&
            ((e.flags & ObjSetEntry::kNearMask) != 0 || control || (p != nullptr && Within(e, *p))))
            f |= ObjSetEntry::kInRange;
        // Forced, pinned-down or control entries are not dropped for distance; they leave only
        // when MayExist refuses them.
        if ((e.flags & ObjSetEntry::kFarProofMask) == 0 && !control && p != nullptr && Beyond(e, *p))
            f |= ObjSetEntry::kOutOfRange;
        // A pin makes a held entry allowed, but not during the entry sequence.
        if (!sequence && ((e.flags & ObjSetEntry::kPinned) != 0 || (e.flags & ObjSetEntry::kHeld) == 0))
            f |= ObjSetEntry::kAllowed;
        e.frameFlags = f;
    }
    // Loops so that an entry whose files are already there goes from idle to ready in one call.
    for (;;) {
        switch (e.state) {
        case ObjSetEntry::kIdle:
            if (e.timer > 0) {
                --e.timer;
                return;
            }
            if ((e.frameFlags & ObjSetEntry::kInRange) == 0)
                return;
            if (!RequestPacks(e)) {
                // Gives back whatever part of the request succeeded before the wait, so the retry
                // starts from nothing.
                ReleasePacks(e);
                e.flags &= ~ObjSetEntry::kNeededAtEntry;
                e.timer = kRetryFrames;
                return;
            }
            e.state = ObjSetEntry::kLoading;
            e.timer = 0;
            continue;
        case ObjSetEntry::kLoading: {
            if ((e.frameFlags & ObjSetEntry::kOutOfRange) != 0) {
                GoIdle(e, kRetryFrames);
                return;
            }
            // An entry whose files have failed must no longer count as needed at entry, or a wait
            // on that flag could not end.
            if ((e.flags & ObjSetEntry::kNeededAtEntry) != 0 &&
                (ObjFileManager::HasFailed(e.objectId, e.variant) != 0 ||
                 !AllDropGroups(e, [](const ObjSetDropGroup& g) {
                     return ObjFileManager::HasFailed(static_cast<int>(g.id), 0) == 0;
                 })))
                e.flags &= ~ObjSetEntry::kNeededAtEntry;
            const bool ready = ObjFileManager::IsReady(e.objectId, e.variant) != 0 &&
                               AllDropGroups(e, [](const ObjSetDropGroup& g) {
                                   return ObjFileManager::IsReady(static_cast<int>(g.id), 0) != 0;
                               });
            if (!ready)
                return;
            const bool loaded = ObjFileManager::IsLoaded(e.objectId, e.variant) != 0 &&
                                AllDropGroups(e, [](const ObjSetDropGroup& g) {
                                    return ObjFileManager::IsLoaded(static_cast<int>(g.id), 0) != 0;
                                });
            // Ready but not loaded means that the files can't be used, so the entry gives them up
            // and tries again after kRetryFrames.
            if (!loaded) {
                GoIdle(e, kRetryFrames);
                return;
            }
            e.frameFlags |= ObjSetEntry::kSettled;
            e.state = ObjSetEntry::kReady;
            e.timer = 0;
            continue;
        }
        default:
            e.frameFlags |= ObjSetEntry::kSettled;
            return;
        }
    }
}

void FrameStep(ObjSetEntry& e)
{
    if (e.state == ObjSetEntry::kReady) {
        if ((e.frameFlags & ObjSetEntry::kOutOfRange) != 0) {
            GoIdle(e, kRetryFrames);
        } else {
            e.frameFlags |= ObjSetEntry::kSettled;
            // If Create fails, the state stays kReady and the next frame tries again with the
            // files still held.
            if ((e.frameFlags & ObjSetEntry::kAllowed) != 0 && Create(e) != 0) {
                e.state = ObjSetEntry::kLive;
                e.timer = 0;
            }
        }
    } else if (e.state == ObjSetEntry::kLive) {
        if ((e.frameFlags & ObjSetEntry::kOutOfRange) == 0 && (e.frameFlags & ObjSetEntry::kAllowed) != 0) {
            e.frameFlags |= ObjSetEntry::kSettled;
        } else {
            // Read again because the object may have been collected while it lived; the drop group
            // depends on the new state.
            e.collected = CollectedState(e);
            SelectDropGroup(e);
            if (ConsumedBy(e.persistence, e.collected))
                e.flags |= ObjSetEntry::kConsumed;
            if ((e.frameFlags & ObjSetEntry::kOutOfRange) != 0 || (e.flags & ObjSetEntry::kConsumed) != 0) {
                GoIdle(e, 0);
            } else {
                // Merely not allowed, for instance held: the object goes but the files stay
                // requested. From kLoading, LoadStep leads back to kReady, and the object returns
                // once it is allowed.
                RetireObjects(e);
                e.state = ObjSetEntry::kLoading;
                e.timer = 0;
            }
        }
    }
    // An object may retire by itself. The pointer is dropped but the state stays kLive, so it is
    // not created again while the entry remains in range and allowed.
    if (e.object != nullptr && e.object->IsRetired())
        e.object = nullptr;
    if (e.dropObject != nullptr && e.dropObject->IsRetired())
        e.dropObject = nullptr;
    // Runs after the pointers are cleaned, so that a retired child is not attached.
    KeepAttachment(e);
}

bool IsWaitingNumbered(const ObjSetEntry& e)
{
    constexpr std::uint32_t kBoth = ObjSetEntry::kNumbered | ObjSetEntry::kFilesRequested;
    return (e.flags & kBoth) == kBoth && (e.frameFlags & ObjSetEntry::kSettled) == 0;
}

void FillSpawn(const ObjSetEntry& e, ObjSpawnInfo* s)
{
    const ObiFile::ObiRecord& r = e.fields;
    s->Init();
    s->variant = e.variant;
    s->position = Point(r.position);
    for (int i = 0; i < 3; ++i) {
        s->angles[i] = r.rotation[i];
        s->scale[i] = r.scale[i];
    }
    s->spawnKey = static_cast<std::uint32_t>(r.label);
    s->spawnWordA = r.parameter;
    s->drawLayer = r.drawLayer;
    s->lightMode = r.sortMode;
    s->placementByte = r.brightness;
    s->placementFlags = r.meshSwitches;
    s->entryWord = r.linkKey;
    s->spawnWordC = r.spawnWord;
    s->placementRecord = e.record;
    // The spawn data points back at this entry, so the entry must stay where it is for as long as
    // that pointer is used.
    s->placementEntry = const_cast<ObjSetEntry*>(&e);
    // Applied after the record's values so that the script's choice wins, part by part as flagged.
    if (const ObjSetOverride* o = e.override) {
        if ((o->flags & ObjSetOverride::kMatrix) != 0)
            s->rotation = o->matrix;
        if ((o->flags & ObjSetOverride::kPosition) != 0)
            s->position = o->position;
        if ((o->flags & ObjSetOverride::kRotation) != 0) {
            s->angles[0] = o->rotation.x;
            s->angles[1] = o->rotation.y;
            s->angles[2] = o->rotation.z;
        }
        if ((o->flags & ObjSetOverride::kWord) != 0)
            s->spawnWordA = o->word;
    }
    if (r.id == kEt0106 && (e.flags & ObjSetEntry::kSubstitutedItem) != 0) {
        const D3DXMATRIX m = Placement(r.rotation, r.position);
        // The second row of the matrix is the placement's own up axis. Unrotated, the object rises
        // by 0.7 in y; tilted, it rises along the tilt. Any overriding position is kept as the
        // starting point.
        s->position.x += m._21 * kEt0106Raise;
        s->position.y += m._22 * kEt0106Raise;
        s->position.z += m._23 * kEt0106Raise;
    }
    // Placed after the override so that an empty chest gets 1 even if a script has set the word.
    if (IsChest(U(e.objectId)) && DropId(e) == kNoId)
        s->spawnWordA = 1;
    if (In(kIt0250Droppers, U(e.objectId)) && DropId(e) == static_cast<std::int32_t>(kIt0250) &&
        Chapter() != kItemChapter) {
        s->dropItem = static_cast<std::int32_t>(kIt0250);
        s->spawnByte = 0;
    }
}

int Create(ObjSetEntry& e)
{
    // An existing object counts as success, and nothing is applied to it a second time.
    if (e.object != nullptr)
        return 1;
    ObjSpawnInfo s;
    FillSpawn(e, &s);
    cObj* o = ObjManager::Create(U(e.objectId), &s, ObjManager::kCategoryAsTable);
    if (o == nullptr)
        return 0;
    // Stored before the callback runs, so a query made from the callback already finds the object.
    e.object = o;
    const ObiFile::ObiRecord& r = e.fields;
    // The rule was chosen by the record's id, so its callback is not run on an object that may be
    // of another id.
    if (e.rule != nullptr && e.rule->callback != nullptr && (e.flags & ObjSetEntry::kSubstituted) == 0)
        e.rule->callback(o);
    const cObjSetServices& services = ObjSetManager::Get().services;
    if (KindOf(r.id) == kKindBackground && services.stageObject != nullptr) {
        std::uint32_t switches = 0;
        if ((r.flags & ObiFile::kRecordStageSwitch10) != 0)
            switches |= kStageSwitch10;
        if ((r.flags & ObiFile::kRecordStageSwitch20) != 0)
            switches |= kStageSwitch20;
        services.stageObject(o, r.partWord, switches);
    }
    if ((r.meshSwitches & kMeshFlag20) != 0)
        o->SetMeshFlag20(1);
    if ((r.meshSwitches & kMeshFlag10) != 0)
        o->SetMeshFlag10(0);
    // Brightness is a percentage: 50 halves red, green and blue. Alpha is passed through
    // unchanged.
    const float k = r.brightness * 0.01f;
    for (int i = 0; i < o->GetMeshCount(); ++i)
        if (cModelMesh* mesh = o->GetMesh(i))
            if (const cMeshDrawState* d = mesh->DrawState())
                mesh->SetColor(d->colour[0] * k, d->colour[1] * k, d->colour[2] * k, d->colour[3]);
    if ((r.flags & ObiFile::kRecordEnableCollision) != 0)
        o->EnableCollision();
    // Tested last, so a record with both flags ends up without collision.
    if ((r.flags & ObiFile::kRecordDisableCollision) != 0)
        o->DisableCollision();
    // Codes from 100 up carry an alpha in hundredths: 150 gives 0.5. Lower codes leave the alpha
    // alone.
    if (r.fadeAlphaCode >= kFadeCodeFirst)
        o->SetFadeAlpha((r.fadeAlphaCode - kFadeCodeFirst) * 0.01f);
    if (e.override != nullptr && (e.override->flags & ObjSetOverride::kDeactivate) != 0)
        o->Deactivate();
    if ((e.flags & ObjSetEntry::kReleaseWithAction) != 0) {
        if (IsNumberedItem(e))
            SetItemAction(o, kItemActionRelease);
        // Cleared whether or not the action applied, so the request acts on one object and not on
        // later ones.
        e.flags &= ~ObjSetEntry::kReleaseWithAction;
    }
    if ((e.flags & ObjSetEntry::kReleaseWithTag) != 0) {
        if (IsNumberedItem(e))
            SetItemTag(o);
        e.flags &= ~ObjSetEntry::kReleaseWithTag;
    }
    o->UpdateMatrices();
    return 1;
}

void Release(ObjSetEntry& e)
{
    // Objects are retired before the files that they were made from are given back.
    RetireObjects(e);
    e.flags &= ~ObjSetEntry::kNeededAtEntry;
    ReleasePacks(e);
}

// Takes the entry's recorded place relative to the parent's record and carries it to where the
// parent's object is now. With the parent recorded at (10, 0, 0), unrotated, and now at (10, 5,
// 0), a child recorded at (12, 0, 0) moves to (12, 5, 0).
void FollowParent(ObjSetEntry& e)
{
    const ObjSetEntry& p = *e.parent;
    const D3DXVECTOR4 own = Point(e.fields.position);
    // Without a live parent of the expected id there is nothing to follow, so the entry returns to
    // its recorded position.
    if ((p.flags & ObjSetEntry::kSubstituted) != 0 || p.object == nullptr) {
        e.position = own;
        return;
    }
    D3DXMATRIX m = Placement(p.fields.rotation, p.fields.position), inverse;
    D3DXMatrixInverse(&inverse, nullptr, &m);
    D3DXVECTOR4 local = Transform(own, inverse);
    const int bone = e.fields.attachBone;
    if (bone != -1) {
        cModelNode* node = p.object->GetBone(bone);
        // If the bone is missing, the offset has not been changed yet and the root is used below.
        if (node != nullptr) {
            D3DXVECTOR4 bind(0.0f, 0.0f, 0.0f, 1.0f);
            p.object->GetBindPosition(&bind, bone);
            local.x -= bind.x;
            local.y -= bind.y;
            local.z -= bind.z;
            e.position = Transform(local, node->world);
            return;
        }
    }
    e.position = Transform(local, p.object->Root().world);
}

void MarkCollectedBits(ObjSetEntry& e)
{
    const int slot = cGameProgress::StageAreaIndex();
    // A result changed by the difficulty is recorded for this run only; the stage area's bit stays
    // clear. SpawnDrop calls this with the registry lock held.
    if ((e.flags & ObjSetEntry::kDifficultySubstitution) == 0 &&
        (e.drop.flags & ObjSetDropSelector::kDifficultyGroup) == 0 && slot >= 0)
        ProgressBits::Set(gGameProgress.placementBits[slot], e.serial);
    ProgressBits::Set(gGameProgress.checkpoint.runPlacementBits, e.serial);
}

cObj* SpawnDrop(ObjSetEntry& e, const D3DXVECTOR4& position, const D3DXVECTOR4& rotation, const D3DXMATRIX& matrix)
{
    // While an earlier drop object is still known, a second call makes nothing and records
    // nothing.
    if ((e.fields.flags & ObiFile::kRecordHasDrop) == 0 || e.dropObject != nullptr)
        return nullptr;
    const std::int32_t id = DropId(e);
    // A special drop is not marked as collected here, since creating it does not yet mean that it
    // was taken. An entry with no drop id is marked at once.
    if (id == kNoId || !IsSpecialDrop(U(id))) {
        HwLockGuard guard(ObjSetManager::Get().lock);
        MarkCollectedBits(e);
    }
    if (e.drop.row == nullptr || e.drop.group < 0 || e.drop.group >= ObjSetDropSelector::kNoGroup)
        return nullptr;
    const ObjSetDropGroup* groups = e.drop.row->groups;
    cObj* first = CreateGroup(e, groups[kGroupOf[e.drop.group]], position, rotation, matrix);
    // Group 1 also creates the row's third group, but only the first call's object is kept as the
    // drop object.
    if (e.drop.group == 1)
        CreateGroup(e, groups[kGroupC], position, rotation, matrix);
    e.dropObject = first;
    return first;
}

} // namespace ObjSetRules
