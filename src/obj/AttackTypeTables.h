#pragma once
// The tables game objects read by the player's attack type or action
// number: hit-stop frames, action groups, stun values, gauge gains, hit
// reaction classes, hit categories, and the type lists of the enemy hit
// intake. Each table is a list of spans of numbers with a value; a number
// in no span has the table's fallback.

#include <cstddef>
#include <cstdint>

namespace AttackTypes {

struct TypeSpan {
    std::int16_t first;
    std::int16_t last;
    float value;
};

class TypeTable {
public:
    template <std::size_t N>
    constexpr TypeTable(const TypeSpan (&spans)[N], float fallback) : spans_(spans), count_(N), fallback_(fallback)
    {
    }

    // The value of the first span holding n, else the fallback.
    float Lookup(int n) const;
    int LookupInt(int n) const { return static_cast<int>(Lookup(n)); }
    bool Contains(int n) const;
    const TypeSpan* Spans() const { return spans_; }
    std::size_t Count() const { return count_; }

private:
    const TypeSpan* spans_;
    std::size_t count_;
    float fallback_;
};

// By player action: hit-stop frames (3 for every action not listed) and
// the action group 0-6.
extern const TypeTable kHitStopFrames;
extern const TypeTable kActionGroups;
// By attack type.
extern const TypeTable kStunValues;
extern const TypeTable kGaugeGains;
extern const TypeTable kReactionClasses;
extern const TypeTable kHitCategories;
// Type lists (Contains).
extern const TypeTable kLightTypes;
extern const TypeTable kNoFlinchTypes;
extern const TypeTable kGaugeShareTypes;
extern const TypeTable kStatusTypes;
extern const TypeTable kGuardListA;
extern const TypeTable kGuardListB;
extern const TypeTable kLaunchTypes;
extern const TypeTable kNonLaunchTypes;

} // namespace AttackTypes
