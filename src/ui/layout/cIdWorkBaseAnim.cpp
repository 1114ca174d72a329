// The animation channels of a layout object: their ranges, the cell,
// scalar, colour and position evaluators, the jitter rows, the UV scroll
// and the clock advance with its wrap.

#include "ui/layout/cIdWorkBase.h"

#include "file/archive/ByteLoad.h"
#include "hw/math/cRandom.h"
#include "ui/layout/IdHermite.h"
#include "ui/layout/IdNodeRecord.h"
#include "ui/layout/IdValues.h"

#include <algorithm>
#include <cmath>

using ByteLoad::LE16;
using ByteLoad::LE32;

namespace {

// One full turn of the UV scroll: UpdateScroll brings offsets into 0 to 9999, and AdvanceClocks
// wraps the scroll clock at the same number.
constexpr float kScrollUnits = 10000.0f;
constexpr float kFramesPerSecond = 60.0f;
// Jitter clocks wrap after a thousand draw intervals, the emitter's after a
// thousand lifetimes or emission intervals.
constexpr float kWrapIntervals = 1000.0f;
// Cell speeds are stored in hundredths: a speed of 50 at a channel rate of 1 moves the cell clock
// by half a cell per step.
constexpr float kCellSpeedUnit = 0.01f;
// Bounds the decay factor on both sides, since std::pow can overflow to infinity for a base above
// 1.
constexpr float kFactorLimit = 100000.0f;
// Below this size a decay factor counts as zero, and the jitter output is set to 0 without a
// random draw.
constexpr float kFactorFloor = 0.00001f;
// Decay bits within a block's own flag word. The alpha row has a single axis and uses the X bit.
constexpr std::uint32_t kDecayX = 0x20;
constexpr std::uint32_t kDecayY = 0x10;

// A keyed track of {f32 value, u32 frame} keys inside a block; `ordered`
// when its frames never go back (the binding found so). Values are read as
// they are: the evaluators bound what they make of them (IdClampValue).
struct cKeyTrack {
    // Points into the block and owns nothing, so a track must not outlive the view it was made
    // from.
    const std::uint8_t* keys;
    std::uint32_t count;
    std::uint32_t flags;
    bool ordered = false;

    // Keys are 8 bytes apart: key 2 has its value at byte 16 and its frame at byte 20.
    float Value(std::uint32_t k) const { return ByteLoad::LEF32(keys + 8 * k); }
    float Frame(std::uint32_t k) const { return static_cast<float>(LE32(keys + 8 * k + 4)); }
    float FirstFrame() const { return Frame(0); }
    // For an empty track this reads key 0, so first and last frame agree; callers still have to
    // check count before they use a value.
    float LastFrame() const { return Frame(count > 0 ? count - 1 : 0); }
    bool Loops() const { return (flags & Idd::kTrackLoop) != 0; }
};

std::uint32_t Keys(std::uint32_t count)
{
    // The count comes from block data; capping it here bounds every later loop over the keys.
    return std::min(count, Idd::kMaxKeys);
}

cKeyTrack PositionTrack(const std::uint8_t* c)
{
    // The position block keeps its key count as a 32-bit word, while the scale, rotation and alpha
    // tracks below take theirs from a single byte.
    return {c + IdPositionBlock::kKeys, Keys(LE32(c + IdPositionBlock::kKeyCount)), LE32(c + IdPositionBlock::kFlags)};
}

cKeyTrack ScaleTrack(const std::uint8_t* d)
{
    return {d + IdScaleBlock::kKeys, Keys(d[IdScaleBlock::kKeyCount]), LE32(d + IdScaleBlock::kFlags)};
}

cKeyTrack RotationTrack(const std::uint8_t* e, int axis)
{
    const std::size_t a = static_cast<std::size_t>(axis);
    // The axes lie side by side: the key arrays are kTrackSize apart, while the counts and flag
    // words are 4 bytes apart.
    return {e + IdRotationBlock::kKeys + IdRotationBlock::kTrackSize * a, Keys(e[IdRotationBlock::kKeyCounts + 4 * a]),
            LE32(e + IdRotationBlock::kFlags + 4 * a)};
}

cKeyTrack AlphaTrack(const std::uint8_t* f)
{
    return {f + IdColorBlock::kAlphaKeys, Keys(f[IdColorBlock::kAlphaKeyCount]), LE32(f + IdColorBlock::kAlphaFlags)};
}

// The keyed track of a channel's view (position, scale, rotation, alpha).
[[gnu::always_inline]] inline cKeyTrack TrackOf(const cIdWorkBase& w, int channel)
{
    // Only the four kinds of channel named above may be passed. A cell or colour channel would
    // fall through to the rotation branch with a meaningless axis.
    const std::uint8_t* b = w.views[channel];
    cKeyTrack t = channel == cIdWorkBase::kPosition ? PositionTrack(b)
                  : channel == cIdWorkBase::kScale  ? ScaleTrack(b)
                  : channel == cIdWorkBase::kAlpha  ? AlphaTrack(b)
                                                    : RotationTrack(b, channel - cIdWorkBase::kRotationX);
    // The shift binds tighter than the mask, so this picks the channel's own bit. ComputeAnimRange
    // sets these bits and has to run again when a view's keys change, or the ordered searches
    // would work on a wrong assumption.
    t.ordered = (w.framesInOrder >> channel & 1u) != 0;
    return t;
}

// The frame a looping channel reads: (clock mod n) + first, n = |last -
// first|, moved up by n for a negative clock; 0 when n is 0.
float LoopFrame(float clock, float first, float last)
{
    // With first 10 and last 40, n is 30: a remainder of 5 reads frame 15, and a remainder of -5
    // gives 5, moved up to frame 35.
    const float n = std::fabs(last - first);
    if (n == 0.0f)
        return 0.0f;
    const float m = IdRemainder(clock, n);
    const float f = m + first;
    return m < 0.0f ? f + n : f;
}

bool FramesInOrder(const cKeyTrack& t)
{
    // Compares the raw integers, so large frames are not rounded together. Equal neighbours count
    // as in order, and so does a track with no key or one.
    for (std::uint32_t k = 1; k < t.count; ++k)
        if (LE32(t.keys + 8 * k + 4) < LE32(t.keys + 8 * (k - 1) + 4))
            return false;
    return true;
}

// Frame k is at most f. Below 2^24 frames f's integer part decides, as the
// frames are whole numbers; above, the frames are compared as floats.
struct cAtMost {
    // 2^24: below it a float holds every whole number exactly, so cutting off the fraction loses
    // nothing that matters. A frame t is at most 7.9 exactly when it is at most 7.
    static constexpr float kExactFrames = 16777216.0f;
    const std::uint8_t* frames;
    float f;
    std::uint32_t whole;
    bool exact;

