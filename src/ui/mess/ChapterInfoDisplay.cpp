/*
 * Plays a timed presentation of stages and pictures from a clock fed through SetTime. Update does
 * a frame's work: it steps two data request chains, fires the events that are due, then fades,
 * places and advances the elements. Start needs the five start ids ready; if they are not, it
 * raises reload, and Update releases the data, requests it again and restarts. Time running
 * backwards takes the same path. The state sits in gEpilogue, whose request counts let each load
 * be matched by a release.
 */
#include "ui/mess/ChapterInfoDisplay.h"

#include "hw/app/GameFlags.h"
#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace ChapterInfoDisplay {
namespace {

// An id's place here is its index in cState::requests, so both need the same length. Request still
// loads an id that is not listed, but it is not counted and ReleaseOne ignores it.
constexpr std::uint32_t kDataIds[12] = {0x70800000u, 0x70804000u, 0x70805000u, 0x70802000u,
                                        0x70812000u, 0x70822000u, 0x70832000u, 0x70842000u,
                                        0x70803000u, 0x70813000u, 0x70823000u, 0x70833000u};
// The five the presentation needs before it starts.
constexpr std::uint32_t kStartIds[5] = {0x70800000u, 0x70804000u, 0x70805000u, 0x70803000u, 0x70802000u};
constexpr std::uint32_t kBackgroundIds[4] = {0x70812000u, 0x70822000u, 0x70832000u, 0x70842000u};
constexpr std::uint32_t kCaptureIds[4] = {0x70803000u, 0x70813000u, 0x70823000u, 0x70833000u};
// Chapter data a reload waits on while still pending.
constexpr std::uint32_t kReloadWaitIds[7] = {0x70812000u, 0x70822000u, 0x70832000u, 0x70842000u,
                                             0x70813000u, 0x70823000u, 0x70833000u};
constexpr int kThumbnails[kStages] = {22, 22, 22, 5};
constexpr int kStagePatterns[kStages] = {660, 661, 662, 663};
constexpr int kSlotParts[3] = {100, 101, 102};
constexpr int kFramePatterns[3] = {951, 952, 953};
constexpr int kStartCountdown = 2, kStepWait = 10, kMaxSlotPlays = 2;
constexpr float kSlotShowY = -240.0f;
constexpr std::uint32_t kPauseWord = 2, kPauseBit = 0x200;

// In firing order: nextEvent walks these numbers one by one, and they also index kEventTimes. The
// four marks are four apart, which RunEvents uses to work out a mark's index.
enum eEvent : int {
    kExtra,
    kMoveA1,
    kMark1,
    kNext1,
    kMoveB1,
    kMoveA2,
    kMark2,
    kNext2,
    kMoveB2,
    kMoveA3,
    kMark3,
    kNext3,
    kGate,
    kFollow,
    kMark4,
    kRelease,
    kEvents
};
struct cEventAt {
    float time;
    std::uint32_t needs; // chapter data that must be ready (0: none)
};
// An event waits for all those before it, so a time earlier than its predecessor's would fire
// late. The gate's 0 is not read; kGateTime is used there.
constexpr cEventAt kEventTimes[kEvents] = {
    {169.0f, 0},          {1570.0f, 0x70812000u}, {2270.0f, 0}, {2300.0f, 0},
    {4500.0f, 0x70813000u}, {5300.0f, 0x70822000u}, {6000.0f, 0}, {6030.0f, 0},
    {8000.0f, 0x70823000u}, {8800.0f, 0x70832000u}, {9500.0f, 0}, {9530.0f, 0},
    {0.0f, 0},            {11330.0f, 0},          {11730.0f, 0}, {13000.0f, 0},
};
constexpr float kGateTime = 11329.0f, kFrameTimeOffsetEnd = 12385.0f, kFrameTimeOffset = 400.0f;

// step is -1 while the chain rests and 0 at its opening; wait counts frames to let pass, and
// pending is the requested id not yet seen ready.
struct cStepper {
    int step = -1;
    int wait = 0;
    std::uint32_t pending = 0;
};

struct cState {
    cHudWork* a = nullptr;
    cHudWork* b = nullptr;
    cHudWork* c = nullptr;
    cHudWork* frame = nullptr;
    cHudWork* slots[3] = {};
    cHudWork* stage = nullptr;
    cHudWork* extra = nullptr;
    float savedTimes[3] = {};
    float frameTime = 0.0f;
    float timeMark = -1.0f;
    int slot = 0;
    int stageIndex = 0;
    // -2 counts down to the first elements, -1 asks the next Update for the picture frame, 2 means
    // that frame was started, and 0 is the state before a picture arrives.
    int mode = -2;
    float lastFed = 0.0f;
    float time = 0.0f;
    float step = 0.0f;
    int slotFilled[3] = {};
    int slotPlays[3] = {};
    int slotShown[3] = {};
    int countdown = kStartCountdown;
    int loadStep = 0;
    int stopped = 1;
    int reload = 0;
    int requests[12] = {};
    cStepper background;
    cStepper capture;
    int frameMode = 0;
    int nextEvent = 0;
    float scales[kThumbnailParts] = {};
    // No clock value is negative at the start, so the first Advance runs even at time 0.
    float advancedAt = -1.0f;
    float stageStart = 0.0f;
};

cState gEpilogue;
int gEpilogueFlags[2] = {};
ScaleSource gScaleSource = nullptr;
std::uint32_t gScaleSeed = 0x2545F491u;

float BuiltInScale(int, int)
{
    // The unsigned product wraps modulo 2 to the 32nd, which the generator relies on.
    gScaleSeed = gScaleSeed * 1664525u + 1013904223u;
    // The upper 24 bits divided by 2 to the 24th give a fraction from 0 to just under 1, and a
    // float holds 24 bits exactly.
    return kMinScale + (kMaxScale - kMinScale) * static_cast<float>(gScaleSeed >> 8) / 16777216.0f;
}

int RequestIndex(std::uint32_t id)
{
    for (int i = 0; i < 12; ++i)
        if (kDataIds[i] == id)
            return i;
    return -1;
}

void Request(std::uint32_t id)
{
    HudSystem::LoadWorkData(id);
    const int i = RequestIndex(id);
    if (i >= 0)
        ++gEpilogue.requests[i];
}

void ReleaseOne(std::uint32_t id)
{
    const int i = RequestIndex(id);
    if (i < 0)
        return;
    // Releases as often as the id was requested and ends at 0, so a second call does nothing.
    for (; gEpilogue.requests[i] > 0; --gEpilogue.requests[i])
        HudSystem::ReleaseWorkData(id);
}

void CloseAll()
{
    cState& s = gEpilogue;
    HudCloseHeld(s.a);
    HudCloseHeld(s.b);
    HudCloseHeld(s.c);
    HudCloseHeld(s.frame);
    HudCloseHeld(s.stage);
    HudCloseHeld(s.extra);
    for (cHudWork*& w : s.slots)
        HudCloseHeld(w);
}

void ClearState()
{
    cState& s = gEpilogue;
    // The request counts must outlive the reset, or the loads they stand for could no longer be
    // released. The element pointers do not survive it, so CloseAll has to run first, as Start
    // does through Stop.
    const int stopped = s.stopped, reload = s.reload;
    int requests[12];
    std::copy(std::begin(s.requests), std::end(s.requests), requests);
    s = cState{};
    s.stopped = stopped;
    s.reload = reload;
    std::copy(std::begin(requests), std::end(requests), s.requests);
}

void StepFrameMode()
{
    int& m = gEpilogue.frameMode;
    if (m == 0 || m == 3 || m == 6)
        ++m;
}

void FrameMove()
{
    StepFrameMode();
    if (gEpilogue.frame != nullptr)
        gEpilogue.frame->PlayAll(cHudWork::kPlay);
}

void LayOutStage()
{
    cState& s = gEpilogue;
    const int st = s.stageIndex;
    HudCloseHeld(s.stage);
    s.stage = HudWorkManager::Create(st == 0 ? kFirstStage : kLaterStage, kStagePriority, -1);
    // Advance subtracts this from the clock, so the new stage's element runs from frame 0.
    s.stageStart = s.time;
    const int n = ThumbnailCount(st);
    int order[kThumbnailParts];
    for (int i = 0; i < kThumbnailParts; ++i) {
        s.scales[i] = 0.0f;
        order[i] = i;
    }
    for (int i = 0; i < n; ++i) {
        float k = gScaleSource != nullptr ? gScaleSource(st, i) : BuiltInScale(st, i);
        // An outside scale source is held to the same range as the built-in one.
        s.scales[i] = k < kMinScale ? kMinScale : (k > kMaxScale ? kMaxScale : k);
    }
    // Only the first n entries are sorted, smallest scale first; equal scales keep their index
    // order.
    std::stable_sort(order, order + n, [&](int x, int y) { return s.scales[x] < s.scales[y]; });
    if (s.stage != nullptr) {
        for (int k = 0; k < n; ++k) {
            const int i = order[k];
            const int part = kFirstThumbnailPart + i;
            const float scale = s.scales[i];
            s.stage->SetPartVisible(part, 1, 1);
            s.stage->SetPartPattern(part, kStagePatterns[st], i, 1, 0);
            s.stage->SetPartScale(part, D3DXVECTOR4(kThumbnailWidth * scale, kThumbnailHeight * scale, 1.0f, 1.0f));
            // With 22 thumbnails k goes up to 21, so scales above 1 get priorities 105 to 126 and
            // the rest 78 to 99. The two groups cannot overlap.
            s.stage->SetPartPriority(part, (scale > 1.0f ? 126 : 99) - k, 1);
        }
        // The fourth stage has five thumbnails, so the parts left over must be hidden.
        for (int i = n; i < kThumbnailParts; ++i)
            s.stage->SetPartVisible(kFirstThumbnailPart + i, 0, 1);
        s.stage->PlayAll(cHudWork::kPlay);
    }
    if (st > 0) {
        HudCloseHeld(s.extra);
        s.extra = HudWorkManager::Create(kExtraElement, 50, -1);
    }
}

void NextStage()
{
    cState& s = gEpilogue;
    StepFrameMode();
    HudCloseHeld(s.extra);
    gEpilogueFlags[0] = gEpilogueFlags[1] = 0;
    // On the last stage the extra element is closed but the stage element stays.
    if (s.stageIndex + 1 >= kStages)
        return;
    ++s.stageIndex;
    LayOutStage();
}

// Steps one request chain: after element B's part 10 (the background
// chain) or at once (the captures), each id is requested, waited for,
// released after the frame element finished, then 10 frames pass.
void StepChain(cStepper& c, const std::uint32_t (&ids)[4], int background)
{
    cState& s = gEpilogue;
    // Checked before the early returns, so data that arrives during a wait is noticed too.
    if (c.pending != 0 && HudSystem::IsWorkDataReady(c.pending) != 0)
        c.pending = 0;
    if (c.step < 0)
        return;
    if (c.wait > 0) {
        --c.wait;
        return;
    }
    if (c.step == 0) {
        if (background != 0) {
            // The background chain stays at step 0 until this test on B passes; a missing B does
            // not hold it up.
            if (s.b != nullptr && s.b->TestPart(10, HudTrackBits::kAll, 1) == 0)
                return;
            HudCloseHeld(s.b);
            ReleaseOne(0x70804000u);
        }
        c.wait = kStepWait;
        c.step = 1;
        return;
    }
    // From step 1 on, odd steps request an id and even steps wait for it: step 3 gives k = 1 and
    // requests the second id, and step 4 waits for that one. Step 9 gives k = 4 and ends the
    // chain.
    const int k = (c.step - 1) / 2;
    if (k >= 4) {
        c.step = -1;
        return;
    }
    if ((c.step - 1) % 2 == 0) {
        Request(ids[k]);
        c.pending = ids[k];
        ++c.step;
        return;
    }
    const int frameBusy = s.frame != nullptr && s.frame->IsGroupFinished() == 0;
    if (c.pending != 0 || frameBusy || s.mode == 2)
        return;
    // The fourth id stays loaded. For the captures the kRelease event frees it; the background one
    // goes with ReleaseData or a reload.
    if (k + 1 < 4)
        ReleaseOne(ids[k]);
    c.wait = kStepWait;
    ++c.step;
}

void CreateBackground()
{
    cState& s = gEpilogue;
    s.a = HudWorkManager::Create(kElementA, 4, -1);
    s.b = HudWorkManager::Create(kElementB, 100, -1);
    if (s.b != nullptr) {
        for (int part : {10, 11}) {
            s.b->SetPartPattern(part, 0, 0, 1, 0);
            s.b->SetPartVisible(part, 1, 1);
        }
        s.b->SetPartVisible(200, 1, 1);
    }
    s.c = HudWorkManager::Create(kElementC, 2, -1);
    s.frame = HudWorkManager::Create(kFrameElement, 60, -1);
    // Takes both chains out of rest; they take their first step on the next Update, since
    // StepChain has already run in this one.
    s.background.step = 0;
    s.capture.step = 0;
    LayOutStage();
}

void ShowPictureFrame()
{
    cState& s = gEpilogue;
    if (s.frame != nullptr) {
        // A slot not played before gives pattern 951 and cell 1, one played once gives 952 and
        // cell 2. The cap keeps n inside the three patterns.
        const int n = std::min(s.slotPlays[s.slot], 2);
        s.frame->SetPartPattern(1, kFramePatterns[n], n + 1, 1, 0);
        s.frame->PlayAll(cHudWork::kPlay);
    }
    s.mode = 2;
}

void RunEvents()
{
    cState& s = gEpilogue;
    // Loops because a jump of the clock can make several events due in the same Update.
    while (s.nextEvent < kEvents) {
        const int e = s.nextEvent;
        if (e == kGate) {
            // Only slot 2 sets timeMark, and it does so even when no element was made, hence the
            // second test. Without a picture the gate opens at 11329, just before kFollow.
            const int present = s.timeMark >= 0.0f && s.slotFilled[s.slot] != 0;
            if (!present && s.time < kGateTime)
                return;
            ++s.nextEvent;
            continue;
        }
        if (s.time < kEventTimes[e].time)
            return;
        const std::uint32_t needs = kEventTimes[e].needs;
        const int ready = needs == 0 || HudSystem::IsWorkDataReady(needs) != 0;
        switch (e) {
        case kExtra:
            HudCloseHeld(s.extra);
            s.extra = HudWorkManager::Create(kExtraElement, 50, -1);
            break;
        case kMoveA1:
        case kMoveA2:
        case kMoveA3:
        case kMoveB1:
        case kMoveB2:
            // When the data is not ready the move is dropped, not postponed: nextEvent goes on
            // either way.
            if (ready != 0)
                FrameMove();
            break;
        case kMark1:
        case kMark2:
        case kMark3:
        case kMark4:
            // The index is 0, 1 and 2 for the first three marks; kMark4 would give (14 - 2) / 4 =
            // 3 and is capped to the last place.
            s.savedTimes[std::min((e - kMark1) / 4, 2)] = s.time;
            // Element C's frame is the time minus this value, so a mark sends C back to frame 0.
            s.frameTime = s.time;
            break;
        case kNext1:
        case kNext2:
        case kNext3:
            NextStage();
            break;
        case kRelease:
            for (std::uint32_t id : kCaptureIds)
                ReleaseOne(id);
            break;
        // kFollow ends up here: it has no action of its own, and Advance reads its time from the
        // table.
        default:
            break;
        }
        ++s.nextEvent;
    }
}

void FadeThumbnails()
{
    cState& s = gEpilogue;
    if (s.stage == nullptr)
        return;
    for (int i = 0; i < ThumbnailCount(s.stageIndex); ++i) {
        const int part = kFirstThumbnailPart + i;
        // The x the layout step left the part at (its drift included).
        s.stage->SetPartAlpha(part, EdgeAlpha(s.stage->GetPartCentredPosition(part)->x));
    }
}

void FollowSlots()
{
    cState& s = gEpilogue;
    for (int i = 0; i < 3; ++i) {
        cHudWork* w = s.slots[i];
        if (w == nullptr || s.frame == nullptr)
            continue;
        const D3DXVECTOR4 at = *s.frame->GetPartPosition(kSlotParts[i]);
        w->SetPartPosition(1, at);
        // A slot plays once its frame part has come down to y -240 or beyond. SetPicture clears
        // slotShown but not slotPlays, so a third picture in the same slot is placed but not
        // played.
        if (s.slotShown[i] == 0 && at.y >= kSlotShowY && s.slotPlays[i] < kMaxSlotPlays) {
            w->PlayAll(cHudWork::kPlay);
            ++s.slotPlays[i];
            s.slotShown[i] = 1;
        }
    }
}

void Advance()
{
    cState& s = gEpilogue;
    // The elements stand where they are while the time stands.
    if (s.time == s.advancedAt)
        return;
    s.advancedAt = s.time;
    for (cHudWork* w : {s.a, s.b, s.frame})
        if (w != nullptr)
            w->SetGroupFrame(s.time, HudTrackBits::kAll);
    // A stage's element runs from the time its stage was laid out.
    if (s.stage != nullptr)
        s.stage->SetGroupFrame(s.time - s.stageStart, HudTrackBits::kAll);
    // C stands at frame 0 from 11330 and at frame 400 from 11730 to 12385. After that frameTime
    // stays put and C runs on from about 400.
    if (s.time >= kEventTimes[kFollow].time && s.time <= kFrameTimeOffsetEnd)
        s.frameTime = s.time >= kEventTimes[kMark4].time ? s.time - kFrameTimeOffset : s.time;
    const float c = s.time - s.frameTime;
    if (s.c != nullptr && c >= 0.0f)
        s.c->SetGroupFrame(c, HudTrackBits::kAll);
}

void SetPicture(int slot, const cChapterPicture& p)
{
    cState& s = gEpilogue;
    s.slot = slot;
    // Makes the next running Update call ShowPictureFrame, which reads the slot stored above.
    s.mode = -1;
    HudCloseHeld(s.slots[slot]);
    s.slotShown[slot] = 0;
    if (p.kind == 2) {
        // Kind 2 makes no element in slot 2, so that slot stays empty, though timeMark is still
        // set below.
        if (slot != 2)
            s.slots[slot] = HudWorkManager::Create(kPictureKind2Element, 80, -1);
    } else {
        s.slots[slot] = HudWorkManager::Create(slot == 0 ? kSlot0Element : kSlotElement, 80, -1);
        if (s.slots[slot] != nullptr) {
            s.slots[slot]->SetPartPattern(1, p.pattern, p.cell, 1, 0);
            if (s.frame != nullptr)
                s.slots[slot]->SetPartPosition(1, *s.frame->GetPartPosition(kSlotParts[slot]));
        }
    }
    s.slotFilled[slot] = s.slots[slot] != nullptr ? 1 : 0;
    if (slot == 2)
        s.timeMark = s.time;
}

} // namespace

