#pragma once
// What the training display reads of the player each frame: a record this
// library declares and the player side fills (present 0 until it does).
// The actions are the combo table of the current weapon pair, ended by
// kNoAction; the counts are the use counts of the progress record.

#include <cstdint>

struct cHudTrainingSource {
    static constexpr int kNoAction = 5716;
    static constexpr int kMaxInputs = 10;
    std::int32_t present = 0;
    std::int32_t action = kNoAction;
    std::int32_t inputs[kMaxInputs] = {};
    std::int32_t inputCount = 0;
    std::int32_t inAir = 0;
    std::int32_t activeSet = 0;
    // The combo table of the weapon pair; its identity tells a change.
    const std::int32_t* actions = nullptr;
    // The use count of an action (null: 0).
    int (*useCount)(int action) = nullptr;
    // Hotkey bits of the frame: 1 show the list, 2 hide it.
    std::uint32_t hotkeys = 0;
    std::int32_t helpShown = 0;
};

namespace HudTrainingSource {
cHudTrainingSource& Get();
void Reset();
int UseCount(int action);
} // namespace HudTrainingSource

// The combo class of an action (-1 for kNoAction).
int ComboClassOfAction(int action);
