/*
 * Applies what the item objects collect and keeps two atomic values they share: the glint cooldown
 * and the number of finished pieces. Item pick-ups and notices run under one mutex; the two values
 * need no lock, because each change is a single atomic step.
 */
#include "prop/item/ItemCollect.h"

#include "scene/Currency.h"
#include "scene/ItemInventory.h"
#include "state/GameProgress.h"
#include "state/HudStatusWord.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace {

constexpr float kGlintFrames = 5.0f;

// The inventory and its notice queue are changed by one worker at a time.
std::mutex gNoticeLock;
std::atomic<float> gGlintCooldown{0.0f};
std::atomic<int> gPiecesDone{0};

} // namespace

int ItemCollect(int currency, int notice)
{
    if (currency != 0)
        AddCurrency(currency);
    {
        std::lock_guard<std::mutex> lock(gNoticeLock);
        QueueItemNotice(notice);
    }
    return std::atomic_ref<std::int32_t>(gGameProgress.currency).load();
}

void ItemCollectItem(int n)
{
    HudStatusShow();
    if (n < 0)
        return;
    std::lock_guard<std::mutex> lock(gNoticeLock);
    ItemPickUp(n);
}

int ItemTakeGlint()
{
    float c = gGlintCooldown.load();
    // A failed exchange reloads c, so of several callers that find 0, one gets 1 and the others
    // read 5 and get 0.
    while (c <= 0.0f)
        if (gGlintCooldown.compare_exchange_weak(c, kGlintFrames))
            return 1;
    return 0;
}

void ItemGlintCountDown(float frames)
{
    float c = gGlintCooldown.load();
    // The result may end below 0, which counts as run out: 5 less 3 and 3 is -1.
    while (c > 0.0f && !gGlintCooldown.compare_exchange_weak(c, c - frames)) {
    }
}

float ItemGlintCooldown()
{
    return gGlintCooldown.load();
}

void ItemGlintReset()
{
    gGlintCooldown.store(0.0f);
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
    return gPiecesDone.load() >= n ? 1 : 0;
}

void ItemPiecesReset()
{
    gPiecesDone.store(0);
}
