/*
 * Holds the UI state that game code may set or ask for, and turns it into at most two elements.
 * The running word gates the calls that change the elements, request bits, display mode and menu
 * word, while plain reads answer at any time. Request bits only record a wish;
 * UiRequestElement::Update compares them with the element held and creates or closes it.
 */
#include "ui/screen/UiEntryPoints.h"

#include "ui/UiSystem.h"
#include "ui/element/HudLayerFilter.h"
#include "ui/element/cHudWork.h"

#include <atomic>

namespace {

constexpr std::uint32_t kGlobalWorkIds[2] = {0x51, 0x52};
constexpr int kGlobalWorkPriority = 10;
constexpr int kGlobalWorkGroupParam = 2;
constexpr std::uint32_t kRequestBit1 = 0x2;
constexpr std::uint32_t kRequestElementId = 0x51;
constexpr int kRequestElementPriority = 255;
constexpr int kDisplayMode3 = 3;

// The words are atomic but the two element pointers are not, so the functions that change a
// pointer must not run at the same time on different threads.
struct cUiWords {
    std::atomic<int> running{0};
    std::atomic<int> idAppSkip{0};
    std::atomic<std::uint32_t> requestBits{0};
    std::atomic<int> fullScreenMenu{0};
    cHudWork* globalWork = nullptr;
    cHudWork* requestWork = nullptr;
};

cUiWords gUiWords;

bool Running()
{
    return gUiWords.running.load() != 0;
}

} // namespace

namespace UiWords {

int IsRunning()
{
    return Running() ? 1 : 0;
}

void SetRunning(int on)
{
    gUiWords.running.store(on != 0 ? 1 : 0);
    // Stopping only forgets the elements, without closing or releasing them. An element to be
    // closed through these functions has to be closed before, since they do nothing once the word
    // is 0.
    if (on == 0) {
        gUiWords.globalWork = nullptr;
        gUiWords.requestWork = nullptr;
    }
}

void SetIdAppSkip()
{
    gUiWords.idAppSkip.store(1);
}

int TakeIdAppSkip()
{
    // Reads and clears in one atomic step, so each set is taken by one caller only and a set made
    // just after is not lost.
    return gUiWords.idAppSkip.exchange(0);
}

} // namespace UiWords

void HudOpenGlobalWork(int which)
{
    if (!Running() || gUiWords.globalWork != nullptr || which < 0 || which > 1)
        return;
    cHudWork* w = HudSystem::CreateWork(kGlobalWorkIds[which], kGlobalWorkPriority);
    // A failed creation stores null, which leaves the slot free for another try.
    gUiWords.globalWork = w;
    if (w != nullptr)
        w->SetGroupParam(kGlobalWorkGroupParam);
}

void HudCloseGlobalWork()
{
    if (!Running() || gUiWords.globalWork == nullptr)
        return;
    gUiWords.globalWork->Close();
    HudSystem::ReleaseWork(gUiWords.globalWork);
    gUiWords.globalWork = nullptr;
}

int HudIsGlobalWorkOpen()
{
    return gUiWords.globalWork != nullptr ? 1 : 0;
}

cHudWork* HudGetGlobalWork()
{
    return gUiWords.globalWork;
}

void UiShowRequest(std::uint32_t bits)
{
    // Bits from several callers add up: 0x2 and 0x4 give 0x6, and clearing 0x2 leaves 0x4, which
    // still keeps the element wanted.
    if (Running())
        gUiWords.requestBits.fetch_or(bits);
}

void UiClearRequest(std::uint32_t bits)
{
    if (Running())
        gUiWords.requestBits.fetch_and(~bits);
}

void UiShowRequestBit1()
{
    UiShowRequest(kRequestBit1);
}

void UiClearRequestBit1()
{
    UiClearRequest(kRequestBit1);
}

std::uint32_t UiGetRequestBits()
{
    return gUiWords.requestBits.load();
}

namespace UiRequestElement {

void Update(int chapterDisplayStopped)
{
    if (!Running())
        return;
    cHudWork*& w = gUiWords.requestWork;
    const bool wanted = gUiWords.requestBits.load() != 0 && chapterDisplayStopped != 0;
    // Acts only when the wish and the element differ, so calling it every frame neither creates a
    // second element nor closes one twice.
    if (wanted && w == nullptr) {
        w = HudSystem::CreateWork(kRequestElementId, kRequestElementPriority);
    } else if (!wanted && w != nullptr) {
        w->Close();
        HudSystem::ReleaseWork(w);
        w = nullptr;
    }
}

void Clear()
{
    gUiWords.requestWork = nullptr;
}

cHudWork* Get()
{
    return gUiWords.requestWork;
}

} // namespace UiRequestElement

void UiSetDisplayMode(int mode)
{
    if (Running())
        HudLayerFilter::SetMode(static_cast<std::uint32_t>(mode));
}

void UiSetDisplayMode3()
{
    UiSetDisplayMode(kDisplayMode3);
}

void UiSetFullScreenMenu()
{
    if (Running())
        gUiWords.fullScreenMenu.store(1);
}

void UiClearFullScreenMenu()
{
    if (Running())
        gUiWords.fullScreenMenu.store(0);
}

int UiIsFullScreenMenu()
{
    return gUiWords.fullScreenMenu.load();
}
