#include "demodata/DemoEm0100.h"

#include "demodata/DemoBoxFigure.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeaponFamilies.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/motion/SeqWriter.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace demodata {
namespace {

using namespace fixtures;

std::vector<cFigureBone> Em0100Bones()
{
    std::vector<cFigureBone> bones = {
        {0, -1, 0.0f, 6.0f, 0.0f},   {1, 0, 0.0f, 6.0f, 0.0f},    {2, 1, 3.0f, 5.0f, 0.0f},
        {3, 2, 4.0f, 2.0f, 0.0f},    {4, 3, 4.5f, 0.0f, 0.5f},    {15, 1, -3.0f, 5.0f, 0.0f},
        {16, 15, -4.0f, 2.0f, 0.0f}, {17, 16, -4.5f, 0.0f, 0.5f}, {38, 1, 1.5f, 8.0f, 2.0f},
        {40, 1, -1.5f, 8.0f, 2.0f},  {42, 1, 0.0f, 8.0f, 1.0f},   {43, 1, 0.0f, 6.0f, 3.0f},
    };
    for (int i = 0; i < 10; ++i)
        bones.push_back({28 + i, i == 0 ? 0 : 27 + i, 0.0f, 6.0f, -2.0f - 2.0f * static_cast<float>(i)});
    for (int i = 0; i < 3; ++i) {
        bones.push_back({46 + i, i == 0 ? 38 : 45 + i, 1.5f, 8.5f + 0.5f * static_cast<float>(i), 2.0f});
        bones.push_back({68 + i, i == 0 ? 40 : 67 + i, -1.5f, 8.5f + 0.5f * static_cast<float>(i), 2.0f});
    }
    std::sort(bones.begin(), bones.end(), [](const cFigureBone& a, const cFigureBone& b) { return a.id < b.id; });
    return bones;
}

constexpr cFigureBox kEm0100Boxes[] = {
    {1, 0.0f, 6.0f, 0.0f, 3.0f, 2.0f, 3.0f},   {3, 4.0f, 3.0f, 0.0f, 0.6f, 2.0f, 0.6f},
    {16, -4.0f, 3.0f, 0.0f, 0.6f, 2.0f, 0.6f}, {30, 0.0f, 6.0f, -6.0f, 1.0f, 1.0f, 4.0f},
};

// A head: bones 0, 1, 3, 4, 5, 7 and 8 along its neck, one box on 7.
Bytes HeadFigure(const char* name)
{
    const std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}, {1, 0, 0.0f, 0.0f, 1.0f},
                                            {3, 1, 0.0f, 0.0f, 2.0f},  {4, 3, 0.0f, 0.0f, 2.5f},
                                            {5, 3, 0.0f, 0.0f, 3.0f},  {7, 5, 0.0f, 0.0f, 3.5f},
                                            {8, 5, 0.0f, 0.0f, 4.0f}};
    constexpr cFigureBox kHeadBox[] = {{7, 0.0f, 0.0f, 3.5f, 0.8f, 0.8f, 1.0f}};
    return BoxFigure(bones, kHeadBox, 1, name);
}

Bytes BossMotion(int number, int frames, bool loop)
{
    return FamilyMotionImage(cEnemyMotionRow{number, frames, loop, 0.0f, 0, 0, 0});
}

} // namespace

Bytes Em0100Pack()
{
    Ef2Spec bank;
    for (std::uint32_t key = 0; key <= 160; ++key)
        bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    return BuildDat({{"em0100.wmb", "wmb",
                      BoxFigure(Em0100Bones(), kEm0100Boxes, static_cast<int>(std::size(kEm0100Boxes)), "em0100_")},
                     {"em0100.wtb", "wtb", SolidTexture(kEm0100Argb)},
                     {"em0100.eff", "eff", BuildEf2(bank)},
                     {"em0100_000.mot", "mot", BossMotion(0x000, 40, true)},
                     {"em0100_021.mot", "mot", BossMotion(0x021, 40, false)}});
}

Bytes Em0102Pack()
{
    SeqSpec strike;
    SeqWindowSpec w;
    w.start = 0.0f;
    w.end = 29.0f;
    w.kind = 3;
    w.damage = 100;
    w.bone = 7;
    w.size[0] = 1.0f;
    strike.windows.push_back(w);
    return BuildDat({{"em0102.wmb", "wmb", HeadFigure("em0102_")},
                     {"em0102.wtb", "wtb", SolidTexture(kEm0100Argb)},
                     {"em0102_000.mot", "mot", BossMotion(0x000, 30, false)},
                     {"em0102_001.mot", "mot", BossMotion(0x001, 30, false)},
                     {"em0102_061.mot", "mot", BossMotion(0x061, 30, false)},
                     {"em0102_061_0.seq", "seq", WriteSeq(strike)}});
}

Bytes Em0103Pack()
{
    return BuildDat({{"em0103.wmb", "wmb", HeadFigure("em0103_")}, {"em0103.wtb", "wtb", SolidTexture(kEm0100Argb)}});
}

EtbSetSpec Em0100Set()
{
    constexpr std::uint16_t kOwnPlacement = 0x2000;
    EtbSetSpec s;
    s.number = s.group = static_cast<std::uint16_t>(kEm0100Set);
    s.volumeA = TriggerSphere(D3DXVECTOR3(0, 0, 0), 60.0f);
    s.volumeB = TriggerSphere(D3DXVECTOR3(0, 0, 0), 40.0f);
    s.volumeC = s.volumeA;
    EtbEntrySpec e;
    e.objectId = 0x20100;
    e.flags = kOwnPlacement;
    e.variant = 0;
    e.position = D3DXVECTOR3(kEm0100At[0], kEm0100At[1], kEm0100At[2]);
    e.yaw = 90;
    e.euler[1] = 3.14159265f;
    EtbSameEntries(s, {e});
    s.points = {{D3DXVECTOR3(kEm0100At[0], kEm0100At[1], kEm0100At[2]), 0}};
    s.limits = {1, 1, 1, 1, 1};
    return s;
}

std::string Em0100SettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[32];
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n", kEm0100Set);
    return text + line;
}

std::vector<cGameFile> DemoEm0100Files()
{
    const std::string settings = Em0100SettingsText();
    return {{kEm0100PackPath, Em0100Pack()},
            {kEm0102PackPath, Em0102Pack()},
            {kEm0103PackPath, Em0103Pack()},
            {kEm0100SettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
