#include "model/light/LightList.h"

#include "file/archive/ByteLoad.h"
#include "file/cDatPack.h"
#include "hw/app/GameFlags.h"
#include "hw/app/RenderOptionFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "hw/thread/HwCriticalSection.h"
#include "model/light/RoomAreaSlots.h"
#include "render/GlobalLightScale.h"
#include "render/LightSet.h"
#include "render/MainLight.h"
#include "render/filter/cFilterManager.h"

#include <cstring>

namespace {

using ByteLoad::LE32;
using ByteLoad::LEF32;

// Cut-scene light data.
constexpr std::size_t kCutSetCount = 0x08;
constexpr std::size_t kCutDefinitions = 0x14;
constexpr std::size_t kCutObjects = 0x1C;
constexpr std::size_t kCutDirectionals = 0x24;
constexpr std::size_t kCutSets = 0x40;
constexpr std::size_t kSetSize = 48;
constexpr std::size_t kObjectEntrySize = 148;
constexpr std::size_t kDirectionalSize = 192;
constexpr std::uint32_t kEntryEventMask = 0x40000000;
constexpr std::uint32_t kEntryFloatPair = 0x80000000u;
constexpr std::uint32_t kChoiceFirst = 0x800000;
constexpr std::uint32_t kChoiceDirectional = 0x8000000;
constexpr int kChoices = 4;
// Environment records.
constexpr std::size_t kEnvNumber = 0x04;
constexpr std::size_t kEnvAngleX = 0x20;
constexpr std::size_t kEnvAngleY = 0x24;
constexpr std::size_t kEnvValue = 0x3C;
// GameFlags word 2 bit: an event is being waited for.
constexpr std::uint32_t kEventWait = 0x400000;
// GameFlags word 14 bit of the event's lights.
constexpr int kEventLightWord = 14;
constexpr std::uint32_t kEventLightBit = 0x20000;
// GameFlags word 14 bit while the shadow kind is 3.
constexpr int kShadowKindWord = 14;
constexpr std::uint32_t kShadowKindBit = 0x4000;
constexpr int kShadowKindAlone = 3;
constexpr std::uint32_t kModeAlone = 3;
constexpr int kSelectedMode = 2;

D3DXVECTOR4 Vec4(const std::uint8_t* p)
{
    return D3DXVECTOR4(LEF32(p), LEF32(p + 4), LEF32(p + 8), LEF32(p + 12));
}

// A room's light file, checked: its definitions and environment records.
struct cLightFile {
    const std::uint8_t* bytes = nullptr;
    std::uint32_t definitions = 0;
    std::uint32_t environments = 0;

    const std::uint8_t* Definition(std::uint32_t i) const
    {
        return bytes + LightList::kFileHeader + LightDefinition::kSize * i;
    }
    const std::uint8_t* Environment(std::uint32_t i) const
    {
        return Definition(definitions) + LightList::kEnvironmentSize * i;
    }
};

bool ReadLightFile(const void* data, std::size_t size, cLightFile* out)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (bytes == nullptr || size < LightList::kFileHeader) {
        HwDebugPrint("[LightList] light file too small (%zu bytes)\n", bytes != nullptr ? size : 0);
        return false;
    }
    const std::uint64_t definitions = LE32(bytes + 4);
    const std::uint64_t environments = LE32(bytes + 12);
    const std::uint64_t records = (size - LightList::kFileHeader) / LightDefinition::kSize;
    if (definitions > records || environments > records - definitions) {
        HwDebugPrint("[LightList] %llu definitions and %llu environment records do not fit %zu bytes\n",
                     static_cast<unsigned long long>(definitions), static_cast<unsigned long long>(environments),
                     size);
        return false;
    }
    *out = cLightFile{bytes, static_cast<std::uint32_t>(definitions), static_cast<std::uint32_t>(environments)};
    return true;
}

// Cut-scene light data, checked: every set's ranges lie inside the data.
struct cCutScene {
    const std::uint8_t* bytes = nullptr;
    std::uint32_t sets = 0;

