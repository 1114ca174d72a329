#pragma once
// Parameter sets: the sound parameters of one level of the cue runtime
// (player, sequence, block, track, note, sound element, category, action
// item). A set holds explicit values, attached AISACs (curves driven by a
// control value), modulations (values driven by time) and links to other
// sets; reading a parameter combines everything along the links by the
// parameter's own rule. Sets are touched only inside the server pass or
// under the cue layer's lock.

#include "cue/ParameterProperty.h"

#include <cstddef>
#include <cstdint>

class Modulator;
class UtfView;
struct Ex3dSource;
struct Ex3dListener;

// The AISAC tables of a cue sheet: AISAC rows, their graphs (written in
// place by evaluation) and the auto-modulation rows.
struct AisacSource {
    const UtfView* aisacs = nullptr;
    UtfView* graphs = nullptr;
    const UtfView* autoModulations = nullptr;
};

// One auto-modulation row: type 1 runs once, 2 repeats; trigger 1 waits for
// the key.
struct AutoModulationRow {
    std::uint8_t type = 0;
    std::uint8_t trigger = 0;
    std::uint32_t periodMs = 0;
    std::uint32_t key = 0xFFFFFFFF;
};

class ParameterSet {
public:
    struct Entry {
        std::uint32_t value;
        std::uint16_t id;
        std::uint8_t operation;  // 0: the property's own
        std::uint8_t spare;
    };
    struct AisacRef {
        std::uint16_t index;  // bit 14: settings AISAC, bit 15: global AISAC
        const AisacSource* sheet;
    };
    // Supplies a value in [min, max].
    using Random = std::int32_t (*)(void* object, std::int32_t min, std::int32_t max);

    static constexpr int kFixedEntries = 7;
    static constexpr int kMaxLinkDepth = 16;

    // Bytes of a set with E entries, A AISAC (and modulation) slots and C
    // category slots, alignment slack included.
    static std::size_t WorkSize(int entries, int aisacs, int categories);
    // Null when the work area is missing or short.
    static ParameterSet* Construct(int entries, int aisacs, int categories, void* work, std::size_t size);
    // Live sets (constructed and not destroyed).
    static int LiveCount();
    void Destroy();
    // Clears everything and restores the seven fixed defaults.
    void Reset();

    // Set replaces this set's value; Apply combines into it by the
    // parameter's rule. False (with a message) when the list is full.
    bool SetFloat(std::uint16_t id, float value);
    bool SetUnsigned(std::uint16_t id, std::uint32_t value);
    bool ApplyFloat(std::uint16_t id, float value);
    bool ApplyUnsigned(std::uint16_t id, std::uint32_t value);
    bool ApplySigned(std::uint16_t id, std::int32_t value);
    // Stores the value bits as they stand with an operation of their own.
    bool SetWithOperation(std::uint16_t id, std::uint32_t bits, std::uint8_t operation);

    // The combined value; false ("not found") when no level holds the id.
    bool GetFloat(std::uint16_t id, float* out) const;
    bool GetUnsigned(std::uint16_t id, std::uint32_t* out) const;
    bool GetSigned(std::uint16_t id, std::int32_t* out) const;
    // This set's explicit value only.
    bool GetOwnFloat(std::uint16_t id, float* out) const;
    bool GetOwnUnsigned(std::uint16_t id, std::uint32_t* out) const;
    // The combined float, or the property default when not found.
    float FloatOr(std::uint16_t id) const;

    // Removes the ids in [first, last]; true when anything changed.
    bool ClearRange(std::uint16_t first, std::uint16_t last);
    // Values only; values with AISACs, categories, links and 3D handles;
    // that and clones of the auto-modulations.
    void CopyValues(const ParameterSet& source);
    void CopyAll(const ParameterSet& source);
    void CopyWithModulations(const ParameterSet& source);
    // Applies every explicit value of the source into the target; with the
    // flag, clears the controls 3000-65535 first.
    static void MergeInto(ParameterSet& target, const ParameterSet& source, bool clearControls);