    // A negative frame or one that is not a number fails the range test, so it is never cast to
    // unsigned and takes the float comparison instead.
    cAtMost(const cKeyTrack& t, float frame)
        : frames(t.keys + 4), f(frame), whole(frame >= 0.0f && frame < kExactFrames ? static_cast<std::uint32_t>(frame) : 0),
          exact(frame >= 0.0f && frame < kExactFrames)
    {
    }
    // Gives 1 or 0 as an integer, because CountAtMost multiplies by it instead of branching.
    std::uint32_t operator()(std::uint32_t k) const
    {
        const std::uint32_t t = LE32(frames + 8 * k);
        return static_cast<std::uint32_t>(exact ? t <= whole : static_cast<float>(t) <= f);
    }
};

// How many of the `count` frames from key `first` on are at most f, the
// frames in order: halving without branches on the frames, since the
// clocks of many objects give no pattern to predict.
std::uint32_t CountAtMost(const cAtMost& atMost, std::uint32_t first, std::uint32_t count)
{
    // Needs a count of at least 1, as the key at base is read at the end. With frames 0, 10, 20,
    // 30 and f = 20, base moves to 2 in the first round, stays there in the second, and the result
    // is 2 + 1 = 3.
    std::uint32_t base = first;
    while (count > 1) {
        const std::uint32_t half = count / 2;
        // If the key half-way on is at most f, so are all before it, and base may jump there.
        // Otherwise base stays, and the shorter count still covers the answer.
        base += atMost(base + half) * half;
        count -= half;
    }
    return base - first + atMost(base);
}

// Segment i (1..n-1) holding frame f, strictly inside the track's first and
// last frames: the first key after key 0 whose frame is above f. With the
// frames in order, the segment of the last evaluation (`hint`) or the one
// after it is tried first: a playing clock moves on by a frame at a time.
[[gnu::always_inline]] inline std::uint32_t Segment(const cKeyTrack& t, float f, std::uint8_t* hint)
{
    // The caller has already dealt with frames at or outside the ends, so there are at least two
    // keys here and the last one lies above f.
    if (t.ordered) {
        const cAtMost atMost(t, f);
        // The hint is only a guess and may be stale. Both ends of the segment are tested, so an
        // accepted hint is the same segment the search would find.
        for (std::uint32_t i : {std::uint32_t{*hint}, *hint + 1u})
            if (i >= 1 && i <= t.count - 1 && atMost(i - 1) != 0 && atMost(i) == 0) {
                *hint = static_cast<std::uint8_t>(i);
                return i;
            }
        // Key 0 is known to be below f, so only keys 1 to n-1 are counted. With frames 0, 10, 20,
        // 30 and f = 12 one of them is at most f, which gives segment 2, from key 1 to key 2.
        const std::uint32_t i = 1 + CountAtMost(atMost, 1, t.count - 1);
        *hint = static_cast<std::uint8_t>(i);
        return i;
    }
    // Frames that go back rule out halving, so the keys are walked in order. The walk stops at the
    // last key at the latest, since its frame is above f.
    std::uint32_t i = 1;
    while (i <= t.count - 1 && f >= t.Frame(i))
        ++i;
    return i;
}

// The last key whose frame is at most f (0 when none), tried first at the
// last evaluation's key and the one after it when the frames are in order.
[[gnu::always_inline]] inline std::uint32_t LastKeyAtMost(const cKeyTrack& t, float f, std::uint8_t* hint)
{
    if (t.ordered) {
        const cAtMost atMost(t, f);
        // The last key has no successor to compare with, so it matches as soon as its own frame is
        // at most f.
        for (std::uint32_t l : {std::uint32_t{*hint}, *hint + 1u})
            if (l < t.count && atMost(l) != 0 && (l == t.count - 1 || atMost(l + 1) == 0)) {
                *hint = static_cast<std::uint8_t>(l);
                return l;
            }
        // Counts from key 0, so the track needs at least one key. When none is at most f, the
        // count of 0 is turned into key 0 rather than wrapping below it.
        const std::uint32_t n = CountAtMost(atMost, 0, t.count);
        const std::uint32_t l = n > 0 ? n - 1 : 0;
        *hint = static_cast<std::uint8_t>(l);
        return l;
    }
    // Walks backwards, so among unordered frames the highest key index wins, not the largest
    // frame.
    for (std::uint32_t k = t.count; k-- > 0;)
        if (t.Frame(k) <= f)
            return k;
    return 0;
}

float SegmentFraction(float f, float t0, float t1)
{
    // Two keys on the same frame, or a pair that runs backwards, give 0 and so the value of the
    // start key, with no division by zero.
    const float d = t1 - t0;
    return d > 0.0f ? (f - t0) / d : 0.0f;
}

// The track's value at frame f; false when the track holds (neither smooth
// nor linear between its first and last key). `segment` is set to the
// segment's end key, 0 outside the keys.
[[gnu::always_inline]] inline bool EvalScalar(const cKeyTrack& t, float f, float* out, std::uint32_t* segment,
                                              std::uint8_t* hint)
{
    *segment = 0;
    // The track must have a key, or n - 1 would wrap; the three callers return early on an empty
    // track.
    const std::uint32_t n = t.count;
    if (f <= t.Frame(0)) {
        *out = t.Value(0);
        return true;
    }
    // Together with the test above, this settles a one-key track: any frame is at or before its
    // key, or at or after it, so Segment is not reached.
    if (f >= t.Frame(n - 1)) {
        *out = t.Value(n - 1);
        return true;
    }
    const std::uint32_t i = Segment(t, f, hint);
    *segment = i;
    const float u = SegmentFraction(f, t.Frame(i - 1), t.Frame(i));
    const float p0 = t.Value(i - 1), p1 = t.Value(i);
    // Smooth is tested first and wins when both flags are set.
    if ((t.flags & Idd::kTrackSmooth) != 0) {
        // Each tangent is half the difference of the keys on either side, and at an end of the
        // track the key itself stands in for the missing neighbour. For values 0, 10, 20 and the
        // first segment, the tangents are (10 - 0) / 2 = 5 and (20 - 0) / 2 = 10.
        const float before = t.Value(i >= 2 ? i - 2 : i - 1);
        const float after = t.Value(i + 1 <= n - 1 ? i + 1 : i);
        *out = IdHermite(p0, (p1 - before) * 0.5f, p1, (after - p0) * 0.5f, u);
        return true;
    }
    if ((t.flags & Idd::kTrackLinear) != 0) {
        *out = (1.0f - u) * p0 + u * p1;
        return true;
    }
    // Nothing is written to out here, so a caller that sees false must keep the value it had.
    return false;
}

// Not a number gives lo.
float ClampTo(float v, float lo, float hi)
{
    // The first comparison fails for a value that is not a number, which is why the test is
    // written as v >= lo and not as v < lo.
    return v >= lo ? (v > hi ? hi : v) : lo;
}

// The frame a channel reads from its clock: looping, or as it is.
float TrackFrame(const cKeyTrack& t, float clock)
{
    const float c = IdFiniteOr0(clock);
    // A frame that does not loop may lie outside the keys; EvalScalar then holds the first or last
    // value.
    return t.Loops() ? LoopFrame(c, t.FirstFrame(), t.LastFrame()) : c;
}

// Where each jitter row's parameters lie: the view, then the offsets.
struct cJitterLayout {
    int view;
    // Byte offsets into the view. The Y rows add 4 to the X offsets of the floats and 2 to those
    // of the 16-bit delays and durations.
    std::size_t flags, amplitude, frequency, delay, duration, decayBase, decayDuration;
    std::uint32_t decayBit;
};
// The entries must stand in the order of the row constants, as kOnBits in StepJitterRow does,
// since both are indexed by the row.
constexpr cJitterLayout kJitter[cIdWorkBase::kJitterRows] = {
    {cIdWorkBase::kScale, IdScaleBlock::kFlags, IdScaleBlock::kJitterAmplitude, IdScaleBlock::kJitterFrequency,
     IdScaleBlock::kJitterDelay, IdScaleBlock::kJitterDuration, IdScaleBlock::kDecayBase, IdScaleBlock::kDecayDuration,
     kDecayX},
    {cIdWorkBase::kScale, IdScaleBlock::kFlags, IdScaleBlock::kJitterAmplitude + 4, IdScaleBlock::kJitterFrequency + 4,
     IdScaleBlock::kJitterDelay + 2, IdScaleBlock::kJitterDuration + 2, IdScaleBlock::kDecayBase + 4,
     IdScaleBlock::kDecayDuration + 2, kDecayY},
    {cIdWorkBase::kPosition, IdPositionBlock::kFlags, IdPositionBlock::kJitterAmplitude,
     IdPositionBlock::kJitterFrequency, IdPositionBlock::kJitterDelay, IdPositionBlock::kJitterDuration,
     IdPositionBlock::kDecayBase, IdPositionBlock::kDecayDuration, kDecayX},
    {cIdWorkBase::kPosition, IdPositionBlock::kFlags, IdPositionBlock::kJitterAmplitude + 4,
     IdPositionBlock::kJitterFrequency + 4, IdPositionBlock::kJitterDelay + 2, IdPositionBlock::kJitterDuration + 2,
     IdPositionBlock::kDecayBase + 4, IdPositionBlock::kDecayDuration + 2, kDecayY},
    {cIdWorkBase::kAlpha, IdColorBlock::kAlphaFlags, IdColorBlock::kJitterAmplitude, IdColorBlock::kJitterFrequency,
     IdColorBlock::kJitterDelay, IdColorBlock::kJitterDuration, IdColorBlock::kDecayBase, IdColorBlock::kDecayDuration,
     kDecayX},
};

// The 16-bit times are widened to float, which is exact, so they can be compared directly with the
// jitter clocks.
struct cJitterParams {
    std::uint32_t flags;
    float amplitude, frequency, delay, duration, decayBase, decayDuration;
    bool decay;

