/*
 * Packs the demo soldier's model and texture, a default expression file, a two-effect bank and
 * four motions into one DAT image. The fixed members come first; the loop then turns each motion
 * row into a member, and the finished list goes to the DAT writer.
 */
#include "demodata/DemoEm0008.h"

#include "demodata/DemoEnemies.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/motion/ExpWriter.h"

#include <cstdio>

namespace demodata {

fixtures::Bytes Em0008Pack()
{
    fixtures::Ef2Spec bank;
    bank.effects1 = {fixtures::Ef2Effect{2, {fixtures::Ef2Entry{}}}, fixtures::Ef2Effect{3, {fixtures::Ef2Entry{}}}};
    std::vector<fixtures::DatMember> members{{"em0000.wmb", "wmb", SoldierModelImage()},
                                             {"em0000.wtb", "wtb", SoldierTextureImage()},
                                             {"em0000.exp", "exp", fixtures::WriteExp(fixtures::ExpSpec{})},
                                             {"em0000.eff", "eff", fixtures::BuildEf2(bank)}};
    const cEnemyMotionRow rows[] = {
        {0x007, 60, true, 0.0f, 0, 0, 0}, {0x200, 20, false, 0.0f, 0, 0, 0},
        {0x201, 20, false, 0.0f, 0, 0, 0}, {0x00f, 60, true, 0.0f, 0, 0, 0}};
    char name[32];
    for (const cEnemyMotionRow& row : rows) {
        // The number is written as three hex digits, so 0x007 becomes em0000_007.mot.
        std::snprintf(name, sizeof name, "em0000_%03x.mot", row.number);
        members.push_back({name, "mot", FamilyMotionImage(row)});
    }
    return fixtures::BuildDat(members);
}

} // namespace demodata
