// The drones' set on GL: with only their set armed, the small drone's and
// the followers' cyan shows round their bone 0, the leader's orange round
// its own.

#include "DemoGameGl.h"

#include "demodata/DemoEm0010.h"
#include "enemy/em0010.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace em0010_gl {

using demodata::cPicture;

constexpr int kReadFrame = 150;
constexpr int kAround = 24;

// The small drones' cyan, lit or shaded: green and blue well over red.
bool IsDronePixel(int r, int g, int b)
{
    return g > 40 && b > 40 && g > r + r / 2 && b > r + r / 2;
}

// The large body's orange: red over green over blue.
bool IsLeaderPixel(int r, int g, int b)
{
    return r > 80 && r > g + g / 4 && g > b + b / 2;
}

class DemoEm0010Gl : public demo_gl::DemoGameGl {
protected:
    DemoEm0010Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    static em0010* Drone(std::int32_t variant)
    {
        for (std::uint32_t id : {em0010::kFirstId, em0010::kLeaderId})
            for (int i = 0; i < 16; ++i) {
                auto* e = AsEm0010(ObjManager::FindByIdIndex(id, i));
                if (e != nullptr && e->variant == variant && !e->IsRetired())
                    return e;
            }
        return nullptr;
    }
    template <class Kind>
    int DronePixels(const cPicture& picture, em0010& e, const char* what, Kind&& kind)
    {
        const cModelNode* bone = e.GetBone(0);
        if (bone == nullptr)
            return -1;
        const D3DXVECTOR3 at(bone->world._41, bone->world._42, bone->world._43);
        float x = 0, y = 0;
        if (!Project(picture, at, &x, &y))
            return -1;
        const int n = PixelsAround(picture, at, kAround, kind);
        std::printf("%s bone 0 at (%.2f, %.2f, %.2f), pixel (%.0f, %.0f): %d pixels of its colour\n", what,
                    static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z),
                    static_cast<double>(x), static_cast<double>(y), n);
        return n;
    }
};

TEST_F(DemoEm0010Gl, TheSmallDroneTheFollowersAndTheLeaderShowTheirColours)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEm0010SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kReadFrame));
    em0010* small = Drone(em0010::kSmall);
    em0010* follower = Drone(em0010::kFollower);
    em0010* leader = Drone(em0010::kLeader);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(follower, nullptr);
    ASSERT_NE(leader, nullptr);
    const cPicture picture = Presented();
    EXPECT_GE(DronePixels(picture, *small, "small drone", IsDronePixel), ScaledCount(20));
    EXPECT_GE(DronePixels(picture, *follower, "follower", IsDronePixel), ScaledCount(10));
    EXPECT_GE(DronePixels(picture, *leader, "leader", IsLeaderPixel), ScaledCount(20));
}

} // namespace em0010_gl
