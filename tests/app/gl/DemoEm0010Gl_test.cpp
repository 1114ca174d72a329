// The drones' set on GL: with only their set armed, the small drone's and
// the followers' cyan shows round their bone 0, the leader's orange round
// its own; in the leader's storm the followers stand round the player on a
// rising spiral, and their cyan shows there.

#include "DemoGameGl.h"

#include "demodata/DemoEm0010.h"
#include "enemy/em0010.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "player/pl0000.h"

#include <algorithm>
#include <cmath>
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

// One run: at kReadFrame the small drone, a follower and the leader show
// their colours round their bone 0; then the storm (scripted at
// kEm0010StormFrame): 40 frames after it starts, its followers fly to or
// hold their slots round the player, 4 to 5.5 out (with their flight, at
// most 7) and rising one above the other; those in view show their cyan.
TEST_F(DemoEm0010Gl, TheDronesShowTheirColoursThenTheStormRaisesTheFollowersOnASpiralRoundThePlayer)
{
    constexpr int kStormLimit = demodata::kEm0010StormFrame + 60, kIntoStorm = 40;
    static_assert(kReadFrame < demodata::kEm0010StormFrame - 10, "the colours are read before the storm");
    Start(demodata::DemoGameFilesOnce(), demodata::kEm0010SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kReadFrame));
    {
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
    int frame = demodata::kEm0010StormFrame - 10;
    ASSERT_TRUE(PlayTo(1, frame));
    const auto storming = [] {
        const em0010* leader = Drone(em0010::kLeader);
        return leader != nullptr && leader->action == em0010::kActStorm;
    };
    while (!storming() && frame < kStormLimit)
        ASSERT_TRUE(PlayUnreadTo(1, ++frame));
    ASSERT_TRUE(storming()) << "no storm by frame " << frame;
    frame += kIntoStorm;
    ASSERT_TRUE(PlayTo(1, frame));
    ASSERT_TRUE(storming()) << "the storm's build-up lasts 180 frames";
    em0010* leader = Drone(em0010::kLeader);
    pl0000* player = MainPlayer();
    ASSERT_NE(player, nullptr);
    const D3DXVECTOR4 feet = player->Position();
    const cPicture picture = Presented();
    int onSlots = 0, shown = 0;
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < leader->followerCount; ++i) {
        em0010* f = leader->Follower(i);
        if (f == nullptr || (f->action != em0010::kActFollowerToSlot && f->action != em0010::kActFollowerChain))
            continue;
        const D3DXVECTOR4 p = f->Position();
        const float out = std::hypot(p.x - feet.x, p.z - feet.z), up = p.y - feet.y;
        char what[800];
        std::snprintf(what, sizeof what, "follower %d (action %d, %.2f out, %.2f up)", i, f->action,
                      static_cast<double>(out), static_cast<double>(up));
        if (out > 7.0f || up < 0.0f)
            continue;
        ++onSlots;
        low = std::min(low, up);
        high = std::max(high, up);
        if (DronePixels(picture, *f, what, IsDronePixel) >= ScaledCount(5))
            ++shown;
    }
    std::printf("frame %d: %d followers round the player, %.2f to %.2f up, %d shown\n", frame, onSlots,
                static_cast<double>(low), static_cast<double>(high), shown);
    EXPECT_GE(onSlots, 5);
    EXPECT_GE(high - low, 1.5f) << "the spiral rises";
    EXPECT_GE(shown, 2);
}

} // namespace em0010_gl
