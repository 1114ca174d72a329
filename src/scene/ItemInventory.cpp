/*
 * Keeps item counts, obtained bits and shortcuts in gGameProgress, with limits, effects and notice
 * keys looked up in a table built at compile time. A pickup marks its item obtained, then either
 * raises the count or applies the effect at once, and asks for a guide notice; while that notice
 * waits, the item reads as not usable. ItemNoticesStep counts the guide notices down, then steps
 * the installed discovery queue. The notice queue, the discovery list and the pick-up factors are
 * file state outside the progress record, and ItemResetInventory leaves them alone.
 */
#include "scene/ItemInventory.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ItemDefinitionTable.h"
#include "obj/ObjSystemSteps.h"
#include "scene/BattleResults.h"
#include "state/GameProgress.h"
#include "state/ProgressBits.h"
#include "state/ProgressPlayer.h"
#include "state/ProgressSceneHooks.h"
#include "scene/SceneManager.h"
#include "scene/EndingMode.h"
#include "scene/SceneHudCalls.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kLastObtainable = 82;
constexpr int kShortcutSlots = 3;
constexpr int kDefaultItem = 12;
constexpr int kDefaultCount = 3;
constexpr int kNoticeKeys = 64;
constexpr int kMessageKeys = 32;
constexpr int kItemNoticeOffset = 8;
constexpr int kStaggerFrames = 10;
constexpr int kDiscoveryBits = 128;
constexpr int kDiscoveryNoticeFlagLimit = 50;
constexpr std::uint32_t kNoticeBlockedScene = 0x82000000u;
constexpr int kFactorRoom = 0x500;
constexpr float kFactorRoomValue = 4.0f;

// appliesEffect is derived from the parameter, so a row with parameter 0 never reaches the player
// in ItemApplyEffect.
constexpr cItemRow Row(int item, int maximum, int parameter, int key)
{
    return {item, maximum, parameter != 0 ? 1 : 0, parameter, key, 0};
}

// Rows are not in item order and items 80 and 81 have none: item 68 sits at index 40, ahead of
// items 40 to 67. Look items up with ItemFindRow, not by index. The size 82 is 81 items plus the
// closing -1 row, so a new row needs a larger array.
constexpr auto MakeItemTable()
{
    std::array<cItemRow, 82> t{};
    int i = 0;
    constexpr int kEffects[] = {0, 0, 0, 1000, 2000, 200, 400, 15, 60, 15, 60, 1};
    for (int n = 0; n <= 11; ++n)
        t[i++] = Row(n, 99, kEffects[n], n);
    t[i++] = Row(12, 999, 0, 12);
    t[i++] = Row(13, 99, 0, 13);
    for (int n = 14; n <= 19; ++n)
        t[i++] = Row(n, 999, 0, n);
    // First item, last item, shared notice key: items 22, 23 and 24 all use key 20.
    constexpr int kGroupKeys[][3] = {{20, 21, 19}, {22, 24, 20}, {25, 28, 21}, {29, 32, 22}, {33, 36, 23}};
    for (const auto& g : kGroupKeys)
        for (int n = g[0]; n <= g[1]; ++n)
            t[i++] = Row(n, 999, 0, g[2]);
    for (int n = 37; n <= 39; ++n)
        t[i++] = Row(n, 999, 0, n - 13);
    t[i++] = Row(68, 999, 0, 28);
    // Maximum 0 means the item is never counted. The keys run from 32 to 59 and ShowNotice adds 8
    // back: item 40 has key 32 and opens panel 40.
    for (int n = 40; n <= 67; ++n)
        t[i++] = Row(n, 0, 0, n - 8);
    for (int n = 69; n <= 73; ++n)
        t[i++] = Row(n, 0, 0, -1);
    // Maximum 0 with a parameter makes an item act when picked up: item 75 hands 500 to the player
    // and leaves no count.
    constexpr int kVitality[] = {200, 500, 1000, 2000};
    for (int n = 74; n <= 77; ++n)
        t[i++] = Row(n, 0, kVitality[n - 74], 29);
    t[i++] = Row(78, 0, 200, 30);
    t[i++] = Row(79, 0, 400, 30);
    t[i++] = Row(82, 0, 0, 31);
    t[i++] = {-1, 0, 0, 0, -1, 0};
    return t;
}
constexpr auto ItemTable = MakeItemTable();
static_assert(ItemTable[80].item == 82 && ItemTable[81].item == -1);

