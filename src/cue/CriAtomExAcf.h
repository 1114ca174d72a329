#pragma once
// The global sound settings: one settings image registered at a time, after
// the cue layer starts and before any cue sheet loads, and the look-ups the
// rest of the runtime makes in it. Each look-up reports its failure once and
// answers false or 0xFFFF.

#include "cue/AcfTables.h"

#include <cstdint>

struct CriFsBinderObj;
using CriFsBinderHn = CriFsBinderObj*;

// Registration kinds.
enum eAcfRegistration : int { kAcfNotRegistered = 0, kAcfFromData = 1, kAcfFromFile = 3 };

// The settings module (started by the cue layer).
bool AcfModule_Initialize();
void AcfModule_Finalize();
bool AcfModule_IsInitialized();

// Reads the file whole through the binder and registers it; the buffer
// comes from the work area or the user allocator.
bool criAtomEx_RegisterAcfFile(CriFsBinderHn binder, const char* path, void* work, std::int32_t workSize);
// Registers a copy of an image in memory, by the same rules.
bool criAtomEx_RegisterAcfData(const void* data, std::int32_t size, void* work, std::int32_t workSize);
// Bytes the work area of a file registration needs; -1 when the file
// cannot be sized.
std::int64_t criAtomEx_CalculateWorkSizeForRegisterAcfFile(CriFsBinderHn binder, const char* path);
std::int64_t criAtomEx_CalculateWorkSizeForRegisterAcfData(std::int32_t size);
void criAtomEx_UnregisterAcf();
bool IsAcfRegistered(bool report);
int AcfRegistrationKind();
// The registered tables, or null.
const AcfTables* AcfGetTables();
// The same for the in-place writes, under the cue layer's lock.
AcfTables* AcfGetWritableTables();
// The settings' 16-byte hash, or null when nothing is registered.
const std::uint8_t* GetAcfConsistencyBlock();

// Cue sheets count themselves in and out: settings change only with none.
void AcfNoteCueSheetLoaded();
void AcfNoteCueSheetReleased();

// Look-ups.
bool AcfVoiceLimitGroupExists(const char* name);
std::uint16_t AcfGetVoiceLimitGroupIndex(const char* name);
std::uint16_t AcfGetCategoryIndexById(std::uint32_t id);
bool AcfCategoryMatches(std::uint32_t id, const char* name);
bool AcfGetCategoryInfo(std::uint16_t index, AcfCategoryInfo* out);
bool AcfAisacControlExists(const char* name);
std::uint16_t AcfGetAisacControlId(const char* name);
bool AcfGlobalAisacExists(const char* name);
std::uint16_t AcfGetGlobalAisacIndex(const char* name);
AcfAisacRow AcfGetAisacByReference(std::uint16_t reference);
bool AcfGameVariableExistsById(std::uint32_t id);
bool AcfGameVariableExists(const char* name);
// -1 (and a message) when the variable is not there.
float AcfGetGameVariableById(std::uint32_t id);
float AcfGetGameVariable(const char* name);
bool AcfSelectorExists(const char* name);
bool AcfSelectorLabelExists(const char* selector, const char* label);
// Both 0xFFFF when either is absent.
void AcfGetSelectorLabelIndexes(const char* selector, const char* label, std::uint16_t* outSelector,
                                std::uint16_t* outLabel);
std::uint16_t AcfGetSelectorRow(const char* name);
std::uint16_t AcfGetDspSettingIndex(const char* name);
std::uint16_t AcfGetDspSnapshotIndex(std::uint16_t setting, const char* name);
