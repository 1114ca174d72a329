#pragma once
// The obtained-item notices waiting their turn: eight records spaced ten
// frames apart, counted down every frame and shown through the facade's
// notice elements (0x902 below key 32, 0x906 from 32).

#include <cstdint>

namespace NoticeQueue {

constexpr int kRecords = 8;
constexpr int kSpacing = 10;
constexpr std::uint8_t kFree = 255;
constexpr int kItemNoticeFrom = 32, kTableOffset = 40;

struct cRecord {
    std::uint8_t key = kFree;
    std::uint8_t flag = 0;
    std::uint16_t delay = 0;
};

void Reset();
cRecord* FindFree();
// Null when all eight wait: nothing is queued. In the special game mode
// every record takes flag 1.
cRecord* Enqueue(int key, int flag, int specialMode);
// Marks the key's notice shown and hands it to its notice element.
void Show(const cRecord& record);
void Free(cRecord* record);
void SetSuppress(std::uint32_t word);
std::uint32_t GetSuppress();
// The per-frame countdown (nothing while held or suppressed): each record
// due is shown and freed; the spacing counter drops by one.
void Step(int held);
const cRecord& Record(int i);
int SpacingCounter();
// Where a shown notice goes (tests watch it; the facade's notice
// elements by default).
void SetShowHook(void (*hook)(int key, int value));
// The item inventory's first discoveries queued here and its frame step
// counting them down (cleared: the inventory keeps its own list).
void InstallInventoryHooks();
void RemoveInventoryHooks();
// Bit key of the progress record's notice bits (most significant first).
int IsKeyShown(int key);

} // namespace NoticeQueue
