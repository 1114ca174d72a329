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

// Rows of the time-based and structural tables. Columns the runtime does
// not read are left out. Every curve list and value list is a data column
// of big-endian u16 values; a list of global curves is a range of rows of
// the global AISAC reference table, whose u16 values are rows of the AISAC
// control name table.
enum eAcbSynthColumn : int {
    kAcbSynthType = 0, kAcbSynthGroupName = 1, kAcbSynthCommand2 = 2, kAcbSynthItems = 3, kAcbSynthCurves = 4,
    kAcbSynthGlobalFirst = 5, kAcbSynthGlobalCount = 6, kAcbSynthWork = 7, kAcbSynthValues = 9,
    kAcbSynthCommand = 10, kAcbSynthActionFirst = 11, kAcbSynthActionCount = 12,
};
enum eAcbSequenceColumn : int {
    kAcbSequenceTrackCount = 1, kAcbSequenceTracks = 2, kAcbSequenceCommand = 3, kAcbSequenceCurves = 4,
    kAcbSequenceGlobalFirst = 5, kAcbSequenceGlobalCount = 6, kAcbSequenceActionFirst = 7,
    kAcbSequenceActionCount = 8, kAcbSequenceType = 9, kAcbSequenceValues = 10,
};
enum eAcbBlockSequenceColumn : int {
    kAcbBlockSequenceTrackCount = 1, kAcbBlockSequenceTracks = 2, kAcbBlockSequenceCommand = 3,
    kAcbBlockSequenceType = 4, kAcbBlockSequenceBlocks = 5, kAcbBlockSequenceCurves = 6,
    kAcbBlockSequenceCommand2 = 7, kAcbBlockSequenceActionFirst = 8, kAcbBlockSequenceActionCount = 9,
    kAcbBlockSequenceValues = 10,
};
enum eAcbBlockColumn : int {
    kAcbBlockTrackCount = 0, kAcbBlockTracks = 1, kAcbBlockNumber = 2, kAcbBlockTransition = 3,
    kAcbBlockNext = 4, kAcbBlockSecond = 5, kAcbBlockPrevious = 7, kAcbBlockDivisions = 9, kAcbBlockLength = 10,
    kAcbBlockCurves = 12, kAcbBlockActionFirst = 13, kAcbBlockActionCount = 14,
};
enum eAcbTrackColumn : int { kAcbTrackEvent = 0, kAcbTrackCommand = 1, kAcbTrackCurves = 2, kAcbTrackCommand2 = 3 };
// Events: the action kind, the target cue sheet and cue (id, or by name
// when the id is 0xFFFFFFFF) and the commands their event block runs.
enum eAcbEventColumn : int {
    kAcbEventKind = 0, kAcbEventSheet = 1, kAcbEventCueId = 2, kAcbEventCueName = 3, kAcbEventCommand = 4,
};
// Action tracks: target kind 1 names a cue (by id unless it is 0xFFFF).
enum eAcbActionTrackColumn : int {
    kAcbActionTarget = 0, kAcbActionSheet = 1, kAcbActionCommand = 2, kAcbActionCueName = 3, kAcbActionCueId = 4,
};
