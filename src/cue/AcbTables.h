#pragma once
// The cue sheet object: one cue sheet image in memory, its header row and
// sub-tables opened positionally with their version gates and column
// limits, the cue look-ups, the resolution of a cue down to its first
// waveform, the wave bank bindings and the run-time work columns written
// in place. The image stays writable and alive while the object is set.

#include "cue/CriAtomAwb.h"
#include "file/archive/ByteLoad.h"
#include "cue/CriList.h"
#include "cue/ParameterSet.h"
#include "file/archive/UtfView.h"

#include <cstddef>
#include <cstdint>

enum eAcbTable : int {
    kAcbCues, kAcbCueNames, kAcbSynths, kAcbWaveforms, kAcbSequences, kAcbTracks, kAcbCommands, kAcbAisacs,
    kAcbGraphs, kAcbGlobalAisacRefs, kAcbAisacControlNames, kAcbAutoModulations, kAcbStringValues,
    kAcbOutsideLinks, kAcbBlockSequences, kAcbBlocks, kAcbEvents, kAcbActionTracks, kAcbAcfReferences,
    kAcbTableCount,
};

// Reference types of cues, synth items and notes.
enum eAcbReference : int {
    kAcbRefWaveform = 1, kAcbRefSynth = 2, kAcbRefSequence = 3, kAcbRefNone = 4, kAcbRefOutsideLink = 5,
    kAcbRefSynth2 = 6, kAcbRefSequence2 = 7, kAcbRefBlockSequence = 8,
};

constexpr std::uint32_t kAcbOldestVersion = 0x00066000;
// Deepest chain of synths, sequences and outside links a resolution follows.
constexpr int kAcbMaxReferenceDepth = 16;

struct AcbCueRow {
    std::uint32_t id = 0;
    std::uint8_t refType = 0;
    std::uint16_t refIndex = 0;
    const char* userData = "";
    std::uint16_t work = 0;
    // The control map: map bytes (null with the inline layout) and count.
    const std::uint8_t* map = nullptr;
    std::uint8_t inlineMap[4] = {};
    std::uint32_t mapCount = 0;
    std::uint32_t length = 0;

    std::uint8_t MapEntry(std::uint32_t i) const { return i >= mapCount ? 0 : map ? map[i] : inlineMap[i & 3]; }
};

// A waveform row, its encoding normalised (see kAcbWaveformFields for the
// reading of the other columns).
struct AcbWaveformInfo {
    std::uint16_t waveId = 0;
    std::uint8_t format = 0, variant = 0;
    std::uint8_t channels = 0, loop = 0, streaming = 0;
    std::uint16_t rate = 0;
    std::uint32_t samples = 0;
    const std::uint8_t* extra = nullptr;
    std::uint32_t extraSize = 0;
};

struct AcbOutsideLinkRow {
    std::uint32_t id = 0xFFFFFFFF;
    const char* name = nullptr;
};

// Big-endian u16 values inside a row's data; reads past the end answer
// 0xFFFF.
struct AcbU16List {
    const std::uint8_t* data = nullptr;
    std::uint32_t count = 0;

    std::uint16_t At(std::uint32_t i) const { return i < count ? ByteLoad::BE16(data + 2 * std::uint64_t(i)) : 0xFFFF; }
};

// A range of rows of another table (action tracks, global curves).
struct AcbRowRange {
    std::uint16_t first = 0xFFFF, count = 0;
};

// A synth: its items of 4 bytes {type, index}; a shuffle synth (type 2)
// keeps the shuffled copy right behind the list, written in place.
struct AcbSynthRow {
    std::uint8_t type = 0;
    const char* groupName = "";
    std::uint16_t commands[2] = {0xFFFF, 0xFFFF};
    const std::uint8_t* items = nullptr;
    std::uint8_t* shuffled = nullptr;
    std::uint32_t itemCount = 0;
    AcbU16List values, curves;
    AcbRowRange globalCurves, actions;
};

// A sequence or block sequence: its tracks (and the shuffled copy behind
// them when the data holds one), per-track values and curves; a block
// sequence also its blocks.
struct AcbSequenceRow {
    std::uint8_t type = 0;
    AcbU16List tracks, shuffled, values, curves, blocks;
    std::uint16_t commands[2] = {0xFFFF, 0xFFFF};
    AcbRowRange globalCurves, actions;
};

struct AcbBlockRow {
    AcbU16List tracks, curves;
    std::uint16_t number = 0;
    std::uint8_t transition = 0, second = 0, previous = 0;
    std::uint16_t next = 0xFFFF;
    std::uint16_t divisions = 0;
    std::uint32_t lengthMs = 0;
    AcbRowRange actions;
};

