/*
 * Plays scripted events in two slots of one static state block, a foreground and a background one.
 * Play and PlaySecond copy the event's script and hook row into a slot, and each Step then moves
 * both slots on by a frame until the length runs out or a skip ends them. Scripts and hook lists
 * must be registered before an event starts, since a slot looks them up only then. Of the two
 * slots, only the foreground raises a game flag and reports a skip result. Most of the global
 * functions at the end forward to this player.
 */
#include "event/RoomEventScript.h"

#include "esp/EspCallEffect.h"
#include "event/EventPlayer.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "scene/GameProgress.h"
#include "scene/SceneManager.h"

#include <iterator>

namespace RoomEventScript {
namespace {

constexpr int kScriptedWord = 2;
constexpr std::uint32_t kScriptedNumbered = 0x40000000;
constexpr std::uint32_t kScriptedSoft = 0x400000;
constexpr int kPreloadNumbers = 256;
constexpr std::int32_t kListEnd = -1;
constexpr cScript kOneFrame{0, 0, 1, nullptr, 0, 0};

struct cHookList {
    int room;
    const EventConfigRow* rows;
};

// One playing event: its script and hooks copied at its start.
struct cPlaying {
    int active = 0;
    int foreground = 0;
    // Kept apart from the frame count because the start hook waits for the first Step instead of
    // running inside Play.
    int started = 0;
    int frame = 0;
    int skipped = 0;
    cScript script = kOneFrame;
    // The default row has only null hooks, so an event without a registered row still plays
    // through its frames.
    EventConfigRow row{kListEnd, 0, nullptr, nullptr, nullptr, nullptr};
    EventHookArgs args;
};

struct cScripted {
    cScript scripts[kMaxScripts] = {};
    int scriptCount = 0;
    cHookList lists[kMaxHookLists] = {};
    int listCount = 0;
    cPlaying foreground;
    cPlaying background;
    // One bit per event, highest bit first: 256 numbers fill eight words for each kind.
    std::uint32_t preloads[2][kPreloadNumbers / 32] = {};
};

cScripted gScripted;

std::uint32_t PlayingBit(int kind)
{
    return kind == 0 ? kScriptedNumbered : kScriptedSoft;
}

const cScript& ScriptOf(int kind, int number)
{
    for (int i = 0; i < gScripted.scriptCount; ++i)
        if (gScripted.scripts[i].kind == kind && gScripted.scripts[i].number == number)
            return gScripted.scripts[i];
    return kOneFrame;
}

const EventConfigRow* FirstRow(const EventConfigRow* rows, int number)
{
    for (const EventConfigRow* r = rows; r != nullptr && r->event != kListEnd; ++r)
        if (r->event == number)
            return r;
    return nullptr;
}

void Begin(cPlaying& p, int kind, int number, int foreground)
{
    // Wipes the last playback first, or its frame count, started mark and hook row would carry
    // over.
    p = cPlaying{};
    p.active = 1;
    p.foreground = foreground;
    p.script = ScriptOf(kind, number);
    // The one-frame fallback carries kind 0 and number 0, so the keys asked for are written over
    // it; Matches and Finish rely on them.
    p.script.kind = kind;
    p.script.number = number;
    if (p.script.frames < 1)
        p.script.frames = 1;
    p.skipped = p.script.skipped;
    // A skipped event of a skip chain skips the ones after it.
    if (foreground && EventPlayer::Instance().IsChainSkipped())
        p.skipped = 1;
    // The row is copied, so RemoveHookList during playback does not take the hooks from a running
    // event.
    if (const EventConfigRow* row = FindHooks(kind, number))
        p.row = *row;
    p.args.Place(kind, number, 0, 0.0f);
    if (foreground)
        GameFlags::SetBits(kScriptedWord, PlayingBit(kind));
}

void Finish(cPlaying& p)
{
    // The end hook runs while the slot is still active and the foreground bit still up, so
    // starting another event in the same slot from the hook is refused.
    if (p.row.end != nullptr)
        p.row.end(p.args);
    if (p.foreground) {
        GameFlags::ClearBits(kScriptedWord, PlayingBit(p.script.kind));
        EventPlayer::Instance().SetLastSkipped(p.skipped);
    }
    p.active = 0;
}

// The playhead at frame f of the playback.
void Place(cPlaying& p, int f)
{
    const cScript& s = p.script;
    if (s.points != nullptr && static_cast<std::size_t>(f) < s.pointCount) {
        p.args.Place(s.kind, s.number, s.points[f].cut, s.points[f].time);
        return;
    }
    if (s.points != nullptr && s.pointCount > 0) {
        const cPoint& last = s.points[s.pointCount - 1];
        // Past the points, time grows by one a frame: with three points, the last at time 10,
        // frame 3 gives 10 + (3 + 1 - 3) = 11 and frame 4 gives 12.
        p.args.Place(s.kind, s.number, last.cut, last.time + static_cast<float>(f + 1 - int(s.pointCount)));
        return;
    }
    p.args.Place(s.kind, s.number, 0, static_cast<float>(f));
}

void StepOne(cPlaying& p)
{
    if (!p.active)
        return;
    if (!p.started) {
        p.started = 1;
        if (p.row.start != nullptr)
            p.row.start(p.args);
    }
    // A skipped event still gets its start and end hooks, both in its first Step, but no frame or
    // code hook.
    if (p.skipped) {
        Finish(p);
        return;
    }
    Place(p, p.frame);
    if (p.row.frame != nullptr)
        p.row.frame(p.args);
    const cScript& s = p.script;
    // The code hook follows the frame hook and fires only on frames with a point of their own, not
    // on those continued past the last point.
    if (p.row.code != nullptr && s.points != nullptr && static_cast<std::size_t>(p.frame) < s.pointCount &&
        s.points[p.frame].value != kNoValue)
        p.row.code(p.args.GetCutNumber(), p.args.GetCutTime(), s.points[p.frame].value);
    // A length of 3 plays frames 0, 1 and 2 and finishes within the third Step.
    if (++p.frame >= s.frames)
        Finish(p);
}

bool Matches(const cPlaying& p, int kind, int number)
{
    // A finished slot keeps its kind and number, so the active test is what stops it from
    // matching.
    return p.active && p.script.kind == kind && p.script.number == number;
}

std::uint32_t* PreloadWord(int kind, int number)
{
    if ((kind != 0 && kind != 1) || number < 0 || number >= kPreloadNumbers)
        return nullptr;
    return &gScripted.preloads[kind][number / 32];
}

} // namespace

int SetScript(const cScript& script)
{
    // Replacing in place lets a full table still accept a new script for an event it already
    // holds.
    for (int i = 0; i < gScripted.scriptCount; ++i)
        if (gScripted.scripts[i].kind == script.kind && gScripted.scripts[i].number == script.number) {
            gScripted.scripts[i] = script;
            return 1;
        }
    if (gScripted.scriptCount == kMaxScripts)
        return 0;
    gScripted.scripts[gScripted.scriptCount++] = script;
    return 1;
}

void ClearScripts()
{
    gScripted.scriptCount = 0;
}

int AddHookList(int room, const EventConfigRow* rows)
{
    if (rows == nullptr || gScripted.listCount == kMaxHookLists)
        return 0;
    gScripted.lists[gScripted.listCount++] = cHookList{room, rows};
    return 1;
}

void RemoveHookList(const EventConfigRow* rows)
{
    // Closes the gaps while keeping the order, which decides the winner in FindHooks; every entry
    // with this pointer goes.
    int kept = 0;
    for (int i = 0; i < gScripted.listCount; ++i)
        if (gScripted.lists[i].rows != rows)
            gScripted.lists[kept++] = gScripted.lists[i];
    gScripted.listCount = kept;
}

const EventConfigRow* FindHooks(int kind, int number)
{
    if (kind != 0 && kind != 1)
        return nullptr;
    const int room = kind == 0 ? kChapterList : SceneManager::GetRoomId();
    const EventConfigRow* found = nullptr;
    // The search runs on after a match so that a later list overrides an earlier one; within a
    // list the first row wins.
    for (int i = 0; i < gScripted.listCount; ++i)
        if (gScripted.lists[i].room == room)
            if (const EventConfigRow* row = FirstRow(gScripted.lists[i].rows, number))
                found = row;
    return found;
}

int Play(int kind, int number)
{
    if (gScripted.foreground.active) {
        HwDebugPrint("[RoomEventScript] event %d:%02x not started: %d:%02x plays", kind, number,
                     gScripted.foreground.script.kind, gScripted.foreground.script.number);
        return 0;
    }
    Begin(gScripted.foreground, kind, number, 1);
    return 1;
}

int PlaySecond(int kind, int number)
{
    if (gScripted.background.active)
        return 0;
    Begin(gScripted.background, kind, number, 0);
    return 1;
}

void Step()
{
    StepOne(gScripted.foreground);
    // Stepped second, so a background event started by a foreground hook gets its first frame in
    // the same Step.
    StepOne(gScripted.background);
}

int IsPlaying(int kind, int number)
{
    return Matches(gScripted.foreground, kind, number) || Matches(gScripted.background, kind, number) ? 1 : 0;
}

int IsBusy()
{
    return gScripted.foreground.active;
}

int IsPreloaded(int kind, int number)
{
    const std::uint32_t* word = PreloadWord(kind, number);
    // Number 37 is tested in word 1 with 0x80000000 >> 5, or 0x04000000.
    return word != nullptr && (*word & (0x80000000u >> (number % 32))) != 0 ? 1 : 0;
}

int MarkPreloaded(int kind, int number)
{
    std::uint32_t* word = PreloadWord(kind, number);
    if (word == nullptr)
        return 0;
    *word |= 0x80000000u >> (number % 32);
    return 1;
}

void Reset()
{
    // The bit is lowered before the wipe because the kind is needed to choose it. End hooks are
    // not run and no skip result is passed on.
    if (gScripted.foreground.active)
        GameFlags::ClearBits(kScriptedWord, PlayingBit(gScripted.foreground.script.kind));
    gScripted = cScripted{};
}

} // namespace RoomEventScript

