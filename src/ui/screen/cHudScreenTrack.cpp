/*
 * Plays one track of a screen's timeline straight from its file records. Init points the track at
 * its keys and events, and that data must stay in place as long as the track is used. Each Update
 * finds the key covering the frame, which decides whether the element exists, makes or closes it,
 * sets its priority and then runs the events due. An event's condition picks a then or else
 * action, which works on the track's element or on the owning screen. The owner is told when an
 * element starts and ends, and the end action found goes back to the caller.
 */
#include "ui/screen/cHudScreenTrack.h"

#include "hw/app/GameFlags.h"
#include "hw/input/cInputMapper.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "scene/MenuShareState.h"
#include "scene/SceneManager.h"
#include "ui/UiSystem.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudId.h"
#include "ui/element/cHudWork.h"
#include "ui/screen/cHudScreen.h"

namespace {

// ResolvePart cuts part numbers to 16 bits, so a part of -1 in the file arrives as this value.
constexpr int kWholeElement = 0xFFFF;
constexpr std::uint32_t kNoElement = 0xFFFFFFFFu;
constexpr std::uint32_t kPartTracks = 0x800;
constexpr int kLastChapter = 18;

// Element action codes and screen action codes.
enum : int { kActPlay = 1, kActPattern = 2, kActVisible = 4, kActShowOther = 5, kActNumber = 6 };
enum : int { kScrJump = 1, kScrShare = 2, kScrPause = 3, kScrEvent = 4, kScrHook = 5 };
constexpr int kShareFlag1 = kValueShareFlag1, kShareValue0 = kValueShareFlag0;

// Offsets count from the start of an action's own parameter block, then or else, and not from the
// event record.
std::int32_t P(const std::uint8_t* params, std::size_t offset)
{
    return Htl::I32(params, offset);
}

// HtlPartRef: the part number, or the value of its value id plus the part
// base; cut to 16 bits.
int ResolvePart(const std::uint8_t* ref)
{
    // Value id 0 means the part is given directly. Otherwise a value of 3 with a part base of 40
    // gives part 43. The sum is made in 64 bits so that it cannot overflow before the cut.
    const int valueId = P(ref, HtlPartRef::kValueId);
    const std::int64_t part = valueId == 0 ? P(ref, HtlPartRef::kPart)
                                           : static_cast<std::int64_t>(cHudScreenTrack::GetValue(valueId)) +
                                                 P(ref, HtlPartRef::kPartBase);
    return static_cast<int>(static_cast<std::uint16_t>(part));
}

// Limits to 0 to 255: -5 gives 0 and 300 gives 255. The wide parameter lets the caller add a base
// and an offset without overflow first.
int ClampPriority(std::int64_t value)
{
    return value < 1 ? 0 : value > 254 ? 255 : static_cast<int>(value);
}

std::uint32_t MenuPressed()
{
    return gInputMapper.recordB.pressed;
}

std::uint32_t MenuRepeat()
{
    return gInputMapper.recordB.repeat;
}

// One start function shared by all tracks; while it is null, the event action does nothing.
cHudScreenTrack::cEventStart gScreenEventStart = nullptr;

int ItemSum(std::initializer_list<int> items)
{
    int sum = 0;
    for (int i : items)
        sum += ItemGetCount(i);
    return sum;
}

} // namespace

void cHudScreenTrack::SetEventStart(cEventStart start)
{
    gScreenEventStart = start;
}

// Forgets work_ without closing it, so a track that still holds an element must be closed before
// it is set up again.
void cHudScreenTrack::Init(const std::uint8_t* record, const std::uint8_t* keyTable, const std::uint8_t* eventTable)
{
    record_ = record;
    keyCount_ = Htl::I32(record, HtlTrack::kKeyCount);
    eventCount_ = Htl::I32(record, HtlTrack::kEventCount);
    // A negative count becomes 0: the loops then run no times and the null pointers set below are
    // not read.
    if (keyCount_ < 0)
        keyCount_ = 0;
    if (eventCount_ < 0)
        eventCount_ = 0;
    // The file check has placed both runs inside the file.
    keys_ = keyCount_ > 0 ? keyTable + static_cast<std::size_t>(Htl::I32(record, HtlTrack::kFirstKey)) * HtlKey::kSize
                          : nullptr;
    events_ = eventCount_ > 0
                  ? eventTable + static_cast<std::size_t>(Htl::I32(record, HtlTrack::kFirstEvent)) * HtlEvent::kSize
                  : nullptr;
    work_ = nullptr;
    keyHint_ = 0;
    // The kept end action belongs to the old record and must not answer for the new one.
    endActionFrame_ = kNoFrame;
}

