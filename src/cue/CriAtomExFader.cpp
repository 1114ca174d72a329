/*
 * Crossfades an old playback out and a new one in for each attached fader, acting on playbacks
 * solely through the fader's callbacks. Faders sit in one global linked list that shares a single
 * clock. Start merely records the two sides and requests a start; Tick then waits for the new
 * playback to be prepared, advances the fade and marks it done once both sides have finished.
 * Times are in milliseconds, while the clock passed to Tick is in microseconds.
 */
#include "cue/CriAtomExFader.h"

#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"
#include "cue/CriAtomMonitor.h"
#include "platform/kit/Kit.h"

#include <new>

struct CriAtomExFader {
    CriAtomExFaderCallbacks callbacks;
    int state = kFaderIdle;
    bool paused = false;
    float elapsed = 0.0f;
    CriAtomExFadeOutSide out;
    float outLevel = 1.0f;
    // stopIssued keeps the stop from being sent twice; outOver is set later, once the old playback
    // is no longer alive.
    bool stopIssued = false, outOver = false;
    CriAtomExFadeInSide in;
    float inLevel = 0.0f;
    CriAtomExFader* next = nullptr;
};

namespace {

struct cRegistry {
    CriAtomExFader* head = nullptr;
    int count = 0;
    std::uint64_t lastUs = 0;
    bool started = false;
};
cRegistry gFaders;

float Clamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }

// Runs on every tick whatever the state, so levels are sent again while a fader waits, is paused
// or is done. A negative fade-out time leaves the old playback untouched.
void Send(CriAtomExFader& f)
{
    const CriAtomExFaderCallbacks& cb = f.callbacks;
    if (f.in.present && cb.SetFadeInLevel)
        cb.SetFadeInLevel(cb.object, f.in.playback, f.in.time > 0.0f ? f.inLevel : 1.0f);
    if (f.out.present && f.out.time >= 0.0f && !f.outOver && cb.SetFadeOutLevel)
        cb.SetFadeOutLevel(cb.object, f.out.playback, f.outLevel);
}

void Fade(CriAtomExFader& f, float step)
{
    const CriAtomExFaderCallbacks& cb = f.callbacks;
    f.elapsed += step;
    // Stays true when there is no old playback to fade, so the fade-in alone decides the end.
    bool outDone = true;
    if (f.out.present && f.out.time >= 0.0f && !f.outOver) {
        outDone = false;
        const float t = f.elapsed - f.out.delay;
        // The ramp ends after time, and hold then keeps the level at 0 before the stop. With
        // startLevel 1, time 1000 and hold 200, t = 500 gives 0.5, t = 1100 gives -0.1 clamped to
        // 0, and t = 1200 goes on to the stop.
        if (t < f.out.hold + f.out.time) {
            const float level = f.out.time > 0.0f ? (1.0f - t / f.out.time) * f.out.startLevel : 0.0f;
            f.outLevel = Clamp01(level);
            if (cb.SetFadeOutLevel)
                cb.SetFadeOutLevel(cb.object, f.out.playback, f.outLevel);
        } else {
            if (!f.stopIssued && cb.StopFadeOut)
                cb.StopFadeOut(cb.object, f.out.playback);
            f.stopIssued = true;
            // Asked again on each later step until the old playback has ended; without the
            // callback it counts as ended at once.
            f.outOver = !cb.IsFadeOutAlive || !cb.IsFadeOutAlive(cb.object, f.out.playback);
            outDone = f.outOver;
        }
    }
    bool inDone = true;
    if (f.in.present) {
        const float t = f.elapsed - f.in.delay;
        const float level = f.in.time > 0.0f ? Clamp01(t / f.in.time * f.in.scale) : 1.0f;
        if (cb.SetFadeInLevel)
            cb.SetFadeInLevel(cb.object, f.in.playback, level);
        // Starts the new playback once, on the step where its level first rises above 0, after
        // that level has been sent.
        if (f.inLevel <= 0.0f && level > 0.0f && cb.StartFadeIn)
            cb.StartFadeIn(cb.object, f.in.playback);
        f.inLevel = level;
        // Judged by time, not level: a scale of 2 reaches full level at half the time, yet the
        // side is done only at the end.
        inDone = t >= f.in.time;
    }
    // Done only when the old playback was stopped as well.
    if (inDone && outDone)
        f.state = kFaderDone;
}

} // namespace

