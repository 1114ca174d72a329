#pragma once
// The dialogs of failed storage requests, one table each (dialog kind 2,
// one button) with six language rows: Japanese, English, French, Italian,
// German, Spanish.

#include "hw/os/SystemMessageQueue.h"

// A service message table: {dialog kind, button count, 0}, then the rows
// {title, body, first button, second button or none, 0, 0}; the message
// dialogs post it (hw/os/MessageDialog.h).
using ServiceMessage = SystemMessageTable;

extern const ServiceMessage StorageMessageCorrupt;
extern const ServiceMessage StorageMessageRead;
extern const ServiceMessage StorageMessageWrite;
extern const ServiceMessage StorageMessageErase;
