#pragma once
// The view room's two elements: the frame (0x60900011) and the view list
// (0x60900031, a cTheatreList of the view kind's group), and the room
// script's settings for it.

#include <cstdint>

namespace ViewRoomPanel {

inline constexpr std::uint32_t kFrameId = 0x60900011u;
inline constexpr int kPriority = 255;

// The view kind 0..7 the room script sets from the menu room's result.
extern std::int32_t ViewKind;

void Open();
void Tick();
// The result of the last Close called (0 without elements).
int Close();
int GetSelectedView();
void SetListInputOff(int flag);
void SetListHidden(int flag);
void SetListMarker(int flag);
void SetListGuide(int flag);

} // namespace ViewRoomPanel
