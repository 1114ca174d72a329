/*
 * Keeps capture containers in slots by key, works out which map applies at a point and hands its
 * textures to the shaders. Register fills a slot; QueueRelease and then ProcessReleases empty it.
 * UpdateArea picks a target column and steps the blend, then PrepareDraw checks the columns again
 * and writes the records that Face and Flags expose. The state is shared in gSet, with SlotLock
 * guarding the slots. ResetBlend, directly or through Start, has to run before the first area
 * update: the zeroed area state has a frame count of 0, and the blend divides by it.
 */
#include "scene/EnvMapSet.h"

#include "file/archive/ByteLoad.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/thread/HwCriticalSection.h"
#include "obj/RoomContext.h"
#include "obj/cGameObj.h"
#include "model/node/cModelNode.h"
#include "render/EnvAreaList.h"
#include "render/shader/SharedTextureTable.h"
#include "scene/SceneManager.h"

#include <atomic>
#include <cstring>

namespace EnvMapSet {
namespace {

constexpr int kSceneWord = 2;
constexpr std::uint32_t kEventKind0 = 0x40000000;
constexpr std::uint32_t kEventOther = 0x400000;
constexpr char kMagic[3] = {'C', 'T', '2'};

// A key of -1 marks the slot free. The slot keeps the caller's pointer and frees nothing, so the
// container's memory stays the caller's to manage.
struct cSlot {
    int key = -1;
    const std::uint8_t* container = nullptr;
    std::size_t size = 0;
    cTextureBank banks[kBanks];
};

struct cQueued {
    int key;
    const void* container;
    std::size_t size;
};

struct cSet {
    cSlot slots[kSlots];
    cQueued registrations[kQueue];
    int registrationCount = 0;
    int releases[kQueue];
    int releaseCount = 0;
    // Atomic because FindColumn may count a miss on a worker while the game task reads the total.
    std::atomic<int> missing{0};
    cFace faces[kFaces];
    std::uint32_t flags = 0;
    int boundKey = -1, boundIndex = -1;
    cAreaState area = {};
    int eventContainer = 0;
    int eventMapWanted = 0;
};

cSet gSet;

// The slots' lock: the draw workers resolve and bind columns while the game
// task fills and empties slots.
HwCriticalSection& SlotLock()
{
    static HwCriticalSection lock;
    static const int initialised = lock.Init();
    (void)initialised;
    return lock;
}

void ClearFaces()
{
    for (cFace& f : gSet.faces) {
        f = cFace{};
        f.indexA = f.indexB = -1;
        for (float& c : f.colour)
            c = 1.0f;
    }
    gSet.flags = 0;
}

void UnbindSlot(cSlot& s)
{
    for (cTextureBank& b : s.banks)
        if (b.IsBound())
            b.Unbind();
    s.key = -1;
    s.container = nullptr;
    s.size = 0;
}

// The slot takes the container when it holds its header and offset table;
// then every bank with an offset inside it is bound (at most 32).
bool Fill(cSlot& s, const cQueued& q)
{
    const auto* bytes = static_cast<const std::uint8_t*>(q.container);
    if (bytes == nullptr || q.size < kHeaderSize || std::memcmp(bytes, kMagic, sizeof kMagic) != 0) {
        HwDebugPrint("[EnvMapSet] container of key %x is no capture file\n", q.key);
        return false;
    }
    std::uint32_t n = ByteLoad::LE32(bytes + 4);
    // Dividing the space left avoids the overflow that 4 * n could give for a huge count. A
    // container of 72 bytes has room for (72 - 8) / 4 = 16 offsets, so a count of 17 is refused.
    if (n > (q.size - kHeaderSize) / 4) {
        HwDebugPrint("[EnvMapSet] capture file of key %x: %u banks do not fit its %zu bytes\n", q.key, n, q.size);
        return false;
    }
    if (n > static_cast<std::uint32_t>(kBanks)) {
        HwDebugPrint("[EnvMapSet] capture file of key %x: %u banks, a slot binds %d\n", q.key, n, kBanks);
        n = kBanks;
    }
    s.key = q.key;
    s.container = bytes;
    s.size = q.size;
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t at = ByteLoad::LE32(bytes + kHeaderSize + 4 * i);
        if (at == 0)
            continue;
        // The offset is compared first, so size - at can't wrap. A refused bank stays unbound and
        // FindColumn passes over it, while the rest of the container is still used.
        if (at >= q.size || s.banks[i].Bind(bytes + at, q.size - at) == 0)
            HwDebugPrint("[EnvMapSet] capture file of key %x: bank %u at 0x%x refused\n", q.key, i, at);
    }
    return true;
}

// Needs the slots' lock. Each entry goes to the first free slot; one that Fill refuses leaves that
// slot for the next entry. With no free slot the entry is dropped, as the queue is emptied either
// way.
void MoveQueued()
{
    for (int i = 0; i < gSet.registrationCount; ++i) {
        for (cSlot& s : gSet.slots)
            if (s.key == -1) {
                Fill(s, gSet.registrations[i]);
                break;
            }
    }
    gSet.registrationCount = 0;
}

// Needs the slots' lock. Gives null for a negative column, a slot or bank out of range, a free
// slot or an unbound bank. Column 0x203 is slot 2, bank 3; 0x220 fails, as bank 32 is past the
// last one, 31.
const cSlot* SlotOfColumn(int column)
{
    if (column < 0)
        return nullptr;
    const int slot = column >> 8, bank = column & 0xff;
    if (slot >= kSlots || bank >= kBanks || gSet.slots[slot].key == -1 || !gSet.slots[slot].banks[bank].IsBound())
        return nullptr;
    return &gSet.slots[slot];
}

void SetFaceTextures(const cTexture textures[kFaces])
{
    static const cTextureBank kNone{};
    for (std::uint32_t k = 0; k < kFaces; ++k)
        SharedTextureTable::SetIndexed(kFaceTextureId + k, textures[k].bank != nullptr ? *textures[k].bank : kNone,
                                       textures[k].index);
}

int CurrentRoom()
{
    return SceneManager::GetCurrentRoom();
}

bool EventPlays()
{
    return GameFlags::Test(kSceneWord, kEventKind0 | kEventOther);
}

} // namespace

