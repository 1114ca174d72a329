// The body form on GL: the forms demo is read a few frames into the body
// form's run with the demo's "pl0001.dat" and without it (the player makes
// no creature); round the player's place the first picture differs from
// the second where the creature stands. The swarm evade likewise, with and
// without the bodies' "pl0003.dat" and "pl0004.dat".

#include "DemoGameGl.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoSummonedBodies.h"
#include "player/side/pl0003/pl0003.h"

#include <cstdlib>

namespace {

using demodata::cPicture;
using demodata::cPixelRect;

constexpr int kFormActionRun = 27;
constexpr int kFormRunStep = 3;
// Frames of the run before the reading, and the play frames to find it in.
constexpr int kFormRunFrames = 4;
constexpr int kFormPlayLimit = 400;
constexpr char kFormBodyPackPath[] = "data/pl/pl0001.dat";
// A channel this far apart counts as a changed pixel.
constexpr int kFormChannelStep = 24;
constexpr int kFormMinChanged = 100;
// The swarm: the battle room with the evade started at once (it only
// follows a hit's late window otherwise), read this many frames in.
constexpr char kSwarmSettingsName[] = "demo-swarm-gl-settings.txt";
constexpr int kSwarmAction = 39;
constexpr int kSwarmStartFrame = 10;
constexpr int kSwarmFrames = 8;
constexpr int kSwarmPlayLimit = 100;
constexpr int kSwarmMinChanged = 100;
constexpr const char* kSwarmPackPaths[] = {"data/pl/pl0003.dat", "data/pl/pl0004.dat"};

int FormChannel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xffu); }

int FormChangedIn(const cPicture& a, const cPicture& b, const cPixelRect& r)
{
    int n = 0;
    for (int y = std::max(0, r.y0); y < std::min(a.height, r.y1); ++y)
        for (int x = std::max(0, r.x0); x < std::min(a.width, r.x1); ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) +
                                  static_cast<std::size_t>(x);
            for (int shift : {0, 8, 16})
                if (std::abs(FormChannel(a.pixels[i], shift) - FormChannel(b.pixels[i], shift)) >= kFormChannelStep) {
                    ++n;
                    break;
                }
        }
    return n;
}

struct cFormReading {
    cPicture picture;
    cPixelRect place;
    bool made = false;
    bool ran = false;
};

class DemoFormsGl : public demo_gl::DemoGameGl {
protected:
    DemoFormsGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    // The frame kFormRunFrames into the run (27, step 3 on); the rectangle round
    // the player's place, an eighth of the frame's height either side.
    cFormReading ReadRun(const std::vector<demodata::cGameFile>& files)
    {
        cFormReading r;
        Start(files, demodata::kFormsSettingsName);
        if (IsSkipped() || HasFatalFailure())
            return r;
        int running = 0;
        for (int frame = 1; frame <= kFormPlayLimit && running < kFormRunFrames; ++frame) {
            if (!PlayTo(1, frame))
                break;
            const pl0000* p = MainPlayer();
            running = p != nullptr && p->action == kFormActionRun && p->step >= kFormRunStep ? running + 1 : 0;
        }
        r.ran = running == kFormRunFrames;
        r.picture = Presented();
        pl0000* player = MainPlayer();
        if (r.picture.width == 0 || player == nullptr)
            return r;
        r.made = player->mFormObj[0] != nullptr;
        r.place = AroundPlayer(r.picture, *player);
        return r;
    }

    // The rectangle round the player's place, an eighth of the frame's
    // height either side.
    static cPixelRect AroundPlayer(const cPicture& picture, pl0000& player)
    {
        const D3DXVECTOR4& at = player.Position();
        float x = 0, y = 0;
        const int around = picture.height / 8;
        if (!Project(picture, D3DXVECTOR3(at.x, at.y + 1.0f, at.z), &x, &y))
            return {};
        return {static_cast<int>(x) - around, static_cast<int>(y) - around, static_cast<int>(x) + around + 1,
                static_cast<int>(y) + around + 1};
    }

    // The frame kSwarmFrames into the swarm evade (39, step 1 on); made: the
    // player has live bodies.
    cFormReading ReadSwarm(std::vector<demodata::cGameFile> files)
    {
        cFormReading r;
        char actions[64];
        std::snprintf(actions, sizeof actions, "[DEV_ACTIONS] %d %d 0\n", kSwarmStartFrame, kSwarmAction);
        const std::string text = demodata::BattleSettingsText() + "[DEV_NO_STRIKES] 1\n" + actions;
        files.push_back({kSwarmSettingsName, fixtures::Bytes(text.begin(), text.end())});
        Start(files, kSwarmSettingsName);
        if (IsSkipped() || HasFatalFailure())
            return r;
        int swarming = 0;
        for (int frame = 1; frame <= kSwarmPlayLimit && swarming < kSwarmFrames; ++frame) {
            if (!PlayTo(1, frame))
                break;
            const pl0000* p = MainPlayer();
            swarming = p != nullptr && p->action == kSwarmAction && p->step >= 1 ? swarming + 1 : 0;
        }
        r.ran = swarming == kSwarmFrames;
        r.picture = Presented();
        pl0000* player = MainPlayer();
        if (r.picture.width == 0 || player == nullptr)
            return r;
        for (cObj* o : player->summoned)
            r.made = r.made || AsPl0003(o) != nullptr;
        r.place = AroundPlayer(r.picture, *player);
        return r;
    }
};

TEST_F(DemoFormsGl, TheBodyFormShowsItsCreatureAtThePlayersPlace)
{
    const cFormReading with = ReadRun(demodata::DemoGameFilesOnce());
    Stop();
    if (IsSkipped() || HasFatalFailure())
        return;
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const demodata::cGameFile& f) { return f.path == kFormBodyPackPath; }),
                files.end());
    const cFormReading without = ReadRun(files);
    Stop();
    ASSERT_EQ(with.picture.width, without.picture.width);
    ASSERT_EQ(with.picture.height, without.picture.height);
    EXPECT_TRUE(with.ran);
    EXPECT_TRUE(without.ran) << "the run goes on without the creature";
    EXPECT_TRUE(with.made);
    EXPECT_FALSE(without.made);
    const int changed = FormChangedIn(with.picture, without.picture, with.place);
    std::printf("round the player: %d pixels changed by the creature\n", changed);
    EXPECT_GE(changed, kFormMinChanged);
}

TEST_F(DemoFormsGl, TheSwarmEvadesBodiesFlyRoundThePlayersPlace)
{
    const cFormReading with = ReadSwarm(demodata::DemoGameFilesOnce());
    Stop();
    if (IsSkipped() || HasFatalFailure())
        return;
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const demodata::cGameFile& f) {
                                   return f.path == kSwarmPackPaths[0] || f.path == kSwarmPackPaths[1];
                               }),
                files.end());
    const cFormReading without = ReadSwarm(files);
    Stop();
    ASSERT_EQ(with.picture.width, without.picture.width);
    ASSERT_EQ(with.picture.height, without.picture.height);
    EXPECT_TRUE(with.ran);
    EXPECT_TRUE(without.ran) << "the evade goes on without the bodies";
    EXPECT_TRUE(with.made);
    EXPECT_FALSE(without.made);
    const int changed = FormChangedIn(with.picture, without.picture, with.place);
    std::printf("round the player: %d pixels changed by the swarm\n", changed);
    EXPECT_GE(changed, kSwarmMinChanged);
}

} // namespace