    const std::uint8_t* Set(std::uint32_t i) const { return bytes + kCutSets + kSetSize * i; }
    std::uint32_t Count(std::uint32_t set, int which) const { return LE32(Set(set) + 8 * which); }
    std::uint32_t First(std::uint32_t set, int which) const { return LE32(Set(set) + 8 * which + 4); }
    const std::uint8_t* Record(std::size_t table, std::size_t recordSize, std::uint32_t index) const
    {
        return bytes + LE32(bytes + table) + recordSize * index;
    }
    const std::uint8_t* Definition(std::uint32_t i) const { return Record(kCutDefinitions, LightDefinition::kSize, i); }
    const std::uint8_t* ObjectEntry(std::uint32_t i) const { return Record(kCutObjects, kObjectEntrySize, i); }
    const std::uint8_t* Directional(std::uint32_t i) const { return Record(kCutDirectionals, kDirectionalSize, i); }
};

enum eSetRange { kRangeDefinitions = 0, kRangeObjects = 1, kRangeDirectionals = 2 };

bool ReadCutScene(const void* data, std::size_t size, cCutScene* out)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (size < kCutSets) {
        HwDebugPrint("[LightList] cut-scene light data too small (%zu bytes)\n", size);
        return false;
    }
    const std::uint64_t sets = LE32(bytes + kCutSetCount);
    if (sets > (size - kCutSets) / kSetSize) {
        HwDebugPrint("[LightList] %llu light sets do not fit %zu bytes\n", static_cast<unsigned long long>(sets), size);
        return false;
    }
    const cCutScene view{bytes, static_cast<std::uint32_t>(sets)};
    const struct {
        std::size_t table;
        std::size_t recordSize;
    } tables[] = {{kCutDefinitions, LightDefinition::kSize}, {kCutObjects, kObjectEntrySize},
                  {kCutDirectionals, kDirectionalSize}};
    for (std::uint32_t s = 0; s < view.sets; ++s) {
        for (int t = 0; t < 3; ++t) {
            const std::uint64_t count = view.Count(s, t);
            if (count == 0)
                continue;
            const std::uint64_t end =
                LE32(bytes + tables[t].table) + (std::uint64_t{view.First(s, t)} + count) * tables[t].recordSize;
            if (end > size) {
                HwDebugPrint("[LightList] light set %u names records past the data's %zu bytes\n", s, size);
                return false;
            }
        }
    }
    *out = view;
    return true;
}

struct cRoomEntry {
    int room = -1;
    int inUse = 0;
    cLightFile file;
};

struct cList {
    LightRecord a[LightList::kSlots];
    LightRecord b[LightList::kSlots];
    int bInUse = 0; // b's records in use are its first bInUse
    int mode = 1;
    cRoomEntry rooms[LightList::kRooms];
    cRoomAreaSlots areas;
    cCutScene cut;
    bool hasCut = false;
    int maskSelector = 0;
    int objectSource = 0;
    HwCriticalSection lock;
    LightRecord defaultLight;
    int eventCountdown = 0;
    std::int16_t bestPriority = 0;
    cSunParams sun;
    int shadowKind = 0;
    cLightListServices services;
};

cList& L()
{
    static cList list;
    return list;
}

const D3DXVECTOR4 kGlobalOffset(0.0f, 0.0f, 0.0f, 1.0f);

// Entering and leaving act only once Init made the lock.
struct cListLock {
    explicit cListLock(HwCriticalSection& lock) : lock_(lock)
    {
        if (lock_.IsInitialised())
            lock_.Enter();
    }
    ~cListLock()
    {
        if (lock_.IsInitialised())
            lock_.Leave();
    }
    HwCriticalSection& lock_;
};

D3DXVECTOR4 CameraPosition()
{
    D3DXVECTOR4 eye(0.0f, 0.0f, 0.0f, 1.0f);
    const cLightListServices& s = L().services;
    if (s.cameraPosition == nullptr || !s.cameraPosition(&eye))
        eye = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    return eye;
}

// The camera position plus (0, 0, 9999.9) turned by the angles (order 5).
D3DXVECTOR4 FarAlong(const D3DXVECTOR3& angles)
{
    const D3DXVECTOR3 far = TurnByEuler(D3DXVECTOR3(0.0f, 0.0f, LightList::kFarDistance), angles, EULER_ZYX);
    const D3DXVECTOR4 eye = CameraPosition();
    return D3DXVECTOR4(eye.x + far.x, eye.y + far.y, eye.z + far.z, 1.0f);
}