// Keys 14-28 are shown every time, the others once per save.
bool NoticeAlways(int key)
{
    return key >= 14 && key <= 28;
}

// stagger is the delay given to the newest notice, counted down along with the slots, so the next
// one can be placed 10 frames behind it.
struct GuideNoticeQueue {
    std::int32_t paused;
    std::int32_t stagger;
    cGuideNoticeSlot slots[kGuideNoticeSlots];
};
GuideNoticeQueue gQueue = {0, 0, {{-1, -1, 0}, {-1, -1, 0}, {-1, -1, 0}, {-1, -1, 0}}};

struct DiscoveryNoticeList {
    std::uint16_t counter;
    cDiscoveryNotice entries[kDiscoveryNotices];
};
DiscoveryNoticeList gDiscoveryNotices = {0, {{0xFF, 0, 0}, {0xFF, 0, 0}, {0xFF, 0, 0}, {0xFF, 0, 0},
                                              {0xFF, 0, 0}, {0xFF, 0, 0}, {0xFF, 0, 0}, {0xFF, 0, 0}}};

struct CurrencyPickupFactors {
    float a = 1.0f;
    float b = 1.0f;
};
CurrencyPickupFactors gFactors;

// The unsigned compare also rejects negative numbers, such as the -1 of an empty shortcut.
bool HasCount(int n)
{
    return static_cast<unsigned>(n) < static_cast<unsigned>(cGameProgress::kItemCounts);
}

int Maximum(int n)
{
    const cItemRow* row = ItemFindRow(n);
    return row != nullptr ? row->maximum : 0;
}

// count = min(value, maximum), or 0 when value is negative.
void StoreCount(int n, std::int64_t value)
{
    if (!HasCount(n))
        return;
    // An item without a row has maximum 0, so whatever is stored for it becomes 0.
    gGameProgress.itemCounts[n] = value < 0 ? 0 : static_cast<std::int32_t>(std::min<std::int64_t>(value, Maximum(n)));
}

bool NoticePendingFor(int item)
{
    for (const cGuideNoticeSlot& s : gQueue.slots)
        if (s.key != -1 && s.item == item)
            return true;
    return false;
}

cItemNoticeQueueHooks gItemNoticeQueue;

bool NoticeConditionsHeld()
{
    if ((GameFlags::Get(2) & kNoticeBlockedScene) != 0)
        return true;
    if (SceneHud::GetHoldFlag() != 0 || SceneHud::GetScreenStateFlags() != 0)
        return true;
    const cProgressPlayer* player = ProgressPlayer();
    return player != nullptr && player->Vitality() <= 0;
}

// The pause switch holds the guide notices alone; ItemNoticesHeld leaves it out, so the discovery
// queue keeps running under a pause.
bool NoticesHeld()
{
    return gQueue.paused || NoticeConditionsHeld();
}

void ShowNotice(const cGuideNoticeSlot& s)
{
    HwDebugPrint("[ItemInventory] guide notice %d shown (item %d)\n", s.key, s.item);
    // Marked when shown, not when queued: a notice cleared while waiting can still be queued again
    // later.
    ProgressBits::Set(gGameProgress.noticeShown, s.key);
    if (s.key < kMessageKeys)
        SceneHud::OpenGuidePanel(s.key, s.key >= 18 && s.key <= 27);
    else
        SceneHud::OpenItemPanel(s.key + kItemNoticeOffset);
}

bool ValidShortcut(int i)
{
    return static_cast<unsigned>(i) < static_cast<unsigned>(kShortcutSlots);
}

} // namespace

