#pragma once
// The item inventory of the progress record (counts, obtained bits,
// shortcut slots), the guide notices that obtaining an item may queue, the
// discovery bits with their new-discovery notices, and the currency
// pick-up factors of the current room. Item numbers, slots, keys and
// discovery numbers come from scripts, objects and save data: one outside
// its table reads 0 (or -1) and changes nothing.

#include <cstdint>

struct cItemRow {
    std::int32_t item;
    std::int32_t maximum;
    std::int32_t appliesEffect;
    std::int32_t parameter;
    std::int32_t noticeKey;   // -1 none
    std::int32_t reserved;
};
// The item's row, or null when it has none.
const cItemRow* ItemFindRow(int n);

int ItemGetCount(int n);
// The carry limit of item n's row, 0 when it has none.
int ItemGetLimit(int n);
int ItemAdd(int n, int k);
void ItemRemove(int n, int k);
void ItemSetCount(int n, int k);
int ItemIsObtained(int n);
void ItemMarkObtained(int n);
int ItemIsUsable(int n);
// ItemIsUsable for every item at once: bit n (most significant first, as
// ProgressBits numbers it) of the three words.
constexpr int kItemUsableWords = 3;
void ItemUsableBits(std::uint32_t (&bits)[kItemUsableWords]);
void ItemUse(int n);
void ItemApplyEffect(int n);
void ItemPickUp(int n);
// The object id and variant of item n's pick-up object (its first row of
// the item definitions); 0 when n has none.
int ItemFindPickup(int n, std::uint32_t* id, int* variant);

int ItemGetShortcut(int i);
int ItemGetShortcutCount(int i);
void ItemUseShortcut(int i);
void ItemSetShortcut(int i, int n);
void ItemResetInventory();
void ItemSetDefaultCount();

// Guide notices.
struct cGuideNoticeSlot {
    std::int32_t item;   // -1 none
    std::int32_t key;    // -1 free
    std::int32_t delay;
};
constexpr int kGuideNoticeSlots = 4;
void QueueGuideNotice(int key, int item);
void QueueGuideNoticeKey(int key);
void QueueItemNotice(int n);
void SetGuideNoticesPaused(int on);
void GuideNoticesReset();
void GuideNoticesClearSlots();
void GuideNoticesUpdate();
const cGuideNoticeSlot& GuideNoticeSlot(int i);

// Discoveries.
struct cDiscoveryNotice {
    std::uint8_t number;   // 0xFF empty
    std::uint8_t flag;
    std::uint16_t order;
};
constexpr int kDiscoveryNotices = 8;
void DiscoveryMark(int n);
void DiscoveryMarkSilent(int n);
// The achievement bits' names for the two setters.
inline void ItemSetExtraBitAnnounced(int n)
{
    DiscoveryMark(n);
}
inline void ItemSetExtraBit(int n)
{
    DiscoveryMarkSilent(n);
}
int ItemTestExtraBit(int n);
int DiscoveryCount();
void DiscoveryNoticesReset();
const cDiscoveryNotice& DiscoveryNotice(int i);
// The obtained-item notice queue the UI installs. Installed, a first
// discovery is queued there (in the special game mode with flag 1) instead
// of the list above, and the inventory's frame step counts it down.
struct cItemNoticeQueueHooks {
    void (*enqueue)(int key, int flag, int specialMode) = nullptr;
    // held: shows nothing and counts nothing down this frame.
    void (*step)(int held) = nullptr;
    void (*reset)() = nullptr;
};
void SetItemNoticeQueueHooks(const cItemNoticeQueueHooks& hooks);
// The inventory's per-frame step: the pickups' guide notices, then the
// discovery queue, each held while GameFlags word 2 has bit 0x80000000 or
// 0x2000000, the facade holds, a notice element is busy or the player is
// not in control (no vitality left).
void ItemNoticesStep();
int ItemNoticesHeld();

// Currency pick-up factors.
void CurrencyPickupFactorsReset();
void CurrencyPickupFactorsForRoom();
void SetCurrencyPickupFactors(float a, float b);
float CurrencyPickupFactorA();
float CurrencyPickupFactorB();
