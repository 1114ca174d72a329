#pragma once
// The screen fades of the menu rooms (chapter menu, results): to black from
// clear or in from black, on the fade manager's ordering table 123, last
// bucket. A held fade stays black at its end until its id is removed.

#include <cstdint>

namespace MenuRoomFades {

constexpr std::uint32_t kBlack = 0xff000000u;
constexpr std::uint32_t kClear = 0x00000000u;
constexpr int kTable = 123;

// The fade's id (0 when none could be had).
int ToBlack(int frames, int held = 0);
int FadeIn(int frames);
// The held fade removed and its id cleared (nothing for 0).
void Remove(int& fadeId);

// The close over black that ends a menu room's screen: the first call
// (step not yet closeStep) starts a fade to black over fadeFrames, sets the
// countdown to frames and moves to closeStep; each call counts one frame
// down. True once the countdown has run out.
bool CloseOverBlack(std::int32_t& step, std::int32_t& timer, int closeStep, int frames, int fadeFrames);

} // namespace MenuRoomFades
