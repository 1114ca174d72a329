#pragma once
// Message dialogs as the save and online services post them: a message
// table posted for a user through the system message queue, its answers in
// the dialog codes.

#include "hw/os/SystemMessageQueue.h"

#include <cstdint>

// The handle (never 0), or 0 when the queue is full. The body is formatted
// with the arguments in the language row of the game language.
std::uint32_t MessageDialogPost(int user, const SystemMessageTable* table, ...);
// The body as it stands.
std::uint32_t MessageDialogPostPlain(int user, const SystemMessageTable* table);
// 0 while shown, nonzero once answered (2) or withdrawn (1); 3 for an
// unknown handle.
int MessageDialogGetClosed(std::uint32_t dialog);
// The button chosen (0 the first), -1 before an answer; 3 for an unknown
// handle.
int MessageDialogGetButton(std::uint32_t dialog);
// 1 when a closed dialog was freed, 2 while it is shown, 3 for an unknown
// handle.
int MessageDialogRelease(std::uint32_t dialog);
