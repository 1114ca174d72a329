/*
 * Spaces obtained-item notices ten steps apart. Enqueue takes a new record's delay from the shared
 * spacing counter, and Step lowers the delays and that counter together, so a new record falls due
 * ten steps after the one queued before it if that one still waits. A due record is freed and
 * handed to Show, which marks its key in the game progress and calls the show hook. The inventory
 * reaches the queue through the hooks installed at the end.
 */
#include "ui/hud/NoticeQueue.h"

#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "ui/element/AcquireNoticeTable.h"
#include "ui/element/HudFacade.h"

#include <algorithm>

namespace {

constexpr int kNoticeBitWords = 2;

struct cNoticeQueueState {
    NoticeQueue::cRecord records[NoticeQueue::kRecords];
    std::uint16_t spacing = 0;
    std::uint32_t suppress = 0;
};
cNoticeQueueState gNotices;

void FacadeShow(int key, int value)
{
    if (key < NoticeQueue::kItemNoticeFrom) {
        HudSystem::OpenAcquireNotice(key);
    } else {
        HudSystem::OpenItemNotice(value);
    }
}
void (*gNoticeShowHook)(int, int) = FacadeShow;

std::uint32_t* NoticeWord(int key, std::uint32_t* bit)
{
    // Keys 0 to 63 have a bit: key 33 gives word 1 and bit 0x40000000. Higher keys are still shown
    // but leave no mark, so IsKeyShown answers 0 for them.
    if (key < 0 || key >= 32 * kNoticeBitWords)
        return nullptr;
    *bit = 0x80000000u >> (key % 32);
    return &gGameProgress.noticeShown[key / 32];
}

} // namespace

void NoticeQueue::Reset()
{
    for (cRecord& r : gNotices.records)
        r = cRecord{};
    gNotices.spacing = 0;
}

NoticeQueue::cRecord* NoticeQueue::FindFree()
{
    for (cRecord& r : gNotices.records) {
        if (r.key == kFree)
            return &r;
    }
    return nullptr;
}

NoticeQueue::cRecord* NoticeQueue::Enqueue(int key, int flag, int specialMode)
{
    cRecord* r = FindFree();
    if (r == nullptr || key < 0 || key >= kFree)
        return nullptr;
    // With the counter at 0, three keys queued together get delays 10, 20 and 30. The refusals
    // come first, so a refused key adds no gap.
    gNotices.spacing = static_cast<std::uint16_t>(gNotices.spacing + kSpacing);
    r->key = static_cast<std::uint8_t>(key);
    r->flag = static_cast<std::uint8_t>(specialMode != 0 ? 1 : flag);
    r->delay = gNotices.spacing;
    return r;
}

void NoticeQueue::Show(const cRecord& record)
{
    const int key = record.key;
    std::uint32_t bit = 0;
    if (std::uint32_t* word = NoticeWord(key, &bit))
        *word |= bit;
    int value = key;
    if (key >= kItemNoticeFrom) {
        const int row = key - kItemNoticeFrom + kTableOffset;
        // Key 32 reads table row 40; a row past the table's end gives -1 instead of a read beyond
        // it.
        value = row < AcquireNoticeTable::kRows ? AcquireNoticeTable::Row(row).kind : -1;
    }
    if (gNoticeShowHook != nullptr)
        gNoticeShowHook(key, value);
}

void NoticeQueue::Free(cRecord* record)
{
    if (record != nullptr)
        *record = cRecord{};
}

void NoticeQueue::SetSuppress(std::uint32_t word)
{
    gNotices.suppress = word;
}

std::uint32_t NoticeQueue::GetSuppress()
{
    return gNotices.suppress;
}

void NoticeQueue::Step(int held)
{
    if (held != 0 || gNotices.suppress != 0)
        return;
    for (cRecord& r : gNotices.records) {
        if (r.key == kFree)
            continue;
        if (r.delay > 0)
            --r.delay;
        if (r.delay == 0) {
            // The record is copied and freed before the hook runs, so the hook may queue a new
            // notice even while the other seven wait.
            const cRecord due = r;
            Free(&r);
            Show(due);
        }
    }
    if (gNotices.spacing > 0)
        --gNotices.spacing;
}

const NoticeQueue::cRecord& NoticeQueue::Record(int i)
{
    return gNotices.records[std::clamp(i, 0, kRecords - 1)];
}

int NoticeQueue::SpacingCounter()
{
    return gNotices.spacing;
}

void NoticeQueue::SetShowHook(void (*hook)(int, int))
{
    gNoticeShowHook = hook != nullptr ? hook : FacadeShow;
}

int NoticeQueue::IsKeyShown(int key)
{
    std::uint32_t bit = 0;
    const std::uint32_t* word = NoticeWord(key, &bit);
    return word != nullptr && (*word & bit) != 0 ? 1 : 0;
}

void NoticeQueue::InstallInventoryHooks()
{
    cItemNoticeQueueHooks hooks;
    hooks.enqueue = [](int key, int flag, int specialMode) { Enqueue(key, flag, specialMode); };
    hooks.step = Step;
    hooks.reset = Reset;
    SetItemNoticeQueueHooks(hooks);
}

void NoticeQueue::RemoveInventoryHooks()
{
    SetItemNoticeQueueHooks({});
}
