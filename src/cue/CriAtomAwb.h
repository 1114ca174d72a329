#pragma once
// Wave banks addressed by wave id: "AFS2" images in memory here, streamed
// and packed banks opened by AwbStreamed.h (these calls serve both). The
// older "AWB " format and archive-packed images in memory have no reader and
// are refused.

#include <cstdint>

struct CriAtomAwb;
using CriAtomAwbHn = CriAtomAwb*;

enum CriAtomAwbType : int { CRIATOMAWB_TYPE_ONMEMORY = 0, CRIATOMAWB_TYPE_STREAM = 1 };
enum CriAtomAwbStatus : int {
    CRIATOMAWB_STATUS_STOP = 0, CRIATOMAWB_STATUS_LOADING = 1, CRIATOMAWB_STATUS_COMPLETE = 2,
    CRIATOMAWB_STATUS_ERROR = 3,
};

struct CriAtomAwbWaveInfo {
    std::uint32_t wave_id = 0xFFFFFFFFu;
    std::uint32_t size = 0;
    // Start inside the image (memory) or the file (streamed).
    std::int64_t offset = -1;
    // The start's address in memory; null for a streamed bank.
    const std::uint8_t* address = nullptr;
};

// Work a memory bank needs when the caller gives one.
std::int32_t criAtomAwb_CalculateWorkSizeForLoadFromMemory();
CriAtomAwbHn criAtomAwb_LoadFromMemory(const void* image, std::int32_t size, void* work, std::int32_t workSize);
CriAtomAwbType criAtomAwb_GetType(CriAtomAwbHn awb);
int criAtomAwb_GetStatus(CriAtomAwbHn awb);
std::uint32_t criAtomAwb_GetNumContents(CriAtomAwbHn awb);
bool criAtomAwb_GetWaveInfo(CriAtomAwbHn awb, std::uint32_t id, CriAtomAwbWaveInfo* info);
// The id of entry index (0 when out of range).
std::uint32_t criAtomAwb_GetIdByIndex(CriAtomAwbHn awb, std::uint32_t index);
// Stops every player that plays from the bank (waiting), then frees it.
void criAtomAwb_Release(CriAtomAwbHn awb);
