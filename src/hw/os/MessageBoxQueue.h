#pragma once
// The modal message-box queue: any thread queues a box, the OS step on the
// main thread shows the oldest one and stores its answer.

#include "platform/window/MessageBox.h"

#include <cstdint>
#include <string>

namespace Hw {
namespace MessageBoxQueue {

constexpr int kSlotCount = 8;

enum eState {
    kQueued = 0,     // queued or showing
    kWithdrawn = 1,
    kAnswered = 2,
    kUnknownId = 3,
};

// Clears every slot. 1.
int Init();
// Queues a box (okOnly: OK alone, else OK and Cancel). Returns its id, 0
// when all slots are taken. Ids count up from 1 and skip 0.
std::uint32_t Request(const std::string& caption, const std::string& text, bool okOnly);
// The caption and button texts of a box (empty: "OK", "Cancel").
struct cLabels {
    std::string caption;
    std::string buttons[2];
};
// Asked for when the box is shown.
using LabelSource = cLabels (*)(const void* context);
// As Request, with the caption and the button texts looked up at showing
// time.
std::uint32_t Request(LabelSource labels, const void* context, const std::string& text, bool okOnly);
// The id the next box takes (0 counts as 1).
void SetNextId(std::uint32_t id);
// What shows a box and answers the index of the button chosen: the
// platform's modal box unless another is installed (null puts the
// platform's back).
using ShowFunction = int (*)(const char* caption, const char* text, const char* const* buttons, int count);
void SetShowFunction(ShowFunction show);
// Per-frame step: counts a delay down, or withdraws or shows the oldest
// queued box (result 0 for the first button, -1 otherwise).
void Step();
// The next step takes the oldest queued box out without showing it.
void Withdraw();
// The step only counts down while this is above 0.
void SetDelay(int frames);
int GetState(std::uint32_t id);
// -1 until answered, 0 after OK; kUnknownId when no slot has the id.
int GetResult(std::uint32_t id);
// The index of the button chosen (0 the first), -1 until answered or when
// withdrawn; kUnknownId when no slot has the id.
int GetButton(std::uint32_t id);
// kUnknownId when no slot has the id, 2 while still queued or showing, else
// frees the slot and returns 1.
int Release(std::uint32_t id);

} // namespace MessageBoxQueue
} // namespace Hw