int cHudScreenTrack::GetId() const
{
    return Htl::I32(record_, HtlTrack::kId);
}

std::uint32_t cHudScreenTrack::GetElementId() const
{
    return ByteLoad::LE32(record_ + HtlTrack::kElement);
}

int cHudScreenTrack::IsEnabled() const
{
    return Htl::I32(record_, HtlTrack::kEnabled) != 0 ? 1 : 0;
}

int cHudScreenTrack::IsControl() const
{
    return Htl::I32(record_, HtlTrack::kControl) != 0 ? 1 : 0;
}

const std::uint8_t* cHudScreenTrack::GetKey(int i) const
{
    return i >= 0 && i < keyCount_ ? keys_ + static_cast<std::size_t>(i) * HtlKey::kSize : nullptr;
}

// With five keys and the last hit at 3, the order is 3, 4, 0, 1, 2. If two keys share an id, the
// one found therefore depends on the previous search.
const std::uint8_t* cHudScreenTrack::FindKey(int keyId) const
{
    // Events name their keys mostly in key order: the search starts at the
    // key found last and goes round once.
    for (int n = 0, i = keyHint_; n < keyCount_; ++n, i = i + 1 < keyCount_ ? i + 1 : 0) {
        const std::uint8_t* k = keys_ + static_cast<std::size_t>(i) * HtlKey::kSize;
        if (Htl::I32(k, HtlKey::kId) == keyId) {
            keyHint_ = i;
            return k;
        }
    }
    return nullptr;
}

// The first enabled key in record order wins. The start counts and the end does not: a key from 10
// to 20 covers frames 10 to 19. index is left untouched when no key covers the frame.
const std::uint8_t* cHudScreenTrack::FindCoveringKey(int frame, int* index) const
{
    for (int i = 0; i < keyCount_; ++i) {
        const std::uint8_t* k = GetKey(i);
        if (Htl::I32(k, HtlKey::kEnabled) != 0 && Htl::I32(k, HtlKey::kStart) <= frame &&
            frame < Htl::I32(k, HtlKey::kEnd)) {
            if (index != nullptr)
                *index = i;
            return k;
        }
    }
    return nullptr;
}

// An end action belongs to the last frame its key covers, so a key ending at 20 gives it at 19.
// Update fills the same two fields, which makes a call for the frame just played free of any
// search.
int cHudScreenTrack::GetEndAction(int frame) const
{
    // The records never change: the answer for a frame is kept.
    if (frame == endActionFrame_)
        return endAction_;
    endActionFrame_ = frame;
    endAction_ = 0;
    for (int i = 0; i < keyCount_; ++i) {
        const std::uint8_t* k = GetKey(i);
        const int action = Htl::I32(k, HtlKey::kEndAction);
        if (Htl::I32(k, HtlKey::kEnabled) != 0 && action != 0 &&
            static_cast<std::int64_t>(Htl::I32(k, HtlKey::kEnd)) - 1 == frame)
            return endAction_ = action;
    }
    return 0;
}

void cHudScreenTrack::Close()
{
    if (work_ == nullptr)
        return;
    // The owner is told first, while GetWork still gives the open element. Clearing work_ at the
    // end makes a second Close do nothing, so the owner hears of each element's end once.
    if (owner_ != nullptr)
        owner_->OnTrackEnd(GetId());
    work_->Close();
    HudSystem::ReleaseWork(work_);
    work_ = nullptr;
}