    // The row's delay plus its active length: the span the clock wraps at.
    float Span() const { return delay + duration + (decay ? decayDuration : 0.0f); }
};

cJitterParams JitterParams(const std::uint8_t* b, const cJitterLayout& l)
{
    cJitterParams p;
    p.flags = LE32(b + l.flags);
    p.amplitude = IdReadFloat(b + l.amplitude);
    p.frequency = IdReadFloat(b + l.frequency);
    p.delay = LE16(b + l.delay);
    p.duration = LE16(b + l.duration);
    p.decayBase = IdReadFloat(b + l.decayBase);
    p.decayDuration = LE16(b + l.decayDuration);
    // The decay base and duration are read in any case but count only when this bit is set.
    p.decay = (p.flags & l.decayBit) != 0;
    return p;
}

} // namespace

// ---- ranges

float& cIdWorkBase::ChannelClock(int channel)
{
    // Returns a reference, so the caller can also set the clock. An index not listed here ends at
    // the alpha clock.
    switch (channel) {
    case kCellA: return cellChannels[kCellA].clock;
    case kCellB: return cellChannels[kCellB].clock;
    case kPosition: return positionClock;
    case kScale: return scaleClock;
    case kRotationX: return rotationClocks[0];
    case kRotationY: return rotationClocks[1];
    case kRotationZ: return rotationClocks[2];
    case kColour: return colourClock;
    default: return alphaClock;
    }
}

float* cIdWorkBase::JitterOutput(int row)
{
    // Must stay in step with JitterFactor below: UpdateJitter and StepJitterRow write a row's
    // output and factor as a pair.
    switch (row) {
    case kJitterScaleX: return &scaleJitter[0];
    case kJitterScaleY: return &scaleJitter[1];
    case kJitterPositionX: return &positionJitter[0];
    case kJitterPositionY: return &positionJitter[1];
    default: return &alphaJitter;
    }
}

float* cIdWorkBase::JitterFactor(int row)
{
    switch (row) {
    case kJitterScaleX: return &scaleJitterFactor[0];
    case kJitterScaleY: return &scaleJitterFactor[1];
    case kJitterPositionX: return &positionJitterFactor[0];
    case kJitterPositionY: return &positionJitterFactor[1];
    default: return &alphaJitterFactor;
    }
}

// The length counts steps between cells, not cells. With 16 cells, first cell 4 and a count of 8,
// last is min(15, 11) = 11 and the length 7; a count of 0 runs on to cell 15 and gives 11.
void cIdWorkBase::ComputeCellRange(int channel)
{
    const IdPatternRef& ref = Texture(channel);
    float length = 0.0f;
    if (ref.bound != 0) {
        const std::uint8_t* block = views[channel];
        const std::int64_t first = block[IdPatternBlock::kFirstCell];
        const std::int64_t count = block[IdPatternBlock::kCellCount];
        // Signed 64-bit, so that an empty pattern gives -1 here instead of wrapping to a huge cell
        // number.
        std::int64_t last = static_cast<std::int64_t>(ref.CellCount()) - 1;
        if (count != 0)
            last = std::min(last, first + count - 1);
        // A first cell past the pattern's last shows the first cell alone.
        length = static_cast<float>(std::max<std::int64_t>(0, last - first));
    }
    // The cell clock starts from 0 whatever the first cell is; EvalCellTrack adds the first cell
    // afterwards.
    channelStarts[channel] = 0.0f;
    channelLengths[channel] = length;
    // Matters when this is called by itself. ComputeAnimRange sets animEnd anew from all the
    // channels after its two calls.
    animEnd = std::max(animEnd, length);
}