// The definition's offset through its attach bone, when both are found.
bool AttachPoint(const LightDefinition& d, D3DXVECTOR4* out)
{
    const cLightListServices& s = L().services;
    if (!d.HasAttach() || s.boneWorld == nullptr)
        return false;
    cModel* model = LightList::FindObject(d.attachId, d.attachNumber);
    D3DXMATRIX world;
    if (model == nullptr || !s.boneWorld(model, d.attachBone, &world))
        return false;
    const D3DXVECTOR3 offset(d.position.x, d.position.y, d.position.z);
    D3DXVECTOR3 p;
    D3DXVec3TransformCoord(&p, &offset, &world);
    *out = D3DXVECTOR4(p.x, p.y, p.z, 1.0f);
    return true;
}

void DirectionalLightsOff()
{
    for (int i = 0; i < LightList::kDirectionalLights; ++i)
        LightSet::SetOn(i, false);
}

cRoomEntry* RoomEntry(int room)
{
    for (cRoomEntry& r : L().rooms)
        if (r.room != -1 && r.room == room)
            return &r;
    return nullptr;
}

void ApplyObjectEntry(const std::uint8_t* entry)
{
    const cLightListServices& s = L().services;
    cModel* model = LightList::FindObject(LE32(entry), static_cast<std::int32_t>(LE32(entry + 4)));
    if (model == nullptr)
        return;
    const std::uint32_t flags = LE32(entry + 0x10);
    std::uint32_t mask = s.eventLightMask != nullptr ? s.eventLightMask(model) : 0;
    if ((flags & kEntryEventMask) != 0)
        mask = (mask & LightList::kChoiceBits) | (LE32(entry + 8) & ~LightList::kChoiceBits);
    if ((flags & kEntryFloatPair) != 0) {
        const float value = LEF32(entry + 0x0C);
        float factor = LEF32(entry + 0x18);
        if (factor == 0.0f)
            factor = 1.0f;
        if (s.setMeshFloatPair != nullptr)
            s.setMeshFloatPair(model, value, value * factor);
        const std::int32_t choice = static_cast<std::int32_t>(LE32(entry + 0x14));
        std::uint32_t bits = 0;
        if (choice == 0)
            bits = kChoiceFirst;
        else if (choice >= 1 && choice <= kChoices && (LightSet::Get(choice - 1).flags & LightSet::kOn) != 0)
            bits = kChoiceDirectional >> (choice - 1);
        mask = (mask & ~LightList::kChoiceBits) | bits;
    }
    if ((flags & (kEntryEventMask | kEntryFloatPair)) != 0 && s.setEventLightMask != nullptr)
        s.setEventLightMask(model, mask);
}

void UpdateCutScene()
{
    cList& l = L();
    const cCutScene& cut = l.cut;
    // Sets 0 to the light set number, as far as the data holds sets; the
    // cut-scene lights come from the numbered set alone, when it exists.
    const int n = LightList::GetLightSetNumber();
    const std::uint32_t wanted = n < 0 ? 1u : static_cast<std::uint32_t>(n) + 1u;
    const std::uint32_t walked = wanted < cut.sets ? wanted : cut.sets;
    for (int light = 0; light < LightList::kDirectionalLights; ++light) {
        const std::uint8_t* found = nullptr;
        for (std::uint32_t s = 0; s < walked; ++s)
            for (std::uint32_t k = 0; k < cut.Count(s, kRangeDirectionals); ++k) {
                const std::uint8_t* r = cut.Directional(cut.First(s, kRangeDirectionals) + k);
                if (static_cast<std::int32_t>(LE32(r)) == light)
                    found = r;
            }
        if (found != nullptr) {
            const float a = LEF32(found + 0x3C);
            const float b = LEF32(found + 0x40);
            LightSet::SetOn(light, true);
            LightSet::SetColour(light, D3DXVECTOR4(a, a, a, b * a));
        } else {
            LightSet::SetOn(light, false);
            LightSet::SetColour(light, D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f));
        }
    }
    LightList::RemoveByKey(LightRecord::kCutSceneKey);
    const std::uint32_t last = wanted - 1;
    for (std::uint32_t k = 0; wanted <= cut.sets && k < cut.Count(last, kRangeDefinitions); ++k) {
        const LightDefinition d = LightDefinition::Read(cut.Definition(cut.First(last, kRangeDefinitions) + k));
        if ((d.flags & LightDefinition::kCutScene) == 0 || (d.flags & LightDefinition::kSkipInRoom) != 0)
            continue;
        if (LightRecord* light = LightList::CreateLight(d)) {
            light->flags |= LightRecord::kEvent;
            light->key = LightRecord::kCutSceneKey;
        }
    }
    for (std::uint32_t s = 0; s < walked; ++s) {
        const std::uint32_t count = cut.Count(s, kRangeObjects);
        for (std::uint32_t k = count; k-- > 0;)
            ApplyObjectEntry(cut.ObjectEntry(cut.First(s, kRangeObjects) + k));
    }
}

