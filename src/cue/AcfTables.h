#pragma once
// The tables of a global settings image as the runtime reads them: the
// header row and its sub-tables opened positionally with their version
// gates and column limits, the cue-limit work area laid out in the image,
// and the look-ups by name and id. The image must stay writable and alive
// while the tables are loaded.

#include "file/archive/UtfView.h"

#include <cstdint>

enum eAcfTable : int {
    kAcfVoiceLimitGroups, kAcfSpare, kAcfDspSettings, kAcfDspBuses, kAcfDspEffects, kAcfDspSends,
    kAcfAisacControlNames, kAcfGlobalAisacs, kAcfGraphs, kAcfGlobalAisacNames, kAcfAutoModulations,
    kAcfCategories, kAcfCategoryNames, kAcfCategoryParameters, kAcfCategoryReacts, kAcfAisacs,
    kAcfGameVariables, kAcfGameVariableNames, kAcfDspSnapshots, kAcfSelectors, kAcfSelectorLabels,
    kAcfTableCount,
};

constexpr std::uint16_t kAcfNone = 0xFFFF;
constexpr std::uint32_t kAcfOldestVersion = 0x00046000;
constexpr int kAcfHeaderColumns = 48;

struct AcfCategoryInfo {
    std::uint16_t groupIndex = 0;
    std::uint32_t id = 0;
    const char* name = "";
    std::int32_t cueLimit = -1;
    float volume = 1.0f;
};

// Where an AISAC reference leads: the table and row, and the control id
// (with bit 14 when the row has an auto modulation).
struct AcfAisacRow {
    bool global = false;
    std::uint16_t row = kAcfNone;
    std::uint16_t controlId = kAcfNone;
};

// The control id's player parameter id: the low 15 bits moved down by
// their band, bit 15 kept.
std::uint16_t AcfMapControlId(std::uint16_t stored);

class AcfTables {
public:
    // The cue-limit area: per slot a playing and a free list header of 12
    // bytes, then the free node list header, then nodes of 8 bytes, linked
    // by 32-bit indices (index + 1; 0 ends a list).
    static constexpr std::uint32_t kListHeaderSize = 12;
    static constexpr std::uint32_t kNodeSize = 8;

    // Inputs: the image and its size, and the categories a playback may
    // have (0: no check). False with a message when a table does not open
    // or the settings are not ours.
    bool Load(std::uint8_t* image, std::uint32_t size, std::int32_t categoriesPerPlayback);
    void Release() { *this = AcfTables{}; }
    bool Loaded() const { return loaded_; }

    std::uint32_t Version() const { return version_; }
    std::uint8_t Type() const { return type_; }
    std::uint8_t Target() const { return target_; }
    bool TargetMatches() const { return targetMatches_; }
    const std::uint8_t* Hash() const { return hashSize_ >= 16 ? hash_ : nullptr; }
    const char* Name() const { return name_; }
    std::uint8_t CategoriesPerPlayback() const { return categoriesPerPlayback_; }
    std::uint8_t PlaybackFlag() const { return playbackFlag_; }
    const UtfView& Table(eAcfTable table) const { return tables_[table]; }
    // For the in-place writes (graph caches).
    UtfView& WritableTable(eAcfTable table) { return tables_[table]; }
    const std::uint8_t* DspParameters(std::uint32_t* outSize) const;
    std::uint16_t CueLimitSlots() const { return cueLimitSlots_; }
    std::uint16_t CueLimitNodes() const { return cueLimitNodes_; }
    // The cue-limit area's first list header (null without an area).
    std::uint8_t* CueLimitArea() const { return cueLimitArea_; }
    // Nodes on the free node list of the cue-limit area.
    std::uint32_t CueLimitFreeNodes() const;

    // Look-ups: a row, or kAcfNone when absent (no message; the caller
    // reports with its own text).
    std::uint16_t FindVoiceLimitGroup(const char* name) const;
    std::uint16_t FindCategoryById(std::uint32_t id) const;
    std::uint16_t FindCategoryByName(const char* name) const;
    bool CategoryInfo(std::uint16_t index, AcfCategoryInfo* out) const;
    // The control's mapped id.
    std::uint16_t FindAisacControl(const char* name) const;
    std::uint16_t FindGlobalAisac(const char* name) const;
    AcfAisacRow AisacByReference(std::uint16_t reference) const;
    std::uint16_t FindGameVariableById(std::uint32_t id) const;
    std::uint16_t FindGameVariable(const char* name) const;
    float GameVariableValue(std::uint16_t row) const;
    std::uint16_t FindSelector(const char* name) const;
    std::uint16_t FindSelectorLabel(std::uint16_t selector, const char* name) const;
    std::uint16_t FindDspSetting(const char* name) const;
    // A snapshot of the setting by name; by index within its range.
    std::uint16_t FindDspSnapshot(std::uint16_t setting, const char* name) const;
    std::uint16_t DspSnapshotByIndex(std::uint16_t setting, std::uint16_t index) const;

private:
    bool OpenSub(eAcfTable table, int column, int maxColumns);
    bool LayOutCueLimits();
    // Bisects rows sorted by the name in column 0.
    std::uint16_t Bisect(eAcfTable table, const char* name) const;
    std::uint16_t NameToIndex(eAcfTable table, const char* name) const;
    // Bisects rows sorted by the integer in column 0.
    std::uint16_t BisectId(eAcfTable table, std::uint32_t id) const;

    bool loaded_ = false;
    UtfView header_;
    UtfView tables_[kAcfTableCount];
    std::uint32_t version_ = 0;
    std::uint8_t type_ = 0, target_ = 0;
    bool targetMatches_ = false;
    const std::uint8_t* hash_ = nullptr;
    std::uint32_t hashSize_ = 0;
    const char* name_ = "";
    std::uint8_t categoriesPerPlayback_ = 4, playbackFlag_ = 0;
    std::uint8_t* dspParameters_ = nullptr;
    std::uint32_t dspParametersSize_ = 0;
    std::uint8_t* cueLimitArea_ = nullptr;
    std::uint16_t cueLimitSlots_ = 0, cueLimitNodes_ = 0;
};