void cIdWorkBase::ComputeAnimRange()
{
    // The cell ranges have to be in place before the loop at the end, which reads the starts and
    // lengths of all channels.
    ComputeCellRange(kCellA);
    ComputeCellRange(kCellB);
    framesInOrder = 0;
    for (int ch : {kPosition, kScale, kRotationX, kRotationY, kRotationZ, kAlpha}) {
        const cKeyTrack t = TrackOf(*this, ch);
        // Without the keys flag the channel starts at 0 but keeps its length: keys from 10 to 40
        // span 10 to 40 with the flag and 0 to 30 without it.
        channelStarts[ch] = (t.flags & Idd::kTrackKeysOn) != 0 ? t.FirstFrame() : 0.0f;
        channelLengths[ch] = t.count > 0 ? t.LastFrame() - t.FirstFrame() : 0.0f;
        if (FramesInOrder(t))
            framesInOrder |= 1u << ch;
    }
    // Colour has a fixed number of keys and holds its frames in an array of their own, so it does
    // not fit cKeyTrack.
    const std::uint8_t* f = views[kColour];
    float frames[IdColorBlock::kColourKeyCount];
    for (std::size_t k = 0; k < IdColorBlock::kColourKeyCount; ++k)
        frames[k] = static_cast<float>(LE32(f + IdColorBlock::kColourFrames + 4 * k));
    channelStarts[kColour] = (LE32(f + IdColorBlock::kColourFlags) & Idd::kTrackKeysOn) != 0 ? frames[0] : 0.0f;
    // The largest frame is taken, not the last, so the length cannot be negative when later keys
    // go back.
    channelLengths[kColour] = *std::max_element(frames, frames + IdColorBlock::kColourKeyCount) - frames[0];

    for (int row = 0; row < kJitterRows; ++row) {
        const cJitterParams p = JitterParams(views[kJitter[row].view], kJitter[row]);
        // Delay and span are kept apart from the block so that AdvanceClocks can test a clock's
        // bound without reading the row's parameters. Their sum equals Span().
        jitterDelays[row] = p.delay;
        jitterSpans[row] = p.duration + (p.decay ? p.decayDuration : 0.0f);
    }
    const std::uint8_t* h = OwnBlock(Idd::kBlockH);
    emitterDelay = LE16(h + IdEmitterBlock::kDelay);
    emitterSpan = LE16(h + IdEmitterBlock::kDuration);

    // Both ends begin at 0, so the range contains 0. Frames are unsigned, so no start lies below
    // it and animStart remains 0.
    animStart = 0.0f;
    animEnd = 0.0f;
    for (int c = 0; c < kChannels; ++c) {
        animStart = std::min(animStart, channelStarts[c]);
        animEnd = std::max(animEnd, channelStarts[c] + channelLengths[c]);
    }
}

void cIdWorkBase::MarkEnded(int bit, float clock, float first, float last)
{
    // Tests the raw clock, not the looped frame, so looping tracks are marked as well. The bit is
    // only ever set here; clearing it is left to others.
    const bool ended = playState.Has(IdPlayState::kReverse) ? clock <= first : clock >= last;
    if (ended)
        playState.Set(bit);
}

// ---- cells

int cIdWorkBase::PickRandomCell(int channel)
{
    const std::uint8_t* block = views[channel];
    const std::uint32_t range = block[IdPatternBlock::kRandomRange];
    // Returns without a draw, so the random sequence does not move on.
    if (range == 1)
        return 0;
    if (range >= 2)
        return static_cast<int>(gRandom.RangeUInt(0, range - 1));
    // A range of 0 means any cell from the first one on: with 16 cells and first cell 4, the upper
    // bound for the offset is 11, which reaches cell 15. A first cell beyond the pattern gives a
    // negative bound and the offset 0.
    const std::int64_t highest =
        static_cast<std::int64_t>(Texture(channel).CellCount()) - block[IdPatternBlock::kFirstCell] - 1;
    return highest >= 0 ? static_cast<int>(gRandom.RangeUInt(0, static_cast<std::uint32_t>(highest))) : 0;
}

std::uint32_t cIdWorkBase::EvalCellTrack(int channel, std::uint32_t firstCell)
{
    const float clock = cellChannels[channel].clock;
    const float length = channelLengths[channel];
    MarkEnded(channel == kCellA ? IdPlayState::kCellAEnded : IdPlayState::kCellBEnded, clock, 0.0f, length);
    const bool loop = (LE32(views[channel] + IdPatternBlock::kTrackFlags) & IdPatternBlock::kTrackLoop) != 0;
    float f;
    if (loop) {
        // std::fmod keeps the sign of the clock, so a negative result is moved up: clock -2 with
        // length 7 becomes 5. A length of 0 is handled apart, because fmod by 0 is not a number.
        f = length == 0.0f ? 0.0f : std::fmod(clock, length);
        if (f < 0.0f)
            f += length;
    } else {
        f = ClampTo(clock, 0.0f, length);
    }
    // Written so that a value that is not a number also becomes 0, as casting it to unsigned would
    // be undefined.
    if (!(f >= 0.0f))
        f = 0.0f;
    // The fraction is dropped, so a cell stays until the clock reaches the next whole number:
    // first cell 4 and f = 2.9 show cell 6.
    return firstCell + static_cast<std::uint32_t>(f);
}

