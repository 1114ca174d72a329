/*
 * Builds the demo's data for em1010 in memory: its motion table becomes pack members, and two
 * duels become settings texts. DemoEm1010Files returns the pack and both texts as named files,
 * while the two set functions return the enemy placements those texts select by set number. Table,
 * placements and scripts are tied together only by shared constants, so a set number or object id
 * must be changed on both sides.
 */
#include "demodata/DemoEm1010.h"

#include "demodata/DemoData.h"
#include "demodata/DemoPlayer.h"
#include "demodata/DemoWeaponFamilies.h"
#include "fixtures/Ef2Writer.h"

#include <cstdio>
#include <string>

namespace demodata {

using namespace fixtures;

// Builds the table from three row helpers. The rows written out in braces have a sequence but no
// flag window, which no helper offers. Names are literal, case included: 15A is upper case in both
// its motion and its sequence, unlike 14a or 01a.
std::vector<cEm1000Motion> Em1010Motions()
{
    // The window runs from frame 14 to 20 of 24, so it shuts before the motion ends.
    const auto string = [](const char* motion, const char* seq) {
        return cEm1000Motion{motion, seq, nullptr, 24, false, 0.02f, {{14.0f, 20.0f, Em1000FlagBit(4), 0}}, true};
    };
    // Without a sequence a row can carry no flag window, so this suits motions that need only a
    // length and perhaps a loop.
    const auto plain = [](const char* motion, int frames, bool loop = false) {
        return cEm1000Motion{motion, nullptr, nullptr, frames, loop};
    };
    // Here the window is one frame long, 12 to 13 of 30, and raises bit 6 where the strings raise
    // bit 4.
    const auto flightAttack = [](const char* motion, const char* seq) {
        return cEm1000Motion{motion, seq, nullptr, 30, false, 0.0f, {{12.0f, 13.0f, Em1000FlagBit(6), 0}}};
    };
    return {
        plain("pl0010_000.mot", 60, true),
        {"pl0010_001.mot", "em1010_001_0.seq", nullptr, 40, true, 0.08f},
        {"pl0010_004.mot", "em1010_004_0.seq", nullptr, 30, false, -0.1f},
        plain("pl0010_006.mot", 20, true),
        plain("pl0010_007.mot", 15),
        plain("pl0010_008.mot", 20),
        plain("pl0010_011.mot", 30),
        plain("pl0010_020.mot", 40),
        {"pl0010_018.mot", "em1010_018_0.seq", nullptr, 40, false, -0.1f},
        {"pl0010_019.mot", "em1010_019_0.seq", nullptr, 40, false, -0.1f},
        {"pl0010_01a.mot", "em1010_01a_0.seq", nullptr, 40, false, -0.1f},
        {"pl0010_01b.mot", "em1010_01b_0.seq", nullptr, 40, false, -0.1f},
        plain("pl0010_050.mot", 12),
        plain("pl0010_051.mot", 12),
        string("pl0010_1c0.mot", "em1010_1c0_0.seq"),
        string("pl0010_1c1.mot", "em1010_1c1_0.seq"),
        string("pl0010_14f.mot", "em1010_14f_0.seq"),
        plain("pl0010_150.mot", 20),
        string("pl0010_14a.mot", "em1010_14a_0.seq"),
        string("pl0010_14b.mot", "em1010_14b_0.seq"),
        string("pl0010_158.mot", "em1010_158_0.seq"),
        string("pl0010_159.mot", "em1010_159_0.seq"),
        string("pl0010_15A.mot", "em1010_15A_0.seq"),
        plain("pl0010_100.mot", 12),
        plain("pl0010_200.mot", 30, true),
        plain("pl0010_101.mot", 12),
        plain("pl0010_400.mot", 20),
        plain("pl0010_401.mot", 20),
        plain("pl0010_404.mot", 20),
        plain("pl0010_405.mot", 20),
        plain("pl0010_406.mot", 20),
        plain("pl0010_407.mot", 20),
        plain("pl0010_408.mot", 30),
        plain("pl0010_409.mot", 20, true),
        plain("pl0010_40b.mot", 30),
        plain("pl0010_410.mot", 30),
        {"pl0010_411.mot", "em1010_411_0.seq", nullptr, 30},
        {"pl0010_412.mot", "em1010_412_0.seq", nullptr, 30},
        plain("pl0010_421.mot", 40),
        plain("pl0010_42c.mot", 30, true),
        {"pl0010_431.mot", "em1010_431_0.seq", nullptr, 30, false, -0.05f},
        {"pl0010_432.mot", "em1010_432_0.seq", nullptr, 30},
        {"pl0010_433.mot", "em1010_433_0.seq", nullptr, 30},
        plain("pl0010_434.mot", 20),
        plain("pl0010_43c.mot", 20),
        plain("pl0010_43d.mot", 20),
        plain("pl0010_7c0.mot", 20, true),
        plain("pl0010_7c1.mot", 20),
        flightAttack("pl0010_7c2.mot", "em1010_7c2_0.seq"),
        flightAttack("pl0010_7c3.mot", "em1010_7c3_0.seq"),
        flightAttack("pl0010_7c4.mot", "em1010_7c4_0.seq"),
        plain("pl0010_7c5.mot", 20),
        plain("pl0010_7c6.mot", 10),
        plain("pl0010_7c7.mot", 20),
        plain("pl0010_7c8.mot", 20, true),
        {"pl0010_7c9.mot", "em1010_7c9_0.seq", nullptr, 40},
        plain("pl0010_910.mot", 10, true),
    };
}

// Model and texture of the body copy go in or stay out as a pair; the effect bank is written
// either way.
Bytes Em1010PackOf(const std::vector<cEm1000Motion>& motions, bool bodyCopy)
{
    std::vector<DatMember> members = Em100fMembersOf(motions);
    if (bodyCopy) {
        members.push_back({"em0080.wmb", "wmb", ModelImage(kPlayerBones)});
        members.push_back({"em0080.wtb", "wtb", SolidTexture(kEm1010CopyArgb)});
    }
    // Keys 0 to 80 inclusive give 81 effects, each with one default entry, so a lookup of any key
    // in that range finds something.
    Ef2Spec spec;
    for (std::uint32_t key = 0; key <= 80; ++key)
        spec.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    members.push_back({"em0080.eff", "eff", BuildEf2(spec)});
    return BuildDat(members);
}

Bytes Em1010Pack()
{
    return Em1010PackOf(Em1010Motions());
}

EtbSetSpec Duel1010Set()
{
    // The id 0x21010 is also printed into the wall duel's action line below; the two must stay
    // equal for that line to name this enemy.
    return Em1000SetOf(kDuel1010Set, kDuel1010At, 0x21010);
}

EtbSetSpec Duel1010WallSet()
{
    return Em1000SetOf(kDuel1010WallSet, kDuel1010WallAt, 0x21010, kDuel1010WallYaw);
}

// The pad steps are laid out in time order: back from frame 0 to 60, a pause, up from 120 to 200,
// then strikes from 200, just as the walk ends.
std::vector<cGameFile> DemoEm1010Files()
{
    std::vector<cPadStep> pad = {{0, kDuel1010BackFrames, 0, 0.0f, -1.0f},
                                 {kDuel1010UpAt, kDuel1010UpFrames, 0, 0.0f, 1.0f}};
    for (const cPadStep& p : DuelStrikes(kDuel1010FirstStrike, kDuel1010Strikes))
        pad.push_back(p);
    // Firing starts one stride per strike after the first strike, so changing the number of
    // strikes moves it along.
    pad.push_back({kDuel1010FirstStrike + kDuel1010Strikes * kDuelStrikeStride, kDuel1010FireFrames,
                   kDuelFireBit, 0.0f, 0.0f});
    const std::string settings =
        DuelSettingsTextOf(kDuel1010Set, pad) + "[DEV_ENEMY_HP] " + std::to_string(kDuel1010Hp) + "\n";
    // Numbers printed with %x carry no 0x prefix: the second line reads "[DEV_OBJ_ACTION] 2 21010
    // 8". Text beyond 95 characters would be cut silently, so enlarge the buffer when adding keys.
    char line[96];
    std::snprintf(line, sizeof line, "[DEV_INTRO] %x\n[DEV_OBJ_ACTION] %d %x %d\n", kFamiliesRoom,
                  kDuel1010WallFrame, 0x21010u, kDuel1010WallAction);
    // The single pad step is one frame with no button and a centred stick, so the script leaves
    // the player where it stands.
    const std::string wall = DuelSettingsTextOf(kDuel1010WallSet, {{0, 1, 0, 0.0f, 0.0f}}) + line;
    return {{kEm1010PackPath, Em1010Pack()},
            {kDuel1010SettingsName, Bytes(settings.begin(), settings.end())},
            {kDuel1010WallSettingsName, Bytes(wall.begin(), wall.end())}};
}

} // namespace demodata
