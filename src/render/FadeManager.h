#pragma once
// Screen fades. Stand-in: keeps the fade records (ids, order, frame counts,
// hold) and counts them down, but draws nothing, since there is no renderer
// yet.

#include <cstdint>

namespace cFadeManager {

constexpr std::uint32_t kHold = 1;
constexpr int kScreenFadeId = -2;

int Init();
void Shutdown();
int Set(int id, std::uint32_t startColour, std::uint32_t endColour, int frames, std::uint32_t flags, int order,
        int orderingTable, int bucket);
int StartScreenFade(std::uint32_t startColour, std::uint32_t endColour, int frames, std::uint32_t flags);
void Remove(int id);
void RemoveAll();
int IsDone(int id);
void Update();
void Draw();
// Number of live fade records.
int Count();

} // namespace cFadeManager
