/*
 * Keeps the place areas of the loaded rooms in one static state and answers which area holds a
 * point, and with what kind, value or push. LoadRoom fills a free slot from a file, Update then
 * steps the areas and ages the force flag frame by frame, and UnloadRoom frees the slot.
 * Operations by number go through SlotOf and ForNumber, while FindBestAt searches every loaded
 * slot. SetServices supplies the room, progress and player callbacks that these steps ask.
 */
#include "obj/place/PlaceAreaManager.h"

#include "file/cDatPack.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjEffectPort.h"
#include "state/TimeScale.h"

#include <cmath>
#include <cstring>

namespace {

// GameFlags word 2: a script has control.
constexpr std::uint32_t kScriptControl = 0x80000000u;
constexpr std::uint32_t kForceThisFrame = 0x80000000u;
constexpr std::uint32_t kForceLastFrame = 0x8000;
constexpr std::int32_t kEndOfRules = -1;
constexpr std::uint8_t kAnyVariant = 255;

// RuleFor walks the rows until number -1, so each list must end with such a row.
constexpr PlaceAreaRule kRoom200Rules[] = {{2, 0x5AE, -1, 0}, {5, 0x5AE, -1, 0}, {kEndOfRules, 0, 0, 0}};
struct cRuleList {
    int room;
    const PlaceAreaRule* rows;
};
constexpr cRuleList kRules[] = {{0x200, kRoom200Rules}};

struct cSlot {
    int room = -1;
    int count = 0;
    PlaceArea areas[PlaceAreaManager::kAreasPerSlot];
};

struct cState {
    D3DXVECTOR4 forceCentre{0, 0, 0, 1};
    cSlot slots[PlaceAreaManager::kSlots];
    std::uint32_t flags = 0;
    float strength = 0;
    cPlaceAreaServices services;
    // Effects started by the areas follow this handle's scale.
    TimeScaleHandle timeScale;
};

cState& S()
{
    static cState state;
    return state;
}

bool ScriptHasControl() { return GameFlags::Test(2, kScriptControl); }

int AreaRoom() { return S().services.areaRoom != nullptr ? S().services.areaRoom() : -1; }

// Turns room -1 into the current area room first. Without an areaRoom service it stays -1, and the
// s.room test then keeps a free slot from matching.
cSlot* SlotOf(int room)
{
    if (room == -1)
        room = AreaRoom();
    for (cSlot& s : S().slots)
        if (s.room != -1 && s.room == room)
            return &s;
    return nullptr;
}

const PlaceAreaRule* RuleFor(int room, int number)
{
    for (const cRuleList& list : kRules)
        if (list.room == room)
            for (const PlaceAreaRule* r = list.rows; r->number != kEndOfRules; ++r)
                if (r->number == number)
                    return r;
    return nullptr;
}

// Calls f on the areas with this number in file order: on each of them when all is true, else on
// the first alone. A room with no slot makes it do nothing.
template <typename F>
void ForNumber(int number, int room, bool all, F f)
{
    if (cSlot* s = SlotOf(room))
        for (int i = 0; i < s->count; ++i)
            if (s->areas[i].number == number) {
                f(s->areas[i]);
                if (!all)
                    return;
            }
}

// Eases value toward level over the first frames of a phase; true when the
// phase's timer ran out (a negative length counts as run out).
bool PhaseStep(PlaceArea& a, std::int32_t length, float level)
{
    // The divisor counts the ease steps left, so value moves in equal steps and lands on level.
    // With ease 4, value 0 and level 1, elapsed 0..4 divides by 5, 4, 3, 2, 1 and gives 0.2, 0.4,
    // 0.6, 0.8, 1. The test on elapsed keeps the divisor at 1 or more. A phase shorter than its
    // ease ends before level is reached.
    const std::int32_t elapsed = length - a.timer;
    const std::int32_t ease = a.record.easeFrames;
    if (ease >= elapsed)
        a.value += (level - a.value) / float(ease + 1 - elapsed);
    // The call that finds 0 ends the phase, so a length of 3 takes four calls.
    if (a.timer <= 0)
        return true;
    --a.timer;
    return false;
}

// Needs the player inside the area at this moment; CycleStep asks once per cycle, so a player who
// enters later waits for the next cycle.
void StartEffect(PlaceArea& a)
{
    D3DXVECTOR3 player;
    if (a.record.effectRoom == PlaceAreaManager::kNoEffectRoom || !PlaceAreaManager::PlayerPosition(&player) ||
        !a.Contains(player))
        return;
    const std::uint32_t owner = a.record.effectRoom == PlaceAreaManager::kCoreEffectRoom
                                    ? PlaceAreaManager::kCoreEffectOwner
                                    : ObjEffectRoomOwnerId(a.record.effectRoom);
    ObjCallEffect(nullptr, owner, a.record.effectNumber, &S().timeScale, nullptr, nullptr, nullptr, 0, &a, 0,
                           kAnyVariant, 0, nullptr, kAnyVariant);
}

} // namespace

