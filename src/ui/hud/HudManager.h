#pragma once
// The action-button HUD: the main, alternate and sub action-button prompts,
// the action prompt, the prompt popup, the mash burst, the mash gauge and
// the mash marker. Game code posts requests every frame through the HUD
// facade; the frame step creates an element on its first requested frame,
// feeds it and closes it once the requests stop.

#include "ui/element/cHudWork.h"
#include "ui/hud/HudWord.h"

#include <cstdint>

namespace HudManager {

constexpr std::uint32_t kMainId = 0x20000100u, kAlternateId = 0x20000101u, kSubId = 0x20000102u,
                        kPromptId = 0x20000104u, kPopupId = 0x20000120u, kBurstId = 0x20000112u,
                        kMashGaugeId = 0x10000005u, kMashMarkerId = 0x10000006u;
constexpr int kSlot = 5;
constexpr int kLayer = 5;
constexpr std::uint32_t kMask = 0xFFFFFDFFu;
constexpr int kOneShotPromptType = 13;
constexpr int kMainOutPart = 3;

// The requests and parameters of the frame step; the words are posted
// from object updates, the element handles are the frame step's own. The
// one-frame requests (cHudPost) are taken by the frame as it starts; the
// standing ones (cHudLatch) stay until the frame drops them.
struct cState {
    D3DXVECTOR4 anchor{0, -156, 0, 1};
    cHudWord<std::int32_t> active = 0;
    cHudPost<std::int32_t> mainWanted = 0, alternateWanted = 0, subWanted = 0;
    cHudLatch promptWanted = 0;
    cHudPost<std::int32_t> highlightA = 0, highlightB = 0, highlightC = 0;
    cHudPost<std::int32_t> promptSuccess = 0, promptPulse = 0;
    cHudLatch promptRestart = 0;
    cHudWord<std::int32_t> mashCounter = 0, mashFlag = 0;
    cHudPost<std::int32_t> alternateFade = 0;
    cHudWord<std::int32_t> gaugeAlternate = 0;
    cHudWord<std::int32_t> promptDim = 0;
    cHudWord<std::int32_t> gaugeHeld = 0;
    cHudWord<float> mashProgress = 0.0f;
    cHudWord<std::int32_t> mashRequired = 0, mashFlag1 = 0;
    cHudPost<std::int32_t> mashFlag2 = 0;
    cHudWord<std::int32_t> raised = 0;
    cHudLatch shiftedLeft = 0, shiftedRight = 0;
    cHudPost<std::int32_t> alternateFlag1 = 0, alternateFlag2 = 0;
    cHudPost<std::int32_t> popupWanted = 0;
    cHudWord<std::int32_t> glyph = 0, promptType = 0, promptStyle = 0;
    cHudPost<float> glyphScale = 0.0f;
    cHudWord<std::int32_t> mainClosing = 0;
    // The main element's finish word (its class reads it).
    cHudWord<std::int32_t> mainFinish = 0;
    // The alternate element's end word and the mash gauge's number flag.
    cHudWord<std::int32_t> alternateEnd = 0;
    cHudWord<std::int32_t> mashGaugeNumber = 0;
    cHudWork* mashMarker = nullptr;
    cHudWork* mashGauge = nullptr;
    cHudWork* main = nullptr;
    cHudWork* alternate = nullptr;
    cHudWork* sub = nullptr;
    cHudWork* prompt = nullptr;
    cHudWork* popup = nullptr;
};
cState& State();

void Start();
void Reset();
void CloseAll();
// Handles to the element (null: every handle) dropped without a close.
void Forget(const cHudWork* work);
void Frame();
// The one-frame requests dropped and the anchor placed from the shifts.
void ClearRequests();
void RequestPrompt(int glyph, int type, int style);
void RequestActionPrompt(int type);
void PromptSuccess();
void PromptPulse();
void SetMashParams(float progress, int required, int flag1, int flag2);
void SetMashCount(int n);
void OpenMashGauge(int n);
void StartMashGauge(int n);
void OpenMashMarker();
void ShowMashBurst();
void FlagMainFinish();
void CloseMain();
// The sub element released and the mash gauge moved to the display layer
// of the struggle's close-up (38; its parts follow on 39 and 40).
void CloseSubElement();
constexpr int kCloseUpLayer = 38;
// The type-53 lock of HudIsEmphasisPromptType.
void SetType53Lock(int on);
int Type53Lock();
// 1 while a pair notice element is on screen.
void SetPairNoticeFlag(int shown);
int GetPairNoticeFlag();
} // namespace HudManager

// 1 for the glyphs whose prompt the main action button emphasises.
int HudIsEmphasisPromptType(int glyph);

// Unless the HUD is disabled: the gauge update's countdown (the room notice
// passes 40), the priority base of the in-game elements (notices pass 64)
// and the two 10-frame countdowns.
void HudManagerSetHoldFrames(int frames);
void HudManagerSetPriorityBase(int priority);
void HudManagerStartCountdownA();
void HudManagerStartCountdownB();
int HudManagerHoldFrames();
