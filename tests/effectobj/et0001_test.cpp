// The placeholder (et0000) and the line (et0001) on fixture packs: a fixed
// end stays where it was put while the other follows its bone, the ends are
// placed before the effect starts, two ends at one point give no angle,
// Stop kills the effect at once without fade frames and ends it over them
// with some.

#include "EffectFixture.h"

#include "demodata/DemoWeapons.h"
#include "effectobj/et0000.h"
#include "effectobj/et0001.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "esp/EspInstance.h"
#include "esp/EspInstanceList.h"
#include "esp/EspManager.h"
#include "esp/EspRuntime.h"
#include "obj/ObjFactoryTable.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "state/TimeScale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using LineTest = effectobj_test::cCoreFixture;

void ExpectAt(const D3DXVECTOR4& p, float x, float y, float z)
{
    EXPECT_NEAR(p.x, x, 1e-5f);
    EXPECT_NEAR(p.y, y, 1e-5f);
    EXPECT_NEAR(p.z, z, 1e-5f);
}

void PutBone(et0001& holder, float x, float y, float z)
{
    cModelNode* bone = holder.GetBone(0);
    ASSERT_NE(bone, nullptr);
    D3DXMatrixIdentity(&bone->world);
    bone->world._41 = x;
    bone->world._42 = y;
    bone->world._43 = z;
}

TEST_F(LineTest, ThePlaceholderNeedsTheCoreModelAndStaysHidden)
{
    EXPECT_EQ(Make<et0000>(et0000::kId), nullptr) << "no core model: not made";
    RegisterCore({"et0000"});
    et0000* o = Make<et0000>(et0000::kId);
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->IsActive());
    o->PreUpdate();
    o->Update();
    o->PostUpdate();
    o->Retire();
    // The second id is the same class (made once its own pack is in).
    EXPECT_EQ(ObjFactoryClassOf(ObjFactoryLookup(et0000::kSecondId)), &ObjClasses::et0000);
    EXPECT_EQ(ObjFactoryClassOf(ObjFactoryLookup(et0000::kId)), &ObjClasses::et0000);
}

// One end fixed, the other on a bone: the fixed one stays, the attached one
// follows the bone (each end in turn).
TEST_F(LineTest, AFixedEndStaysWhileTheAttachedOneFollows)
{
    RegisterCore({"et0001"});
    et0001* holderObject = Make<et0001>(et0001::kId);
    et0001* lineObject = Make<et0001>(et0001::kId);
    ASSERT_TRUE(holderObject != nullptr && lineObject != nullptr);
    et0001& holder = *holderObject;
    et0001& line = *lineObject;
    const D3DXVECTOR4 fixed(-3.0f, 1.0f, 2.0f, 1.0f), offset(0.0f, 0.5f, 0.0f, 1.0f);
    for (bool startFixed : {true, false}) {
        SCOPED_TRACE(startFixed ? "start fixed" : "far end fixed");
        PutBone(holder, 1.0f, 0.0f, 4.0f);
        if (startFixed) {
            et0001::SetStartPoint(&line, fixed);
            et0001::AttachEnd(&line, &holder, 0, offset);
        } else {
            et0001::AttachStart(&line, &holder, 0, offset);
            et0001::SetEndPoint(&line, fixed);
        }
        const D3DXVECTOR4& follower = startFixed ? line.endPoint : line.startPoint;
        const D3DXVECTOR4& stayer = startFixed ? line.startPoint : line.endPoint;
        // The ends are placed before the effect starts (no bank: nothing
        // starts).
        et0001::StartEffect(&line, 0x10000, 0);
        ExpectAt(follower, 1.0f, 0.5f, 4.0f);
        PutBone(holder, 6.0f, 2.0f, -1.0f);
        line.PreUpdate();
        line.PostUpdate();
        ExpectAt(follower, 6.0f, 2.5f, -1.0f);
        ExpectAt(stayer, fixed.x, fixed.y, fixed.z);
        et0001::StopEffect(&line);
    }
    line.Retire();
    holder.Retire();
}