void ApplySun(const LightRecord& sun)
{
    cList& l = L();
    const D3DXVECTOR3 angles(sun.angles[0] * LightList::kDegrees, sun.angles[1] * LightList::kDegrees,
                             sun.angles[2] * LightList::kDegrees);
    MainLight::SetDirection(TurnByEuler(D3DXVECTOR3(0.0f, 0.0f, 1.0f), angles, EULER_ZYX), LightList::kSunPriority);
    MainLight::SetTarget(D3DXVECTOR3(sun.sunTarget.x, sun.sunTarget.y, sun.sunTarget.z));
    MainLight::SetValue(sun.savedRange);
    l.sun.copiedFloat = sun.copiedFloat;
    for (int i = 0; i < 3; ++i)
        l.sun.colour[i] = sun.sunColourOffset[i] + 1.0f;
    l.sun.factor = sun.sunFactor * GlobalLightScale::Sun();
    l.sun.modeWord = sun.modeWord;
    l.shadowKind = sun.modeWord;
    std::atomic<std::uint32_t>& options = RenderOptionFlags();
    options.fetch_or(RenderOption::kShadowTranslucentApart);
    const auto set = [&](std::uint32_t bit, bool on) { on ? options.fetch_or(bit) : options.fetch_and(~bit); };
    set(RenderOption::kSunShadowBit, (sun.flags & LightRecord::kSunOptionA) != 0);
    set(RenderOption::kWarpedShadowFit, (sun.flags & LightRecord::kSunOptionB) != 0);
    if (static_cast<std::uint32_t>(sun.modeWord) == kModeAlone)
        options.fetch_or(RenderOption::kShadowSkipTranslucent);
}

void ApplyDirectional(const LightRecord& d)
{
    const D3DXVECTOR3 angles(d.position.x * LightList::kPositionAngles, d.position.y * LightList::kPositionAngles,
                             d.position.z * LightList::kPositionAngles);
    const float scale = GlobalLightScale::Directional();
    const D3DXVECTOR4 colour(d.colour.x * scale, d.colour.y * scale, d.colour.z * scale, d.colour.w * scale);
    for (int slot = 0; slot < LightList::kDirectionalLights; ++slot)
        if ((d.flags & (0x80000000u >> slot)) != 0)
            LightSet::SetDirectional(D3DXVECTOR3(0.0f, 0.0f, 0.0f), angles, colour, slot, d.directionalIntensity);
}

} // namespace

LightDefinition LightDefinition::Read(const std::uint8_t* p)
{
    LightDefinition d;
    d.flags = LE32(p);
    d.priority = LE32(p + 0x08);
    d.groupBits = LE32(p + 0x0C);
    d.position = Vec4(p + 0x10);
    d.colour = Vec4(p + 0x20);
    d.range = LEF32(p + 0x30);
    d.type = static_cast<std::int32_t>(LE32(p + 0x34));
    d.key = static_cast<std::int32_t>(LE32(p + 0x38));
    d.attachId = LE32(p + 0x3C);
    d.attachNumber = static_cast<std::int32_t>(LE32(p + 0x40));
    d.attachBone = static_cast<std::int32_t>(LE32(p + 0x44));
    for (int i = 0; i < 3; ++i)
        d.angles[i] = LEF32(p + 0x48 + 4 * i);
    d.copiedFloat = LEF32(p + 0x54);
    d.modeWord = static_cast<std::int32_t>(LE32(p + 0x58));
    d.sunFactor = LEF32(p + 0x5C);
    d.directionalValue = LEF32(p + 0x60);
    for (int i = 0; i < 3; ++i)
        d.sunColourOffset[i] = LEF32(p + 0x64 + 4 * i);
    return d;
}

