#pragma once
// Streamed wave banks: only the table of contents is in memory, the waves
// are read from the file while they play. Three kinds open here: an "AFS2"
// file whose TOC is read through a bind and the loader, an "AFS2" file whose
// TOC a cue sheet carries, and a "CPK " archive whose contents are the waves
// (by id). Status, counts, look-ups and release go through CriAtomAwb.h.

#include "cue/CriAtomAwb.h"
#include "file/archive/CriFsBinder.h"

#include <cstddef>
#include <cstdint>

// Work the handle of a streamed bank needs (the TOC buffer comes on top
// when the caller gives the work: the rest of the area holds it), or -1
// when the file system is not running.
std::int32_t criAtomAwb_CalculateWorkSizeForLoadToc();
// Opens a streamed bank and waits (pumping the file system and the Atom
// server) until its TOC is read; null on failure.
CriAtomAwbHn criAtomAwb_LoadToc(CriFsBinderHn binder, const char* path, void* work, std::int32_t workSize);
// Starts the same without waiting: each criAtomAwb_GetStatus advances it.
// An in-memory file path opens a memory bank at that address instead.
CriAtomAwbHn criAtomAwb_LoadTocAsync(CriFsBinderHn binder, const char* path, void* work, std::int32_t workSize);
// A streamed bank whose TOC is header[0, headerSize) (kept by the caller
// for the bank's life): binds path and waits for the bind; null on failure.
CriAtomAwbHn criAtomAwb_CreateFromAcbToc(const void* header, std::int32_t headerSize, CriFsBinderHn binder,
                                         const char* path, void* work, std::int32_t workSize);
// Work of a packed bank of count contents, or -1 (count of 65536 or more).
std::int32_t criAtomAwb_CalculateWorkSizeForCpk(std::int32_t count);
// The bound file of a streamed bank (null with a message for others).
CriFsFileHn criAtomAwb_GetFileHandle(CriAtomAwbHn awb);

// Where the streamer reads one wave of a streamed or packed bank: a path
// in binder, or a content id of binder, with offset and size inside it.
struct AwbStreamSource {
    CriFsBinderHn binder = nullptr;
    const char* path = nullptr;
    std::int32_t contentId = -1;
    std::uint64_t offset = 0;
    std::size_t size = 0;
};
enum eAwbSource : int { kAwbSourceFound = 0, kAwbSourceOutOfRange = 1, kAwbSourceFailed = 2 };
int AwbGetStreamSource(CriAtomAwbHn awb, std::uint32_t id, AwbStreamSource* out);

// The streamed kinds' share of the CriAtomAwb.h calls.
int AwbStreamStatus(CriAtomAwbHn awb);
std::uint32_t AwbStreamCount(CriAtomAwbHn awb);
bool AwbStreamWaveInfo(CriAtomAwbHn awb, std::uint32_t id, CriAtomAwbWaveInfo* info);
std::uint32_t AwbStreamIdByIndex(CriAtomAwbHn awb, std::uint32_t index);
// Frees the bank (its players are already stopped).
void AwbStreamRelease(CriAtomAwbHn awb);
