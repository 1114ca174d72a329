/*
 * Runs the tutorial prompts as a set of slots driven by one current mode. SetMode closes the
 * prompts of the mode being left, sets the caption and page from the mode table, and the Show
 * calls then fill single slots. Update, called once per frame, times the delayed prompt, the
 * count, the panel fades and the banner, and closes elements that have finished. While the mode is
 * -1 Update and the calls that show or hide prompts do nothing, so a mode has to be set first.
 * LoadLayouts requests the layouts the elements use, and Finish returns to -1.
 */
#include "ui/element/TutorialPromptSlots.h"

#include "hw/debug/HwDebug.h"
#include "state/GameProgress.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/UiFlow.h"
#include "ui/element/cHudWork.h"
#include "ui/hud/ActionButtonHud.h"
#include "ui/hud/TutorialPageWork.h"

namespace {

constexpr int kTopPriority = 255, kPagePriority = 10;
constexpr int kPageCue = 270, kFlashCue = 271, kDelayedCue = 272, kFinishCue = 273, kCountCue = 274,
              kCountEndCue = 275, kMarkerCue = 276;
constexpr int kDelayFrames = 20, kCountFrames = 300, kPanelCloseFrames = 10, kBannerFrames = 90;
constexpr float kPanelFadeRate = 0.1f;
constexpr int kHardDifficulty = 4;

// Null until SetCueHook is called; cues are then dropped silently.
void (*gCue)(int) = nullptr;

void RoomCue(int cue)
{
    if (gCue != nullptr)
        gCue(cue);
}

cHudWork* CreateTop(std::uint32_t id, int offsetIndex = -1)
{
    return HudWorkManager::Create(id, kTopPriority, offsetIndex);
}

// A tutorial panel's layout from the beginning; variant 0 or 1 also plays
// part 100 or part 200.
void TutorialPanelSetup(cHudWork* panel, int variant = -1)
{
    // Creation can fail, and callers pass its result on unchecked.
    if (panel == nullptr)
        return;
    panel->PlayAll(cHudWork::kStop);
    panel->PlayAll(cHudWork::kPlay);
    if (variant == 0 || variant == 1)
        panel->PlayPart(variant == 0 ? 100 : 200, cHudWork::kPlay, 1);
}

// One slot: at most one element of the tutorial layouts, which it shows,
// steps and closes.
class TutorialSlot {
public:
    virtual ~TutorialSlot() = default;
    // Only forgets: the element isn't closed and the layouts aren't released. Unload does both, so
    // it has to run first where a slot still holds something; after Init it returns at once
    // because loaded is 0.
    virtual int Init()
    {
        loaded = 0;
        element = nullptr;
        ClearExtra();
        return 0;
    }
    virtual void Shutdown() { Unload(); }
    virtual void Reset() { Init(); }
    virtual void Release() { Unload(); }
    // Every slot requests both layouts for itself and Unload releases both again, so requests and
    // releases pair up slot by slot. The argument isn't used.
    virtual void Load(const void*)
    {
        HudSystem::LoadWorkData(TutorialPromptSlots::kLayoutA);
        HudSystem::LoadWorkData(TutorialPromptSlots::kLayoutB);
        loaded = 1;
    }
    virtual int IsLoaded() const
    {
        // Asks the layout system whether the data is ready; the loaded field only says that this
        // slot has requested it.
        return HudSystem::IsWorkDataReady(TutorialPromptSlots::kLayoutA) != 0 &&
                       HudSystem::IsWorkDataReady(TutorialPromptSlots::kLayoutB) != 0
                   ? 1
                   : 0;
    }
    virtual void Unload()
    {
        // Keeps a second Unload from releasing the layouts twice.
        if (loaded == 0)
            return;
        // The element goes before the layouts it was made from. The call is virtual, so a slot's
        // own Close also resets its extra state.
        Close();
        HudSystem::ReleaseWorkData(TutorialPromptSlots::kLayoutA);
        HudSystem::ReleaseWorkData(TutorialPromptSlots::kLayoutB);
        loaded = 0;
    }
    virtual void Close() { CloseElement(); }