namespace {
cEventHooks gEventHooks;
} // namespace

int IsRoomEventRowLive(const RoomEventRow& row)
{
    if (row.flags & RoomEventRow::kAlways)
        return 1;
    // With both flags -1 neither test can fail, so such a row is live even without kAlways.
    return (row.appearFlag == -1 || IsProgressFlagSet(row.appearFlag)) &&
                   (row.vanishFlag == -1 || !IsProgressFlagSet(row.vanishFlag))
               ? 1
               : 0;
}

int PreloadEvent(int kind, int number)
{
    // The scripted events need no pack: ready once asked for.
    return RoomEventScript::MarkPreloaded(kind, number);
}

int EventPlayerIsBusy()
{
    return RoomEventScript::IsBusy();
}

int StartEventNoWait(int kind, int number, int)
{
    return RoomEventScript::Play(kind, number);
}

int StartEventModule(int kind, int number, int)
{
    return RoomEventScript::PlaySecond(kind, number);
}

int IsEventModulePlaying(int kind, int number)
{
    return RoomEventScript::IsPlaying(kind, number);
}

cObj* FindEventActor(int, int, std::uint32_t, int)
{
    return nullptr;
}

void FadeCoreEffect(int frames)
{
    constexpr int kCoreEffectKey = 0x80021;
    if (frames <= 0)
        EspManager::KillByKey(kCoreEffectKey, nullptr, 1);
    else
        EspManager::FadeByKey(0.0f, static_cast<float>(frames), kCoreEffectKey, nullptr, 1);
}

void EventHooksInstall(void (*pause)(), int (*running)(), void (*skip)())
{
    // One set is held at a time: installing again replaces all three callbacks, including with
    // null.
    gEventHooks = cEventHooks{pause, running, skip};
    GameFlags::SetBits(2, 0x40000000);
}

void EventHooksRemove()
{
    gEventHooks = cEventHooks{};
    GameFlags::ClearBits(2, 0x40000000);
}

const cEventHooks& InstalledEventHooks()
{
    return gEventHooks;
}