const cItemRow* ItemFindRow(int n)
{
    for (const cItemRow& row : ItemTable) {
        // Tested before the match, so looking up -1 gives null and not the closing row.
        if (row.item == -1)
            break;
        if (row.item == n)
            return &row;
    }
    return nullptr;
}

int ItemGetCount(int n)
{
    return HasCount(n) ? gGameProgress.itemCounts[n] : 0;
}

int ItemGetLimit(int n)
{
    return Maximum(n);
}

// Returns the carry limit, not the new count. The item is marked obtained even when the limit
// leaves its count unchanged.
int ItemAdd(int n, int k)
{
    ItemMarkObtained(n);
    // The sum is made in 64 bits so that a large k is capped by StoreCount instead of overflowing.
    if (HasCount(n))
        StoreCount(n, std::int64_t(gGameProgress.itemCounts[n]) + k);
    return Maximum(n);
}

void ItemRemove(int n, int k)
{
    if (HasCount(n))
        StoreCount(n, std::int64_t(gGameProgress.itemCounts[n]) - k);
}

void ItemSetCount(int n, int k)
{
    StoreCount(n, k);
}

int ItemIsObtained(int n)
{
    return n <= kLastObtainable && ProgressBits::Test(gGameProgress.itemObtained, n) ? 1 : 0;
}

void ItemMarkObtained(int n)
{
    if (n <= kLastObtainable)
        ProgressBits::Set(gGameProgress.itemObtained, n);
}

// An obtained item stays unusable while its own notice waits. Items sharing a key share one slot:
// with item 20 queued under key 19, item 21 gets no slot and is usable at once.
int ItemIsUsable(int n)
{
    return ItemIsObtained(n) && !NoticePendingFor(n) ? 1 : 0;
}

void ItemUsableBits(std::uint32_t (&bits)[kItemUsableWords])
{
    static_assert(sizeof bits == sizeof gGameProgress.itemObtained);
    for (int w = 0; w < kItemUsableWords; ++w)
        bits[w] = gGameProgress.itemObtained[w];
    static_assert(kLastObtainable / 32 == kItemUsableWords - 1 && kLastObtainable % 32 < 31);
    // Drops the bits past item 82, as ItemIsObtained does. 82 % 32 is 18, so the mask is
    // 0xFFFFFFFF >> 19 = 0x1FFF, the places of items 83 to 95.
    bits[kItemUsableWords - 1] &= ~(0xFFFFFFFFu >> (kLastObtainable % 32 + 1));
    for (const cGuideNoticeSlot& s : gQueue.slots)
        if (s.key != -1)
            ProgressBits::Clear(bits, s.item);
}

// One is spent and the use is counted even if the item has no effect or there is no player. An
// empty shortcut's -1 has count 0 and stops at the first test.
void ItemUse(int n)
{
    if (ItemGetCount(n) <= 0)
        return;
    ItemRemove(n, 1);
    ItemApplyEffect(n);
    ChapterCountItemUse(n);
}

void ItemApplyEffect(int n)
{
    const cItemRow* row = ItemFindRow(n);
    cProgressPlayer* player = ProgressPlayer();
    if (row != nullptr && row->appliesEffect && player != nullptr)
        player->ApplyItem(n, row->parameter);
}

// The maximum decides the path: item 3 (99) is stored for later use, item 74 (0) applies its 200
// immediately.
void ItemPickUp(int n)
{
    ItemMarkObtained(n);
    if (Maximum(n) > 0)
        ItemAdd(n, 1);
    else
        ItemApplyEffect(n);
    QueueItemNotice(n);
}

// The out values are written only on success, and either pointer may be null.
int ItemFindPickup(int n, std::uint32_t* id, int* variant)
{
    if (n < 0)
        return 0;
    for (int i = 0; i < ItemDefinitionTable::kRows; ++i) {
        const ItemDefinition& r = ItemDefinitionTable::Row(i);
        if (r.item != n)
            continue;
        if (id != nullptr)
            *id = r.id;
        if (variant != nullptr)
            *variant = r.variant;
        return 1;
    }
    return 0;
}