    // Not virtual: closes the element alone, for the overrides of Close to build on and for
    // ShowFlash.
    void CloseElement()
    {
        if (element != nullptr)
            element->Close();
        element = nullptr;
    }
    // Init calls this so that a derived slot can reset its own fields.
    virtual void ClearExtra() {}

    std::int8_t offsetIndex = -1;
    std::int32_t loaded = 0;
    cHudWork* element = nullptr;
};

class TutorialLayoutSlot : public TutorialSlot {};

class TutorialPageSlot : public TutorialSlot {
public:
    void ClearExtra() override { page = -1; }
    void Close() override
    {
        CloseElement();
        page = -1;
    }
    void ShowPage(int value)
    {
        if (value == page)
            return;
        // Close sets page to -1, which is why the new page is stored only further down.
        Close();
        element = HudWorkManager::Create(TutorialPageWork::kHudId, kPagePriority, offsetIndex);
        // A failed creation gives null here too. The page is recorded even so, and the same page
        // isn't tried again until the slot is closed.
        if (auto* pageWork = dynamic_cast<TutorialPageWork*>(element))
            pageWork->SetPage(value);
        RoomCue(kPageCue);
        page = value;
        if (element != nullptr)
            element->ApplyPositionOffset();
    }
    std::int32_t page = -1;
};

class TutorialFlashSlot : public TutorialSlot {};

// Waiting, showing and idle in one slot: done is 0 from StartDelayed until Close. Close has to set
// it back to 1, or Update would create the element again on the next frame.
class TutorialDelayedSlot : public TutorialSlot {
public:
    void ClearExtra() override
    {
        delay = 0;
        done = 1;
    }
    void Close() override
    {
        CloseElement();
        done = 1;
    }
    std::int32_t delay = 0;
    std::int32_t done = 1;
};

class TutorialMarkerSlot : public TutorialSlot {};

class TutorialCountSlot : public TutorialSlot {
public:
    void ClearExtra() override { counter = 0; }
    std::int32_t counter = 0;
};

class TutorialPanelSlot : public TutorialSlot {
public:
    void ClearExtra() override
    {
        closeTimer = 0;
        closing = 0;
    }
    // Undoes what Show did to the button guide and the UI flow mode. Both calls are made even when
    // no panel is open, as when Finish closes panel C.
    void Close() override
    {
        CloseElement();
        closing = 0;
        HudSystem::CloseButtonGuide(0);
        UiFlow::SetMode(1);
    }
    // setup: -2 plays the layout, -1 the panel set-up, 0 or 1 the set-up
    // with that variant.
    void Show(std::uint32_t id, int setup)
    {
        // A panel that is still fading out counts as open, so showing it again before Step has
        // closed it has no effect.
        if (element != nullptr)
            return;
        element = CreateTop(id);
        if (setup == -2) {
            if (element != nullptr)
                element->PlayAll(cHudWork::kPlay);
        } else {
            TutorialPanelSetup(element, setup);
        }
        closing = 0;
        closeTimer = 0;
        HudSystem::ShowButtonGuide(0, 240, 0.0f);
        UiFlow::SetMode(0);
    }
    // Only starts the fade; the element stays until Step closes it, and the UI flow mode stays 0
    // until then.
    void Hide()
    {
        if (element == nullptr)
            return;
        element->KillParticles();
        element->FadeOut(kPanelFadeRate);
        closing = 1;
        closeTimer = kPanelCloseFrames;
        HudSystem::CloseButtonGuide(0);
    }
    void Step(int watchInput)
    {
        if (element == nullptr)
            return;
        if (watchInput != 0)
            element->WatchInputDevice();
        if (closing == 0)
            return;
        // From 10, ten calls count down to 0 and the eleventh closes the panel.
        if (closeTimer > 0)
            --closeTimer;
        else
            Close();
    }
    std::int32_t closeTimer = 0;
    std::int32_t closing = 0;
};

struct cSlots {
    TutorialLayoutSlot layout;
    ActionButtonHud widget;
    TutorialPageSlot page;
    TutorialFlashSlot flash;
    TutorialDelayedSlot delayed;
    TutorialMarkerSlot marker;
    TutorialCountSlot count;
    TutorialPanelSlot panelA, panelB, panelC;
    std::int32_t mode = -1;
    std::int32_t modeTimer = 0;