void Init()
{
    HwLockGuard guard(SlotLock());
    for (cSlot& s : gSet.slots)
        UnbindSlot(s);
    gSet.registrationCount = 0;
    gSet.releaseCount = 0;
    gSet.missing.store(0);
    ClearFaces();
    gSet.boundKey = gSet.boundIndex = -1;
    gSet.eventContainer = gSet.eventMapWanted = 0;
}

void ResetBlend()
{
    cAreaState& a = gSet.area;
    a = cAreaState{};
    a.target = kNoColumn;
    // kUnset, unlike kNoColumn, tells UpdateAreaAt to start both maps at its first target.
    a.columnA = a.columnB = kUnset;
    a.blend = -1.0f;
    a.blendFrames = kBlendFrames;
}

// The marker objects of the light manager's event lights come with it.
void Start()
{
    ResetBlend();
    gSet.area.inArea = 1;
}

void Stop()
{
    ResetBlend();
}

void RegisterRoom(const cRoomContext& room)
{
    const int member = room.pack.IndexByExt("ctx", 0);
    if (member >= 0)
        Register(room.roomId, room.pack.GetData(member), room.pack.GetSize(member));
}

void Register(int key, const void* container, std::size_t size)
{
    if (gSet.registrationCount < kQueue)
        gSet.registrations[gSet.registrationCount++] = cQueued{key, container, size};
    HwLockGuard guard(SlotLock());
    MoveQueued();
}

void QueueRelease(int key)
{
    // The slot stays bound until ProcessReleases runs. A ninth waiting key is not taken.
    if (gSet.releaseCount < kQueue)
        gSet.releases[gSet.releaseCount++] = key;
}

void ProcessReleases()
{
    HwLockGuard guard(SlotLock());
    // Each queued key empties one slot, the first that holds it; a key registered twice needs two
    // releases.
    for (int i = 0; i < gSet.releaseCount; ++i)
        for (cSlot& s : gSet.slots)
            if (s.key != -1 && s.key == gSet.releases[i]) {
                UnbindSlot(s);
                break;
            }
    gSet.releaseCount = 0;
}

void RegisterEvent(const void* container, std::size_t size)
{
    gSet.eventMapWanted = 0;
    if (container != nullptr) {
        gSet.eventContainer = 1;
        Register(kEventKey, container, size);
    } else if (GameFlags::Test(kSceneWord, kEventKind0)) {
        // The event module's resource word and event numbers come with the
        // cut-scene player.
        gSet.eventMapWanted = 1;
    }
}

void EndEvent()
{
    gSet.eventContainer = 0;
    gSet.eventMapWanted = 0;
    QueueRelease(kEventKey);
}

int HasEventMaps()
{
    return gSet.eventContainer;
}

int FindColumn(int key, int bankIndex)
{
    if (key == -1)
        return kNoColumn;
    HwLockGuard guard(SlotLock());
    for (int i = 0; i < kSlots; ++i) {
        const cSlot& s = gSet.slots[i];
        // A slot with the key but without this bank doesn't end the search. A hit in slot 1, bank
        // 4 gives 0x104.
        if (s.key == key && bankIndex >= 0 && bankIndex < kBanks && s.banks[bankIndex].IsBound())
            return (i << 8) | bankIndex;
    }
    // Bank 0 is what UpdateAreaAt asks for outside the areas, so its absence isn't counted as a
    // missing map.
    if (bankIndex != 0)
        gSet.missing.fetch_add(1, std::memory_order_relaxed);
    return kNoColumn;
}

int IsColumnValid(int column)
{
    if (column >= kBuiltinFirst && column <= kBuiltinLast)
        return 1;
    HwLockGuard guard(SlotLock());
    return SlotOfColumn(column) != nullptr ? 1 : 0;
}