struct AcbTrackRow {
    std::uint16_t eventIndex = 0xFFFF;
    std::uint16_t commands[2] = {0xFFFF, 0xFFFF};
    AcbU16List curves;
};

// An event or an action track: its kind, the target (a cue sheet by name
// and a cue by id or name) and the command row its block runs.
struct AcbEventRow {
    std::uint8_t kind = 0;
    const char* sheet = "";
    std::uint32_t cueId = 0xFFFFFFFF;
    const char* cueName = "";
    std::uint16_t command = 0xFFFF;
};

struct AcbAcfReferenceRow {
    std::uint8_t type = 0;
    const char* name = "";
    const char* second = "";
    std::uint32_t id = 0;
};

class CriAtomTblCsb;
// Finds the cue an outside link names among the loaded cue sheets: the
// sheet and the cue's index, or null.
using AcbOutsideResolver = const CriAtomTblCsb* (*)(std::uint32_t id, const char* name, std::int32_t* index);
// Told the name of a type-2 cue sheet when it is set.
using AcbLoadCallback = void (*)(const char* name);

class CriAtomTblCsb {
public:
    // The range of formats the reader supports.
    static const char* const kSupportHigh;
    static const char* const kSupportLow;

    static std::size_t WorkSize() { return sizeof(CriAtomTblCsb) + alignof(CriAtomTblCsb); }
    // Lays the object out in the work area (null when short); its serial
    // is the next of a wrapping counter that skips -1.
    static CriAtomTblCsb* Construct(void* work, std::size_t size);
    void Destroy();

    // Inputs: the image and its size. Output: true with every table the
    // version allows opened and the work columns reset; false with the
    // object released and a message.
    bool Set(std::uint8_t* image, std::uint32_t size);
    // The same without the stream work areas and the load notification.
    bool Reload(std::uint8_t* image, std::uint32_t size);
    void Release();
    bool Loaded() const { return image_ != nullptr; }
    std::int32_t Serial() const { return serial_; }
    const std::uint8_t* Image() const { return image_; }
    std::uint32_t ImageSize() const { return imageSize_; }

    std::uint32_t Version() const { return version_; }
    std::uint8_t Type() const { return type_; }
    std::uint8_t Target() const { return target_; }
    const char* Name() const { return name_; }
    float Volume() const { return volume_; }
    const UtfView& Table(eAcbTable t) const { return tables_[t]; }
    // The AISAC tables for parameter sets (graph caches written in place).
    const AisacSource* Aisacs() const { return &aisacSource_; }

    // Wave banks.
    CriAtomAwbHn MemoryBank() const { return memoryBank_; }
    CriAtomAwbHn StreamBank() const { return streamBank_; }
    void SetStreamBank(CriAtomAwbHn bank) { streamBank_ = bank; }
    bool HasStream() const;
    std::uint8_t* StreamTocWork(std::uint32_t* size) const;
    const std::uint8_t* StreamHeader(std::uint32_t* size) const;

    // Cue look-ups: -1 when absent or not loaded.
    std::int32_t CueIndexById(std::int32_t id) const;
    std::int32_t CueIndexByName(const char* name) const;
    bool IsCueIndex(std::int32_t index) const;
    std::int32_t CueIdByName(const char* name) const;
    // Cue column 6; 0 when absent.
    std::uint32_t CueLengthById(std::int32_t id) const;
    std::uint32_t CueLengthByName(const char* name) const;
    std::uint32_t CueCount() const { return tables_[kAcbCues].Rows(); }
    bool CueRow(std::uint32_t index, AcbCueRow* out) const;

    // Resolves the cue's reference to its first waveform. Every command
    // index met on the way is applied to the set when one is given.
    bool WaveformInfoById(std::int32_t id, AcbWaveformInfo* out, ParameterSet* set) const;
    bool WaveformInfoByName(const char* name, AcbWaveformInfo* out, ParameterSet* set) const;
    bool WaveformRow(std::uint32_t index, AcbWaveformInfo* out) const;
    static void SetOutsideResolver(AcbOutsideResolver resolver);
    static void SetLoadCallback(AcbLoadCallback callback);