// In the special game mode the slots read as empty and cannot be used or changed, so the stored
// shortcuts survive it.
int ItemGetShortcut(int i)
{
    if (!ValidShortcut(i) || IsSpecialGameMode())
        return -1;
    return gGameProgress.shortcuts[i];
}

int ItemGetShortcutCount(int i)
{
    if (!ValidShortcut(i) || IsSpecialGameMode())
        return 0;
    return ItemGetCount(gGameProgress.shortcuts[i]);
}

void ItemUseShortcut(int i)
{
    if (ValidShortcut(i) && !IsSpecialGameMode())
        ItemUse(gGameProgress.shortcuts[i]);
}

void ItemSetShortcut(int i, int n)
{
    if (ValidShortcut(i) && !IsSpecialGameMode())
        gGameProgress.shortcuts[i] = n;
}

// Leaves the other counts and obtained bits as they are, and keeps the shortcuts in the special
// game mode.
void ItemResetInventory()
{
    ItemSetDefaultCount();
    ItemMarkObtained(kDefaultItem);
    if (!IsSpecialGameMode())
        for (std::int32_t& s : gGameProgress.shortcuts)
            s = -1;
}

namespace {
// The inventory resets with the progress record.
[[maybe_unused]] const bool gInventoryClearsWithProgress = AddProgressClearStep(ItemResetInventory);
} // namespace

void ItemSetDefaultCount()
{
    gGameProgress.itemCounts[kDefaultItem] = kDefaultCount;
}

// Drops the request in the special game mode, for a key out of range, for a key already waiting,
// or when all slots are taken. Keys outside 14 to 28 are also dropped once shown, from difficulty
// 3 up, or in a non-zero variant.
void QueueGuideNotice(int key, int item)
{
    if (IsSpecialGameMode() || key < 0 || key >= kNoticeKeys)
        return;
    if (!NoticeAlways(key) && (ProgressBits::Test(gGameProgress.noticeShown, key) || gGameProgress.difficulty >= 3 ||
                               gGameProgress.variant != 0))
        return;
    cGuideNoticeSlot* free = nullptr;
    // The scan goes on after finding a free slot, because the same key may wait in a later one.
    for (cGuideNoticeSlot& s : gQueue.slots) {
        if (s.key == key)
            return;
        if (s.key == -1 && free == nullptr)
            free = &s;
    }
    if (free == nullptr)
        return;
    // From an idle queue, two notices queued in one frame get delays 10 and 20. One queued 4
    // updates after the first gets 6 + 10 = 16, while the first has 6 left.
    gQueue.stagger += kStaggerFrames;
    *free = {item, key, gQueue.stagger};
}

void QueueGuideNoticeKey(int key)
{
    QueueGuideNotice(key, -1);
}

void QueueItemNotice(int n)
{
    const cItemRow* row = ItemFindRow(n);
    if (row != nullptr && row->noticeKey >= 0)
        QueueGuideNotice(row->noticeKey, n);
}

void SetGuideNoticesPaused(int on)
{
    gQueue.paused = on;
}

void GuideNoticesReset()
{
    gQueue.paused = 0;
    GuideNoticesClearSlots();
}

// Keeps the pause switch, unlike GuideNoticesReset.
void GuideNoticesClearSlots()
{
    for (cGuideNoticeSlot& s : gQueue.slots)
        s = {-1, -1, 0};
    gQueue.stagger = 0;
}

// A held frame returns before any countdown, so slot delays and stagger stop together and the
// spacing is kept. A delay of 10 takes ten updates to reach 0, and the notice shows on the
// eleventh.
void GuideNoticesUpdate()
{
    if (NoticesHeld())
        return;
    for (cGuideNoticeSlot& s : gQueue.slots) {
        if (s.key == -1)
            continue;
        if (s.delay > 0) {
            --s.delay;
        } else {
            ShowNotice(s);
            s = {-1, -1, 0};
        }
    }
    if (gQueue.stagger > 0)
        --gQueue.stagger;
}

const cGuideNoticeSlot& GuideNoticeSlot(int i)
{
    return gQueue.slots[std::clamp(i, 0, kGuideNoticeSlots - 1)];
}

