/*
 * Applies an event's cloth records to the cloth parts of its actors and to the one global wind.
 * Each update first resets the cloth of the actors concerned and switches the global wind off,
 * then walks the track in order and applies the reached records again. The setters therefore start
 * from reset values, and the order of the track decides which record wins. After changing parts
 * they request the matching kind of reset from the object unit, so that the change can be undone.
 */
#include "event/units/ClothUnit.h"

#include "event/Module.h"
#include "event/units/EventActorServices.h"
#include "event/units/LooksUnit.h"
#include "hw/debug/HwDebug.h"
#include "model/GlobalClothWind.h"
#include "model/cCloth.h"

#include <cmath>
#include <numbers>

using namespace ClothUnitLayout;
using EventLayout::LoadF32;
using EventLayout::LoadS32;

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
constexpr float kFullTurn = 2.0f * std::numbers::pi_v<float>;

int CommandOf(const EventRecord& r) { return LoadS32(r.Data() + kCommand); }

// v turned about X by pitch, then about Y by yaw (radians).
D3DXVECTOR4 Turn(const D3DXVECTOR4& v, float pitch, float yaw)
{
    // With pitch 0 and yaw 90 degrees, (0, 0, 0.01) becomes (0.01, 0, 0); with pitch 90 and yaw 0
    // it becomes (0, -0.01, 0). The w component passes through.
    const float cp = std::cos(pitch), sp = std::sin(pitch), cy = std::cos(yaw), sy = std::sin(yaw);
    const float y = v.y * cp - v.z * sp;
    const float z = v.y * sp + v.z * cp;
    return D3DXVECTOR4(v.x * cy + z * sy, y, -v.x * sy + z * cy, v.w);
}

// Selector 1 accepts either costume number, 2 and 3 accept one each, and another value matches
// nothing.
bool SelectorMatches(std::int32_t selector, int costume)
{
    switch (selector) {
    case 1:
        return costume == 5 || costume == 13;
    case 2:
        return costume == 5;
    case 3:
        return costume == 13;
    default:
        return false;
    }
}

// The rest angle of point i from its ".clp" record.
float RestAngle(const cCloth& c, int i)
{
    return LoadF32(c.GetClpRecords() + std::size_t(i) * ClothLayout::kClpRecordBytes + 12);
}

} // namespace

// Seven floats in a row, 28 bytes, which is why each selector in the record layout starts 0x1c
// after the block before it.
ClothWindBlock ClothWindBlock::Read(const std::uint8_t* at)
{
    return {LoadF32(at), LoadF32(at + 4), LoadF32(at + 8), LoadF32(at + 12), LoadF32(at + 16), LoadF32(at + 20),
            LoadF32(at + 24)};
}

void ClothWindBlock::Directions(D3DXVECTOR4* a, D3DXVECTOR4* b) const
{
    *a = Turn(D3DXVECTOR4(0.0f, 0.0f, -0.01f, 0.0f), pitch * kDegrees, yaw * kDegrees);
    *b = Turn(D3DXVECTOR4(0.0f, 0.0f, 0.01f, 0.0f), pitch * kDegrees, yaw * kDegrees);
}

void ClothUnit::Start()
{
    NameUnit();
    BindTrack(module_->GetTrack(kTrackCloth));
}

void ClothUnit::End()
{
    NameUnit();
    // The global wind outlives the unit, so it has to be switched off here.
    GlobalClothWind().active = 0;
}

