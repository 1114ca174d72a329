#pragma once
// Thin wrappers over the event and message players, and the callbacks of
// the cut-scene events 0x90 and 0x91.

#include <cstdint>

struct cEventPart;
class Module;
struct cMessFileSync;

std::uint32_t EventPartValue(const cEventPart& part);
float EventPartTime(const cEventPart& part);
void EventPartQuery(const cEventPart& part, std::uint32_t* value, float* time);
void EventPartSetting(cEventPart& part, float setting);
// Every bound actor's saved placement of the Module (where its actor unit
// puts it back) to that position.
void SetEventModulePositions(Module& module, const float position[4]);
void EventActionCall(int unit, int value);

// Closes the player, then releases its file (kind 3, the low 12 bits of its
// id).
void MessageFileRelease(cMessFileSync& player);
// Frame = trunc(x) + 1.
void MessageSync(cMessFileSync& player, const void* source, float x);
void MessageSetMode(cMessFileSync& player, std::uint8_t value);
void MessageClearMode(cMessFileSync& player);

// The callbacks of events 0x90 and 0x91 and the companions' callback
// (0 creates the player's two event companions, 1 removes them).
void CutsceneEventStart();
void CutsceneEventPart(const cEventPart& part);
void CutsceneCompanions(int value);
// Gives the event callback table its rows (events 0x90 and 0x91).
void InstallCutsceneCallbacks();
