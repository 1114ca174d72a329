#pragma once
// Which hit spark a player attack action starts on an enemy or a prop: two
// constant tables of action ranges, each with its effects and how they are
// started. Actions outside every range take the table's fall-back.

#include <cstdint>

struct cHitSpark {
    enum eBank : std::uint8_t { kCoreBank, kPlayerBank };
    enum eFrame : std::uint8_t {
        kWorldDirection,
        // The direction is taken through the player's rotation.
        kPlayerFrame,
        // Through the player's base frame, except for heavy hits.
        kBaseFrameUnlessHeavy,
    };
    enum eScale : std::uint8_t { kScaleWhenHeavy, kScaleNever, kScaleAlways };

    // Effect numbers, -1 for none: heavy hits, then by armour class 0, 1, 2.
    std::int16_t heavy;
    std::int16_t byClass[3];
    float roll;
    eBank bank;
    eFrame frame;
    eScale scale;
};

namespace HitSparkTables {
// Armour classes 0 to 2 of an enemy (props are class 0).
constexpr int kClasses = 3;
const cHitSpark& ForEnemy(int action);
const cHitSpark& ForProp(int action);
} // namespace HitSparkTables
