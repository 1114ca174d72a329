// The ground wave (et0013) in its least form: each spawn variant's effects,
// speed and time-scale channel; a wave carries its start effect straight
// along its heading, drops its trail every 2 frames and ends after 120
// frames with its end effect; the first wave made says what it lacks once.

#include "EffectFixture.h"

#include "demodata/DemoWeapons.h"
#include "effectobj/et0013.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "esp/EspManager.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSpawnInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace et0013_test {

constexpr std::uint32_t kPlayerRingBank = 0x30051;

TEST(Et0013Variants, EachVariantCarriesItsEffectsSpeedAndChannel)
{
    struct Case {
        int variant, room;
        std::uint32_t bank;
        int start, trail, end;
        float speed;
        int channel;
    } cases[] = {
        {0, 0x191, 0x20040, 11, 16, 17, 0.3f, 2},
        {7, 0x191, 0x20040, 11, 16, 17, 0.3f, 2},
        {-1, 0x191, 0x20040, 11, 16, 17, 0.3f, 2},
        {1, 0x191, 0x20040, 62, 63, 17, 0.5f, 2},
        {1, 0x1b0, 0x20040, 62, 63, 17, 0.5f, 1},
        {2, 0x1b0, 0x20600, 16, et0013::kNoEffect, et0013::kNoEffect, 0.3f, 1},
        {3, 0x1b0, 0x30126, 14, 15, 16, 0.3f, 1},
        {4, 0x191, kPlayerRingBank, 14, 15, 16, 0.3f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.variant) + " in room " + std::to_string(c.room));
        const et0013::cVariant v = et0013::VariantOf(c.variant, c.room);
        EXPECT_EQ(v.bank, c.bank);
        EXPECT_EQ(v.start, c.start);
        EXPECT_EQ(v.trail, c.trail);
        EXPECT_EQ(v.end, c.end);
        EXPECT_FLOAT_EQ(v.speed, c.speed);
        EXPECT_EQ(v.channel, c.channel);
    }
}

struct Et0013Test : effectobj_test::cBankFixture {
    Et0013Test() : cBankFixture(kPlayerRingBank, "ring", demodata::WeaponBank({14, 15, 16})) {}
    // A wave of the player's ring at the point, heading along the yaw.
    et0013* Wave(const D3DXVECTOR4& at, float yaw)
    {
        ObjSpawnInfo spawn;
        spawn.variant = 4;
        spawn.position = at;
        spawn.angles[1] = yaw;
        return dynamic_cast<et0013*>(ObjManager::Create(et0013::kId, &spawn, -1));
    }
    static void Step(et0013& w)
    {
        w.PreUpdate();
        w.Update();
        w.PostUpdate();
    }
};

TEST_F(Et0013Test, AWaveCarriesItsStartEffectStraightAlongItsHeadingWithItsTrail)
{
    et0013* w = Wave(D3DXVECTOR4(1.0f, 0.3f, 2.0f, 1.0f), 1.5707964f);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->IsActive()) << "the wave draws nothing";
    const int before = EspManager::EffectCallCount();
    Step(*w);
    // The start effect on the wave's own handle, then the first trail.
    EXPECT_EQ(EspManager::EffectCallCount() - before, 2);
    const EspManager::cEffectCall trail = EspManager::LastEffectCall();
    EXPECT_EQ(trail.owner, static_cast<int>(kPlayerRingBank));
    EXPECT_EQ(trail.effect, 15);
    EXPECT_EQ(trail.parent, w);
    EXPECT_NEAR(w->Position().x, 1.3f, 1e-4f) << "0.3 a frame along its heading";
    EXPECT_NEAR(w->Position().z, 2.0f, 1e-4f);
    EXPECT_NEAR(w->Position().y, 0.3f, 1e-4f);
    int trails = 0;
    for (int f = 2; f <= 10; ++f) {
        const int n = EspManager::EffectCallCount();
        Step(*w);
        trails += EspManager::EffectCallCount() - n;
    }
    EXPECT_EQ(trails, 4) << "a trail every 2 frames after the first";
    EXPECT_NEAR(w->Position().x, 1.0f + 10 * 0.3f, 1e-3f);
}

TEST_F(Et0013Test, AWaveEndsAfter120FramesWithItsEndEffectWhereItStands)
{
    et0013* w = Wave(D3DXVECTOR4(0.0f, 0.3f, 0.0f, 1.0f), 0.0f);
    ASSERT_NE(w, nullptr);
    int frames = 0;
    while (!w->IsRetired() && frames < 200) {
        Step(*w);
        ++frames;
    }
    EXPECT_EQ(frames, 120);
    EXPECT_EQ(w->Step(), et0013::kEnded);
    const EspManager::cEffectCall end = EspManager::LastEffectCall();
    EXPECT_EQ(end.owner, static_cast<int>(kPlayerRingBank));
    EXPECT_EQ(end.effect, 16);
    EXPECT_EQ(end.parent, nullptr);
    EXPECT_NEAR(end.matrix._43, w->Position().z, 1e-3f);
    EXPECT_NEAR(w->Position().z, 119 * 0.3f, 1e-2f) << "it moved every frame but the last";
    const int n = EspManager::EffectCallCount();
    Step(*w);
    EXPECT_EQ(EspManager::EffectCallCount(), n) << "an ended wave starts nothing more";
}

TEST_F(Et0013Test, TheWavesSayWhatTheyLackOnceAProcess)
{
    Hw::cDebugCapture log;
    std::vector<et0013*> ring;
    for (int i = 0; i < 8; ++i)
        ring.push_back(Wave(D3DXVECTOR4(0.0f, 0.3f, 0.0f, 1.0f), 0.785398f * static_cast<float>(i)));
    for (et0013* w : ring)
        ASSERT_NE(w, nullptr);
    const std::string text = log.Text();
    std::size_t count = 0;
    for (std::size_t at = text.find("[et0013] ground wave made"); at != std::string::npos;
         at = text.find("[et0013] ground wave made", at + 1))
        ++count;
    EXPECT_LE(count, 1u);
}

} // namespace et0013_test
