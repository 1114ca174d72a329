// The worn accessory on GL: with "[DEV_ACCESSORY] 1" the player wears
// it0360, whose magenta band rings its middle on a hanging bone; the
// picture shows the band round that bone on the walk, none there while the demo event hides it,
// and the band again once the event is over. The demo as a game (the plain
// "--demo") wears it too: the band shows on the player in the demo's own
// room.

#include "DemoGameGl.h"

#include "demodata/DemoPlayer.h"
#include "event/EventPlayer.h"
#include "event/Module.h"
#include "obj/ObjManager.h"
#include "prop/item/it0360.h"
#include "room/cR000.h"
#include "ui/menu/cHudTitleMenu.h"

#include <algorithm>
#include <cstdio>
#include <string>

// Named: the unity build joins the GL tests' files.
namespace accessory_gl {

constexpr char kEventSettings[] = "demo-accessory-event-settings.txt";
constexpr int kAround = 14;
constexpr int kMinPixels = 40;
constexpr int kWornFrame = 20, kEventStart = 40;
constexpr int kAfterPasses = 60;
constexpr char kGameSettings[] = "accessory-game-settings.txt";
constexpr int kGameWornFrame = 240;

// The band's magenta: red and blue well over green.
bool IsBand(int r, int g, int b)
{
    return r > 50 && b > 40 && 2 * g < r && 2 * g < b;
}

class DemoAccessoryGl : public demo_gl::DemoGameGl {
protected:
    DemoAccessoryGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    // The it0360 the player wears (the event's own actor is not attached).
    static it0360* Worn()
    {
        cGameObj* player = SceneManager::GetPlayerObject();
        for (int i = 0; i < 4; ++i)
            if (auto* a = dynamic_cast<it0360*>(ObjManager::FindByIdIndex(0x90360, i)))
                if (player != nullptr && a->GetAttachParent() == player)
                    return a;
        return nullptr;
    }
    // The band's pixels round its hanging bone (which its cloth swings).
    int BandPixels(it0360& worn)
    {
        const cModelNode* bone = worn.GetBone(demodata::kAccessoryHangingBone);
        if (bone == nullptr)
            return -2;
        const D3DXVECTOR3 at(bone->world._41, bone->world._42, bone->world._43);
        return PixelsAround(Presented(), at, kAround, IsBand);
    }
    static const Module* Event() { return EventPlayer::Instance().Find(0, 1); }
};

TEST_F(DemoAccessoryGl, TheBandRingsThePlayerOutsideTheEventAndIsGoneInsideIt)
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    std::string settings;
    for (const demodata::cGameFile& f : files)
        if (f.path == demodata::kAccessorySettingsName)
            settings.assign(f.bytes.begin(), f.bytes.end());
    ASSERT_FALSE(settings.empty());
    settings += "[DEV_EVENT] 1 " + std::to_string(kEventStart) + "\n";
    files.push_back({kEventSettings, fixtures::Bytes(settings.begin(), settings.end())});
    Start(files, kEventSettings);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kWornFrame));
    it0360* worn = Worn();
    ASSERT_NE(worn, nullptr) << "accessory 1 is not worn";
    const int before = BandPixels(*worn);
    // The event's middle cut: the accessory hidden.
    int n = 0;
    for (; n < demo_gl::kPassLimit; ++n) {
        const Module* m = Event();
        if (m != nullptr && m->GetState() == Module::kPlay && m->Env().GetCut() == 1 && m->Env().GetFrame() >= 30.0f)
            break;
        ASSERT_NE(AppMainLoopPass(), 0);
    }
    ASSERT_LT(n, demo_gl::kPassLimit) << "the event never reached cut 1";
    ASSERT_NE(AppMainLoopPass(), 0);
    EXPECT_EQ(worn->IsActive(), 0) << "hidden in the event";
    const int inside = BandPixels(*worn);
    for (n = 0; n < demo_gl::kPassLimit && Event() != nullptr; ++n)
        ASSERT_NE(AppMainLoopPass(), 0);
    // Back once the event's fade has cleared (the walk's soft event a few
    // units on hides it again).
    int after = -1;
    for (int i = 0; i < kAfterPasses && after < ScaledCount(kMinPixels); ++i) {
        ASSERT_NE(AppMainLoopPass(), 0);
        if (worn->IsActive() != 0)
            after = std::max(after, BandPixels(*worn));
    }
    std::printf("the band's pixels round the player: before the event %d, in it %d, after it %d\n", before, inside,
                after);
    EXPECT_GE(before, ScaledCount(kMinPixels));
    EXPECT_LE(inside, before / 10);
    EXPECT_GE(after, ScaledCount(kMinPixels));
}

TEST_F(DemoAccessoryGl, ThePlainDemoGamesPlayerWearsTheBandInTheDemosOwnRoom)
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    std::string settings;
    for (const demodata::cGameFile& f : files)
        if (f.path == demodata::kGameSettingsName)
            settings.assign(f.bytes.begin(), f.bytes.end());
    ASSERT_NE(settings.find("[DEV_ACCESSORY] 1"), std::string::npos) << "the game's settings wear no accessory";
    // The title's new game, chosen by its stand-in after 60 frames.
    settings += "[DEV_TITLE_CHOICES] 0 60\n";
    files.push_back({kGameSettings, fixtures::Bytes(settings.begin(), settings.end())});
    TitleVisited = 1;
    Start(files, kGameSettings);
    if (IsSkipped() || HasFatalFailure()) {
        TitleVisited = 0;
        return;
    }
    // Scene 2 is the demo's own room; the chapter's title card has closed.
    const bool played = PlayTo(2, kGameWornFrame);
    it0360* worn = Worn();
    const int band = worn != nullptr ? BandPixels(*worn) : -1;
    cHudTitleMenu::ResetScript();
    TitleVisited = 0;
    ASSERT_TRUE(played);
    ASSERT_NE(worn, nullptr) << "accessory 1 is not worn in the game";
    std::printf("the band's pixels round the player in the game's room: %d\n", band);
    EXPECT_EQ(worn->IsActive(), 1);
    EXPECT_GE(band, ScaledCount(kMinPixels));
}

} // namespace accessory_gl