// One play step of the track. In: the frame and the frame before it (16
// bits each). Out: the element made or closed by key coverage, its
// priority, the start and key events; the end action at frame.
int cHudScreenTrack::Update(int frameIn, int previousIn)
{
    // Only the low 16 bits count, read as signed: 0xFFFF is frame -1.
    const int f = static_cast<std::int16_t>(frameIn), p = static_cast<std::int16_t>(previousIn);
    // One pass over the keys: the covering key and the end action at f.
    const std::uint8_t* key = nullptr;
    // The covering key and the end action are looked for separately, and each takes the first
    // match in record order. With overlapping keys they can come from different ones.
    int endAction = 0;
    for (int i = 0; i < keyCount_; ++i) {
        const std::uint8_t* k = keys_ + static_cast<std::size_t>(i) * HtlKey::kSize;
        if (Htl::I32(k, HtlKey::kEnabled) == 0)
            continue;
        const std::int64_t end = Htl::I32(k, HtlKey::kEnd);
        if (key == nullptr && Htl::I32(k, HtlKey::kStart) <= f && f < end)
            key = k;
        const int action = Htl::I32(k, HtlKey::kEndAction);
        if (endAction == 0 && action != 0 && end - 1 == f)
            endAction = action;
    }
    // Keeps the answer for GetEndAction, which would otherwise go through the keys again for this
    // frame.
    endActionFrame_ = f;
    endAction_ = endAction;
    // A gap between keys closes the element, and the next key makes a new one. Key events are not
    // run on such a frame, even on a control track.
    if (key == nullptr) {
        Close();
        return endAction;
    }
    const std::uint32_t elementId = GetElementId();
    const int base = Htl::I32(key, HtlKey::kPriorityBase), offset = Htl::I32(key, HtlKey::kPriorityOffset);
    // Made only when none is held, so keys that follow each other without a gap share one element.
    // A control track holds no element and only runs events.
    if (elementId != kNoElement && IsControl() == 0 && work_ == nullptr) {
        // A base of -1 stands for the element's default priority; the key's offset is added to
        // either.
        const std::int64_t start =
            static_cast<std::int64_t>(base == -1 ? HudId::GetDefaultPriority(elementId) : base) + offset;
        work_ = HudSystem::CreateWork(elementId, ClampPriority(start));
        // Start events come before OnTrackStart, so what the screen sets up there is applied on
        // top of them. The screen is called even if work_ is null, so its override has to check
        // the element.
        RunStartEvents();
        if (owner_ != nullptr)
            owner_->OnTrackStart(GetId());
    }
    // Set again in every step, because the covering key can change while the element stays.
    if (IsControl() == 0 && work_ != nullptr) {
        if (base == -1)
            work_->SetPriorityOffset(offset, static_cast<std::int64_t>(elementId));
        else
            work_->SetPriority((base + offset) & 0xFF);
    }
    RunKeyEvents(f, p);
    return endAction;
}

// Key id -1 marks a start event. RunKeyEvents passes over these, so they run when the element is
// made and not again while it lives.
void cHudScreenTrack::RunStartEvents()
{
    if (IsControl() == 0 && work_ == nullptr)
        return;
    for (int i = 0; i < eventCount_; ++i) {
        const std::uint8_t* e = events_ + static_cast<std::size_t>(i) * HtlEvent::kSize;
        if (Htl::I32(e, HtlEvent::kEnabled) != 0 && Htl::I32(e, HtlEvent::kSuppressed) == 0 &&
            Htl::I32(e, HtlEvent::kKeyId) == -1)
            RunEvent(e);
    }
}

