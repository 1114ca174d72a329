#pragma once
// The enemy attack power table "atk" of the resident core pack: per object
// id a list of attack numbers with a power in percent. A view into the pack,
// which stays loaded; a member whose counts or offsets leave it is refused
// whole (the previous table stays). Load and Clear run at the game task's
// start and end, while no object runs.

#include <cstdint>

class cDatPack;

struct cAtkObject {
    std::uint32_t id;
    std::uint16_t attackCount;
    std::uint32_t attackOffset; // from the member start
};

struct cAtkAttack {
    std::int16_t number;
    std::int32_t power; // percent
};

class AttackPowerTable {
public:
    static constexpr const char* kExtension = "atk";
    static constexpr std::uint32_t kHeaderSize = 12;
    static constexpr std::uint32_t kObjectSize = 12;
    static constexpr std::uint32_t kAttackSize = 24;
    // What a missing table, object or attack answers.
    static constexpr int kDefaultPower = 100;

    // Takes the pack's first "atk" member; 1 when it was there and sound.
    static int Load(const cDatPack& pack);
    static int LoadMember(const void* data, std::uint32_t size);
    static void Clear();
    static bool Loaded();

    static bool FindObject(std::uint32_t id, cAtkObject* out);
    // Compares the low 16 bits of attack.
    static bool FindAttack(const cAtkObject& object, int attack, cAtkAttack* out);
    static int GetPower(std::uint32_t id, int attack);

    // False (with a message) when a count or offset leaves the member.
    static bool Check(const void* data, std::uint32_t size);
};
