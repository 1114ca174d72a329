/*
 * Turns 3D source and listener geometry, or plain pan parameters, into speaker gains, pitch and
 * distance values. Sources and listeners sit in global linked lists whose edits are made under the
 * cue layer's lock. For each sound, ComputePan resolves the source and listener along the set's
 * outer links, lets Ex3d_Position do the geometry and may write distance and angle back into the
 * set as controls. The resulting pan record then goes to BuildMatrix, which adds ring panning,
 * centre, LFE, send and speaker levels into one input-by-output matrix. Angles are in degrees with
 * 0 in front and positive to the right, while cone angles are in radians.
 */
#include "cue/Positioning3d.h"

#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"
#include "cue/CriAtomMonitor.h"
#include "cue/ParameterSet.h"
#include "platform/kit/Kit.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <new>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSourceEntries = 16;

// Both lists run through the objects' own next pointers, newest first. With both Doppler limits at
// FLT_MAX the effect has full strength at practically any distance.
struct cRegistry {
    Ex3dSource* sources = nullptr;
    Ex3dListener* listeners = nullptr;
    int sourceCount = 0, listenerCount = 0;
    float dopplerNear = FLT_MAX, dopplerFar = FLT_MAX;
    int handedness = 0;
};
cRegistry g3d;

// Speaker roles; an input channel and an output speaker of one role meet.
enum eRole : std::int8_t { kNone = -1, kL, kR, kC, kLfe, kLs, kRs, kLb, kRb, kM };

// The surround angles must agree with the ring angles in kLayouts, so that an unrotated input
// lands exactly on its own speaker: 110 degrees in the eight-channel layout, 120 in the others.
float RoleAngle(std::int8_t role, bool eight)
{
    switch (role) {
    case kL: return -30.0f;
    case kR: return 30.0f;
    case kLs: return eight ? -110.0f : -120.0f;
    case kRs: return eight ? 110.0f : 120.0f;
    case kLb: return -150.0f;
    case kRb: return 150.0f;
    default: return 0.0f;
    }
}

// The speaker field is an output column of the matrix, not a role.
struct cRingSpeaker {
    std::int8_t speaker;
    float angle;
    float gain;
};

// Role slots past the channel count are zero-filled, and zero is kL, so searches must stop at
// channels or they would find a false left speaker. LFE has no direction and stays out of the
// ring, hence seven places for eight channels.
struct cLayout {
    int channels;
    std::int8_t roles[kMatrixSize];
    // Panning ring in angle order.
    int ringSize;
    cRingSpeaker ring[7];
};

constexpr float kCentreGain = 0.70710677f;

// Indexed by layout value, so the rows must keep the order of eSpeakerLayout. Ring angles must
// ascend, because DirectionalGain takes the entries before and after as the neighbouring speakers.
const cLayout kLayouts[kLayoutCount] = {
    {1, {kM}, 1, {{0, 0.0f, 1.0f}}},
    {2, {kL, kR}, 2, {{0, -30.0f, 1.0f}, {1, 30.0f, 1.0f}}},
    {4, {kL, kR, kLs, kRs}, 4, {{2, -120.0f, 1.0f}, {0, -30.0f, 1.0f}, {1, 30.0f, 1.0f}, {3, 120.0f, 1.0f}}},
    {5, {kL, kR, kC, kLs, kRs}, 5,
     {{3, -120.0f, 1.0f}, {0, -30.0f, 1.0f}, {2, 0.0f, kCentreGain}, {1, 30.0f, 1.0f}, {4, 120.0f, 1.0f}}},
    {6, {kL, kR, kC, kLfe, kLs, kRs}, 5,
     {{4, -120.0f, 1.0f}, {0, -30.0f, 1.0f}, {2, 0.0f, kCentreGain}, {1, 30.0f, 1.0f}, {5, 120.0f, 1.0f}}},
    {6, {kL, kR, kLs, kRs, kC, kLfe}, 5,
     {{2, -120.0f, 1.0f}, {0, -30.0f, 1.0f}, {4, 0.0f, kCentreGain}, {1, 30.0f, 1.0f}, {3, 120.0f, 1.0f}}},
    {8, {kL, kR, kC, kLfe, kLs, kRs, kLb, kRb}, 7,
     {{6, -150.0f, 1.0f}, {4, -110.0f, 1.0f}, {0, -30.0f, 1.0f}, {2, 0.0f, kCentreGain}, {1, 30.0f, 1.0f},
      {5, 110.0f, 1.0f}, {7, 150.0f, 1.0f}}},
};