// A one-shot event runs in the step that moves the playhead off its
// trigger frame; a continuous one in every step inside its key.
void cHudScreenTrack::RunKeyEvents(int f, int p)
{
    if (IsControl() == 0 && work_ == nullptr)
        return;
    for (int i = 0; i < eventCount_; ++i) {
        const std::uint8_t* e = events_ + static_cast<std::size_t>(i) * HtlEvent::kSize;
        const int keyId = Htl::I32(e, HtlEvent::kKeyId);
        // Disabled and suppressed events are dropped before the key search, as are start events.
        if (Htl::I32(e, HtlEvent::kEnabled) == 0 || Htl::I32(e, HtlEvent::kSuppressed) != 0 || keyId == -1)
            continue;
        const std::uint8_t* k = FindKey(keyId);
        if (k == nullptr)
            continue;
        const std::int64_t start = Htl::I32(k, HtlKey::kStart), end = Htl::I32(k, HtlKey::kEnd);
        // The trigger is kept inside the key. For a key from 10 to 20, offset 3 gives 13, offset
        // -5 gives 10 and offset 50 gives 20.
        std::int64_t t = start + Htl::I32(e, HtlEvent::kFrameOffset);
        if (t < start)
            t = start;
        if (t > end)
            t = end;
        const bool continuous = (Htl::I32(e, HtlEvent::kFlags) & HtlEvent::kContinuous) != 0;
        // With the trigger at 13, a one-shot event runs in the step from 13 to 14, and also in a
        // jump from 13 to another covered frame. A playhead standing still does not run it, nor
        // does a jump across 13. A continuous event that meets both tests still runs once in the
        // step.
        if ((continuous && start <= f && f < end) || (t == p && f != p))
            RunEvent(e);
    }
}

void cHudScreenTrack::RunEvent(const std::uint8_t* e)
{
    const int kind = Htl::I32(e, HtlEvent::kCondition);
    const int c = EvaluateCondition(e);
    const int thenCode = Htl::I32(e, HtlEvent::kThen), elseCode = Htl::I32(e, HtlEvent::kElse);
    const bool takeThen = c != 0 || kind == 0;
    // Target 0 is the track's element, any other value the screen. For the element, the then
    // action also runs when the condition fails and the else code is 0; for the screen, an else
    // code of 0 does nothing.
    if (Htl::I32(e, HtlEvent::kTarget) == 0) {
        if (!takeThen && elseCode != 0)
            RunElementAction(elseCode, e + HtlEvent::kElseParams);
        else
            RunElementAction(thenCode, e + HtlEvent::kThenParams);
        return;
    }
    if (takeThen)
        RunScreenAction(thenCode, e + HtlEvent::kThenParams);
    else
        RunScreenAction(elseCode, e + HtlEvent::kElseParams);
}

int cHudScreenTrack::EvaluateCondition(const std::uint8_t* e) const
{
    const int kind = Htl::I32(e, HtlEvent::kCondition);
    const auto pressed = [](std::uint32_t mask) { return (MenuPressed() & mask) != 0 ? 1 : 0; };
    const auto repeat = [](std::uint32_t mask) { return (MenuRepeat() & mask) != 0 ? 1 : 0; };
    // Compares two values from GetValue; kinds 104 and 105 test only the first. An unknown value
    // id reads as -1, so it counts as not zero for kind 104.
    if (kind >= 100 && kind <= 105) {
        const int a = GetValue(Htl::I32(e, HtlEvent::kValueA)), b = GetValue(Htl::I32(e, HtlEvent::kValueB));
        switch (kind) {
        case 100: return b < a ? 1 : 0;
        case 101: return a < b ? 1 : 0;
        case 102: return a == b ? 1 : 0;
        case 103: return a != b ? 1 : 0;
        case 104: return a != 0 ? 1 : 0;
        default: return a == 0 ? 1 : 0;
        }
    }
    // Eight kinds for eight neighbouring bits: 11 tests 0x100, 14 tests 0x800 and 18 tests 0x8000.
    if (kind >= 11 && kind <= 18)
        return pressed(0x100u << (kind - 11));
    // Kinds 1 to 4 accept either of two bits. The high bits are not in the order of the low ones:
    // 0x4 goes with 0x80000 and 0x8 with 0x40000. Kinds 5 and 6 test the repeat of the bits that
    // kinds 13 and 16 test as pressed.
    switch (kind) {
    case 0: return 1;
    case 1: return repeat(0x1 | 0x10000);
    case 2: return repeat(0x2 | 0x20000);
    case 3: return repeat(0x4 | 0x80000);
    case 4: return repeat(0x8 | 0x40000);
    case 5: return repeat(0x400);
    case 6: return repeat(0x2000);
    case 7: return pressed(0x10);
    case 8: return pressed(0x20);
    case 9: return pressed(0x40);
    case 10: return pressed(0x80);
    // Query can change the screen as well as answer: cHudScreenTitle100 sets its answer word when
    // asked this.
    case 201: return owner_ != nullptr && owner_->Query(Htl::I32(e, HtlEvent::kConditionParam)) != 0 ? 1 : 0;
    default: return 0;
    }
}

