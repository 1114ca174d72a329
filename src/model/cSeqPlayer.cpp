/*
 * Binds a sequence file held in memory and answers, for the step between two frames, which flags,
 * attack windows, speed ranges and sound events apply. The file isn't copied: records are decoded
 * from its bytes on each query, so it must stay in place while bound. SetFrames must run before
 * FireEvents or GetActiveWindows, since both read the stored frames; a previous frame above the
 * current one means that the motion has wrapped. While unbound, Count gives 0 and the queries find
 * nothing.
 */
#include "model/cSeqPlayer.h"

#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"
#include "model/cMotionSoundSink.h"

#include <algorithm>

using ByteLoad::LE16;
using ByteLoad::LE32;
using ByteLoad::LEF32;

namespace {

// Bits count from the top: Bit(0) is 0x80000000 and Bit(31) is 1. A count outside 0 to 31 isn't a
// valid shift, so callers check or mask first.
constexpr std::uint32_t Bit(int n)
{
    return 0x80000000u >> n;
}

// A window ending exactly at the previous frame counts only at the end of
// the motion or when it ends at 0.
bool EndCounts(float end, float p, bool atEnd)
{
    return end > p || (end == p && (atEnd || end == 0.0f));
}

} // namespace

SeqEvent SeqEvent::Read(const std::uint8_t* r)
{
    return {LEF32(r), LE32(r + 4), LE32(r + 8)};
}

SeqFlagWindow SeqFlagWindow::Read(const std::uint8_t* r)
{
    return {LEF32(r), LEF32(r + 4), LE32(r + 8), LE32(r + 12)};
}

SeqWindow SeqWindow::Read(const std::uint8_t* r)
{
    SeqWindow w;
    w.start = LEF32(r);
    w.end = LEF32(r + 0x04);
    w.kind = static_cast<std::int16_t>(LE16(r + 0x08));
    w.shape = r[0x0A];
    w.direction = r[0x0B];
    w.damage = static_cast<std::int16_t>(LE16(r + 0x0C));
    w.bone = static_cast<std::int16_t>(LE16(r + 0x0E));
    // Offset fills 0x10 to 0x1B and rotation 0x1C to 0x27; the three sizes after them end the
    // record at 0x34, the 52 bytes of kRecordBytes.
    for (int k = 0; k < 3; ++k) {
        w.offset[k] = LEF32(r + 0x10 + 4 * k);
        w.rotation[k] = LEF32(r + 0x1C + 4 * k);
    }
    w.size = LEF32(r + 0x28);
    w.size2 = LEF32(r + 0x2C);
    w.size3 = LEF32(r + 0x30);
    return w;
}

void cSeqPlayer::Reset()
{
    data_ = nullptr;
    flagWordA = flagWordB = 0;
}

bool cSeqPlayer::BindTables(const void* file, std::size_t size, bool checkHeader)
{
    data_ = nullptr;
    if (file == nullptr)
        return false;
    const auto* bytes = static_cast<const std::uint8_t*>(file);
    if (size < SeqLayout::kHeaderBytes) {
        HwDebugPrint("[seq] header does not fit (%zu bytes)\n", size);
        return false;
    }
    for (int t = 0; t < SeqLayout::kTables; ++t) {
        counts_[t] = LE32(bytes + 8 * t);
        offsets_[t] = LE32(bytes + 8 * t + 4);
        if (checkHeader && counts_[t] > SeqLayout::kMaxCount) {
            HwDebugPrint("[seq] table %d holds %u records\n", t, counts_[t]);
            return false;
        }
        // Widened to 64 bits because Attach lets through counts above 128, and a 32-bit product
        // with the record size could wrap to a small number that passes.
        if (!ByteLoad::InRange(offsets_[t], std::uint64_t(counts_[t]) * SeqLayout::kRecordBytes[t], size)) {
            HwDebugPrint("[seq] table %d at 0x%x past the end (%zu bytes)\n", t, offsets_[t], size);
            return false;
        }
    }
    for (int w = 0; checkHeader && w < SeqLayout::kReservedWords; ++w) {
        if (LE32(bytes + SeqLayout::kReservedField + 4 * w) != 0) {
            HwDebugPrint("[seq] reserved word %d is not 0\n", w);
            return false;
        }
    }
    // Set last, so a failed check leaves the player unbound even though some counts were already
    // overwritten.
    data_ = bytes;
    return true;
}

void cSeqPlayer::Bind(const void* file, std::size_t size)
{
    BindTables(file, size, true);
}

void cSeqPlayer::Attach(const void* file, std::size_t size)
{
    BindTables(file, size, false);
    flagWordA = flagWordB = 0;
}

void cSeqPlayer::SetFrames(float previous, float frame, float last)
{
    seqPrevFrame = previous;
    seqFrame = frame;
    seqLastFrame = last;
    UpdateFlags();
}

void cSeqPlayer::UpdateFlags()
{
    // Rebuilt from nothing, so bits added by SetFlagA or SetFlagB last until the next update.
    flagWordA = flagWordB = 0;
    const float p = seqPrevFrame, c = seqFrame, last = seqLastFrame;
    const int n = Count(SeqLayout::kFlagWindows);
    if (n == 0 || c > last)
        return;
    for (int k = 0; k < n; ++k) {
        const SeqFlagWindow w = SeqFlagWindow::Read(Entry(SeqLayout::kFlagWindows, k));
        const float start = w.start, end = w.end;
        // After a wrap from 28 to 2, window 25-29 is on through its end, 1-5 through its start,
        // and 10-20 is off. In a plain step from 4 to 5, window 2-4 is already over.
        const bool on = p > c ? EndCounts(end, p, p == last) || start <= c : start <= c && EndCounts(end, p, p == last);
        if (on) {
            flagWordA |= w.bitsA;
            flagWordB |= w.bitsB;
        }
    }
}