int ThumbnailCount(int stage)
{
    return stage >= 0 && stage < kStages ? kThumbnails[stage] : 0;
}

float EdgeAlpha(float x)
{
    float a = 1.0f;
    // Alpha is 1 within kFadeEdge of the centre and falls in a straight line outside it. It is 0
    // at x -640 on the left and at kFadeEdge + kFadeWidth on the right; the clamp covers
    // everything beyond.
    if (x < -kFadeEdge)
        a = (x + 640.0f) / kFadeWidth;
    else if (x > kFadeEdge)
        a = 1.0f - (x - kFadeEdge) / kFadeWidth;
    return a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
}

void SetScaleSource(ScaleSource source)
{
    gScaleSource = source;
}

void Init()
{
    gEpilogue = cState{};
    gEpilogue.stopped = 1;
    gEpilogue.reload = 0;
    gEpilogueFlags[0] = gEpilogueFlags[1] = 0;
}

void RequestData()
{
    // Does nothing while the presentation runs. Each call while stopped adds one more load per id,
    // and ReleaseOne later undoes them all.
    if (gEpilogue.stopped == 0)
        return;
    for (std::uint32_t id : kStartIds)
        Request(id);
}

int IsDataReady()
{
    for (std::uint32_t id : kStartIds) {
        const int i = RequestIndex(id);
        // The id must have been requested here as well, so data that is ready without a request of
        // this module does not count.
        if (gEpilogue.requests[i] <= 0 || HudSystem::IsWorkDataReady(id) == 0)
            return 0;
    }
    return 1;
}