void ClothUnit::Update()
{
    NameUnit();
    const EventTrack* track = module_->GetTrack(kTrackCloth);
    if (module_->Env().IsStill() != 0 || track == nullptr || track->Count() == 0)
        return;
    ObjUnit& obj = module_->Obj();
    // The resets get a pass of their own: done inside the second loop, the reset for a later
    // record would wipe out what an earlier one had just set on the same actor. Records not yet
    // reached count too.
    for (int i = 0; i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        const int c = CommandOf(r);
        if (IsRecordUntimed(r) == 0 && (c == kJointAngles || c == kPartParams || c == kStrandWind || c == kWind))
            obj.ApplyClothReset(r.ActorNumber());
    }
    // Switched off every frame and on again by a reached wind record, so the wind stops by itself
    // once no such record applies.
    GlobalClothWind().active = 0;
    for (int i = 0; i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        if (IsRecordUntimed(r) != 0)
            continue;
        // The time first: most records are not yet reached.
        const int c = CommandOf(r);
        // Bone flags are switched once, on the frame the record fires; the other commands hold
        // from their time onwards and pass this test every frame.
        if (c == kBoneFlags ? IsRecordFired(r, 0) == 0 : IsRecordReached(r) == 0)
            continue;
        const int n = r.ActorNumber();
        cGameObj* o = obj.GetReadyActorObject(n);
        // Even a global wind or reset record is skipped while its actor isn't ready.
        if (o == nullptr)
            continue;
        if (c == kBoneFlags) {
            LooksUnit::SetBoneFlags(o, r.Data());
            HwDebugPrint("[Cloth] record %d: bone flags of actor %d", i, n);
            continue;
        }
        if (IsRecordTime(r, 0) != 0)
            HwDebugPrint("[Cloth] record %d (command %d) of actor %d reached", i, c, n);
        switch (c) {
        case kJointAngles:
            SetJointAngles(n, o, r.Data());
            break;
        case kPartParams:
            SetPartParams(n, o, r.Data());
            break;
        case kStrandWind:
            SetWindDirections(n, o, r.Data());
            break;
        case kReset:
            // For a reset record the part field is read as bits, and bit 0 also stops the global
            // wind. A wind record later in the track can switch it on again in the same frame.
            if ((LoadS32(r.Data() + kPart) & 1) != 0)
                GlobalClothWind().active = 0;
            obj.ApplyClothReset(n);
            break;
        case kWind:
            SetWind(n, o, r.Data());
            break;
        default:
            break;
        }
    }
}

void ClothUnit::SetJointAngles(int n, cGameObj* o, const std::uint8_t* r)
{
    cCloth* part = GetEventActorServices().GetClothPart(o, LoadS32(r + kPart));
    if (part == nullptr)
        return;
    ObjUnit& obj = module_->Obj();
    // A value other than 1 leaves the follow factor as the reset left it.
    if (LoadS32(r + kSetFollow) == 1) {
        part->SetFollowFactor(LoadF32(r + kFollow));
        obj.RequestClothReset(n, ObjUnit::kClothFollow);
    }
    bool any = false;
    ClothPoint* points = part->GetPoints();
    for (int k = 0; k < kJointPairs; ++k) {
        const std::int32_t id = LoadS32(r + kJoints + 8 * std::size_t(k));
        // An id of -1 marks an unused pair. It must be skipped before the cast below, which would
        // turn it into 0xFFFF, a value a point could hold.
        if (id == -1)
            continue;
        for (int i = 0; i < part->GetPointCount(); ++i)
            if (points[i].ownBone == static_cast<std::uint16_t>(id)) {
                // The record holds degrees and the point radians: 90 becomes about 1.571. Only the
                // first point with this bone is changed.
                points[i].maxAngle = LoadF32(r + kJoints + 8 * std::size_t(k) + 4) * kDegrees;
                any = true;
                break;
            }
    }
    // Nothing is requested when no bone matched, since no point was changed.
    if (any)
        obj.RequestClothReset(n, ObjUnit::kClothPoints);
}

// Applies one follow factor and one angle blend to the listed parts. Negative indices and missing
// parts are skipped, and each reset kind is requested only if some part was changed that way.
void ClothUnit::SetPartParams(int n, cGameObj* o, const std::uint8_t* r)
{
    EventActorServices& svc = GetEventActorServices();
    const bool follow = LoadS32(r + kParamFollowOn) == 1;
    const bool blend = LoadS32(r + kBlendOn) == 1;
    const float b = LoadF32(r + kBlend);
    bool anyFollow = false, anyBlend = false;
    for (int k = 0; k < kListed; ++k) {
        const std::int32_t index = LoadS32(r + kParts + 4 * std::size_t(k));
        cCloth* part = index >= 0 ? svc.GetClothPart(o, index) : nullptr;
        if (part == nullptr)
            continue;
        if (follow) {
            part->SetFollowFactor(LoadF32(r + kParamFollow));
            anyFollow = true;
        }
        // The rest angles come from the part's own records, so a part without them can't be
        // blended.
        if (blend && part->GetClpRecords() != nullptr) {
            for (int i = 0; i < part->GetPointCount(); ++i) {
                const float rest = RestAngle(*part, i);
                // The blend runs from -1 (angle 0) through 0 (the rest angle) to 1 (a full turn).
                // With a rest of 0.4, b = -0.25 gives 0.75 * 0.4 = 0.3, and b = 0.5 gives 0.2 +
                // pi, about 3.34.
                part->GetPoints()[i].maxAngle = b < 0.0f ? (b + 1.0f) * rest : (1.0f - b) * rest + kFullTurn * b;
            }
            anyBlend = true;
        }
    }
    if (anyFollow)
        module_->Obj().RequestClothReset(n, ObjUnit::kClothFollow);
    if (anyBlend)
        module_->Obj().RequestClothReset(n, ObjUnit::kClothPoints);
}