void cIdWorkBase::UpdateCell(int channel)
{
    const std::uint8_t* block = views[channel];
    const std::uint32_t flags = LE32(block + IdPatternBlock::kTrackFlags);
    cCellChannel& c = cellChannels[channel];
    std::uint32_t first = block[IdPatternBlock::kFirstCell];
    if ((flags & IdPatternBlock::kTrackRandomStart) != 0) {
        const int random = channel == kCellA ? IdPlayState::kRandomA : IdPlayState::kRandomB;
        // The offset is drawn once, while this bit is pending, and then kept. Drawing on each
        // update would make the cell flicker.
        if (playState.Test(random)) {
            c.randomOffset = static_cast<std::uint8_t>(PickRandomCell(channel));
            playState.Clear(random);
        }
        first += c.randomOffset;
    }
    c.firstCell = static_cast<std::uint8_t>(first);
    const int on = channel == kCellA ? IdPlayState::kCellA : IdPlayState::kCellB;
    // Both the block's animate flag and the play state must allow it; otherwise the first cell,
    // random offset included, is shown and no end is marked.
    const std::uint32_t cell =
        (flags & IdPatternBlock::kTrackAnimate) != 0 && playState.Test(on) ? EvalCellTrack(channel, first) : first;
    c.cell = static_cast<std::uint8_t>(cell);
    const std::uint32_t missing = channel == kCellA ? IdPlayState::kCellMissingA : IdPlayState::kCellMissingB;
    // Set or lowered on each update, so the bit describes the cell just chosen and not an earlier
    // one.
    if (Texture(channel).HasCell(c.cell) != 0)
        playState.Lower(missing);
    else
        playState.Raise(missing);
    c.prevCell = c.cell;
}

void cIdWorkBase::UpdateCellA()
{
    // With a custom texture the test ends before RefreshTexture is called. On either early return
    // the channel keeps its last cell.
    if (customTexture != nullptr || RefreshTexture() == 0)
        return;
    UpdateCell(kCellA);
}

void cIdWorkBase::UpdateCellB()
{
    // The shown node decides about the mask only when kShownMask is set and there is such a node;
    // otherwise the object's own node does.
    const IdNodeRecord* maskNode = (behaviourFlags & kShownMask) != 0 && shownNode != nullptr ? shownNode : node;
    if (maskNode == nullptr || (LE32(maskNode->Header() + Idd::kNodeFlagsAt) & Idd::kNodeMaskInUse) == 0 ||
        RefreshMaskTexture() == 0)
        return;
    UpdateCell(kCellB);
}

// ---- scalar, colour and position tracks

void cIdWorkBase::EvalScaleTrack()
{
    const cKeyTrack t = TrackOf(*this, kScale);
    // EvalScalar cannot take an empty track, so this check comes first. The scale then stays as it
    // was.
    if (t.count == 0)
        return;
    MarkEnded(IdPlayState::kScaleEnded, scaleClock, t.FirstFrame(), t.LastFrame());
    float v;
    std::uint32_t segment;
    if (!EvalScalar(t, TrackFrame(t, scaleClock), &v, &segment, &segmentHints[kScale]))
        return;
    // Bounded before the overshoot test below, so that the comparisons work on the value that will
    // be stored.
    v = IdClampValue(v);
    // A smooth curve may overshoot its two keys; it stays within all of them.
    if ((t.flags & Idd::kTrackSmooth) != 0 && segment != 0) {
        // All keys are scanned only when the curve leaves its two keys. Between keys 1 and 2 a
        // value of 2.1 stays if some other key is 3, and is cut to 2 if 2 is the largest key.
        const float p0 = t.Value(segment - 1), p1 = t.Value(segment);
        if (v < std::min(p0, p1) || v > std::max(p0, p1)) {
            float lo = IdClampValue(t.Value(0)), hi = lo;
            for (std::uint32_t k = 1; k < t.count; ++k) {
                lo = std::min(lo, IdClampValue(t.Value(k)));
                hi = std::max(hi, IdClampValue(t.Value(k)));
            }
            v = ClampTo(v, lo, hi);
        }
    }
    animatedScale.x = animatedScale.y = v;
}

void cIdWorkBase::EvalRotationTrack(int axis)
{
    const cKeyTrack t = TrackOf(*this, kRotationX + axis);
    if (t.count == 0)
        return;
    float& clock = rotationClocks[axis];
    // The ended bits of the three axes lie three apart in the play state, so their order there
    // must not change alone.
    MarkEnded(IdPlayState::kRotationXEnded + 3 * axis, clock, t.FirstFrame(), t.LastFrame());
    float v;
    std::uint32_t segment;
    if (!EvalScalar(t, TrackFrame(t, clock), &v, &segment, &segmentHints[kRotationX + axis]))
        return;
    v = IdClampValue(v);
    // The rotation limit is applied to every result of a smooth track, its held end keys included;
    // other tracks get only the general bound.
    if ((t.flags & Idd::kTrackSmooth) != 0)
        v = ClampTo(v, -kIdRotationLimit, kIdRotationLimit);
    rotationOffsets[axis] = v;
}

void cIdWorkBase::EvalAlphaTrack()
{
    const cKeyTrack t = TrackOf(*this, kAlpha);
    if (t.count == 0)
        return;
    MarkEnded(IdPlayState::kAlphaEnded, alphaClock, t.FirstFrame(), t.LastFrame());
    float v;
    std::uint32_t segment;
    if (EvalScalar(t, TrackFrame(t, alphaClock), &v, &segment, &segmentHints[kAlpha]))
        alphaByte = ClampTo(v, 0.0f, kIdAlphaLimit);
}

void cIdWorkBase::EvalColorTrack()
{
    const std::uint8_t* b = views[kColour];
    constexpr std::uint32_t kKeys = IdColorBlock::kColourKeyCount;
    float frames[kKeys];
    for (std::uint32_t k = 0; k < kKeys; ++k)
        frames[k] = static_cast<float>(LE32(b + IdColorBlock::kColourFrames + 4 * k));
    // n is the length of the opening run of frames that do not go back; later keys are ignored.
    // Frames 0, 10, 5 leave two keys in use.
    std::uint32_t n = 1;
    while (n < kKeys && frames[n] >= frames[n - 1])
        ++n;
    // A colour key is three floats, 12 bytes, without a frame beside it.
    const auto key = [b](std::uint32_t k, int c) { return ByteLoad::LEF32(b + IdColorBlock::kColourKeys + 12 * k + 4 * c); };
    MarkEnded(IdPlayState::kColourEnded, colourClock, frames[0], frames[n - 1]);
    const bool loop = (LE32(b + IdColorBlock::kColourFlags) & Idd::kTrackLoop) != 0;
    const float clock = IdFiniteOr0(colourClock);
    const float f = loop ? LoopFrame(clock, frames[0], frames[n - 1]) : clock;
    std::uint32_t from = 0, to = 0;
    float u = 0.0f;
    if (f <= frames[0]) {
        from = to = 0;
    } else if (f >= frames[n - 1]) {
        from = to = n - 1;
    } else {
        to = 1;
        // Since f is below the frame of key n - 1, the search stops there at the latest. Keys
        // sharing a frame are skipped, so the segment has a positive length.
        while (to <= n - 1 && f >= frames[to])
            ++to;
        from = to - 1;
        u = SegmentFraction(f, frames[from], frames[to]);
    }
    // Colour blends linearly whatever the track's flags say. A held key is read directly, without
    // going through the weights.
    for (int c = 0; c < 3; ++c)
        colourBytes[c] = IdClampValue(from == to ? key(from, c) : (1.0f - u) * key(from, c) + u * key(to, c));
}

