#pragma once
// The item definition table: for each item (object id, variant) the pack
// and file names of its model, textures and effects, its scale and turn
// step, its effect bank and the effect and sound numbers of its moments.

#include <cstdint>

struct ItemDefinition {
    static constexpr std::int32_t kNoEffect = 0xffff;
    static constexpr std::uint32_t kFlagMeshFlag4 = 0x1;
    static constexpr std::uint32_t kFlagSharedEffects = 0x2;
    static constexpr int kMoments = 4;

    std::int32_t item;          // -1 for the event items
    std::uint32_t id;
    std::int32_t variant;       // 255 is an ordinary value
    float scale;
    float turnStep;             // radians per frame
    std::uint32_t bank;
    std::int32_t effects[kMoments];
    std::int32_t pickupSound;   // core cue, -1 none
    std::uint32_t flags;
    const char* pack;           // null: the object's own pack
    const char* model;
    const char* texture;
};

namespace ItemDefinitionTable {

constexpr int kRows = 80;
constexpr float kDefaultTurnStep = 0.06981317f;

const ItemDefinition& Row(int i);
// The first row of (id, variant), or null.
const ItemDefinition* Find(std::uint32_t id, std::int32_t variant);

} // namespace ItemDefinitionTable

// The table's short name.
namespace ItemDef = ItemDefinitionTable;
