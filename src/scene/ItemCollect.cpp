#include "scene/ItemCollect.h"

#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "scene/Currency.h"
#include "scene/ItemInventory.h"
#include "scene/MainListWalk.h"
#include "scene/SceneHudCalls.h"
#include "state/GameProgress.h"
#include "state/HudStatusWord.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace {

constexpr std::uint32_t kItemKind = 0x90000;
constexpr std::uint32_t kItemKindMask = 0xffff0000u;
constexpr std::uint32_t kItemObjFlag = 0x100000;

// The pickups' notices: a queued notice shows once its delay (the running
// delay plus 10 at its request) has run out.
constexpr int kNoticeSlots = 8;
constexpr int kNoticeSpacing = 10;
constexpr std::uint8_t kNoticeFree = 0xff;
struct cItemNoticeSlot {
    std::uint8_t id = kNoticeFree;
    std::uint8_t kind = 0;
    std::int32_t delay = 0;
};
struct cItemNoticeQueue {
    cItemNoticeSlot slots[kNoticeSlots];
    std::int32_t running = 0;
};
cItemNoticeQueue gItemNotices;

// The inventory and the notice queue are changed by one worker at a time.
std::mutex gNoticeLock;
std::atomic<int> gPiecesDone{0};
std::atomic<int> gPiecesSeen{0};

} // namespace

int ItemCollect(int currency, int notice)
{
    // The counter this add left: two pickups on two workers in one frame
    // each report their own.
    const int after =
        currency != 0 ? AddCurrency(currency) : std::atomic_ref<std::int32_t>(gGameProgress.currency).load();
    ItemNoticeRequest(notice);
    return after;
}

void ItemNoticeRequest(int notice)
{
    if (notice < 0 || notice >= kNoticeFree)
        return;
    std::lock_guard<std::mutex> lock(gNoticeLock);
    for (cItemNoticeSlot& s : gItemNotices.slots) {
        if (s.id != kNoticeFree)
            continue;
        gItemNotices.running += kNoticeSpacing;
        s = {static_cast<std::uint8_t>(notice), 0, gItemNotices.running};
        return;
    }
}

// The reset and the pump run at the serial point; a pickup may still queue
// from a worker, so they take the same lock.
void ItemNoticeReset()
{
    {
        std::lock_guard<std::mutex> lock(gNoticeLock);
        gItemNotices = cItemNoticeQueue{};
    }
    GuideNoticesReset();
}

void ItemNoticePump()
{
    const bool held = SceneHud::GetHoldFlag() != 0 || (gPlayer != nullptr && gPlayer->hp == 0);
    if (!held) {
        std::lock_guard<std::mutex> lock(gNoticeLock);
        for (cItemNoticeSlot& s : gItemNotices.slots) {
            if (s.id == kNoticeFree)
                continue;
            if (s.delay > 0 && --s.delay > 0)
                continue;
            // The counters' display: what a pickup's notice shows.
            HudStatusShow();
            HwDebugPrint("[ItemNotice] notice %d shown\n", s.id);
            s = cItemNoticeSlot{};
        }
        if (gItemNotices.running > 0)
            --gItemNotices.running;
    }
    ItemNoticesStep();
}

int ItemNoticeQueued()
{
    std::lock_guard<std::mutex> lock(gNoticeLock);
    int n = 0;
    for (const cItemNoticeSlot& s : gItemNotices.slots)
        n += s.id != kNoticeFree ? 1 : 0;
    return n;
}

void ItemSetFactors(float size, float reach)
{
    SetCurrencyPickupFactors(size, reach);
}

float ItemGetSizeFactor()
{
    return CurrencyPickupFactorA();
}

float ItemGetReachFactor()
{
    return CurrencyPickupFactorB();
}

void RetireAllItems()
{
    ForEachMainListObject([](cObj* o) {
        if ((o->objId & kItemKindMask) == kItemKind && (o->flags.load() & kItemObjFlag) != 0 && !o->IsRetired())
            o->Retire();
    });
}

void ItemCollectItem(int n)
{
    HudStatusShow();
    if (n < 0)
        return;
    std::lock_guard<std::mutex> lock(gNoticeLock);
    ItemPickUp(n);
}

void ItemPieceDone()
{
    gPiecesDone.fetch_add(1);
}

void ItemPieceGone()
{
    gPiecesDone.fetch_sub(1);
}

int ItemPieceCount(int n)
{
    return gPiecesSeen.load() >= n ? 1 : 0;
}

void ItemPiecesSnapshot()
{
    gPiecesSeen.store(gPiecesDone.load());
}

void ItemPiecesReset()
{
    gPiecesDone.store(0);
    gPiecesSeen.store(0);
}