int cSeqPlayer::TestFlagA(int n) const
{
    if (n < 0 || n > 63)
        return 0;
    return ((n < 32 ? flagWordA : flagWordB) & Bit(n & 31)) != 0 ? 1 : 0;
}

int cSeqPlayer::TestFlagB(int n) const
{
    return n >= 0 && n < 32 && (flagWordB & Bit(n)) != 0 ? 1 : 0;
}

void cSeqPlayer::SetFlagA(int n)
{
    if (n >= 0 && n < 32)
        flagWordA |= Bit(n);
    else if (n >= 32 && n < 64)
        flagWordB |= Bit(n - 32);
}

void cSeqPlayer::SetFlagB(int n)
{
    if (n >= 0 && n < 32)
        flagWordB |= Bit(n);
}

SeqRange cSeqPlayer::RangeAt(int k) const
{
    const std::uint8_t* r = Entry(SeqLayout::kRanges, k);
    return {LEF32(r), LEF32(r + 4), LEF32(r + 8)};
}

bool cSeqPlayer::FindRange(float frame, float speed, float last, SeqRange* out) const
{
    const float reach = std::min(frame + speed, last);
    for (int k = 0, n = Count(SeqLayout::kRanges); k < n; ++k) {
        const SeqRange r = RangeAt(k);
        if (r.start <= reach && frame < r.end) {
            *out = r;
            return true;
        }
    }
    return false;
}

// Here result gathers frames while e holds the speed left to spend. From frame 8 at speed 4, a
// range 10 to 20 with rate 2 costs 2 to reach; the other 2 count double, giving 2 + 4 = 6 frames.
float cSeqPlayer::ComputeStep(float a, float b, float last) const
{
    const int n = Count(SeqLayout::kRanges);
    if (n == 0 || !(b > 0.0f))
        return b;
    float result = 0.0f;
    float e = b;
    // Each pass crosses a range; a wrap past the last frame can bring the
    // same ranges round again, so the passes are bounded.
    for (int pass = 0; pass <= 2 * n; ++pass) {
        SeqRange r;
        if (!FindRange(a, b, last, &r))
            return result + e;
        if (r.start > a) {
            const float h = r.start - a;
            e -= h;
            result += h;
            if (e <= 0.0f)
                return result;
            a = r.start;
        }
        // A rate of 0 or less holds the motion at this point.
        if (!(r.rate > 0.0f))
            return result;
        // Leaving the range costs g / rate of the speed: from frame 18 at speed 4, the last 2
        // frames of a range ending at 20 with rate 2 cost 1, and 3 are left for what follows.
        const float g = r.end - a;
        if (g / r.rate >= e)
            return result + r.rate * e;
        a = r.end;
        if (a >= last)
            a -= last;
        result += g;
        e -= g / r.rate;
        if (e <= 0.0f)
            return result;
    }
    return result;
}

void cSeqPlayer::Fire(cSeqEventOwner* owner, const SeqEvent& event) const
{
    if (cMotionSoundSink* sink = cMotionSoundSink::Get())
        sink->PlayEvent(owner, static_cast<int>(event.soundTable), event.cue);
}

void cSeqPlayer::FireEvents(cSeqEventOwner* owner, float step) const
{
    const int n = Count(SeqLayout::kEvents);
    const float p = seqPrevFrame, c = seqFrame;
    cMotionSoundSink* sink = cMotionSoundSink::Get();
    if (n == 0 || c > seqLastFrame || !(step > 0.0f) || owner == nullptr || sink == nullptr || sink->Silent() != 0 ||
        p == c)
        return;
    auto fireWhere = [&](auto&& test) {
        for (int k = 0; k < n; ++k) {
            const SeqEvent e = SeqEvent::Read(Entry(SeqLayout::kEvents, k));
            if (test(e.frame))
                Fire(owner, e);
        }
    };
    // The span is half open, so an event on frame c waits for the next step and doesn't sound
    // twice. A wrap from 28 to 2 fires events from 28 up, then those before 2, which keeps the
    // played order.
    if (p > c) {
        fireWhere([p](float f) { return f >= p; });
        fireWhere([c](float f) { return f < c; });
    } else {
        fireWhere([p, c](float f) { return p <= f && f < c; });
    }
}

int cSeqPlayer::GetActiveWindows(SeqWindow* out, int max) const
{
    const int n = Count(SeqLayout::kWindows);
    const float p = seqPrevFrame, c = seqFrame, last = seqLastFrame;
    if (out == nullptr || n == 0 || c > last)
        return 0;
    int copied = 0;
    auto copyWhere = [&](auto&& test) {
        for (int k = 0; k < n && copied < max; ++k) {
            const SeqWindow w = SeqWindow::Read(Entry(SeqLayout::kWindows, k));
            if (test(w))
                out[copied++].Copy(w);
        }
    };
    if (p > c) {
        copyWhere([p](const SeqWindow& w) { return w.end > p; });
        copyWhere([c](const SeqWindow& w) { return w.start <= c; });
    } else if (p == c && last > 1.0f && c != last) {
        // Standing still before the last frame of a motion longer than one frame gives no windows.
        // Resting on the last frame still does: at p = c = last = 30, window 25-30 is active.
        return 0;
    } else {
        copyWhere([&](const SeqWindow& w) { return w.start <= c && EndCounts(w.end, p, c == last); });
    }
    return copied;
}
