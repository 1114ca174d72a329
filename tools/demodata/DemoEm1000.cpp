#include "demodata/DemoEm1000.h"

#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoPlayer.h"
#include "demodata/DemoWeaponFamilies.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/motion/SeqWriter.h"

#include <cstdio>
#include <string>

namespace demodata {

using namespace fixtures;

Bytes Em1000BodyPack(const char* model)
{
    const std::string m(model);
    return BuildDat({{m + ".wmb", "wmb", ModelImage(kPlayerBones)},
                     {m + ".wtb", "wtb", SolidTexture(kEm1000Argb)},
                     {m + "texA.wtb", "wtb", SolidTexture(kEm1000Argb)}});
}

Bytes Em100fPack()
{
    const cEnemyMotionRow idle{0x000, kEm1000IdleFrames, true, 0.0f, 0, 0, 0};
    const cEnemyMotionRow walk{0x001, kEm1000WalkFrames, true, 0.0f, 0, 0, 0};
    return BuildDat({{"pl0010_000.mot", "mot", FamilyMotionImage(idle)},
                     {"em1000_000_0.seq", "seq", WriteSeq(SeqSpec{})},
                     {"pl0010_001.mot", "mot", FamilyMotionImage(walk)},
                     {"em1000_001_0.seq", "seq", WriteSeq(SeqSpec{})}});
}

Bytes Em100ePack()
{
    Ef2Spec spec;
    for (std::uint32_t key = 0; key <= 20; ++key)
        spec.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    return BuildDat({{"em1000.eff", "eff", BuildEf2(spec)}});
}

EtbSetSpec Em1000Set()
{
    constexpr std::uint16_t kOwnPlacement = 0x2000;
    EtbSetSpec s;
    s.number = s.group = static_cast<std::uint16_t>(kEm1000Set);
    s.volumeA = TriggerSphere(D3DXVECTOR3(0, 0, 0), 60.0f);
    s.volumeB = TriggerSphere(D3DXVECTOR3(0, 0, 0), 40.0f);
    s.volumeC = s.volumeA;
    EtbEntrySpec e;
    e.objectId = 0x21003;
    e.flags = kOwnPlacement;
    e.variant = 1;
    e.param08 = 1;
    e.position = D3DXVECTOR3(kEm1000At[0], kEm1000At[1], kEm1000At[2]);
    EtbSameEntries(s, {e});
    s.points = {{D3DXVECTOR3(kEm1000At[0], kEm1000At[1], kEm1000At[2]), 0}};
    s.limits = {1, 1, 1, 1, 1};
    return s;
}

std::string Em1000SettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[64];
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n", kEm1000Set);
    return text + line;
}

std::vector<cGameFile> DemoEm1000Files()
{
    const std::string settings = Em1000SettingsText();
    return {{kEm1003PackPath, Em1000BodyPack("pl0010")},
            {kEm100fPackPath, Em100fPack()},
            {kEm100ePackPath, Em100ePack()},
            {kEm1000SettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
