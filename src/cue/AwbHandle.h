#pragma once
// The record behind a wave bank handle, shared by the memory banks and the
// streamed and packed banks (AwbStreamed.cpp).

#include "cue/Afs2Toc.h"
#include "cue/CriAtomAwb.h"

struct cAwbStreamBank;

struct CriAtomAwb {
    CriAtomAwbType type = CRIATOMAWB_TYPE_ONMEMORY;
    Afs2Toc toc;
    std::uint32_t count = 0;
    void* allocated = nullptr;
    // Streamed and packed banks: their loader and bind state.
    cAwbStreamBank* stream = nullptr;
};