// Input channel roles by input channel count.
const std::int8_t kInputRoles[kMatrixSize][kMatrixSize] = {
    {kM},
    {kL, kR},
    {kL, kR, kC},
    {kL, kR, kLs, kRs},
    {kL, kR, kC, kLs, kRs},
    {kL, kR, kC, kLfe, kLs, kRs},
    {kL, kR, kC, kLfe, kLs, kRs, kLb},
    {kL, kR, kC, kLfe, kLs, kRs, kLb, kRb},
};

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The outputs argument must not exceed the layout's channel count. The result is -1 when no
// speaker within that range has the role.
int SpeakerOfRole(const cLayout& l, int outputs, std::int8_t role)
{
    for (int s = 0; s < outputs; ++s)
        if (l.roles[s] == role)
            return s;
    return -1;
}

// The output speaker of an input channel: the same role, or for mono the
// centre (else left) and on a mono output everything but LFE.
int MappedSpeaker(const cLayout& l, int outputs, int inputs, int channel)
{
    // The input count picks the row, so it must already be clamped to 1..kMatrixSize.
    const std::int8_t role = kInputRoles[inputs - 1][channel];
    int s = SpeakerOfRole(l, outputs, role);
    if (s < 0 && role == kM)
        s = SpeakerOfRole(l, outputs, kC) >= 0 ? SpeakerOfRole(l, outputs, kC) : SpeakerOfRole(l, outputs, kL);
    if (s < 0 && l.roles[0] == kM && role != kLfe)
        s = 0;
    // Can still be -1, for example for the centre of a five-channel input on stereo, so callers
    // must check before using it as a column.
    return s;
}

// Brings any angle back to one turn around zero: 190 becomes 370, then 10, then -170. std::fmod
// keeps the sign of its dividend, hence the added turn for negative remainders.
float Wrap180(float a)
{
    a = std::fmod(a + 180.0f, 360.0f);
    if (a < 0.0f)
        a += 360.0f;
    return a - 180.0f;
}

// Keeps a divisor from being exactly zero; other values, negative ones included, pass unchanged.
float Span(float d) { return d == 0.0f ? 1e-6f : d; }

// The gain of ring speaker i rises as a sine from the previous speaker's angle and falls as a
// cosine towards the next, so two neighbours keep constant power before their ring gains. On
// stereo with phi 0, both speakers get sin or cos of 45 degrees, about 0.707.
float DirectionalGain(const cLayout& l, int i, float phi)
{
    if (l.ringSize == 1)
        return 1.0f;
    const float b = l.ring[i].angle;
    // At the ends of the ring the neighbour comes from the other end, moved by a full turn so that
    // a < b < e still holds.
    const float a = i > 0 ? l.ring[i - 1].angle : l.ring[l.ringSize - 1].angle - 360.0f;
    const float e = i + 1 < l.ringSize ? l.ring[i + 1].angle : l.ring[0].angle + 360.0f;
    float gain = 0.0f;
    // The interval may reach beyond one turn, so phi is also tried a turn lower and higher. In the
    // five-speaker ring the speaker at -120 has a = -240; phi 150 matches only as -210, a quarter
    // of the way up, giving about 0.38.
    for (float p : {phi, phi - 360.0f, phi + 360.0f}) {
        if (a < p && p <= b)
            gain = std::fmax(gain, std::sin((p - a) / Span(b - a) * kPi * 0.5f));
        else if (b <= p && p < e)
            gain = std::fmax(gain, std::cos((p - b) / Span(e - b) * kPi * 0.5f));
    }
    return std::fmin(gain, 1.0f) * l.ring[i].gain;
}

