#pragma once
// The save data's two-button dialogs, one table each with six language
// rows (Japanese, English, French, Italian, German, Spanish): the storage
// check's three and the corrupt-contents question of the save-data kinds,
// whose text takes the kind's display name. The first button answers 0.

#include "save/StorageMessages.h"

extern const ServiceMessage SaveMessageStorageUnavailable;
extern const ServiceMessage SaveMessageNoStorage;
extern const ServiceMessage SaveMessagePreviousSaveData;
extern const ServiceMessage SaveMessageCorruptContents;