// Does nothing for a discovery already marked, so each is announced once.
void DiscoveryMark(int n)
{
    if (static_cast<unsigned>(n) >= static_cast<unsigned>(kDiscoveryBits) || ItemTestExtraBit(n))
        return;
    // Must be worked out before DiscoveryMarkSilent raises the count: outside the special mode the
    // very first discovery gets 0, a later one gets 1 up to number 50 and 0 above it.
    const std::uint8_t flag = IsSpecialGameMode() || (gGameProgress.discoveryCount > 0 && n <= kDiscoveryNoticeFlagLimit) ? 1 : 0;
    if (gItemNoticeQueue.enqueue != nullptr) {
        gItemNoticeQueue.enqueue(n, flag, IsSpecialGameMode() ? 1 : 0);
        DiscoveryMarkSilent(n);
        return;
    }
    // With all entries taken the notice is dropped, but the discovery is still recorded below.
    // Numbers stop at 127, so none can be mistaken for the empty mark 0xFF.
    for (cDiscoveryNotice& e : gDiscoveryNotices.entries)
        if (e.number == 0xFF) {
            e = {static_cast<std::uint8_t>(n), flag, gDiscoveryNotices.counter++};
            break;
        }
    DiscoveryMarkSilent(n);
}

// The bit test keeps discoveryCount in step with the bits: marking the same number twice counts
// once.
void DiscoveryMarkSilent(int n)
{
    if (static_cast<unsigned>(n) >= static_cast<unsigned>(kDiscoveryBits) || ItemTestExtraBit(n))
        return;
    ++gGameProgress.discoveryCount;
    ProgressBits::Set(gGameProgress.discoveries, n);
}

int ItemTestExtraBit(int n)
{
    return ProgressBits::Test(gGameProgress.discoveries, n) ? 1 : 0;
}

int DiscoveryCount()
{
    return static_cast<int>(gGameProgress.discoveryCount);
}

// Resets the installed queue as well as the list here, since notices may have gone to either.
void DiscoveryNoticesReset()
{
    if (gItemNoticeQueue.reset != nullptr)
        gItemNoticeQueue.reset();
    gDiscoveryNotices.counter = 0;
    for (cDiscoveryNotice& e : gDiscoveryNotices.entries)
        e = {0xFF, 0, 0};
}

const cDiscoveryNotice& DiscoveryNotice(int i)
{
    return gDiscoveryNotices.entries[std::clamp(i, 0, kDiscoveryNotices - 1)];
}

void SetItemNoticeQueueHooks(const cItemNoticeQueueHooks& hooks)
{
    gItemNoticeQueue = hooks;
}

int ItemNoticesHeld()
{
    return NoticeConditionsHeld() ? 1 : 0;
}

// The hold is read again after the guide notices, so a panel opened by them can already hold the
// discovery queue this frame.
void ItemNoticesStep()
{
    GuideNoticesUpdate();
    if (gItemNoticeQueue.step != nullptr)
        gItemNoticeQueue.step(ItemNoticesHeld());
}

void CurrencyPickupFactorsReset()
{
    gFactors.a = 1.0f;
    gFactors.b = 1.0f;
}

void CurrencyPickupFactorsForRoom()
{
    const float f = SceneManager::GetRoomId() == kFactorRoom ? kFactorRoomValue : 1.0f;
    gFactors.a = f;
    gFactors.b = f;
}

// A b of 0 or less copies a: (2, 0) gives 2 and 2.
void SetCurrencyPickupFactors(float a, float b)
{
    gFactors.a = a;
    gFactors.b = b <= 0.0f ? a : b;
}

float CurrencyPickupFactorA()
{
    return gFactors.a;
}

float CurrencyPickupFactorB()
{
    return gFactors.b;
}

namespace {

// The placements' collectibles (obj/ObjSystemSteps.h).
[[maybe_unused]] const bool gDiscoverySteps = (ObjSystemSteps().discoveryMark = DiscoveryMark, true);

} // namespace