void ReleaseData()
{
    // Closes the elements before any of the data is released.
    Stop();
    for (std::uint32_t id : kDataIds)
        ReleaseOne(id);
}

void Stop()
{
    gEpilogue.stopped = 1;
    CloseAll();
    gEpilogueFlags[0] = gEpilogueFlags[1] = 0;
}

void Start()
{
    Stop();
    if (IsDataReady() == 0) {
        gEpilogue.reload = 1;
        gEpilogue.loadStep = 0;
        return;
    }
    ClearState();
    gEpilogue.timeMark = -1.0f;
    gEpilogue.countdown = kStartCountdown;
    gEpilogue.mode = -2;
    gEpilogue.loadStep = 0;
    // Set after ClearState, which carries the old stopped and reload values over.
    gEpilogue.stopped = 0;
    gEpilogue.reload = 0;
}

void SetTime(float t)
{
    cState& s = gEpilogue;
    if (s.stopped != 0 || s.reload != 0)
        return;
    s.lastFed = t;
    // The clock cannot be rewound, because events already fired are not undone; the whole
    // presentation is reloaded and restarted instead.
    if (t < s.time) {
        Stop();
        s.reload = 1;
        s.loadStep = 0;
        return;
    }
    const float jump = t - s.time;
    s.step = jump;
    // Only the part of a jump above 1 is scaled: a jump of 3 adds 1 + 2 * kTimeStepFactor, while
    // one of 1 or less lands on t itself.
    s.time = jump > 1.0f ? s.time + 1.0f + (jump - 1.0f) * kTimeStepFactor : t;
}

