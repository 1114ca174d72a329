#pragma once
// The cue parameter pool: parameter sets for notes, and the hierarchy
// items and playing items of the cue-sheet playback, built once and never
// grown; exhaustion is reported and fails the one request. Initialisation
// is reference counted. Used inside the server pass or under the cue
// layer's lock.

#include "cue/CriList.h"

#include <cstddef>
#include <cstdint>

class ParameterSet;

struct CueParameterPoolConfig {
    std::int32_t num_parameters = 64;
    std::int32_t num_items = 16;
    std::int32_t categories = 4;
};

// Entries and AISAC slots of every pooled parameter set.
constexpr int kPooledSetEntries = 55;
constexpr int kPooledSetAisacs = 8;

struct CueHierarchyItem {
    CriListNode link;
    // Copied from the item duplicated; the third starts at -1.
    std::intptr_t values[3] = {0, 0, -1};
};

enum eCuePlayingItem : int { kPlayingVoice = 1, kPlayingSequence = 2, kPlayingBlock = 3 };

struct CuePlayingItem {
    CriListNode link;
    int type = 0;
    // Type 1: a sound voice handle; 2 and 3: the sequence or block.
    std::int32_t voice = -1;
    void* target = nullptr;
    std::uint32_t state = 0;
    std::uint64_t time = 0;
    bool held = false;
    CriList hierarchy;
};

class CueParameterPool {
public:
    static std::size_t WorkSize(const CueParameterPoolConfig* config);
    static bool Initialize(const CueParameterPoolConfig* config, void* work, std::size_t size);
    static void Finalize();
    static bool IsInitialized();
    static const CueParameterPoolConfig& Config();

    static ParameterSet* AllocateParameter();
    static void FreeParameter(ParameterSet* set);
    static std::int32_t FreeParameters();

    static CueHierarchyItem* AllocateHierarchyItem();
    static void FreeHierarchyItem(CueHierarchyItem* item);
    // Appends a copy of every source item while items can be had.
    static void CopyHierarchyList(CriList* target, const CriList& source);
    static void FreeHierarchyList(CriList* list);
    static std::int32_t FreeHierarchyItems();

    static CuePlayingItem* AllocatePlayingItem();
    static void QueuePlayingItem(CuePlayingItem* item);
    static void CommitPlayingItems(std::uint64_t time);
    static void ReclaimPlayingItems();
    static std::int32_t FreePlayingItems();
    static const CriList& ActivePlayingItems();
    // Queued items not yet committed (their voice field still names a slot).
    static const CriList& PendingPlayingItems();
};