int cHudScreenTrack::GetValue(int id)
{
    // Item ids are one continuous run and are tested first, so a case in the switch below with an
    // id in that range would not be reached.
    if (id >= kValueItemFirst && id <= kValueItemLast)
        return ItemGetCount(id - kValueItemFirst);
    switch (id) {
    case kValueSelectionA:
    case kValueSelectionA2: return MenuRoomSelection::Get(0);
    case kValueSelectionB:
    case kValueSelectionB2: return MenuRoomSelection::Get(1);
    case kValueShareFlag2: return MenuShareState::GetFlag(2);
    case 201:
    case 204:
    case 300:
    case 301:
    case 400:
    case 500: return 1;
    case kValueShareFlag3: return MenuShareState::GetFlag(3);
    case kValueShareFlag4: return MenuShareState::GetFlag(4);
    // These ids give the total of several items: counts of 2, 0 and 1 for items 28, 27 and 26 make
    // 624 read 3.
    case 620: return ItemSum({21, 20});
    case 621: return ItemGetCount(22);
    case 622: return ItemSum({24, 23});
    case 623: return ItemGetCount(25);
    case 624: return ItemSum({28, 27, 26});
    case 625: return ItemGetCount(29);
    case 626: return ItemSum({32, 31, 30});
    case 627: return ItemGetCount(33);
    case 628: return ItemSum({36, 35, 34});
    case 629: return ItemGetCount(37);
    case 630: return ItemGetCount(38);
    case 631: return ItemGetCount(39);
    case kValueChapter: return SceneManager::GetChapter();
    case kValueChapterStep: {
        const int chapter = SceneManager::GetChapter();
        // Gives the chapter after the current one: 5 reads as 6. The last chapter, 18, and -1 stay
        // as they are.
        return chapter == -1 || chapter == kLastChapter ? chapter : chapter + 1;
    }
    case kValueDifficulty: return gGameProgress.difficulty;
    case kValueShareFlag1: return MenuShareState::GetFlag(1);
    case kValueShareFlag0: return MenuShareState::GetFlag(0);
    default: return -1;
    }
}