namespace LightList {

void SetServices(const cLightListServices& services)
{
    L().services = services;
}

void Construct()
{
    cList& l = L();
    for (LightRecord& r : l.a)
        r = LightRecord{};
    for (LightRecord& r : l.b)
        r = LightRecord{};
    l.bInUse = 0;
    l.defaultLight = LightRecord{};
}

void Init()
{
    cList& l = L();
    l.lock.Init();
    l.defaultLight = LightRecord{};
    l.eventCountdown = 0;
    l.bestPriority = 0;
    Reset();
    Construct();
    for (cRoomEntry& r : l.rooms)
        r = cRoomEntry{};
    l.areas.Reset();
    l.maskSelector = 0;
    l.objectSource = 0;
    l.sun = cSunParams{};
    l.shadowKind = 0;
}

void Reset()
{
    cList& l = L();
    l.mode = 1;
    l.maskSelector = 0;
    RenderOptionFlags().fetch_and(~RenderOption::kSunShadowBit);
    RemoveByKey(LightRecord::kCutSceneKey);
    l.cut = cCutScene{};
    l.hasCut = false;
    DirectionalLightsOff();
    LightSet::Refresh();
}

void Clear()
{
    cList& l = L();
    l.eventCountdown = 0;
    l.bestPriority = 0;
    Reset();
    l.maskSelector = 0;
    l.objectSource = 0;
}

void ClearForScene()
{
    Clear();
}

void Release()
{
    cList& l = L();
    for (cRoomEntry& r : l.rooms)
        r = cRoomEntry{};
    l.areas.Reset();
    l.lock.Delete();
}

LightRecord* AllocSlot()
{
    cList& l = L();
    cListLock hold(l.lock);
    for (int i = kFirstFreeSlot; i < kSlots; ++i) {
        if ((l.a[i].flags & LightRecord::kInUse) == 0) {
            l.a[i] = LightRecord{};
            l.a[i].flags = LightRecord::kInUse;
            return &l.a[i];
        }
    }
    return nullptr;
}

void FreeLight(LightRecord* light)
{
    if (light == nullptr)
        return;
    cListLock hold(L().lock);
    light->flags &= ~LightRecord::kInUse;
}

void RemoveByKey(std::int32_t key)
{
    cList& l = L();
    cListLock hold(l.lock);
    for (LightRecord& r : l.a)
        if ((r.flags & LightRecord::kInUse) != 0 && r.key == key)
            r.flags &= ~LightRecord::kInUse;
}

void SetFromDefinition(LightRecord* light, const LightDefinition& d)
{
    light->key = d.key;
    light->priority = d.priority;
    light->groupBits = d.groupBits;
    light->position = d.position;
    const float intensity = d.colour.w;
    light->colour = D3DXVECTOR4(d.colour.x * intensity, d.colour.y * intensity, d.colour.z * intensity,
                                intensity != 0.0f ? 1.0f : 0.0f);
    light->range = d.range;
    light->type = d.type;
    for (int i = 0; i < 3; ++i) {
        light->angles[i] = d.angles[i];
        light->sunColourOffset[i] = d.sunColourOffset[i];
    }
    light->copiedFloat = d.copiedFloat;
    light->modeWord = d.modeWord;
    light->sunFactor = d.sunFactor;
}

// LightList::CreateLight: a slot, the copy, then the placement by type.
LightRecord* CreateLight(const LightDefinition& d)
{
    LightRecord* light = AllocSlot();
    if (light == nullptr)
        return nullptr;
    SetFromDefinition(light, d);
    if (d.type == LightRecord::kSun) {
        light->flags |= d.flags & (LightRecord::kSunOptionA | LightRecord::kSunOptionB);
        D3DXVECTOR4 target = light->position;
        AttachPoint(d, &target);
        light->sunTarget = target;
        light->savedRange = light->range;
        light->range = kFarRange;
        light->position =
            FarAlong(D3DXVECTOR3(d.angles[0] * kDegrees, d.angles[1] * kDegrees, d.angles[2] * kDegrees));
        return light;
    }
    if (d.type == LightRecord::kDirectional) {
        light->flags |= d.flags & LightRecord::kDirectionalSlots;
        light->colour = d.colour;
        if (d.directionalValue != 0.0f)
            light->directionalIntensity = 1.0f;
    }
    if ((d.flags & LightRecord::kFar) != 0) {
        light->flags |= LightRecord::kFar;
        light->range = kFarRange;
        if (d.type != LightRecord::kDirectional)
            light->position = FarAlong(D3DXVECTOR3(d.position.x * kPositionAngles, d.position.y * kPositionAngles,
                                                   d.position.z * kPositionAngles));
        return light;
    }
    D3DXVECTOR4 attached;
    if (AttachPoint(d, &attached))
        light->position = attached;
    return light;
}

int RegisterRoom(int room, const void* data, std::size_t size)
{
    cLightFile file;
    if (!ReadLightFile(data, size, &file))
        return 0;
    for (std::uint32_t i = 0; i < file.definitions; ++i) {
        const LightDefinition d = LightDefinition::Read(file.Definition(i));
        if ((d.flags & LightDefinition::kSkipInRoom) == 0)
            CreateLight(d);
    }
    cList& l = L();
    cListLock hold(l.lock);
    l.areas.Acquire(room);
    for (cRoomEntry& r : l.rooms) {
        if (r.room == -1) {
            r = cRoomEntry{room, 1, file};
            return 1;
        }
    }
    return 1;
}

int RegisterRoomFromPack(int room, const cDatPack& pack)
{
    const int member = pack.IndexByExt("lit", 0);
    if (member < 0)
        return 0;
    return RegisterRoom(room, pack.GetData(member), pack.GetSize(member));
}

LightRecord* CreateRoomLight(int room, int index)
{
    cListLock hold(L().lock);
    const cRoomEntry* r = RoomEntry(room);
    if (r == nullptr || index < 0 || static_cast<std::uint32_t>(index) >= r->file.definitions)
        return nullptr;
    return CreateLight(LightDefinition::Read(r->file.Definition(static_cast<std::uint32_t>(index))));
}

void RemoveRoom(int room)
{
    RemoveByKey(room);
    cList& l = L();
    cListLock hold(l.lock);
    if (cRoomEntry* r = RoomEntry(room)) {
        *r = cRoomEntry{};
        l.areas.Drop(room);
    }
}

void SetRoomLightDirection(int number)
{
    const cLightListServices& s = L().services;
    const int room = s.areaRoom != nullptr ? s.areaRoom() : -1;
    cListLock hold(L().lock);
    const cRoomEntry* r = RoomEntry(room);
    if (r != nullptr) {
        for (std::uint32_t i = 0; i < r->file.environments; ++i) {
            const std::uint8_t* e = r->file.Environment(i);
            if (static_cast<std::int32_t>(LE32(e + kEnvNumber)) != number)
                continue;
            MainLight::SetDirectionAngles(LEF32(e + kEnvAngleX), LEF32(e + kEnvAngleY), -1);
            MainLight::SetEnvironmentValue(LEF32(e + kEnvValue));
            return;
        }
    }
    MainLight::SetDirectionAngles(kDefaultAngleX, kDefaultAngleY, -1);
    MainLight::SetEnvironmentValue(1.0f);
}

void SetEventLight(const D3DXVECTOR4& position, float range, float r, float g, float b, int priority)
{
    cList& l = L();
    cListLock hold(l.lock);
    const auto p = static_cast<std::int16_t>(priority);
    if (p < l.bestPriority)
        return;
    l.bestPriority = p;
    LightRecord& e = l.a[kEventSlot];
    e = LightRecord{};
    e.flags = LightRecord::kInUse | LightRecord::kEvent;
    e.position = position;
    e.range = range;
    e.colour = D3DXVECTOR4(r, g, b, 1.0f);
    e.priority = static_cast<std::uint32_t>(priority);
    e.groupBits = kEventGroupBits;
    l.eventCountdown = kEventCountdown;
}

// The countdown runs 2, 1, 0; the tick that finds it at 0 puts the light
// out, the third after the last raise.
void TickEventLight()
{
    cList& l = L();
    cListLock hold(l.lock);
    if (l.eventCountdown != 0) {
        --l.eventCountdown;
        return;
    }
    l.a[kEventSlot].flags = 0;
    l.bestPriority = 0;
}

int SetCutSceneData(const void* data, std::size_t size)
{
    if (data == nullptr)
        return 0;
    cCutScene cut;
    if (!ReadCutScene(data, size, &cut))
        return 0;
    cList& l = L();
    l.cut = cut;
    l.hasCut = true;
    l.maskSelector = 1;
    l.mode = kSelectedMode;
    return 1;
}

void UseEventMasks()
{
    if (GameFlags::Test(2, kEventWait))
        return;
    L().maskSelector = 1;
    L().mode = kSelectedMode;
}

void RequestReset()
{
    if (GameFlags::Test(2, kEventWait))
        return;
    Reset();
}

void ResetEventLights()
{
    Reset();
    GameFlags::ClearBits(kEventLightWord, kEventLightBit);
}

void SetObjectSource(int value)
{
    L().objectSource = value;
}

cModel* FindObject(std::uint32_t id, int number)
{
    const cLightListServices& s = L().services;
    if (L().objectSource == 0)
        return s.findEventObject != nullptr ? s.findEventObject(id, number) : nullptr;
    return s.findViewObject != nullptr ? s.findViewObject(number) : nullptr;
}

int GetLightSetNumber()
{
    const cLightListServices& s = L().services;
    if (L().objectSource != 0)
        return 0;
    return s.eventRoot != nullptr ? s.eventRoot() : 0;
}

float LightReaches(const LightRecord& light, const D3DXVECTOR3& point, float radius, float* outDistanceSq,
                   float* outReachSq)
{
    const float dx = point.x - light.position.x;
    const float dy = point.y - light.position.y;
    const float dz = point.z - light.position.z;
    const float reach = light.range + radius;
    *outDistanceSq = dx * dx + dy * dy + dz * dz;
    *outReachSq = reach * reach;
    return *outReachSq > *outDistanceSq ? 1.0f : 0.0f;
}

void ApplyCutSceneObjects()
{
    cList& l = L();
    const cLightListServices& s = l.services;
    if (!l.hasCut || s.setMeshFloatPair == nullptr)
        return;
    for (std::uint32_t set = 0; set < l.cut.sets; ++set)
        for (std::uint32_t k = 0; k < l.cut.Count(set, kRangeObjects); ++k) {
            const std::uint8_t* entry = l.cut.ObjectEntry(l.cut.First(set, kRangeObjects) + k);
            if ((LE32(entry + 0x10) & kEntryFloatPair) == 0)
                continue;
            if (cModel* model = FindObject(LE32(entry), static_cast<std::int32_t>(LE32(entry + 4))))
                s.setMeshFloatPair(model, 1.0f, 1.0f);
        }
}

void CopyToSlot(const LightRecord& light, float* slot)
{
    std::memset(slot, 0, 16 * sizeof(float));
    std::memcpy(&slot[4], &light.position, sizeof(float) * 4);
    const D3DXVECTOR4 colour = light.colour + kGlobalOffset;
    std::memcpy(&slot[8], &colour, sizeof(float) * 4);
    slot[12] = light.range;
}

// LightList::SelectForModel: the model's two lights.
// In: the model's bounds centre and radius, its two masks and light-source
// word. State: array B, the mode and the mask selector, the default light.
// Out: both slots filled (found lights first, then the default light).
int SelectForModel(const cLightQuery& model, LightPair* slots)
{
    if (slots == nullptr)
        return 0;
    const cList& l = L();
    const std::uint32_t mask = l.maskSelector == 1 ? model.eventMask : model.mask;
    const LightRecord* found[2] = {nullptr, nullptr};
    int count = 0;
    bool sun = false;
    if (model.lightSource == 0) {
        for (int i = 0; i < l.bInUse && count < 2; ++i) {
            const LightRecord& r = l.b[i];
            if (r.owner != -1 || (r.flags & LightRecord::kInUse) == 0 || (r.groupBits & mask) == 0)
                continue;
            if ((mask & 0x80000000u) != 0 && (r.flags & LightRecord::kEvent) == 0)
                continue;
            if (model.radius != 0.0f) {
                const float dx = model.centre.x - r.position.x;
                const float dy = model.centre.y - r.position.y;
                const float dz = model.centre.z - r.position.z;
                const float reach = r.range + model.radius;
                if (!(dx * dx + dy * dy + dz * dz < reach * reach))
                    continue;
            }
            sun = sun || r.type == LightRecord::kSun;
            found[count++] = &r;
        }
    }
    if (l.mode == kSelectedMode && count == 2 && sun && found[1]->type == LightRecord::kSun) {
        const LightRecord* first = found[0];
        found[0] = found[1];
        found[1] = first;
    }
    for (int i = 0; i < 2; ++i)
        CopyToSlot(found[i] != nullptr ? *found[i] : l.defaultLight, slots->light[i].v);
    return 2;
}

// LightList::Update: one frame of lights.
// In: the cut-scene light data (when set), array A. State: the light sets'
// directional records and object entries, the sun. Out: the global
// directional lights, the cut-scene lights and their objects' masks, array B
// (point lights and lit suns, the rest cleared), the main light and the
// render option bits of the sun.
void Update(int run)
{
    if (run == 0)
        return;
    cList& l = L();
    if (l.hasCut)
        UpdateCutScene();
    RenderOptionFlags().fetch_and(~RenderOption::kShadowTranslucentApart);
    l.shadowKind = 0;
    int next = 0;
    for (const LightRecord& r : l.a) {
        if ((r.flags & LightRecord::kInUse) == 0)
            continue;
        switch (r.type) {
        case LightRecord::kPoint:
            l.b[next++] = r;
            break;
        case LightRecord::kNoDirectional:
            DirectionalLightsOff();
            break;
        case LightRecord::kDirectional:
            if ((r.flags & LightRecord::kFar) != 0 && r.modeWord < 1)
                ApplyDirectional(r);
            break;
        case LightRecord::kSun:
            if (r.colour.w != 0.0f)
                l.b[next++] = r;
            ApplySun(r);
            break;
        default:
            break;
        }
    }
    for (int i = next; i < kSlots; ++i)
        l.b[i].flags &= ~LightRecord::kInUse;
    l.bInUse = next;
}

LightRecord& DefaultLight()
{
    return L().defaultLight;
}

const LightRecord& SlotA(int i)
{
    return L().a[i >= 0 && i < kSlots ? i : 0];
}

const LightRecord& SlotB(int i)
{
    return L().b[i >= 0 && i < kSlots ? i : 0];
}

int GetMode()
{
    return L().mode;
}

int GetMaskSelector()
{
    return L().maskSelector;
}

int GetObjectSource()
{
    return L().objectSource;
}

int GetEventCountdown()
{
    return L().eventCountdown;
}

int GetBestEventPriority()
{
    return L().bestPriority;
}

int AreaCount(int room)
{
    cListLock hold(L().lock);
    return L().areas.CountOf(room);
}

int HasRoom(int room)
{
    cListLock hold(L().lock);
    return RoomEntry(room) != nullptr ? 1 : 0;
}

const cSunParams& SunParams()
{
    return L().sun;
}

int GetShadowKind()
{
    return L().shadowKind;
}

} // namespace LightList

void SceneLightTransfer()
{
    const int kind = LightList::GetShadowKind();
    FilterManager().Requests().shadowKindRequest = kind;
    if (kind == kShadowKindAlone)
        GameFlags::SetBits(kShadowKindWord, kShadowKindBit);
    else
        GameFlags::ClearBits(kShadowKindWord, kShadowKindBit);
}