void ClothUnit::SetWindDirections(int n, cGameObj* o, const std::uint8_t* r)
{
    EventActorServices& svc = GetEventActorServices();
    const float f1 = LoadF32(r + kStrength1), f2 = LoadF32(r + kStrength2);
    const float pitch = LoadF32(r + kPitch) * kDegrees, yaw = LoadF32(r + kYaw) * kDegrees;
    for (int k = 0; k < kListed; ++k) {
        const std::int32_t index = LoadS32(r + kParts + 4 * std::size_t(k));
        cCloth* part = index >= 0 ? svc.GetClothPart(o, index) : nullptr;
        if (part == nullptr)
            continue;
        for (int w = 0; w < part->GetWindCount(); ++w) {
            ClothWind& wind = part->GetWinds()[w];
            // Strengths and points are changed in place, so this relies on the reset at the start
            // of the update. Without it a factor of 1.1 would compound each frame: 1.1, 1.21,
            // 1.331.
            wind.baseStrength *= f1;
            wind.amplitude *= f2;
            wind.pointA = Turn(wind.pointA, pitch, yaw);
            wind.pointB = Turn(wind.pointB, pitch, yaw);
        }
    }
    module_->Obj().RequestClothReset(n, ObjUnit::kClothWinds);
}

// The second selector is asked first and wins when both match. With selector 1 set to 1 and
// selector 2 set to 3, costume 5 gets block 1, costume 13 gets block 2, and other costumes get the
// default block.
const std::uint8_t* ClothUnit::SelectWindBlock(const std::uint8_t* r, int costume)
{
    if (SelectorMatches(LoadS32(r + kSelector2), costume))
        return r + kBlock2;
    if (SelectorMatches(LoadS32(r + kSelector1), costume))
        return r + kBlock1;
    return r + kBlock;
}

void ClothUnit::SetGlobalWind(const ClothWindBlock& block)
{
    GlobalClothWindRecord& w = GlobalClothWind();
    w.set = 1;
    w.strength = block.strength;
    w.period = block.period;
    w.restartDelay = block.restartDelay;
    // Degrees in the block, radians in the wind: a step of 6 becomes about 0.105.
    w.phaseStep = block.phaseStep * kDegrees;
    w.depth = block.depth;
    block.Directions(&w.directionA, &w.directionB);
    w.active = 1;
}

void ClothUnit::SetWind(int n, cGameObj* o, const std::uint8_t* r)
{
    EventActorServices& svc = GetEventActorServices();
    const std::int32_t mode = LoadS32(r + kWindMode);
    if (mode == kWindGlobal) {
        SetGlobalWind(ClothWindBlock::Read(SelectWindBlock(r, svc.GetCostumeNumber())));
        // The global wind touches no cloth part, so no reset is requested.
        return;
    }
    if (mode != kWindAllParts && mode != kWindListed)
        return;
    const ClothWindBlock block = ClothWindBlock::Read(r + kBlock);
    D3DXVECTOR4 a, b;
    block.Directions(&a, &b);
    bool any = false;
    const int count = mode == kWindAllParts ? kClothParts : kListed;
    for (int k = 0; k < count; ++k) {
        // In the all-parts mode k is itself the part index, up to kClothParts; otherwise the index
        // comes from the record's list, where a negative one is an empty slot.
        const std::int32_t index = mode == kWindAllParts ? k : LoadS32(r + kWindParts + 4 * std::size_t(k));
        cCloth* part = index >= 0 ? svc.GetClothPart(o, index) : nullptr;
        if (part == nullptr)
            continue;
        part->ownWindOn = 1;
        ClothWind& w = part->ownWind;
        w.baseStrength = block.strength;
        w.period = block.period;
        w.amplitude = block.depth;
        w.phaseSpeed = block.phaseStep * kDegrees;
        w.pauseLength = block.restartDelay;
        w.pointA = a;
        w.pointB = b;
        any = true;
    }
    if (any)
        module_->Obj().RequestClothReset(n, ObjUnit::kClothLink);
}