void SetPicture0(const cChapterPicture& p)
{
    SetPicture(0, p);
}

void SetPicture1(const cChapterPicture& p)
{
    SetPicture(1, p);
}

void SetPicture2(const cChapterPicture& p)
{
    SetPicture(2, p);
}

int IsStopped()
{
    return gEpilogue.stopped;
}

void Update()
{
    cState& s = gEpilogue;
    if (s.reload != 0) {
        if (s.loadStep == 0) {
            for (std::uint32_t id : kDataIds)
                ReleaseOne(id);
            s.loadStep = 1;
        } else if (s.loadStep == 1) {
            for (std::uint32_t id : kReloadWaitIds)
                if (HudSystem::IsWorkDataReady(id) == 0 && GetRequestCount(id) > 0)
                    return;
            // This goes through because both ways into a reload leave stopped at 1.
            RequestData();
            s.loadStep = 2;
        } else if (IsDataReady() != 0) {
            s.reload = 0;
            Start();
        }
        return;
    }
    // The pause holds the elements and events but not SetTime, so events that fall due meanwhile
    // fire together afterwards.
    if (s.stopped != 0 || GameFlags::Test(kPauseWord, kPauseBit))
        return;
    StepChain(s.background, kBackgroundIds, 1);
    StepChain(s.capture, kCaptureIds, 0);
    if (s.mode == -2) {
        // With a countdown of 2 the elements appear on the second Update after Start, and the rest
        // of that Update already works on them.
        if (--s.countdown <= 0) {
            CreateBackground();
            s.mode = 0;
        }
    } else if (s.mode == -1) {
        ShowPictureFrame();
    }
    if (s.mode == -2)
        return;
    // Events come first because they can close or replace the elements that the next three calls
    // use.
    RunEvents();
    FadeThumbnails();
    FollowSlots();
    Advance();
}

