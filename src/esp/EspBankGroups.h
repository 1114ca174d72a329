#pragma once
// A bank owner's group switches that room scripts set: the three group
// masks (A and B switch effect groups of the bank, C a second set of
// bits), the bank's active word and its shown effect sets. Least form:
// the words are kept per owner (16 owners) and logged on a change; the
// effect runtime reads them once it draws by group. Game task.

#include <cstdint>

namespace EspManager {

struct cBankGroups {
    std::uint32_t owner = 0;
    std::uint32_t maskA = 0;
    std::uint32_t maskB = 0;
    std::uint32_t maskC = 0;
    std::uint32_t setsShown = 0xFFFFFFFFu;
    std::int32_t active = 1;
};

void SetBankGroupA(std::uint32_t owner, int group, int on);
void SetBankGroupB(std::uint32_t owner, int group, int on);
void SetBankGroupC(std::uint32_t owner, int group, int on);
void SetBankActive(std::uint32_t owner, int on);
void SetBankSetShown(std::uint32_t owner, int set, int on);
// The owner's words (the defaults for an owner never set).
cBankGroups BankGroups(std::uint32_t owner);
void ResetBankGroups();

} // namespace EspManager

// A room's effect group on or off (group mask A of the room's bank, owner
// the room id); nothing unless the room holds one of the seven room effect
// slots.
void EspSetRoomEffectGroup(int room, int group, int on);