namespace {

// The path of a position block: its keys {path position, frame} and its
// points (x, y, z, w).
struct cPath {
    cKeyTrack keys;
    const std::uint8_t* points;
    // May be 0. Point and PointAt clamp to count - 1 and therefore need at least one point.
    int count;

    // Point i, a key's path position: i (k) within the points (keys) or
    // clamped to them.
    D3DXVECTOR4 PointIn(int i) const
    {
        const std::uint8_t* p = points + IdPositionBlock::kPointSize * static_cast<std::size_t>(i);
        return {ByteLoad::LEF32(p), ByteLoad::LEF32(p + 4), ByteLoad::LEF32(p + 8), ByteLoad::LEF32(p + 12)};
    }
    D3DXVECTOR4 Point(int i) const { return PointIn(std::clamp(i, 0, count - 1)); }
    float PositionIn(int k) const { return keys.Value(static_cast<std::uint32_t>(k)); }
    float Position(int k) const { return PositionIn(std::clamp(k, 0, static_cast<int>(keys.count) - 1)); }
    // A path position as a point index inside the points.
    int PointAt(float s) const { return static_cast<int>(ClampTo(s, 0.0f, static_cast<float>(count - 1))); }
};

[[gnu::always_inline]] inline cPath PathOf(const cIdWorkBase& w)
{
    const std::uint8_t* c = w.views[cIdWorkBase::kPosition];
    // The points are capped at the same limit as the keys, since this count too is read from the
    // block.
    return {TrackOf(w, cIdWorkBase::kPosition), c + IdPositionBlock::kPoints,
            static_cast<int>(std::min(LE32(c + IdPositionBlock::kPointCount), Idd::kMaxKeys))};
}

// The key curve from key l towards key m at r: the path position s, its
// point e, the point after it and the fraction between them.
[[gnu::always_inline]] inline float PathLinear(const cPath& path, int l, int m, float r, int* point, int* next,
                                              float* fraction)
{
    const float pl = path.Position(l);
    // From position 2 to 5 at r = 0.5, d is 1.5 and s is 3.5, so the point is 3 and the fraction
    // 0.5. The fraction is taken from d, which matches that of s when the key starts on a whole
    // position.
    const float d = (path.Position(m) - pl) * r;
    const float s = pl + d;
    const int e = path.PointAt(s);
    float g = d - std::trunc(d);
    // On the way back d is negative: from 5 to 2 at r = 0.5 it is -1.5, whose fraction -0.5
    // becomes 0.5 above point 3.
    if (g < 0.0f)
        g += 1.0f;
    // The keys need not use all the points, so the range they do use is found first. Its highest
    // point is where next either returns to the lowest, on a looping track, or stays put.
    float lowest = path.Position(0), highest = lowest;
    for (std::uint32_t k = 1; k < path.keys.count; ++k) {
        lowest = std::min(lowest, path.Position(static_cast<int>(k)));
        highest = std::max(highest, path.Position(static_cast<int>(k)));
    }
    const int last = path.PointAt(highest);
    *point = e;
    *next = e < last ? e + 1 : path.keys.Loops() ? path.PointAt(lowest) : e;
    *fraction = g;
    return s;
}

[[gnu::always_inline]] inline float PathSmooth(const cPath& path, int l, int m, float r, int* point, float* fraction)
{
    // l and m are keys; their neighbours clamped to the keys.
    const int last = static_cast<int>(path.keys.count) - 1;
    const float pl = path.PositionIn(l);
    const float after = path.PositionIn(std::min(l + 1, last));
    // Tangents are half the distance between the neighbouring keys' positions. When l is the last
    // key, l + 1 and l + 2 both clamp to it, so the end tangent m1 is 0.
    const float m0 = (after - path.PositionIn(std::max(l - 1, 0))) * 0.5f;
    const float m1 = (path.PositionIn(std::min(l + 2, last)) - pl) * 0.5f;
    const float pm = m == l + 1 ? after : path.PositionIn(m);
    const float s = ClampTo(IdHermite(pl, m0, pm, m1, r), 0.0f, static_cast<float>(path.count - 1));
    int e = static_cast<int>(s);
    float g = s - static_cast<float>(e);
    // The last point has no point after it, so the end of the path is given as the end of the
    // segment before: with 4 points, s = 3 becomes point 2 and fraction 1. This needs at least two
    // points, as a single one would give point -1.
    if (e > path.count - 2) {
        e = path.count - 2;
        g = 1.0f;
    }
    *point = e;
    *fraction = g;
    return s;
}

} // namespace

float cIdWorkBase::EvalPathLinear(int l, int m, float r, int* point, int* next, float* fraction) const
{
    // Builds the path from the current view on each call and leaves pathValue and the search hints
    // alone. The block must have at least one key and one point.
    return PathLinear(PathOf(*this), l, m, r, point, next, fraction);
}

float cIdWorkBase::EvalPathSmooth(int l, int m, float r, int* point, float* fraction) const
{
    // As for the linear form, but l and m must be valid key indices, since they are not clamped,
    // and the path needs two points.
    return PathSmooth(PathOf(*this), l, m, r, point, fraction);
}

