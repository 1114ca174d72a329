/*
 * Runs a music list inside a room with a jukebox prop. BeginLoad and IsReady bring in the shared
 * gallery layouts, Start registers the intro event's hook, and Update starts SoundTask once no
 * script holds control. SoundTask plays the intro, opens the list, then handles one input per
 * frame until the player leaves. The member track is the state the loop turns on: -1 means
 * stopped, any other value is the track last started, whether it still sounds or not.
 */
#include "room/cRa30.h"

#include "esp/EspCallEffect.h"
#include "event/EventHookTables.h"
#include "gimmick/high/gm1101.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/cInputMapper.h"
#include "obj/ObjManager.h"
#include "room/Gallery.h"
#include "scene/RoomScriptLibrary.h"
#include "sound/SoundApi.h"
#include "ui/GalleryScreens.h"
#include "ui/hud/HudFacade.h"

namespace {

constexpr std::uint32_t kA30StopBit = 0x40;
constexpr int kA30FirstPageEvent = 10, kA30LastPageEvent = 16;

const EventHooks kA30Hooks{nullptr, nullptr, cRa30::Event16Param, nullptr};

// The input mapper's button mask of a mask number (0 past its table).
std::uint32_t A30Mask(int n)
{
    // Mask numbers outside the mapper's table give 0, so such an event sets no bits.
    return n >= 0 && n < kGameButtonCount ? gInputMapper.padMask[n] : 0;
}

cRa30::TrackQuery gA30TrackQuery = nullptr;

int A30TrackPlaying(int track)
{
    // A negative track means nothing was started, so neither the query nor the sound manager is
    // asked.
    if (track < 0)
        return 0;
    if (gA30TrackQuery != nullptr)
        return gA30TrackQuery(track);
    return SoundBgmHasTrack(0, track) != 0 ? 1 : 0;
}

} // namespace

void cRa30::SetTrackQuery(TrackQuery query)
{
    gA30TrackQuery = query;
}

int cRa30::NextAutoIndex(int cursor)
{
    // Two indices are tried, cursor + 1 and then 0. After index 5 comes 6 if it has a track, else
    // 0; if index 0 has none either the result is -1. A cursor of -1 starts at index 0.
    int next = cursor + 1;
    if (Gallery::TrackOfIndex(next) == -1)
        next = 0;
    return Gallery::TrackOfIndex(next) == -1 ? -1 : next;
}

cRa30::cInputBits cRa30::SoundGalleryInput(int event)
{
    cInputBits bits{0, 0, -1};
    switch (event) {
    case 0: bits.trigger = A30Mask(41); break;
    case 1: bits.trigger = A30Mask(40); break;
    case 2: bits.trigger = A30Mask(28); break;
    case 3: bits.trigger = kA30StopBit; break;
    case 4: bits.trigger = A30Mask(27); break;
    case 5: bits.second = A30Mask(33); break;
    case 6: bits.second = A30Mask(34); break;
    case 7:
        // The page is turned here, and page stays -1 if there was no further one.
        bits.page = SoundList::NextPage() != 0 ? SoundList::Page() : -1;
        bits.second = A30Mask(34);
        break;
    default:
        if (event >= kA30FirstPageEvent && event <= kA30LastPageEvent) {
            // Events 10 to 16 stand for pages 0 to 6, so event 12 steps to page 2. Both loops also
            // end when the list refuses to turn, so the page reported is the one really reached.
            const int page = event - kA30FirstPageEvent;
            while (SoundList::Page() < page && SoundList::NextPage() != 0) {
            }
            while (SoundList::Page() > page && SoundList::PrevPage() != 0) {
            }
            bits.page = SoundList::Page();
        }
        break;
    }
    return bits;
}

void cRa30::BeginLoad()
{
    Gallery::RequestLayouts();
}

int cRa30::IsReady()
{
    return Gallery::AreLayoutsReady();
}

void cRa30::Start()
{
    Gallery::Enter();
    HudSetDisabled(1);
    RegisterEventHooks(1, kRoom, kIntroEvent, kA30Hooks);
}

void cRa30::Update()
{
    if (ScenarioManager::IsScriptControlHeld() != 0)
        return;
    StartScript(&cRa30::SoundTask, 0, 0);
}

void cRa30::Release()
{
    // The hooks were registered in Start and are taken back before the list and layouts go.
    UnregisterEventHooks(kA30Hooks);
    SoundList::Close(list);
    Gallery::ReleaseLayouts();
    GalleryState& state = Gallery::State();
    // An item already set is kept. The gallery menu takes 0 as a first visit and plays its extra
    // movie, so a nonzero item also skips that.
    if (state.returnItem == 0)
        state.returnItem = kReturnItem;
    Gallery::Leave(0);
}