float Dot(const Ex3dVector& a, const Ex3dVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Ex3dVector Sub(const Ex3dVector& a, const Ex3dVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Ex3dVector Lerp(const Ex3dVector& a, const Ex3dVector& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
Ex3dVector Cross(const Ex3dVector& a, const Ex3dVector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Length(const Ex3dVector& v) { return std::sqrt(Dot(v, v)); }

Ex3dAggregate Aggregate(const ParameterSet& set, const Ex3dSource& source)
{
    Ex3dAggregate a;
    const ParameterSet* own = source.set;
    // The set and its links come first; the source's own set is asked only for ids they lack, so
    // its value is replaced rather than combined.
    auto read = [&](std::uint16_t id, float& out) {
        if (!set.GetFloat(id, &out) && own)
            own->GetFloat(id, &out);
    };
    read(kParam3dVolume, a.volume);
    read(kParamConeInside, a.coneInside);
    read(kParamConeOutside, a.coneOutside);
    read(kParamConeOutsideVolume, a.coneOutsideVolume);
    read(kParamMinDistance, a.minDistance);
    read(kParamMaxDistance, a.maxDistance);
    read(kParamDoppler, a.doppler);
    a.curve = source.distanceCurve;
    return a;
}

// Sets control (1000 + value of id) when id holds a value.
bool ControlOf(const ParameterSet& set, std::uint16_t id, std::uint16_t* control)
{
    // 0xFFFF means no control is assigned. The upper bound keeps the sum within 16 bits: 5 gives
    // control 1005 and 64535 gives 65535, while 64536 is refused.
    std::uint32_t v = 0xFFFF;
    if (!set.GetUnsigned(id, &v) || v == 0xFFFF || v > 0xFFFFu - kParamFirstControl)
        return false;
    *control = static_cast<std::uint16_t>(kParamFirstControl + v);
    return true;
}

} // namespace

// The source and its parameter set share one allocation, with the set's work area right behind the
// object, so a single free releases both. WorkSize includes alignment slack, so the tail needs no
// alignment of its own.
Ex3dSource* criAtomEx3dSource_Create()
{
    const std::size_t setSize = ParameterSet::WorkSize(kSourceEntries, 0, 0);
    void* memory = criAtom_Allocate(static_cast<std::uint32_t>(sizeof(Ex3dSource) + setSize));
    if (!memory)
        return nullptr;
    auto* s = new (memory) Ex3dSource();
    s->set = ParameterSet::Construct(kSourceEntries, 0, 0, static_cast<std::uint8_t*>(memory) + sizeof(Ex3dSource),
                                     setSize);
    criAtomEx_Lock();
    s->next = g3d.sources;
    g3d.sources = s;
    ++g3d.sourceCount;
    criAtomEx_Unlock();
    return s;
}

// Sets hold plain pointers to their source and ComputePan dereferences them, so the source must be
// detached from every set before this call.
void criAtomEx3dSource_Destroy(Ex3dSource* source)
{
    if (!source) {
        Kit::ReportReason("E2010112500", -2);
        return;
    }
    MonitorLogApi(kMonitorHandle, kApiEx3dSourceDestroy, "%p", static_cast<void*>(source));
    criAtomEx_Lock();
    // Walking the links rather than the nodes lets the head and later nodes be unlinked by the
    // same assignment.
    for (Ex3dSource** at = &g3d.sources; *at; at = &(*at)->next)
        if (*at == source) {
            *at = source->next;
            --g3d.sourceCount;
            break;
        }
    criAtomEx_Unlock();
    // The set lives inside the source's block, so it has to be destroyed before that block is
    // freed.
    if (source->set)
        source->set->Destroy();
    source->~Ex3dSource();
    criAtom_Free(source);
}

Ex3dListener* criAtomEx3dListener_Create()
{
    void* memory = criAtom_Allocate(static_cast<std::uint32_t>(sizeof(Ex3dListener)));
    if (!memory)
        return nullptr;
    auto* l = new (memory) Ex3dListener();
    criAtomEx_Lock();
    l->next = g3d.listeners;
    g3d.listeners = l;
    ++g3d.listenerCount;
    criAtomEx_Unlock();
    return l;
}

// As with sources, no set may still refer to the listener. It owns no parameter set, so unlinking
// and freeing are enough.
void criAtomEx3dListener_Destroy(Ex3dListener* listener)
{
    if (!listener) {
        Kit::ReportReason("E2010112512", -2);
        return;
    }
    MonitorLogApi(kMonitorHandle, kApiEx3dListenerDestroy, "%p", static_cast<void*>(listener));
    criAtomEx_Lock();
    for (Ex3dListener** at = &g3d.listeners; *at; at = &(*at)->next)
        if (*at == listener) {
            *at = listener->next;
            --g3d.listenerCount;
            break;
        }
    criAtomEx_Unlock();
    listener->~Ex3dListener();
    criAtom_Free(listener);
}

int Ex3d_SourceCount() { return g3d.sourceCount; }
int Ex3d_ListenerCount() { return g3d.listenerCount; }

void Ex3d_DestroyAll()
{
    // Each destroy call unlinks the current head, so the loop rereads it until the list is empty.
    while (g3d.listeners)
        criAtomEx3dListener_Destroy(g3d.listeners);
    while (g3d.sources)
        criAtomEx3dSource_Destroy(g3d.sources);
    g3d.dopplerNear = g3d.dopplerFar = FLT_MAX;
    g3d.handedness = 0;
}

// Takes no lock itself, so it must run in the server pass or with the cue layer's lock held, as
// the lists and the sets require.
void Ex3d_ClearChanges()
{
    for (Ex3dSource* s = g3d.sources; s; s = s->next) {
        s->changed = false;
        if (s->set)
            s->set->ClearChanged();
    }
    for (Ex3dListener* l = g3d.listeners; l; l = l->next)
        l->changed = false;
}

// Up to the near limit Doppler has full strength; from there it fades linearly and is gone at the
// far limit.
void Ex3d_SetDopplerLimits(float nearLimit, float farLimit)
{
    g3d.dopplerNear = nearLimit;
    g3d.dopplerFar = farLimit;
}

// Only the value 1 flips the sign of the computed angle.
void Ex3d_SetHandedness(int mirrored) { g3d.handedness = mirrored; }

// Inputs: a source, a listener and the aggregate of the chain's 3D values.
// Outputs: angle, interior distance and volume in the pan record; pitch
// ratio, signed level and normalised distance.
void Ex3d_Position(const Ex3dSource& s, const Ex3dListener& l, const Ex3dAggregate& a, PanRecord* pan,
                   Ex3dOutputs* out)
{
    // Points from the listener to the source. A factor of 1 measures from the listener's position,
    // 0 from its previous one.
    const Ex3dVector v = Sub(s.position, Lerp(l.previous, l.position, l.distanceFactor));
    const float d = Length(v);

    float cone = 1.0f;
    if (a.coneInside < kPi && d > 0.0f && Length(s.coneOrientation) > 0.0f) {
        // The cosine of the angle between the source's orientation and the direction to the
        // listener, 1 when it faces the listener. Cosine falls as the angle grows, so a value at
        // or below the outside cosine lies outside the cone. Between the edges the volume is
        // linear in the angle: with edges 0.5 and 1.5, outside volume 0.2 and angle 1.0 it is 0.2
        // + 0.5 * 0.8 = 0.6.
        const float x = -Dot(s.coneOrientation, v) / (Length(s.coneOrientation) * d);
        if (x <= std::cos(a.coneOutside))
            cone = a.coneOutsideVolume;
        else if (x < std::cos(a.coneInside))
            cone = a.coneOutsideVolume + std::fmin(1.0f, (a.coneOutside - std::acos(x)) /
                                                             Span(a.coneOutside - a.coneInside)) *
                                             (1.0f - a.coneOutsideVolume);
    }

    float attenuation = 1.0f, n = 0.0f;
    // Testing both limits first means equal minimum and maximum distances never reach the division
    // below.
    if (d <= a.minDistance) {
        n = 0.0f;
    } else if (d >= a.maxDistance) {
        n = 1.0f;
        attenuation = a.curve == 2 ? 0.0f : 1.0f;
    } else {
        n = (d - a.minDistance) / (a.maxDistance - a.minDistance);
        // The exponent runs from e down to -e and the factor is e to the power -e, so the gain
        // starts at 1, is about 0.066 halfway and about 0.004 just before the maximum distance,
        // where it becomes 0. Other curves leave the volume alone.
        if (a.curve == 2)
            attenuation = std::exp(2.7182817f - 5.436563f * n) * 0.065988034f;
    }
    pan->volume = cone * attenuation * a.volume;
    // Falls from 1 at the minimum distance to 0 at the listener, which makes AddRingPan spread the
    // sound evenly. A minimum distance of 0 takes the other branch and avoids dividing by zero.
    pan->interior = d < a.minDistance ? d / a.minDistance : 1.0f;
    out->signedLevel = s.signedLevel ? -255.0f * n : 0.0f;
    out->normalisedDistance = n;

    float angle = 0.0f;
    if (d > 0.0f) {
        // With top along y and front along z this gives x, so a source on +x is at 90 degrees.
        // Height does not affect the angle: a source straight above has both projections zero and
        // counts as in front.
        const Ex3dVector right = Cross(l.top, l.front);
        const float fx = Dot(v, right) / (Length(right) > 0.0f ? Length(right) : 1.0f);
        const float fz = Dot(v, l.front) / (Length(l.front) > 0.0f ? Length(l.front) : 1.0f);
        angle = (fx == 0.0f && fz == 0.0f) ? 0.0f : std::atan2(fx, fz) * 360.0f / (2.0f * kPi);
        if (g3d.handedness == 1)
            angle = -angle;
    }
    pan->angle = angle;

    out->pitchRatio = 1.0f;
    // Doppler interpolates the listener position with its own factor, so this vector can differ
    // from the one used for distance and angle.
    const Ex3dVector vd = Sub(s.position, Lerp(l.previous, l.position, l.dopplerFactor));
    const float dd = Length(vd);
    if (dd > 0.0f && dd < g3d.dopplerFar && a.doppler != 0.0f) {
        const float c = l.soundSpeedScale * 340.0f;
        // The vector runs from listener to source, so a listener moving along it raises the pitch
        // and a source moving along it lowers it. At a sound speed of 340, a source receding at 34
        // gives 340 / 374, about 0.91. The Doppler strength is an exponent on that ratio.
        const float num = c + Dot(l.velocity, vd) / dd, den = c + Dot(s.velocity, vd) / dd;
        // A speed that makes either term zero or negative leaves the ratio at 1, since the power
        // would have no usable base.
        if (num > 0.0f && den > 0.0f) {
            const float f = dd <= g3d.dopplerNear
                                ? a.doppler
                                : a.doppler * (g3d.dopplerFar - dd) / Span(g3d.dopplerFar - g3d.dopplerNear);
            out->pitchRatio = std::pow(num / den, f);
        }
    }
    out->positioned = true;
}

// Returns false when neither a 3D position nor the pan or speaker level groups apply; the pan
// record is filled in all the same.
bool ComputePan(ParameterSet& set, PanRecord* pan, Ex3dOutputs* outputs)
{
    *pan = PanRecord{};
    *outputs = Ex3dOutputs{};
    std::uint32_t mode = 0;
    set.GetUnsigned(kParamPanMode, &mode);
    const std::uint32_t groups = set.GroupMask();
    const Ex3dSource* source = nullptr;
    const Ex3dListener* listener = nullptr;
    const ParameterSet* at = &set;
    // Source and listener are searched independently and the nearest level holding one wins. The
    // depth limit ends the walk even if the links form a loop.
    for (int depth = 0; at && depth <= ParameterSet::kMaxLinkDepth; at = at->Outer(), ++depth) {
        source = source ? source : at->Source3d();
        listener = listener ? listener : at->Listener3d();
    }
    // Mode 2 needs just a source and a listener; mode 1 also needs a 3D parameter somewhere in the
    // set's groups.
    const bool positioned = source && listener && (mode == 2 || (mode == 1 && (groups & kGroup3d)));
    bool anything = (groups & kGroupSpeakerLevels) != 0;
    if (positioned) {
        Ex3d_Position(*source, *listener, Aggregate(set, *source), pan, outputs);
        anything = true;
        // The control writes change the set itself, which is why it is not const, and come before
        // the pan reads further down.
        std::uint16_t control;
        if (ControlOf(set, kParamDistanceControl, &control))
            set.SetFloat(control, outputs->normalisedDistance);
        if (ControlOf(set, kParamAngleControl, &control)) {
            float value = (pan->angle + 180.0f) / 360.0f, previous;
            // The smoothing value is the largest step per call, in turns, and 1 or more switches
            // it off. From 0.95 to 0.05 the difference -0.9 becomes +0.1, so a step of 0.02 gives
            // 0.97, and the last floor wraps results past 1. A negative previous value counts as
            // none. The pan angle itself is not smoothed.
            if (listener->angleSmoothing < 1.0f && set.GetOwnFloat(control, &previous) && previous >= 0.0f) {
                float diff = value - previous;
                diff -= std::floor(diff + 0.5f);  // the shorter way round
                diff = std::fmax(-listener->angleSmoothing, std::fmin(listener->angleSmoothing, diff));
                value = previous + diff;
                value -= std::floor(value);
            }
            set.SetFloat(control, value);
        }
    } else {
        pan->angle = set.FloatOr(kParamPanAngle);
        pan->interior = set.FloatOr(kParamPanDistance);
        pan->volume = set.FloatOr(kParamPanVolume);
        anything = anything || (groups & kGroupPan) != 0;
    }
    pan->value92 = set.FloatOr(kParamPan92);
    pan->value93 = set.FloatOr(kParamPan93);
    if (groups & kGroupPan)
        for (int i = 0; i < 4; ++i)
            pan->levels[i] = set.FloatOr(static_cast<std::uint16_t>(kParamPanLevels + i));
    return anything;
}

eSpeakerLayout LayoutForChannels(int channels)
{
    // Counts without a layout of their own fall to the next smaller one, so 3 uses stereo and 7
    // uses 5.1. Zero and negative counts give stereo.
    switch (channels) {
    case 1: return kLayoutMono;
    case 2: case 3: return kLayoutStereo;
    case 4: return kLayoutQuad;
    case 5: return kLayout5;
    case 6: case 7: return kLayout51;
    default: return channels > 7 ? kLayout71 : kLayoutStereo;
    }
}

// Inputs: the set, a pan record or none, the layout and channel counts.
// Output: the matrix [input][output]; the identity over the mapped
// channels when nothing else applies.
namespace {
// Adds the inputs spread over the layout's ring by angle, interior distance
// and volume.
void AddRingPan(const PanRecord& pan, const cLayout& l, int inputs, int outputs, LevelMatrix m)
{
    const bool eight = l.channels == 8;
    const float r = std::fmin(std::fabs(pan.interior), 1.0f);
    // Equal gains whose squares sum to 1 over the ring, about 0.447 each for five speakers.
    const float spread = std::sqrt(1.0f / static_cast<float>(l.ringSize));
    for (int i = 0; i < inputs; ++i) {
        const std::int8_t role = kInputRoles[inputs - 1][i];
        if (role == kLfe)
            continue;
        // Each input keeps its own place relative to the pan angle: a left channel panned to 90
        // sits at 60. A negative interior distance moves it to the opposite side.
        const float phi = Wrap180(pan.angle + RoleAngle(role, eight) + (pan.interior < 0.0f ? 180.0f : 0.0f));
        for (int k = 0; k < l.ringSize; ++k) {
            const int s = l.ring[k].speaker;
            // Blends direction with even spread: on stereo at phi 30 and r 0.5 the right speaker
            // gets 0.854 and the left 0.354. Ring speakers beyond the output count are dropped and
            // their share is not moved elsewhere.
            if (s < outputs)
                m[i][s] += pan.volume * (r * DirectionalGain(l, k, phi) + (1.0f - r) * spread);
        }
    }
}
} // namespace

// Ring panning alone, without a parameter set. Three outputs use the stereo layout and are clamped
// to two, so the third column stays zero.
void RingPanMatrix(float angle, float interior, float volume, int inputChannels, int outputChannels, LevelMatrix m)
{
    std::memset(m, 0, sizeof(float) * kMatrixSize * kMatrixSize);
    const cLayout& l = kLayouts[LayoutForChannels(outputChannels)];
    PanRecord pan;
    pan.angle = angle;
    pan.interior = interior;
    pan.volume = volume;
    AddRingPan(pan, l, Clamp(inputChannels, 1, kMatrixSize), Clamp(outputChannels, 1, l.channels), m);
}

void BuildMatrix(const ParameterSet& set, const PanRecord* pan, eSpeakerLayout layout, int inputChannels,
                 int outputChannels, LevelMatrix m)
{
    std::memset(m, 0, sizeof(float) * kMatrixSize * kMatrixSize);
    const cLayout& l = kLayouts[Clamp(layout, 0, kLayoutCount - 1)];
    const int inputs = Clamp(inputChannels, 1, kMatrixSize);
    const int outputs = Clamp(outputChannels, 1, l.channels);
    const std::uint32_t groups = set.GroupMask();
    bool applied = false;

    // A given record counts as applied even at zero volume, so a silent pan stays silent and
    // doesn't fall through to the identity.
    if (pan) {
        applied = true;
        AddRingPan(*pan, l, inputs, outputs, m);
    }

    // Explicit speaker levels take the place of the centre and LFE levels, so the two are not
    // added together.
    if (!(groups & kGroupSpeakerLevels)) {
        float c = set.FloatOr(kParamCentreLevel), lfe = set.FloatOr(kParamLfeLevel);
        if (outputChannels <= 2 || outputChannels == 4) {
            c += set.FloatOr(kParamPanLevels);
            lfe += set.FloatOr(kParamPanLevels + 1);
        }
        const int centre = SpeakerOfRole(l, outputs, kC), low = SpeakerOfRole(l, outputs, kLfe);
        const int left = SpeakerOfRole(l, outputs, kL), right = SpeakerOfRole(l, outputs, kR);
        const int sl = SpeakerOfRole(l, outputs, kLs), sr = SpeakerOfRole(l, outputs, kRs);
        // A missing speaker leaves the applied flag alone, so a level that reaches no output
        // cannot suppress the identity matrix.
        auto add = [&](int speaker, float level) {
            if (speaker < 0)
                return;
            for (int i = 0; i < inputs; ++i)
                m[i][speaker] += level;
            applied = true;
        };
        if (c != 0.0f && outputs >= 3) {
            if (centre >= 0) {
                add(centre, c);
            } else {
                // Without a centre speaker its level is folded into left and right at -3 dB each.
                add(left, c * 0.70794576f);
                add(right, c * 0.70794576f);
            }
        }
        if (lfe != 0.0f && outputs >= 4) {
            if (low >= 0) {
                add(low, lfe);
            } else {
                // Without an LFE speaker its level goes to the front pair at -6 dB and the
                // surround pair at -9 dB.
                add(left, lfe * 0.5011872f);
                add(right, lfe * 0.5011872f);
                add(sl, lfe * 0.3548134f);
                add(sr, lfe * 0.3548134f);
            }
        }
    }

    // Ids are laid out with eight outputs per input whatever the real counts, so input 1 to output
    // 2 is the base plus 10.
    if (groups & kGroupSendMatrix) {
        applied = true;
        for (int i = 0; i < inputs; ++i)
            for (int o = 0; o < outputs; ++o)
                m[i][o] += set.FloatOr(static_cast<std::uint16_t>(kParamSendMatrix + 8 * i + o));
    }

    // Levels belong to output speakers. The first input mapped to a speaker takes its level plus
    // offset; later inputs mapped to the same speaker gain nothing here.
    if (groups & kGroupSpeakerLevels) {
        applied = true;
        for (int s = 0; s < outputs; ++s)
            for (int i = 0; i < inputs; ++i)
                if (MappedSpeaker(l, outputs, inputs, i) == s) {
                    m[i][s] += set.FloatOr(static_cast<std::uint16_t>(kParamSpeakerLevel + s)) +
                               set.FloatOr(static_cast<std::uint16_t>(kParamSpeakerOffset + s));
                    break;
                }
    }

    if (!applied)
        for (int i = 0; i < inputs; ++i) {
            // Unmapped inputs stay silent. A mono input goes to the centre on 5.1 but only to the
            // left on stereo.
            const int s = MappedSpeaker(l, outputs, inputs, i);
            if (s >= 0)
                m[i][s] = 1.0f;
        }
}

float CutoffToHz(float x)
{
    // Written as a negated comparison so that NaN also ends up at the lowest frequency.
    if (!(x > 1.0f / 65536.0f))
        return 24.0f;
    if (x >= 65535.0f / 65536.0f)
        return 24000.0f;
    // An exponential sweep from 24 Hz at 0 to 24000 Hz at 1, so equal steps are equal musical
    // intervals; 0.5 gives about 759 Hz.
    const float hz = std::pow(2.0f, (x * 2.1735804f + 1.0f) * 4.5849624f);
    return std::fmin(24000.0f, std::fmax(24.0f, hz));
}