int cIdWorkBase::EvalPositionTrack()
{
    const cPath path = PathOf(*this);
    const cKeyTrack& t = path.keys;
    if (t.count == 0) {
        pathValue = D3DXVECTOR4(0, 0, 0, 1);
        pathAngle = 0.0f;
        return 0;
    }
    const float first = t.FirstFrame(), last = t.LastFrame();
    // Comes before the check for points, so a track with keys but no points still reports its end.
    MarkEnded(IdPlayState::kPositionEnded, positionClock, first, last);
    const float clock = IdFiniteOr0(positionClock);
    const float f = t.Loops() ? LoopFrame(clock, first, last) : std::min(std::max(clock, first), last);
    // Path positions are point indices: without a point there is no path.
    if (path.count < 1) {
        pathValue = D3DXVECTOR4(0, 0, 0, 1);
        pathAngle = 0.0f;
        return 0;
    }
    const int n = static_cast<int>(t.count);
    const int l = static_cast<int>(LastKeyAtMost(t, f, &segmentHints[kPosition]));
    // After the last key a looping track heads for key 0; any other track stays on the key, which
    // the l == m case below handles.
    const int m = l < n - 1 ? l + 1 : t.Loops() ? 0 : l;
    // Copied now because pathValue is overwritten before the angle is worked out from the movement
    // between the two.
    const D3DXVECTOR4 before = pathValue;
    D3DXVECTOR4 v;
    // One point is the whole path.
    if (l == m || path.count == 1) {
        // Also keeps a one-point path away from PathSmooth, which needs two.
        v = path.Point(path.PointAt(path.Position(l)));
    } else {
        const float tl = t.Frame(static_cast<std::uint32_t>(l)), tm = t.Frame(static_cast<std::uint32_t>(m));
        // Keys on the same frame would divide by zero; they read the start key instead.
        const float r = tm != tl ? ClampTo((f - tl) / (tm - tl), 0.0f, 1.0f) : 0.0f;
        int e = 0, next = 0;
        float g = 0.0f;
        // Two separate choices: this flag sets how the path position moves between keys, and
        // kPathLinear below sets the shape of the line between points.
        if ((t.flags & Idd::kTrackLinear) != 0) {
            PathLinear(path, l, m, r, &e, &next, &g);
        } else {
            PathSmooth(path, l, m, r, &e, &g);
            // PathSmooth gives a point no higher than count - 2, so the one after it exists.
            next = e + 1;
        }
        // e and next lie within the points (0 .. count - 1).
        const D3DXVECTOR4 p0 = path.PointIn(e), p1 = path.PointIn(next);
        if ((t.flags & IdPositionBlock::kPathLinear) != 0) {
            const IdVec4Array a(p0), b(p1);
            IdVec4Array out;
            for (int c = 0; c < 4; ++c)
                out.v[c] = a.v[c] * (1.0f - g) + b.v[c] * g;
            v = out.Get();
        } else {
            // The neighbours: point e + 1 (p1 when the curve goes on to it)
            // and the points before e and after e + 1, clamped to the path.
            const D3DXVECTOR4 afterE = next == e + 1 ? p1 : path.Point(e + 1);
            const D3DXVECTOR4 far = e + 2 <= path.count - 1 ? path.PointIn(e + 2) : afterE;
            D3DXVECTOR4 m0, m1;
            CatmullRomTangents(&m0, &m1, path.PointIn(std::max(e - 1, 0)), p0, afterE, far);
            v = HermiteVec4(p0, m0, p1, m1, g);
        }
    }
    IdVec4Array bounded(v);
    for (float& c : bounded.v)
        c = IdClampValue(c);
    v = pathValue = bounded.Get();
    // The angle is measured from the direction of falling y: a step towards smaller y gives 0, a
    // step along positive x gives a quarter turn. With no movement since the last evaluation the
    // angle is 0.
    pathAngle = (t.flags & IdPositionBlock::kAlongPath) != 0 ? std::atan2(v.x - before.x, before.y - v.y) : 0.0f;
    return 1;
}

void cIdWorkBase::GetPathVelocity(D3DXVECTOR4* out, int key) const
{
    *out = D3DXVECTOR4(0, 0, 0, 0);
    const cPath path = PathOf(*this);
    const int n = static_cast<int>(path.keys.count);
    // The last key has no segment after it, so it keeps the zero written above, as do indices out
    // of range and a path without points.
    if (key < 0 || key >= n - 1 || path.count < 1)
        return;
    const float t0 = path.keys.Frame(static_cast<std::uint32_t>(key));
    const float t1 = path.keys.Frame(static_cast<std::uint32_t>(key + 1));
    if (t0 == t1)
        return;
    const D3DXVECTOR4 d = path.Point(path.PointAt(path.Position(key + 1))) - path.Point(path.PointAt(path.Position(key)));
    // The change between the two key points is spread evenly over the frames, whatever the curve:
    // 30 units between frames 10 and 20 give 3 per frame. The w part is the plain difference, not
    // divided by time.
    const float dt = t1 - t0;
    *out = D3DXVECTOR4(IdClampValue(d.x / dt), IdClampValue(d.y / dt), IdClampValue(d.z / dt), IdClampValue(d.w));
}

// ---- jitter and scroll

int cIdWorkBase::UpdateJitter(int row)
{
    if (row < 0 || row >= kJitterRows)
        return 0;
    const cJitterParams p = JitterParams(views[kJitter[row].view], kJitter[row]);
    // Returning 0 tells StepJitterRow to switch the row off; 1 means that it goes on, whether or
    // not a new value was drawn.
    if (p.amplitude == 0.0f || p.frequency == 0.0f)
        return 0;
    float& clock = jitterClocks[row];
    float& lastFire = jitterLastFire[row];
    // Frames between two draws: a frequency of 20 draws every 3 frames, and the output holds in
    // between. The distance is taken as an absolute value because the clock may run backwards.
    const float interval = kFramesPerSecond / p.frequency;
    if (std::fabs(clock - lastFire) < interval)
        return 1;
    lastFire = clock;
    const float a = std::fabs(clock);
    if (a < p.delay)
        return 1;
    // A final phase of length 0 has no end: without decay a duration of 0 jitters on, and with
    // decay a decay duration of 0 keeps on decaying. The old output remains until StepJitterRow
    // next finds the row switched off and resets it.
    if (a >= p.Span() && (p.decay ? p.decayDuration != 0.0f : p.duration != 0.0f))
        return 0;
    float factor = 1.0f;
    if (p.decay && a >= p.delay + p.duration) {
        // Time since the decay began. A base of 0.9 gives a factor of 0.81 two frames in.
        const float exponent = a - p.delay - p.duration;
        // A negative base has no fractional power.
        factor = p.decayBase < 0.0f && exponent != std::trunc(exponent) ? 0.0f : std::pow(p.decayBase, exponent);
        factor = ClampTo(factor, -kFactorLimit, kFactorLimit);
    }
    *JitterFactor(row) = factor;
    if (std::fabs(factor) < kFactorFloor) {
        *JitterOutput(row) = 0.0f;
        return 1;
    }
    // An amplitude of 4 with a factor of 0.81 draws between -3.24 and 3.24.
    const float reach = std::fabs(p.amplitude) * factor;
    *JitterOutput(row) = gRandom.RangeFloat(-reach, reach);
    return 1;
}

