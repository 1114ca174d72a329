#pragma once
// Column numbers of cue sheet images that both the reader and the fixture
// writer use, so that one table states what the bytes mean.

#include <cstdint>

// UTF column types the cue sheet tables use.
enum eAcbColumnType : int { kAcbU8 = 0, kAcbU16 = 2, kAcbU32 = 4, kAcbF32 = 8, kAcbString = 10, kAcbData = 11 };

// Header row columns.
enum eAcbHeaderColumn : int {
    kAcbColVersion = 2, kAcbColType = 3, kAcbColTarget = 4, kAcbColAcfHash = 5, kAcbColCues = 7,
    kAcbColCueNames = 8, kAcbColWaveforms = 9, kAcbColAisacs = 10, kAcbColGraphs = 11,
    kAcbColGlobalAisacRefs = 12, kAcbColCommands = 15, kAcbColTracks = 16, kAcbColSynths = 14,
    kAcbColSequences = 17, kAcbColAisacControlNames = 18, kAcbColAutoModulations = 19,
    kAcbColStreamTocOld = 20, kAcbColMemoryAwb = 21, kAcbColCueLimitArea = 23, kAcbColCueLimitLists = 24,
    kAcbColCueLimitNodes = 25, kAcbColPreview = 26, kAcbColStreamTocMiddle = 28, kAcbColVolume = 29,
    kAcbColStringValues = 30, kAcbColOutsideLinks = 31, kAcbColBlockSequences = 32, kAcbColBlocks = 33,
    kAcbColName = 34, kAcbColEvents = 36, kAcbColActionTracks = 37, kAcbColAcfReferences = 38,
    kAcbColStreamToc = 62, kAcbColStreamHeader = 63,
};
constexpr int kAcbHeaderMaxColumns = 64;

// Waveform rows: columns 0 and 1 are the wave id and the encoding byte.
// The rest carry what the Atom start needs; this is our reading of them,
// kept in this one table so that real data can correct it.
struct AcbWaveformField {
    int column;
    int type;
};
struct AcbWaveformFields {
    AcbWaveformField channels{2, kAcbU8};
    AcbWaveformField loop{3, kAcbU8};
    AcbWaveformField streaming{4, kAcbU8};
    AcbWaveformField rate{5, kAcbU16};
    AcbWaveformField samples{6, kAcbU32};
    AcbWaveformField extra{7, kAcbData};
};
constexpr AcbWaveformFields kAcbWaveformFields{};
