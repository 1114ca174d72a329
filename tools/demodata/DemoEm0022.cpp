/*
 * Builds a one-enemy demo in memory: a pack, a trigger set that places the enemy and a settings
 * text that arms the set. Em0022PackWith does the assembly around a model handed to it, so a
 * reduced figure can take the place of the full one that Em0022Pack supplies. The motion table
 * yields the pack's motion members, and MainLoopSequence times the flags and the hit window of the
 * main loop. DemoEm0022Files returns the pack and the settings; the set is built apart from them.
 */
#include "demodata/DemoEm0022.h"

#include "demodata/DemoData.h"
#include "demodata/DemoEm0020.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeaponFamilies.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/motion/SeqWriter.h"

#include <cstdio>
#include <vector>

namespace demodata {
namespace {

using namespace fixtures;

struct cMotionRow {
    int number, frames;
    bool loop;
};
constexpr cMotionRow kMotions[] = {
    {0x12d, 30, true},
    {0x41c, kEm0022OpeningFrames, false},
    {0x41a, kEm0022LoopFrames, true},
    {0x110, 60, true},
    {0x111, 60, true},
    {0x112, kEm0022ShotLayerFrames, false},
    {0x11f, 45, false},
};

// Counts from the top bit down: flag 2 is 0x20000000 and flag 4 is 0x08000000. n must stay within
// 0 to 31, since a wider shift is undefined.
constexpr std::uint32_t SerpentFlagBit(int n)
{
    return 0x80000000u >> n;
}

Bytes MainLoopSequence()
{
    SeqSpec s;
    const float volley = static_cast<float>(kEm0022VolleyFrame);
    // Start and end are both frame 20, so the volley flag marks a single frame of the 200.
    s.flagWindows.push_back({volley, volley, SerpentFlagBit(2), 0});
    s.flagWindows.push_back({100.0f, 140.0f, SerpentFlagBit(4), 0});
    SeqWindowSpec w;
    w.start = 60.0f;
    w.end = 90.0f;
    w.bone = 1;
    w.size[0] = 1.5f;
    w.damage = 80;
    s.windows.push_back(w);
    return WriteSeq(s);
}

} // namespace

Bytes Em0022Model(int boneCount)
{
    return Em0020Model(boneCount);
}

Bytes Em0022PackWith(Bytes model, bool motions)
{
    std::vector<DatMember> members{{"em0022.wmb", "wmb", std::move(model)},
                                   {"em0022.wtb", "wtb", SolidTexture(kEm0022Argb)}};
    Ef2Spec bank;
    for (std::uint32_t key = 0; key <= 50; ++key)
        bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    members.push_back({"em0020.eff", "eff", BuildEf2(bank)});
    if (!motions)
        return BuildDat(members);
    char name[32];
    for (const cMotionRow& m : kMotions) {
        const cEnemyMotionRow row{m.number, m.frames, m.loop, 0.0f, 0, 0, 0};
        std::snprintf(name, sizeof name, "em0020_%03x.mot", m.number);
        members.push_back({name, "mot", FamilyMotionImage(row)});
    }
    // The 41a in this name ties the sequence to motion 0x41a of the table; renumbering one means
    // renaming the other.
    members.push_back({"em0020_41a_0.seq", "seq", MainLoopSequence()});
    return BuildDat(members);
}

Bytes Em0022Pack()
{
    return Em0022PackWith(Em0022Model());
}

EtbSetSpec Em0022Set()
{
    // The entry's own position and yaw: facing -z, toward the start (the yaw
    // in steps of 2 degrees).
    constexpr std::uint16_t kOwnPlacement = 0x2000;
    constexpr float kFacingStart = 3.14159265f;
    constexpr std::int8_t kFacingStartSteps = 90;
    EtbSetSpec s;
    s.number = s.group = static_cast<std::uint16_t>(kEm0022Set);
    // The spheres are centred on the origin, not on the enemy, whose z of 60 lies within even the
    // smaller radius of 70.
    s.volumeA = TriggerSphere(D3DXVECTOR3(0, 0, 0), 90.0f);
    s.volumeB = TriggerSphere(D3DXVECTOR3(0, 0, 0), 70.0f);
    s.volumeC = s.volumeA;
    EtbEntrySpec e;
    e.objectId = 0x20022;
    e.flags = kOwnPlacement;
    e.position = D3DXVECTOR3(kEm0022At[0], kEm0022At[1], kEm0022At[2]);
    e.yaw = kFacingStartSteps;
    e.euler[1] = kFacingStart;
    EtbSameEntries(s, {e});
    s.points = {{D3DXVECTOR3(kEm0022At[0], kEm0022At[1], kEm0022At[2]), 0}};
    s.limits = {1, 1, 1, 1, 1};
    return s;
}

std::string Em0022SettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[64];
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n", kEm0022Set);
    return text + line;
}

std::vector<cGameFile> DemoEm0022Files()
{
    const std::string settings = Em0022SettingsText();
    return {{kEm0022PackPath, Em0022Pack()}, {kEm0022SettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