float GetTime()
{
    return gEpilogue.time;
}

int GetStage()
{
    return gEpilogue.stageIndex;
}

int GetMode()
{
    return gEpilogue.mode;
}

int IsReloading()
{
    return gEpilogue.reload;
}

cHudWork* GetStageElement()
{
    return gEpilogue.stage;
}

cHudWork* GetSlotElement(int slot)
{
    return slot >= 0 && slot < 3 ? gEpilogue.slots[slot] : nullptr;
}

cHudWork* GetElement(std::uint32_t id)
{
    const cState& s = gEpilogue;
    switch (id) {
    case kElementA:
        return s.a;
    case kElementB:
        return s.b;
    case kElementC:
        return s.c;
    case kFrameElement:
        return s.frame;
    case kExtraElement:
        return s.extra;
    default:
        return nullptr;
    }
}

float GetThumbnailScale(int thumbnail)
{
    return thumbnail >= 0 && thumbnail < kThumbnailParts ? gEpilogue.scales[thumbnail] : 0.0f;
}

int GetRequestCount(std::uint32_t id)
{
    const int i = RequestIndex(id);
    // An id outside kDataIds counts as never requested.
    return i >= 0 ? gEpilogue.requests[i] : 0;
}

} // namespace ChapterInfoDisplay