void PlaceArea::Reset()
{
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    room = -1;
    frame.Init();
}

// The tests before the volume can each hide the area wherever the point lies: disabled, no volume,
// a rule the progress flags refuse, or a cycling value under 0.02. A cycling area thus comes and
// goes with its value.
bool PlaceArea::Contains(const D3DXVECTOR3& point) const
{
    if ((flags & kDisabled) != 0 || volume == nullptr)
        return false;
    if (rule != nullptr && PlaceAreaManager::ProgressAllows(rule->flagA, rule->flagB) == 0)
        return false;
    if (kind == kCycling && value < kCyclingFloor)
        return false;
    if ((flags & kAttached) != 0)
        return TriggerVolume::ContainsPointAttached(volume, volumeSize, point, frame) != 0;
    return TriggerVolume::ContainsPoint(volume, volumeSize, point) != 0;
}

float PlaceArea::GetValue() const { return (flags & kOverridden) != 0 ? overrideValue : record.param1; }

void PlaceArea::GetPush(D3DXVECTOR4* out) const
{
    if (ScriptHasControl()) {
        *out = D3DXVECTOR4(0, 0, 0, 1);
        return;
    }
    D3DXMATRIX x, y, z;
    D3DXMatrixRotationX(&x, record.param1);
    D3DXMatrixRotationY(&y, record.param2);
    D3DXMatrixRotationZ(&z, 0.0f);
    // D3DX multiplies row vectors, so the push turns about Y by param2 first and then about X by
    // param1. With param2 a quarter turn and param1 0, (0, 0, 2) becomes (2, 0, 0).
    const D3DXMATRIX m = z * y * x;
    const D3DXVECTOR3 push(0, 0, value);
    D3DXVECTOR3 turned;
    D3DXVec3TransformNormal(&turned, &push, &m);
    *out = D3DXVECTOR4(turned, 1.0f);
}

void PlaceArea::Attach(const cHitOwner* object, int bone)
{
    frame.Attach(volume, volumeSize, object, bone);
    flags |= kAttached;
}

void PlaceArea::Detach()
{
    frame.Init();
    flags &= ~kAttached;
}

// The fallthroughs let a finished phase start the next one in the same frame, so no frame is lost
// between the delay, phase A and phase B. The end of phase B only sets kStart, and the new cycle
// begins on the next call.
void PlaceArea::CycleStep()
{
    switch (phase) {
    case kFirstDelay:
        if (timer > 0) {
            --timer;
            return;
        }
        [[fallthrough]];
    case kStart:
        timer = record.phaseAFrames;
        StartEffect(*this);
        phase = kPhaseA;
        [[fallthrough]];
    case kPhaseA:
        if (!PhaseStep(*this, record.phaseAFrames, record.levelA))
            return;
        timer = record.phaseBFrames;
        phase = kPhaseB;
        [[fallthrough]];
    case kPhaseB:
        if (PhaseStep(*this, record.phaseBFrames, record.levelB))
            phase = kStart;
        return;
    default:
        phase = kStart;
        return;
    }
}

void PlaceAreaManager::SetServices(const cPlaceAreaServices& services) { S().services = services; }

int PlaceAreaManager::ProgressAllows(int flagA, int flagB)
{
    if (S().services.progressAllows != nullptr)
        return S().services.progressAllows(flagA, flagB);
    // A flag that must be set fails here and one that must be clear holds, so flagB cannot matter:
    // (0x5AE, -1) answers 0 and (-1, -1) answers 1.
    return flagA == -1 ? 1 : 0; // every progress flag clear
}