    // The order fixes the slot numbers that SlotElement and SlotLoaded take. There is no range
    // check here, so callers keep i within 0 to kSlotCount - 1.
    TutorialSlot* All(int i)
    {
        TutorialSlot* slots[TutorialPromptSlots::kSlotCount] = {&layout, &page,   &flash,  &delayed, &marker,
                                                                &count,  &panelA, &panelB, &panelC};
        return slots[i];
    }
};
cSlots gSlots;
cHudWork* gBanner = nullptr;

// Columns are caption kind, caption type and page, whereas ShowCaption takes the type first. Modes
// 6 to 10 share page 6 and modes 11 and 12 share page 7, so ShowPage keeps the page element when
// moving among them. The caption of mode 2 isn't shown, as SetMode skips it.
constexpr TutorialPromptSlots::cModeRow kModeTable[TutorialPromptSlots::kModes] = {
    {2, 0, 0}, {2, 1, 1}, {0, 2, 2}, {2, 6, 3},  {2, 6, 4},  {0, 2, 5}, {0, 5, 6},
    {0, 9, 6}, {0, 10, 6}, {0, 11, 6}, {0, 12, 6}, {0, 7, 7}, {0, 8, 7},
};

template <typename F>
void ForAll(F f)
{
    for (int i = 0; i < TutorialPromptSlots::kSlotCount; ++i)
        f(*gSlots.All(i));
}

void SetOffsets()
{
    // Slots not named here keep the default of -1. Init doesn't touch the offsets, so they last
    // through Reset.
    gSlots.widget.offsetIndex = 16;
    gSlots.marker.offsetIndex = 16;
    gSlots.page.offsetIndex = 15;
}

} // namespace

namespace TutorialBanner {

void Open(int)
{
    // A banner already open is kept. The argument isn't used.
    if (gBanner == nullptr)
        gBanner = CreateTop(kHudId);
}

void Close()
{
    if (gBanner != nullptr)
        gBanner->Close();
    gBanner = nullptr;
}

cHudWork* Get()
{
    return gBanner;
}

} // namespace TutorialBanner

