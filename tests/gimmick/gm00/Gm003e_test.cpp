// Room r500's companion of a shot gm003e: made for the shot (spawn variant
// 2, at the origin) it keeps the shot it is handed, and says once that the
// shot expired (its hit points hold the mark) or went.

#include "GimmickFixture.h"

#include "effectobj/ShotCompanion.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm00/gm003e.h"
#include "gimmick/gm00/gm003f.h"
#include "obj/ShotCompanionCommands.h"

namespace {

struct Gm003eTest : GimmickFixture {
    void SetUp() override
    {
        GimmickFixture::SetUp();
        InstallGimmickClassMakes();
    }
};

TEST_F(Gm003eTest, ItKeepsItsShotAndSaysOnceThatTheShotExpiredOrWent)
{
    for (const bool expires : {true, false}) {
        // Any listed object stands in for the shot.
        auto* shot = dynamic_cast<cGameObj*>(ObjManager::Create(gm003f::kId, nullptr, -1));
        ASSERT_NE(shot, nullptr);
        auto* companion = dynamic_cast<gm003e*>(CreateShotCompanion(*shot));
        ASSERT_NE(companion, nullptr);
        EXPECT_EQ(companion->variant, 2);
        EXPECT_EQ(companion->Position().x, 0.0f);
        companion->Update();
        EXPECT_EQ(companion->Shot(), shot) << "handed over through the command queue";
        EXPECT_EQ(companion->shotEnded, 0);
        if (expires) {
            ExpireShot(*shot, companion);
            EXPECT_EQ(shot->hp, kShotSpentHp);
            companion->Update();
            EXPECT_EQ(companion->shotEnded, 1);
        } else {
            shot->Retire();
            companion->Update();
            EXPECT_EQ(companion->shotEnded, 1) << "the shot went";
        }
        companion->Update();
        EXPECT_EQ(companion->shotEnded, 1);
    }
}

} // namespace