void cIdWorkBase::StepJitterRow(int row)
{
    static constexpr int kOnBits[kJitterRows] = {IdPlayState::kScaleJitterX, IdPlayState::kScaleJitterY,
                                                 IdPlayState::kPositionJitterX, IdPlayState::kPositionJitterY,
                                                 IdPlayState::kAlphaJitter};
    const int on = kOnBits[row];
    const std::uint8_t* b = views[kJitter[row].view];
    // The row's flags first: most rows have no jitter.
    if ((LE32(b + kJitter[row].flags) & Idd::kTrackJitter) != 0 && IdReadFloat(b + kJitter[row].frequency) != 0.0f &&
        IdReadFloat(b + kJitter[row].amplitude) != 0.0f && playState.Test(on)) {
        // The bit is cleared after the step, so the branch below zeroes the output and puts the
        // factor back to 1 on the next call.
        if (UpdateJitter(row) == 0)
            playState.Clear(on);
    } else {
        *JitterOutput(row) = 0.0f;
        *JitterFactor(row) = 1.0f;
    }
}

void cIdWorkBase::UpdatePositionJitter()
{
    StepJitterRow(kJitterPositionX);
    StepJitterRow(kJitterPositionY);
}

void cIdWorkBase::UpdateScroll()
{
    // With scrolling off the offsets are left where they stopped; only a speed of 0 on an axis
    // resets its offset.
    if (!playState.Test(IdPlayState::kScroll))
        return;
    const std::uint8_t* g = OwnBlock(Idd::kBlockG);
    for (int axis = 0; axis < 2; ++axis) {
        const auto speed = static_cast<std::int32_t>(LE32(g + IdTilingBlock::kScroll + 4 * axis));
        if (speed == 0) {
            scrollOffset[axis] = 0;
            continue;
        }
        // Reduced before the integer part is taken: the product may lie
        // far outside the integers.
        float v = static_cast<float>(speed) * scrollClock;
        v = std::isfinite(v) ? std::fmod(v, kScrollUnits) : 0.0f;
        std::int32_t offset = static_cast<std::int32_t>(v);
        // Offsets are kept from 0 upwards: speed -3 at clock 5 gives -15, which becomes 9985, the
        // same place one full turn on.
        if (offset < 0)
            offset += static_cast<std::int32_t>(kScrollUnits);
        scrollOffset[axis] = offset;
    }
}

// ---- clocks

void cIdWorkBase::WrapClock(float* clock, float bound, float period, int loop) const
{
    // Clamps to the range of the whole object, not of the channel, so a short channel's clock runs
    // past its own end while the evaluators hold its last key.
    if (loop == 0) {
        *clock = std::min(std::max(*clock, animStart), animEnd);
        return;
    }
    // The wrapped clock remains at or beyond the bound, so what has ended still counts as ended.
    // For a track that starts at 0 with length 30, clock 61 becomes 31, which loops to the same
    // frame. A period of 0 pins the clock to the bound.
    if (*clock > bound)
        *clock = bound + (period != 0.0f ? IdRemainder(*clock, period) : 0.0f);
    else if (*clock < -bound)
        *clock = (period != 0.0f ? IdRemainder(*clock, -period) : 0.0f) - bound;
}

void cIdWorkBase::AdvanceClocks()
{
    // Indexed by channel, so the order must match the channel constants, as must the loops array
    // below.
    float* const clocks[kChannels] = {&cellChannels[kCellA].clock, &cellChannels[kCellB].clock, &positionClock,
                                      &scaleClock, &rotationClocks[0], &rotationClocks[1], &rotationClocks[2],
                                      &colourClock, &alphaClock};
    for (int ch : {kCellA, kCellB}) {
        const float speed = static_cast<float>(LE32(views[ch] + IdPatternBlock::kSpeed));
        *clocks[ch] += channelRates[ch] * speed * kCellSpeedUnit;
    }
    // Relies on the two cell channels standing before kPosition, or they would be advanced twice.
    for (int ch = kPosition; ch < kChannels; ++ch)
        *clocks[ch] += channelRates[ch];
    for (int row = 0; row < kJitterRows; ++row)
        jitterClocks[row] += jitterRates[row];
    emitterClock += emitterRate;
    scrollClock += scrollRate;

    const std::uint32_t loops[kChannels] = {
        LE32(views[kCellA] + IdPatternBlock::kTrackFlags),
        LE32(views[kCellB] + IdPatternBlock::kTrackFlags),
        LE32(views[kPosition] + IdPositionBlock::kFlags),
        LE32(views[kScale] + IdScaleBlock::kFlags),
        LE32(views[kRotationX] + IdRotationBlock::kFlags),
        LE32(views[kRotationY] + IdRotationBlock::kFlags + 4),
        LE32(views[kRotationZ] + IdRotationBlock::kFlags + 8),
        LE32(views[kColour] + IdColorBlock::kColourFlags),
        LE32(views[kAlpha] + IdColorBlock::kAlphaFlags),
    };
    // Runs after all the clocks have moved and uses the starts and lengths from ComputeAnimRange,
    // which must be up to date.
    for (int ch = 0; ch < kChannels; ++ch)
        WrapClock(clocks[ch], channelStarts[ch] + channelLengths[ch], channelLengths[ch],
                  (loops[ch] & Idd::kTrackLoop) != 0 ? 1 : 0);
    // A looping wrap leaves a clock within its bound as it is: the period
    // is read only for a clock beyond it.
    const auto beyond = [](float clock, float bound) { return clock > bound || clock < -bound; };
    for (int row = 0; row < kJitterRows; ++row) {
        const float bound = jitterDelays[row] + jitterSpans[row];
        if (!beyond(jitterClocks[row], bound))
            continue;
        const float frequency = IdReadFloat(views[kJitter[row].view] + kJitter[row].frequency);
        // A frequency of 20 gives a period of 60 / 20 * 1000 = 3000 frames. Since the wrap keeps
        // the clock past delay and span, a finished jitter does not start over.
        const float period = frequency != 0.0f ? kFramesPerSecond / frequency * kWrapIntervals : 0.0f;
        WrapClock(&jitterClocks[row], bound, period, 1);
    }
    const float emitterBound = emitterDelay + emitterSpan;
    if (beyond(emitterClock, emitterBound)) {
        const std::uint8_t* h = OwnBlock(Idd::kBlockH);
        // A particle emitter wraps by its 16-bit lifetime and any other by its one-byte emission
        // interval, a thousand of either.
        const float every = IsParticle() ? LE16(h + IdEmitterBlock::kLifetime) : h[IdEmitterBlock::kInterval];
        WrapClock(&emitterClock, emitterBound, kWrapIntervals * every, 1);
    }
    // Scroll speeds are whole numbers, so taking whole turns off the clock changes speed times
    // clock by a multiple of 10000 and the picture does not jump. It also keeps the clock small
    // enough for float steps to register.
    if (std::fabs(scrollClock) >= kScrollUnits)
        scrollClock = std::fmod(scrollClock, kScrollUnits);
}