namespace TutorialPromptSlots {

const cModeRow& TutorialModeTable(int mode)
{
    return kModeTable[mode >= 0 && mode < kModes ? mode : 0];
}

void SetCueHook(void (*playRoomCue)(int cue))
{
    gCue = playRoomCue;
}

void Init()
{
    ForAll([](TutorialSlot& s) { s.Init(); });
    gSlots.mode = -1;
    gBanner = nullptr;
    SetOffsets();
}

void Shutdown()
{
    // The widget and the banner are not among the slots ForAll visits, so they are closed by hand.
    gSlots.widget.CloseElements();
    TutorialBanner::Close();
    ForAll([](TutorialSlot& s) { s.Shutdown(); });
}

void Reset()
{
    ForAll([](TutorialSlot& s) { s.Reset(); });
    gSlots.mode = -1;
}

void Release()
{
    gSlots.widget.CloseElements();
    TutorialBanner::Close();
    ForAll([](TutorialSlot& s) { s.Release(); });
}

void LoadLayouts(const void* data)
{
    ForAll([data](TutorialSlot& s) { s.Load(data); });
    // With no mode current, the next SetMode takes effect even if it names the mode used before
    // loading.
    gSlots.mode = -1;
}

int AreLayoutsReady()
{
    for (int i = 0; i < kSlotCount; ++i)
        if (gSlots.All(i)->IsLoaded() == 0)
            return 0;
    return 1;
}

void UnloadLayouts()
{
    gSlots.widget.CloseElements();
    ForAll([](TutorialSlot& s) { s.Unload(); });
    TutorialBanner::Close();
}

void SetMode(int mode)
{
    // Setting the current mode again restarts nothing, and a mode outside the table is ignored.
    if (mode == gSlots.mode || mode < 0 || mode >= kModes)
        return;
    // The three panels aren't closed here, so an open one stays up across a change of mode.
    if (gSlots.mode != -1) {
        gSlots.widget.CloseElements();
        gSlots.flash.Close();
        gSlots.delayed.Close();
        gSlots.marker.Close();
        gSlots.count.Close();
    }
    const cModeRow& row = kModeTable[mode];
    // Mode 2 shows no caption; it starts the countdown after which Update opens the banner. Any
    // other mode closes the banner.
    if (mode == 2) {
        gSlots.layout.Close();
        gSlots.modeTimer = kBannerFrames;
    } else {
        TutorialBanner::Close();
        gSlots.widget.shown = 1;
        gSlots.widget.ShowCaption(row.captionType, row.captionKind);
    }
    gSlots.page.ShowPage(row.page);
    gSlots.mode = mode;
    HwDebugPrint("[TutorialPromptSlots] mode %d (page %d)", mode, row.page);
}

int GetMode()
{
    return gSlots.mode;
}

void SetCaptionPlay(int value)
{
    if (gSlots.mode != -1)
        gSlots.widget.SetCaptionPlay(value);
}

namespace {
void Marker(int show, int withCue)
{
    if (gSlots.mode == -1)
        return;
    if (show == 0) {
        gSlots.marker.Close();
        return;
    }
    // The cue belongs to a new marker; asking for one that is already up plays nothing, but slide
    // is still set.
    if (gSlots.marker.element == nullptr) {
        gSlots.marker.element = CreateTop(0x80100010u, gSlots.marker.offsetIndex);
        if (gSlots.marker.element != nullptr)
            gSlots.marker.element->ApplyPositionOffset();
        if (withCue != 0)
            RoomCue(kMarkerCue);
    }
    gSlots.widget.slide = 1;
}
} // namespace

void ShowMarker(int show)
{
    Marker(show, 1);
}

void ShowMarkerQuiet(int show)
{
    Marker(show, 0);
}

void ShowFlash()
{
    if (gSlots.mode == -1)
        return;
    // A flash still running is closed and started afresh, unlike the count, which ShowCount leaves
    // alone.
    gSlots.flash.CloseElement();
    gSlots.flash.element = CreateTop(0x80100009u);
    if (gSlots.flash.element != nullptr)
        gSlots.flash.element->PlayAll(cHudWork::kPlay);
    RoomCue(kFlashCue);
}

void StartDelayed()
{
    if (gSlots.mode == -1)
        return;
    RoomCue(kDelayedCue);
    // Arms the prompt only: twenty Updates count the delay down to 0 and the next one creates the
    // element.
    gSlots.delayed.delay = kDelayFrames;
    gSlots.delayed.done = 0;
}

void ShowCount()
{
    if (gSlots.mode == -1 || gSlots.count.element != nullptr)
        return;
    gSlots.count.element = CreateTop(0x80100011u);
    if (gSlots.count.element != nullptr)
        gSlots.count.element->PlayAll(cHudWork::kPlay);
    gSlots.count.counter = 0;
}

void CloseCount()
{
    if (gSlots.mode != -1)
        gSlots.count.Close();
}

int IsCountDone()
{
    // No mode or no element counts as done, so a caller waiting for the end isn't held up after
    // Update has closed the count.
    if (gSlots.mode == -1 || gSlots.count.element == nullptr)
        return 1;
    // An element whose layout is missing has no part 10 to finish.
    if (gSlots.count.element->GetGroupHandle() == -1)
        return 1;
    return gSlots.count.element->TestPart(10, 0x800, 1);
}

void ShowPanelA()
{
    if (gSlots.mode != -1)
        gSlots.panelA.Show(0x80100030u, -1);
}

void ShowPanelB(int value)
{
    if (gSlots.mode != -1)
        gSlots.panelB.Show(0x80100031u, value == 0 || value == 1 ? value : -1);
}

void ShowPanelC()
{
    if (gSlots.mode != -1)
        gSlots.panelC.Show(gGameProgress.difficulty == kHardDifficulty ? 0x80100041u : 0x80100040u, -2);
}

void HidePanelA()
{
    if (gSlots.mode != -1)
        gSlots.panelA.Hide();
}

void HidePanelB()
{
    if (gSlots.mode != -1)
        gSlots.panelB.Hide();
}

void HidePanelC()
{
    if (gSlots.mode != -1)
        gSlots.panelC.Hide();
}

void Finish(int closeAll)
{
    if (gSlots.mode == -1)
        return;
    // The flag adds the layout slot and the banner; everything below closes either way.
    if (closeAll != 0) {
        gSlots.layout.Close();
        TutorialBanner::Close();
    }
    gSlots.widget.CloseElements();
    gSlots.page.Close();
    gSlots.flash.Close();
    gSlots.delayed.Close();
    gSlots.marker.Close();
    gSlots.count.Close();
    gSlots.panelC.Close();
    RoomCue(kFinishCue);
    // Comes last and turns a second Finish into a no-op, so the finish cue plays once per run.
    gSlots.mode = -1;
}

void ApplyPositionOffset()
{
    gSlots.widget.ApplyPositionOffset();
    if (gSlots.marker.element != nullptr)
        gSlots.marker.element->ApplyPositionOffset();
    if (gSlots.page.element != nullptr) {
        // The page is laid out anew first, so that the offset applies to the new positions.
        if (auto* page = dynamic_cast<TutorialPageWork*>(gSlots.page.element))
            page->Relayout();
        gSlots.page.element->ApplyPositionOffset();
    }
}

void Update()
{
    if (gSlots.mode == -1)
        return;
    if (gSlots.flash.element != nullptr && gSlots.flash.element->IsGroupFinished() != 0)
        gSlots.flash.Close();
    TutorialDelayedSlot& d = gSlots.delayed;
    // One step per frame: count down, then create, then wait for the animation to finish and
    // close.
    if (d.done == 0) {
        if (d.delay >= 1) {
            --d.delay;
        } else if (d.element == nullptr) {
            d.element = CreateTop(0x80100014u, d.offsetIndex);
            if (d.element != nullptr) {
                d.element->PlayAll(cHudWork::kPlay);
                d.element->ApplyPositionOffset();
            }
        } else if (d.element->IsGroupFinished() != 0) {
            d.Close();
        }
    }
    TutorialCountSlot& c = gSlots.count;
    // Cues come at frames 0, 60 and 120 and the closing one at 180; the counter stops at 300 even
    // if the element stays longer.
    if (c.element != nullptr && c.counter < kCountFrames) {
        if (c.counter == 0 || c.counter == 60 || c.counter == 120)
            RoomCue(kCountCue);
        else if (c.counter == 180)
            RoomCue(kCountEndCue);
        ++c.counter;
    }
    if (c.element != nullptr && c.element->IsGroupFinished() != 0)
        c.Close();
    gSlots.widget.Update();
    gSlots.panelA.Step(1);
    gSlots.panelB.Step(1);
    gSlots.panelC.Step(0);
    if (gSlots.mode == 2) {
        // After 90 frames the timer is at 0 and the next Update opens the banner. The -1 then
        // keeps it from being opened again until mode 2 is entered anew.
        if (gSlots.modeTimer > 0) {
            --gSlots.modeTimer;
        } else if (gSlots.modeTimer == 0) {
            TutorialBanner::Open(1);
            gSlots.modeTimer = -1;
        }
    }
}

cHudWork* SlotElement(int slot)
{
    return slot >= 0 && slot < kSlotCount ? gSlots.All(slot)->element : nullptr;
}

int SlotLoaded(int slot)
{
    return slot >= 0 && slot < kSlotCount ? gSlots.All(slot)->loaded : 0;
}

ActionButtonHud& Widget()
{
    return gSlots.widget;
}

int GetPage()
{
    return gSlots.page.page;
}

} // namespace TutorialPromptSlots