    // Row accessors for the playback.
    const std::uint8_t* CommandStream(std::uint16_t index, std::uint32_t* size) const;
    const char* StringValue(std::uint16_t index) const;
    bool OutsideLink(std::uint16_t index, AcbOutsideLinkRow* out) const;
    bool AcfReference(std::uint32_t index, AcbAcfReferenceRow* out) const;
    // Rows of the playback's tables; false for a row out of range.
    bool SynthRow(std::uint16_t index, AcbSynthRow* out) const;
    bool SequenceRow(std::uint16_t index, AcbSequenceRow* out) const;
    bool BlockSequenceRow(std::uint16_t index, AcbSequenceRow* out) const;
    bool BlockRow(std::uint16_t index, AcbBlockRow* out) const;
    bool TrackRow(std::uint16_t index, AcbTrackRow* out) const;
    bool EventRow(std::uint16_t index, AcbEventRow* out) const;
    // Action tracks: the cue id is 0xFFFFFFFF for a cue named.
    bool ActionTrackRow(std::uint16_t index, AcbEventRow* out) const;
    // The u16 value of a global AISAC reference row (0xFFFF outside).
    std::uint16_t GlobalAisacReference(std::uint32_t row) const;
    const char* AisacControlName(std::uint16_t row) const;
    // The cue whose reference is (type, index); -1 when none.
    std::int32_t CueIdOfReference(std::uint8_t type, std::uint16_t index) const;
    // The synth's reference items: count, and the n-th item.
    std::uint32_t SynthItemCount(std::uint16_t synth) const;
    bool SynthItem(std::uint16_t synth, std::uint32_t n, std::uint16_t* type, std::uint16_t* index) const;

    // The in-place work: synth columns 7-8 (slot 0 or 1) and the AISAC
    // counter (column 10). Writes outside a row, into a constant column or
    // a missing one are refused.
    std::uint16_t SynthWork(std::uint16_t synth, int slot) const;
    bool WriteSynthWork(std::uint16_t synth, int slot, std::uint16_t value);
    std::uint8_t AisacCounter(std::uint16_t aisac) const;
    bool WriteAisacCounter(std::uint16_t aisac, std::uint8_t value);

    // The cue-limit area: list headers (2 per list) and nodes in the image,
    // the free node list header in the object.
    std::uint16_t CueLimitLists() const { return cueLimitLists_; }
    std::uint16_t CueLimitNodes() const { return cueLimitNodes_; }
    std::uint8_t* CueLimitArea() const { return cueLimitArea_; }
    std::uint8_t* CueLimitNodeBase() const;
    std::uint8_t* CueLimitFreeList() { return cueLimitFree_; }
    std::uint32_t CueLimitFreeNodes() const;

    void AddUse() { ++uses_; }
    void DropUse() { if (uses_ > 0) --uses_; }
    int Uses() const { return uses_; }
    // Playback objects attached to the sheet: cut loose on release.
    CriList& Attached(int list) { return attached_[list & 1]; }

private:
    CriAtomTblCsb() = default;
    bool Load(std::uint8_t* image, std::uint32_t size, bool reload);
    bool OpenSub(eAcbTable table, int column, int maxColumns, bool required);
    bool LayOutCueLimits();
    void ResetWorkColumns();
    void CheckAcf() const;
    bool Resolve(int type, std::uint32_t index, AcbWaveformInfo* out, ParameterSet* set, int depth) const;
    bool ResolveTracks(const std::uint8_t* list, std::uint32_t count, AcbWaveformInfo* out, ParameterSet* set,
                       int depth) const;
    bool ScanEvents(std::uint16_t track, AcbWaveformInfo* out, ParameterSet* set, int depth) const;
    void ApplyCommands(std::uint16_t index, ParameterSet* set) const;

    std::uint8_t* image_ = nullptr;
    std::uint32_t imageSize_ = 0;
    std::int32_t serial_ = 0;
    UtfView header_;
    UtfView tables_[kAcbTableCount];
    AisacSource aisacSource_;
    std::uint32_t version_ = 0;
    std::uint8_t type_ = 0, target_ = 0;
    const std::uint8_t* hash_ = nullptr;
    std::uint32_t hashSize_ = 0;
    const char* name_ = "";
    float volume_ = 1.0f;
    CriAtomAwbHn memoryBank_ = nullptr, streamBank_ = nullptr;
    std::uint8_t* streamToc_ = nullptr;
    std::uint32_t streamTocSize_ = 0;
    const std::uint8_t* streamHeader_ = nullptr;
    std::uint32_t streamHeaderSize_ = 0;
    std::uint8_t* cueLimitArea_ = nullptr;
    std::uint16_t cueLimitLists_ = 0, cueLimitNodes_ = 0;
    std::uint8_t cueLimitFree_[12] = {};
    int uses_ = 0;
    CriList attached_[2];
};