void cHudScreenTrack::RunElementAction(int code, const std::uint8_t* params)
{
    cHudWork* w = work_;
    // Also covers control tracks, where element actions have nothing to work on.
    if (w == nullptr)
        return;
    switch (code) {
    case kActPlay: {
        const int part = ResolvePart(params);
        if (part == kWholeElement)
            w->PlayAll(P(params, 0x20) & 0xFF);
        else
            w->PlayPart(part, P(params, 0x20) & 0xFF, P(params, 0x2C));
        // Only a frame above 0 is applied; otherwise the part keeps the position the play call
        // gave it.
        if (P(params, 0x24) > 0)
            w->SetPartTrackFrame(part, static_cast<float>(P(params, 0x24)), kPartTracks, 0);
        break;
    }
    case kActPattern: {
        const int part = ResolvePart(params);
        if (part == kWholeElement)
            break;
        // The pattern is cut to signed 16 bits, so 0xFFFF means -1, keep the pattern and change
        // only the cell. The reset is chosen by the raw cell, before the offset is added. The
        // shown cell wraps at 256: cell 250 with offset 10 shows 4.
        const int cell = P(params, 0x20), pattern = static_cast<std::int16_t>(P(params, 0x24));
        const int shown = (cell + P(params, 0x28)) & 0xFF;
        if (cell == -1)
            w->ResetPartPattern(part);
        else if (pattern == -1)
            w->SetPartCell(part, shown, 1, 0);
        else
            w->SetPartPattern(part, pattern, shown, 1, 0);
        break;
    }
    case kActVisible: {
        const int part = ResolvePart(params);
        if (part == kWholeElement)
            w->SetAllVisible(P(params, 0x20));
        else
            w->SetPartVisible(part, P(params, 0x20), P(params, 0x24));
        break;
    }
    case kActShowOther: {
        const int part = ResolvePart(params);
        if (part == kWholeElement)
            break;
        // The second part reference names the source part and is resolved like the first, so it
        // can come from a value too.
        const int source = ResolvePart(params + 2 * HtlPartRef::kSize), sourceTrack = P(params, 0x40);
        const int mode = P(params, 0x44) & 0xFF, withChildren = P(params, 0x58);
        const auto extra = static_cast<std::uint32_t>(P(params, 0x48));
        // Source track -1 takes the part from this track's own element; any other id is looked up
        // through the owner.
        if (sourceTrack == -1) {
            w->ShowPartAs(part, source, mode, withChildren, kPartTracks, extra);
        } else {
            const cHudScreenTrack* t = owner_ != nullptr ? owner_->FindTrack(sourceTrack) : nullptr;
            // The other track must hold an element at this moment. If not, the whole action is
            // dropped, along with the start frame below.
            if (t == nullptr || t->GetWork() == nullptr)
                break;
            w->ShowPartFrom(part, t->GetWork(), source, mode, withChildren, kPartTracks, extra);
        }
        if (P(params, 0x4C) > 0)
            w->SetPartTrackFrame(part, static_cast<float>(P(params, 0x4C)), kPartTracks, 0);
        break;
    }
    case kActNumber: {
        const int valueId = P(params, 0x24);
        // The fixed number and the value are added, so 100 with a value of 5 shows 105; value id 0
        // adds nothing. The sum is 64 bits wide and then cut to 32.
        const std::int64_t value = static_cast<std::int64_t>(P(params, 0x20)) + (valueId != 0 ? GetValue(valueId) : 0);
        w->ShowNumber(static_cast<std::uint32_t>(value), P(params, 0x28), P(params, 0x00), P(params, 0x04),
                      P(params, 0x08), P(params, 0x0C), P(params, 0x10), P(params, 0x14), -1, -1, -1);
        break;
    }
    default: break;
    }
}

// Needs no element, so these actions work on control tracks too. Jump and hook also need an owner
// and are skipped without one.
void cHudScreenTrack::RunScreenAction(int code, const std::uint8_t* params)
{
    switch (code) {
    case kScrJump:
        if (owner_ != nullptr) {
            // Track -1 means the key is looked for in the track that runs the event.
            const int track = P(params, 0x04);
            owner_->JumpToKey(track == -1 ? GetId() : track, P(params, 0x00), P(params, 0x08));
        }
        break;
    case kScrShare: {
        // The selector uses the same ids as GetValue: one sets share flag 1, the other share value
        // 0. Other selectors change nothing.
        const int selector = P(params, 0x00), value = P(params, 0x08);
        if (selector == kShareFlag1)
            MenuShareState::SetFlag(1, value);
        else if (selector == kShareValue0)
            MenuShareState::SetValue(0, value);
        break;
    }
    case kScrPause:
        // The bit stays as set after the event has run, so the timeline needs a second pause
        // action with 0 to clear it.
        if (P(params, 0x00) != 0)
            GameFlags::SetBits(2, HudPauseBit);
        else
            GameFlags::ClearBits(2, HudPauseBit);
        break;
    case kScrEvent:
        if (gScreenEventStart != nullptr)
            gScreenEventStart(P(params, 0x00) != 0 ? 1 : 0, P(params, 0x04), 0);
        break;
    case kScrHook:
        if (owner_ != nullptr)
            owner_->OnHook(P(params, 0x00));
        break;
    default: break;
    }
}