bool PlaceAreaManager::PlayerPosition(D3DXVECTOR3* out)
{
    return S().services.playerPosition != nullptr && S().services.playerPosition(out);
}

void PlaceAreaManager::Reset()
{
    for (cSlot& s : S().slots) {
        s.count = 0;
        s.room = -1;
        for (PlaceArea& a : s.areas)
            a.Reset();
    }
}

void PlaceAreaManager::LoadRoom(int room, const cDatPack& pack)
{
    const int index = pack.IndexByExt("plc", 0);
    if (index >= 0)
        LoadRoom(room, pack.GetData(index), pack.GetSize(index));
}

// The areas keep pointers into plc, so the buffer must stay alive and unchanged until the room is
// unloaded.
void PlaceAreaManager::LoadRoom(int room, const void* plc, std::size_t size)
{
    cSlot* slot = nullptr;
    for (cSlot& s : S().slots)
        if (s.room == -1) {
            slot = &s;
            break;
        }
    PlcFile::PlcView view;
    // The slot is claimed only after the file passes, so a refusal leaves it free. With every slot
    // taken the room loads nothing.
    if (slot == nullptr || plc == nullptr || !PlcFile::Read(plc, size, &view))
        return;
    slot->room = room;
    slot->count = view.count;
    for (int i = 0; i < view.count; ++i) {
        PlaceArea& a = slot->areas[i];
        a.Reset();
        a.record = view.Record(i);
        a.flags = a.record.flags;
        a.room = room;
        a.first = a.record.first;
        a.number = a.record.number;
        a.kind = a.record.kind;
        a.priority = a.record.priority;
        a.volume = view.Volume(a.record, &a.volumeSize);
        a.value = a.record.levelA;
        a.phase = PlaceArea::kFirstDelay;
        a.timer = a.kind == PlaceArea::kCycling ? a.record.firstDelay : 0;
        a.rule = RuleFor(room, a.number);
    }
}

void PlaceAreaManager::UnloadRoom(int room)
{
    if (cSlot* s = SlotOf(room)) {
        for (PlaceArea& a : s->areas)
            a.Reset();
        s->count = 0;
        s->room = -1;
    }
}

void PlaceAreaManager::Update()
{
    // Inputs: the force flag, the player's presence, each area's attached
    // object and cycle. Outputs: the force seen by the next frame, detached
    // areas whose object retired, the cycling values and their effects.
    cState& st = S();
    // A force set in one frame reads as active through the next: its bit moves from this frame to
    // last frame here, and the following Update drops it unless AreaForceSetCenter ran again. This
    // comes before the player test, so the force ages without a player too.
    st.flags &= ~kForceLastFrame;
    if ((st.flags & kForceThisFrame) != 0) {
        st.flags &= ~kForceThisFrame;
        st.flags |= kForceLastFrame;
    }
    D3DXVECTOR3 player;
    // Without a player the cycles and their timers stand still.
    if (!PlayerPosition(&player))
        return;
    for (cSlot& s : st.slots) {
        if (s.room == -1)
            continue;
        for (int i = 0; i < s.count; ++i) {
            PlaceArea& a = s.areas[i];
            if ((a.flags & PlaceArea::kAttached) != 0 && a.frame.CheckOwner() == 0)
                a.Detach();
            if (a.kind == PlaceArea::kCycling)
                a.CycleStep();
        }
    }
}

PlaceArea* PlaceAreaManager::FindBestAt(const D3DXVECTOR3& point)
{
    PlaceArea* best = nullptr;
    for (cSlot& s : S().slots) {
        if (s.room == -1)
            continue;
        for (int i = 0; i < s.count; ++i) {
            PlaceArea& a = s.areas[i];
            // The >= lets a later area win a tie: priorities 3, 5, 5 that all hold the point give
            // the third. Comparing priority first spares the volume test for areas that cannot
            // win.
            if ((best == nullptr || a.priority >= best->priority) && a.Contains(point))
                best = &a;
        }
    }
    return best;
}

