#pragma once
// The enemy a battle treats as its special one (em0020) as the battle
// control asks about it: whether it is in its downed-last state. Its class
// implements it.

#include <cstdint>

class cObj;

class cBattleSpecialEnemy {
public:
    static constexpr std::uint32_t kId = 0x20020;

    // Non-zero while it is in its downed-last state.
    virtual int IsDownedLast() const = 0;

protected:
    ~cBattleSpecialEnemy() = default;
};

// The downed-last test of the special enemy; 0 for any other object.
int BattleSpecialEnemyDownedLast(const cObj* object);