CriAtomExFader* criAtomExFader_Attach(const CriAtomExFaderCallbacks& callbacks)
{
    void* memory = criAtom_Allocate(static_cast<std::uint32_t>(sizeof(CriAtomExFader)));
    if (!memory)
        return nullptr;
    auto* f = new (memory) CriAtomExFader();
    f->callbacks = callbacks;
    MonitorLogApi(kMonitorHandle, kApiExPlayerAttachFader, "%p", memory);
    criAtomEx_Lock();
    // The first fader of an empty list restarts the clock, so time spent without faders does not
    // count as a step.
    if (!gFaders.head)
        gFaders.started = false;
    f->next = gFaders.head;
    gFaders.head = f;
    ++gFaders.count;
    criAtomEx_Unlock();
    return f;
}

void criAtomExFader_Detach(CriAtomExFader* fader)
{
    if (!fader)
        return;
    MonitorLogApi(kMonitorHandle, kApiExPlayerDetachFader, "%p", static_cast<void*>(fader));
    criAtomEx_Lock();
    // Walks the links themselves, so removing the head needs no special case.
    for (CriAtomExFader** at = &gFaders.head; *at; at = &(*at)->next)
        if (*at == fader) {
            *at = fader->next;
            --gFaders.count;
            break;
        }
    criAtomEx_Unlock();
    fader->~CriAtomExFader();
    criAtom_Free(fader);
}

int criAtomExFader_Count() { return gFaders.count; }

void criAtomExFader_DetachAll()
{
    // Ends because each Detach unlinks the current head.
    while (gFaders.head)
        criAtomExFader_Detach(gFaders.head);
}

// Calls no callback itself; the work begins with the next Tick. The paused flag is kept from
// before.
void criAtomExFader_Start(CriAtomExFader* f, const CriAtomExFadeOutSide& out, const CriAtomExFadeInSide& in)
{
    if (!f)
        return;
    f->out = out;
    f->in = in;
    f->outLevel = out.startLevel;
    f->inLevel = 0.0f;
    f->stopIssued = f->outOver = false;
    f->elapsed = 0.0f;
    f->state = kFaderStartRequested;
}

void criAtomExFader_SetPaused(CriAtomExFader* f, bool paused)
{
    if (!f) {
        Kit::ReportReason("E2010052426", -2);
        return;
    }
    f->paused = paused;
}

int criAtomExFader_GetState(const CriAtomExFader* f)
{
    if (!f) {
        Kit::ReportReason("E2010052427", -2);
        return kFaderNone;
    }
    return f->state;
}

void criAtomExFader_ClearState(CriAtomExFader* f)
{
    if (!f) {
        Kit::ReportReason("E2010052632", -2);
        return;
    }
    f->state = kFaderIdle;
    f->elapsed = 0.0f;
}

// Inputs: the runtime clock. State: every attached fader. Output: levels
// sent, playbacks started and stopped through the callbacks.
void criAtomExFader_Tick(std::uint64_t nowUs)
{
    if (!gFaders.head)
        return;
    if (!gFaders.started) {
        gFaders.started = true;
        gFaders.lastUs = nowUs;
    }
    // A clock that runs backwards gives a step of 0 instead of a huge unsigned difference; 16667
    // us gives about 16.7 ms.
    float step = nowUs > gFaders.lastUs ? static_cast<float>(nowUs - gFaders.lastUs) / 1000.0f : 0.0f;
    gFaders.lastUs = nowUs;
    // After a long stall the fade continues from where it was rather than jumping ahead.
    if (step > kFaderStepLimitMs)
        step = kFaderStepLimitMs;
    // The list must not change during this walk, since next is read after the callbacks have run.
    for (CriAtomExFader* f = gFaders.head; f; f = f->next) {
        Send(*f);
        if (f->state == kFaderStartRequested) {
            const CriAtomExFaderCallbacks& cb = f->callbacks;
            // Preparation is asked for again each tick until it reports ready; fading then starts
            // from 0 on the following tick. Pausing does not hold this stage back.
            if (cb.PrepareFadeIn && f->in.present && !cb.PrepareFadeIn(cb.object, f->in.playback))
                continue;
            f->elapsed = 0.0f;
            f->state = kFaderFading;
        } else if (f->state == kFaderFading && !f->paused) {
            Fade(*f, step);
        }
    }
}