void cRa30::Event16Param(int, float, int)
{
    // Static, so the address handed to the effect stays valid after the hook returns.
    static TimeScaleHandle scale;
    scale.SetChannel(kTimeScaleChannel);
    scale.BlendOwnScale(1.0f, 0.0f);
    EspManager::CallEffect(nullptr, kEffectOwner, 0, &scale, nullptr, nullptr, nullptr, -1, nullptr, 0);
}

void cRa30::PlayTrack(int playTrack)
{
    SoundBgmStopOthersNow(-1);
    // The play flag is fixed from the mode at the moment the track starts.
    trackHandle = SoundBgmPlay(0, playTrack, continuous != 0 ? kFlagContinuous : kFlagSingle);
    HwDebugPrint("[Ra30] track %d (index %d)", playTrack, cursorIndex);
    // Without a jukebox the music plays all the same and just the animation is left out.
    if (gm1101* j = AsGm1101(jukebox)) {
        j->PlayIntro();
        j->ShowPanel(SoundList::Page());
    }
}

void cRa30::SoundTask(int)
{
    ScenarioManager::PlayEventAndWait(1, kIntroEvent);
    ScriptBeginControl(kListControl);
    list = SoundList::Create();
    jukebox = ObjManager::FindActiveById(gm1101::kId);
    cursorIndex = -1;
    track = -1;
    bool decided = false;
    bool autoPlay = false;
    while (list != nullptr) {
        ScenarioManager::Wait(1);
        // The list is looked up again after the wait, before the pointer is used, and the loop
        // ends if it has gone.
        if (SoundList::Find() == nullptr)
            break;
        SoundList::Update(list);
        // Read before the input is handled, so cancel is judged by what sounded as the frame
        // began.
        const bool playing = A30TrackPlaying(track) != 0;
        if (Gallery::IsDecidePressed() != 0) {
            cursorIndex = SoundList::Cursor();
            track = Gallery::TrackOfIndex(cursorIndex);
            // The chosen track is stopped with a zero fade time and a few frames pass before it
            // starts, also when it is the one already playing.
            SoundBgmStopTrack(0, track, 0.0f);
            ScenarioManager::Wait(kDecideWait);
            PlayTrack(track);
            decided = autoPlay = true;
        } else if (Gallery::IsPagePrevPressed() != 0) {
            SoundList::PrevPage();
        } else if (Gallery::IsPageNextPressed() != 0) {
            // Cancel during play lands here and sets track to -1, so a second cancel finds nothing
            // playing and leaves the room.
            SoundList::NextPage();
        } else if (Gallery::IsStopPressed() != 0 || (Gallery::IsCancelPressed() != 0 && playing)) {
            // The first stop after a decide fades over 180; a further stop finds decided cleared
            // and cuts the sound at once.
            if (decided) {
                SoundBgmStopOthers(-1, kDecidedStop);
                decided = false;
            } else {
                SoundBgmStopOthersNow(-1);
            }
            if (gm1101* j = AsGm1101(jukebox))
                j->StopMotion();
            HwDebugPrint("[Ra30] stopped");
            track = -1;
            autoPlay = false;
        } else if (Gallery::IsModePressed() != 0) {
            continuous = continuous != 0 ? 0 : 1;
            if (playing)
                SoundBgmSetTrackFlags(static_cast<std::int32_t>(trackHandle), continuous);
        } else if (Gallery::IsCancelPressed() != 0) {
            break;
        }
        if (continuous != 0 && autoPlay && A30TrackPlaying(track) == 0) {
            // The list cursor moves along if it still rests on the track that ended. If the player
            // has moved it from row 5 to row 9, it stays on 9 while row 6 plays.
            if (cursorIndex == SoundList::Cursor())
                SoundList::Advance();
            // A table without any track stops continuous play.
            const int next = NextAutoIndex(cursorIndex);
            if (next < 0) {
                autoPlay = false;
                track = -1;
            } else {
                cursorIndex = next;
                track = Gallery::TrackOfIndex(cursorIndex);
                PlayTrack(track);
            }
        }
        // The list shows stopped when track is -1, not when there is silence.
        if (A30TrackPlaying(track) == 0 && track < 0) {
            SoundList::SetPlaying(-1, continuous);
            SoundList::SetStopped(1);
        } else {
            SoundList::SetPlaying(cursorIndex, continuous);
            SoundList::SetStopped(0);
        }
    }
    Gallery::FadeOut();
    Gallery::WaitFade();
    SoundList::Close(list);
    ScenarioManager::Wait(1);
    Gallery::Leave(1);
}