struct LineStopTest : effectobj_test::cBankFixture {
    static constexpr std::uint32_t kOwner = 0x10000;
    static constexpr int kEffect = 164;
    LineStopTest() : cBankFixture(kOwner, "line", demodata::WeaponBank({kEffect})) {}

    // The alive effect instances keyed to the line.
    static int AliveOn(const et0001& line)
    {
        int n = 0;
        const EspInstanceList& list = EspManager::Instances().CreationOrder();
        for (const EspInstanceList::Node* i = list.First(); i != nullptr && i != list.End(); i = i->next)
            n += i->instance->IsAlive() && i->instance->keyOwner == reinterpret_cast<std::uintptr_t>(&line) ? 1 : 0;
        return n;
    }
};

// Stop without fade frames leaves no effect alive on the line the moment it
// returns; with 8 the effect is still there, ending, until the frames pass.
// Either way the life is 0 and the ends let go.
TEST_F(LineStopTest, StopKillsAtOnceWithoutFadeFramesAndEndsOverThemWithSome)
{
    RegisterCore({"et0001"});
    et0001* line = Make<et0001>(et0001::kId);
    et0001* holder = Make<et0001>(et0001::kId);
    ASSERT_TRUE(line != nullptr && holder != nullptr);
    for (float fade : {0.0f, 8.0f}) {
        SCOPED_TRACE(fade);
        et0001::AttachStart(line, holder, 0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
        ASSERT_EQ(et0001::StartEffect(line, kOwner, kEffect), 1);
        ASSERT_GT(AliveOn(*line), 0);
        et0001::SetParams(line, 30.0f, fade);
        line->Stop();
        EXPECT_FLOAT_EQ(line->lifetime, 0.0f);
        EXPECT_EQ(line->ends[0].Get(), nullptr);
        if (fade > 0.0f)
            EXPECT_GT(AliveOn(*line), 0) << "still ending";
        else
            EXPECT_EQ(AliveOn(*line), 0) << "killed at once";
    }
    line->Retire();
    holder->Retire();
}

// The life counts on the world's channel-1 clock: at half speed a 4-frame
// life lasts 8 frames, and a line whose own handle is slowed is not.
TEST_F(LineTest, TheLifeCountsOnTheWorldClockOfChannelOne)
{
    RegisterCore({"et0001"});
    et0001* line = Make<et0001>(et0001::kId);
    et0001* holder = Make<et0001>(et0001::kId);
    ASSERT_TRUE(line != nullptr && holder != nullptr);
    TimeScaleManager::SetChannelValue(1, 0.5f);
    TimeScaleManager::RecomputeGroups();
    line->timeScaleHandle.SetOwnScale(0.0f);
    et0001::AttachStart(line, holder, 0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    et0001::SetLifetime(line, 4.0f, 0);
    for (int frame = 0; frame < 7; ++frame)
        line->PostUpdate();
    EXPECT_FLOAT_EQ(line->lifetime, 0.5f);
    EXPECT_EQ(line->ends[0].Get(), holder) << "not stopped yet";
    line->PostUpdate();
    EXPECT_EQ(line->ends[0].Get(), nullptr) << "stopped on the eighth frame";
    TimeScaleManager::ResetAllValues();
    line->Retire();
    holder->Retire();
}

TEST(LineAngles, PitchAndYawOfTheFarBone)
{
    const struct {
        D3DXVECTOR4 start, end;
        float pitch, yaw;
    } cases[] = {
        {{2.0f, 3.0f, 4.0f, 1.0f}, {2.0f, 3.0f, 4.0f, 1.0f}, 0.0f, 0.0f},
        {{0.0f, 0.0f, 5.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, 0.0f, 0.0f},
        {{5.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, 0.0f, 1.5707964f},
        {{0.0f, 4.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, -1.5707964f, 0.0f},
        {{0.0f, -3.0f, 3.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, 0.7853982f, 0.0f},
    };
    for (const auto& c : cases) {
        const D3DXVECTOR2 a = et0001::PitchYaw(c.start, c.end);
        EXPECT_FALSE(std::isnan(a.x) || std::isnan(a.y));
        EXPECT_NEAR(a.x, c.pitch, 1e-5f);
        EXPECT_NEAR(a.y, c.yaw, 1e-5f);
    }
}

} // namespace