    bool AddAisac(std::uint16_t index, const AisacSource* sheet);
    void RemoveAisac(std::uint16_t index);
    int AisacCount() const { return aisacCount_; }
    const AisacRef& Aisac(int i) const { return aisacs_[i]; }

    bool AddModulation(Modulator* modulation);
    void RemoveModulation(Modulator* modulation);
    int ModulationCount() const { return modulationCount_; }
    Modulator* ModulationAt(int i) const { return modulations_[i]; }
    // Detaches every modulation; those in the modulation pool are destroyed.
    void ReleaseModulations();
    bool CreateAutoModulation(std::uint16_t aisacIndex, const AutoModulationRow& row);
    bool CreateFade(float ms, bool fadeOut);

    bool AddCategory(std::uint16_t index);
    void ClearCategories();
    int CategoryCount() const { return categoryCount_; }
    std::uint16_t Category(int i) const { return categories_[i]; }

    void SetOuter(ParameterSet* outer) { outer_ = outer; }
    void SetInner(ParameterSet* inner) { inner_ = inner; }
    ParameterSet* Outer() const { return outer_; }
    ParameterSet* Inner() const { return inner_; }
    void Set3dSource(Ex3dSource* source) { source_ = source; }
    void Set3dListener(Ex3dListener* listener) { listener_ = listener; }
    Ex3dSource* Source3d() const { return source_; }
    Ex3dListener* Listener3d() const { return listener_; }

    // Advances every modulation (starting keyed ones whose key a category
    // of the set has posted).
    void Tick(std::uint64_t elapsedUs);
    // Recursive over categories, links and 3D handles.
    std::uint32_t ChangedMask() const;
    std::uint32_t GroupMask() const;
    // This set's own groups, without links.
    std::uint32_t OwnGroupMask() const { return explicitMask_ | aisacMask_ | modulationMask_; }
    void ClearChanged() { changedMask_ = 0; }
    void MarkChanged(std::uint32_t groups) { changedMask_ |= groups; }
    // Once per set: draws the controls of AISACs with a random range,
    // applies their graphs and detaches them.
    void ApplyRandomRanges(Random random, void* object);
    bool RandomRangesApplied() const { return randomApplied_; }

    int EntryCount() const { return entryCount_; }
    const Entry& EntryAt(int i) const { return entries_[i]; }

private:
    struct cAccumulator;
    ParameterSet(int entries, int aisacs, int categories, std::uint8_t* tail);
    Entry* FindEntry(std::uint16_t id);
    const Entry* FindEntry(std::uint16_t id) const;
    // The id's entry, made when missing; null when full.
    Entry* Slot(std::uint16_t id, const char* fullMessage);
    bool Store(std::uint16_t id, std::uint32_t bits, bool apply, const char* fullMessage);
    bool Combined(std::uint16_t id, std::uint32_t* bits) const;
    void Gather(std::uint16_t id, const ParameterProperty& p, cAccumulator& acc, int depth) const;
    void GatherAisacs(std::uint16_t id, const ParameterProperty& p, cAccumulator& acc, int depth) const;
    std::uint32_t CategoryMask() const;
    std::uint32_t AisacGroups(const AisacRef& ref) const;
    std::uint32_t Masks(bool changed, int depth) const;

    std::uint32_t explicitMask_ = 0, aisacMask_ = 0, modulationMask_ = 0, changedMask_ = 0;
    Entry fixed_[kFixedEntries];
    Entry* entries_;
    AisacRef* aisacs_;
    Modulator** modulations_;
    std::uint16_t* categories_;
    std::int32_t entryCapacity_, aisacCapacity_, categoryCapacity_;
    std::int32_t entryCount_ = 0, aisacCount_ = 0, modulationCount_ = 0, categoryCount_ = 0;
    ParameterSet* outer_ = nullptr;
    ParameterSet* inner_ = nullptr;
    Ex3dSource* source_ = nullptr;
    Ex3dListener* listener_ = nullptr;
    bool randomApplied_ = false;
};