int PlaceAreaManager::GetKindAt(const D3DXVECTOR3& point)
{
    const cPlaceAreaServices& sv = S().services;
    if (AreaRoom() == kKindRoom && sv.scenarioPointTest != nullptr &&
        sv.scenarioPointTest(point, kKindRoomItem, kKindRoom) != 0)
        return 1;
    const PlaceArea* best = FindBestAt(point);
    return best != nullptr ? best->kind : 0;
}

PlaceArea* PlaceAreaManager::Find(int number, int room)
{
    PlaceArea* found = nullptr;
    ForNumber(number, room, false, [&](PlaceArea& a) { found = &a; });
    return found;
}

int PlaceAreaManager::ContainsNumber(const D3DXVECTOR3& point, int number, int room)
{
    const PlaceArea* a = Find(number, room);
    return a != nullptr && a->Contains(point) ? 1 : 0;
}

// Tests every area with the number, where ContainsNumber tests only the first, so it suits a
// number shared by several volumes.
int PlaceAreaManager::AnyContains(const D3DXVECTOR3& point, int number, int room)
{
    int any = 0;
    ForNumber(number, room, true, [&](PlaceArea& a) { any |= a.Contains(point) ? 1 : 0; });
    return any;
}

void PlaceAreaManager::EnableNumber(int number, int room)
{
    ForNumber(number, room, true, [](PlaceArea& a) { a.Enable(); });
}

void PlaceAreaManager::DisableNumber(int number, int room)
{
    ForNumber(number, room, true, [](PlaceArea& a) { a.Disable(); });
}

void PlaceAreaManager::SetValue(float value, int number, int room)
{
    ForNumber(number, room, false, [value](PlaceArea& a) {
        a.overrideValue = value;
        a.flags |= PlaceArea::kOverridden;
    });
}

void PlaceAreaManager::ClearValue(int number, int room)
{
    ForNumber(number, room, false, [](PlaceArea& a) {
        a.overrideValue = 0;
        a.flags &= ~PlaceArea::kOverridden;
    });
}

float PlaceAreaManager::GetValue(int number, int room)
{
    const PlaceArea* a = Find(number, room);
    return a != nullptr ? a->GetValue() : kNoValue;
}

void PlaceAreaManager::Attach(int number, const cHitOwner* object, int bone, int room)
{
    ForNumber(number, room, false, [&](PlaceArea& a) { a.Attach(object, bone); });
}

void PlaceAreaManager::Detach(int number, int room)
{
    ForNumber(number, room, false, [](PlaceArea& a) { a.Detach(); });
}

void PlaceAreaManager::AttachAll(int number, const cHitOwner* object, int bone, int room)
{
    ForNumber(number, room, true, [&](PlaceArea& a) { a.Attach(object, bone); });
}

void PlaceAreaManager::DetachAll(int number, int room)
{
    ForNumber(number, room, true, [](PlaceArea& a) { a.Detach(); });
}

// The push is equally strong at any distance: centre at the origin, point (3, 0, 4) and strength 2
// give length 5 and (1.2, 0, 1.6). At the centre itself the length guard avoids a division by 0
// and the push is zero. The strength stays stored after the force ends, so IsForceInactive is what
// tells whether it still applies.
void PlaceAreaManager::GetForceAt(const D3DXVECTOR4& point, D3DXVECTOR4* out)
{
    if (ScriptHasControl()) {
        *out = D3DXVECTOR4(0, 0, 0, 1);
        return;
    }
    const cState& st = S();
    const D3DXVECTOR4 d = point - st.forceCentre;
    D3DXVECTOR3 dir(d.x, d.y, d.z);
    const float len = D3DXVec3Length(&dir);
    if (len > 0.0f)
        dir *= 1.0f / len;
    *out = D3DXVECTOR4(dir, d.w) * st.strength;
}

int PlaceAreaManager::IsForceInactive() { return (S().flags & kForceLastFrame) != 0 ? 0 : -1; }

void AreaForceSetCenter(const D3DXVECTOR4& centre, float strength)
{
    cState& st = S();
    st.forceCentre = centre;
    st.strength = strength;
    st.flags |= kForceThisFrame;
}

// Cancels only a force that Update has not yet taken over; one already marked as last frame's
// lasts until the next Update.
void AreaForceClear() { S().flags &= ~kForceThisFrame; }
