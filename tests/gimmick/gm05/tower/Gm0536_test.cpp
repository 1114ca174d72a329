// The float gm0536: at parameter 0 it bobs and dips with its effect and
// loop cue; a landing plays its landing cue once; another parameter keeps
// it still.

#include "Gm02Fixture.h"

#include "gimmick/gm05/gm0536.h"

namespace {

struct Float536 : Gm02Test {
    gm0536* MakeFloat(std::uint32_t parameter)
    {
        auto* g = MakeSmall<gm0536>(gm0536::kId, "other", false);
        if (g == nullptr)
            return nullptr;
        g->spawnWordA = parameter;
        return g->Init() == 1 ? g : nullptr;
    }
};

TEST_F(Float536, AtParameterZeroItBobsAndDipsAndALandingPlaysItsCueOnce)
{
    gm0536* g = MakeFloat(0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->modeBits, cFloatPlatformObj::kModeBob | cFloatPlatformObj::kModeDip);
    EXPECT_EQ(g->effectNo, 0u);
    EXPECT_EQ(sounds.Count(gm0536::kLoopCue), 1);
    Frame(*g);
    ASSERT_NE(g->mesh, nullptr);
    player.groundMesh = g->mesh;
    player.groundObject = g;
    Frame(*g);
    Frame(*g);
    EXPECT_EQ(sounds.Count(gm0536::kLandedCue), 1);
    EXPECT_EQ(g->dipRunning, 1);
    player.groundMesh = nullptr;
    player.groundObject = nullptr;
}

TEST_F(Float536, AnotherParameterNeitherBobsNorDips)
{
    gm0536* g = MakeFloat(1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->modeBits, 0u);
}

} // namespace
