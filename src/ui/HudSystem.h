#pragma once
// HUD notices that other systems open and forget: the element closes itself
// once its frames have run (its end values), and nobody keeps it.

namespace HudSystem {

constexpr unsigned kEventNoticeId = 0x912;
constexpr int kEventNoticePriority = 254;
constexpr float kEventNoticeFrames = 60.0f;

// The event's end element: created, told to close after 60 frames and
// handed back.
void ShowEventNotice();

} // namespace HudSystem

// What the event clock calls near an event's end.
inline void OpenEventEndElement() { HudSystem::ShowEventNotice(); }