// The built-in sets have no textures of their own yet: they draw with the
// defaults, as a miss does.
void ResolveColumn(int column, cTexture out[kFaces])
{
    HwLockGuard guard(SlotLock());
    const cSlot* s = SlotOfColumn(column);
    for (std::uint32_t k = 0; k < kFaces; ++k) {
        // The mask is applied to a column SlotOfColumn has accepted, so the bank index is in
        // range. out receives pointers into the slot, not copies, and a face past the bank's
        // texture count gets a null bank and index 0.
        const bool has = s != nullptr && k < s->banks[column & 0xff].GetCount();
        out[k] = cTexture{has ? &s->banks[column & 0xff] : nullptr, has ? k : 0};
    }
}

void BindShaderTextures(int key, int bankIndex)
{
    const int column = FindColumn(key, bankIndex);
    if (column == kNoColumn) {
        ResetShaderTextures();
        return;
    }
    BindColumn(column);
    gSet.boundKey = key;
    gSet.boundIndex = bankIndex;
}

void ResetShaderTextures()
{
    cTexture none[kFaces] = {};
    SetFaceTextures(none);
    gSet.boundKey = gSet.boundIndex = -1;
}

void BindColumn(int column)
{
    // ResolveColumn takes the same lock again, so it has to be one its holder may re-enter.
    // Holding it over both calls keeps the slot from being emptied before its textures are set.
    HwLockGuard guard(SlotLock());
    cTexture textures[kFaces];
    ResolveColumn(column, textures);
    SetFaceTextures(textures);
}

void UpdateArea()
{
    cGameObj* player = SceneManager::GetPlayerObject();
    if (player == nullptr)
        return;
    const cModelNode* bone = player->GetBone(0);
    const float p[3] = {bone != nullptr ? bone->world._41 : player->centre.x,
                        bone != nullptr ? bone->world._42 : player->centre.y,
                        bone != nullptr ? bone->world._43 : player->centre.z};
    UpdateAreaAt(p);
}

// EnvMapSet::UpdateAreaAt. In: the point, the area list, the loaded maps,
// the event flags. State: the area state. Out: the target map and the
// blend from map A to map B, a step of 1/20 a frame.
void UpdateAreaAt(const float* point)
{
    cAreaState& a = gSet.area;
    EnvAreaList::cArea area;
    if (EnvAreaList::FindAt(point, &area) != 0) {
        a.target = FindColumn(area.key, area.bankIndex);
        a.key = area.key;
        a.index = area.bankIndex;
        a.inArea = 1;
    } else {
        // Outside the areas the room's own bank 0 applies; key and index keep the values of the
        // last area.
        a.target = FindColumn(CurrentRoom(), 0);
        a.inArea = 0;
    }
    // First update after a reset: both maps are the target, so the opening blend shows no change.
    if (a.columnA == kUnset) {
        a.columnA = a.columnB = a.target;
        a.blend = 0.0f;
    }
    // The target is still tracked during an event; just the blend waits.
    if (EventPlays())
        return;
    if (a.blend != -1.0f) {
        // 20 frames give steps of 0.05. A target that changes mid-blend waits: the running blend
        // finishes, then columnB takes the new target and the blend restarts from 0.
        a.blend += 1.0f / static_cast<float>(a.blendFrames);
        if (a.blend >= 1.0f) {
            a.columnA = a.columnB;
            if (a.columnB == a.target) {
                a.blend = -1.0f;
            } else {
                a.columnB = a.target;
                a.blend = 0.0f;
            }
        }
    } else if (a.target != a.columnA) {
        a.columnB = a.target;
        a.blend = 0.0f;
    }
}

// The event lights' face records come with the light manager's event set.
void PrepareDraw()
{
    cAreaState& a = gSet.area;
    // A slot can be emptied after UpdateAreaAt chose its column, so both are checked again before
    // drawing. A lost column becomes kNoColumn and stops the blend.
    if (a.columnA != kUnset && !IsColumnValid(a.columnA)) {
        a.columnA = kNoColumn;
        a.blend = -1.0f;
    }
    if (a.columnB != kUnset && !IsColumnValid(a.columnB)) {
        a.columnB = kNoColumn;
        a.blend = -1.0f;
    }
    // While idle the face records keep their last contents; the cleared kBlending bit tells that
    // they are not current.
    if (a.blend == -1.0f) {
        gSet.flags &= ~kBlending;
        return;
    }
    gSet.flags |= kBlending;
    cTexture ta[kFaces], tb[kFaces];
    ResolveColumn(a.columnA, ta);
    ResolveColumn(a.columnB, tb);
    for (int k = 0; k < kFaces; ++k) {
        cFace& f = gSet.faces[k];
        f.a = ta[k];
        f.b = tb[k];
        f.indexA = a.columnA;
        f.indexB = a.columnB;
        f.blend = a.blend;
        for (float& c : f.colour)
            c = 1.0f;
    }
}

const cAreaState& AreaState()
{
    return gSet.area;
}

const cFace& Face(int i)
{
    return gSet.faces[i];
}

std::uint32_t Flags()
{
    return gSet.flags;
}

int MissingMaps()
{
    return gSet.missing.load();
}

int SlotKey(int slot)
{
    return slot >= 0 && slot < kSlots ? gSet.slots[slot].key : -1;
}

int IsEventMapWanted()
{
    return gSet.eventMapWanted;
}

} // namespace EnvMapSet
