// The demo event's scene props on GL: "[DEV_EVENT] 1 10" plays event 1,
// which takes es0009 (amber) and es0005 (sky blue) as its actors on their
// marks; the picture shows each prop's colour round its middle while the
// event holds them, and none there once the event has let them go.

#include "DemoGameGl.h"

#include "demodata/DemoEvents.h"
#include "demodata/DemoSceneProps.h"
#include "event/EventPlayer.h"
#include "event/EventSystem.h"
#include "event/Module.h"
#include "obj/cObj.h"

#include <cstdio>
#include <string>

// Named: the unity build joins the GL tests' files.
namespace sceneprops_gl {

using demodata::cPicture;

constexpr char kEventSettings[] = "demo-sceneprops-settings.txt";
constexpr int kAround = 8;
constexpr int kMinPixels = 30;
constexpr int kAfterPasses = 20;

// es0009's amber: red over green over blue, blue well under green.
bool IsAmber(int r, int g, int b)
{
    return r > 50 && 10 * g > 6 * r && 10 * g < 9 * r && 2 * b < g;
}

// es0005's sky blue: blue over green over red.
bool IsSky(int r, int g, int b)
{
    return b > 50 && 10 * g > 6 * b && 10 * g < 9 * b && 3 * r < 2 * g;
}

class DemoScenePropsGl : public demo_gl::DemoGameGl {
protected:
    DemoScenePropsGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    static const Module* Event() { return EventPlayer::Instance().Find(0, demodata::kDemoEvent); }
    // Passes until the event plays (cut, frame); false at the pass limit.
    bool PlayEventTo(int cut, float frame)
    {
        for (int n = 0; n < demo_gl::kPassLimit; ++n) {
            const Module* m = Event();
            if (m != nullptr && m->GetState() == Module::kPlay && m->Env().GetCut() == cut &&
                m->Env().GetFrame() == frame)
                return true;
            if (AppMainLoopPass() == 0)
                return false;
        }
        return false;
    }
};

struct cPropLook {
    std::int32_t id;
    const char* name;
    bool (*kind)(int, int, int);
};

TEST_F(DemoScenePropsGl, TheEventShowsBothPropsOnTheirMarksAndNeitherOnceItLetsThemGo)
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    const std::string settings = "[INIT_STAGE] 1\n[INIT_ROOM] 0\n[DEV_EVENT] 1 10\n";
    files.push_back({kEventSettings, fixtures::Bytes(settings.begin(), settings.end())});
    Start(files, kEventSettings);
    if (IsSkipped() || HasFatalFailure())
        return;
    const cPropLook props[2] = {{demodata::kDemoEs0009, "es0009", IsAmber}, {demodata::kDemoEs0005, "es0005", IsSky}};
    // Cut 2's shot looks along the marks (cut 1's camera turns away from them).
    ASSERT_TRUE(PlayEventTo(2, 10.0f)) << "the event never reached cut 2 frame 10";
    ASSERT_NE(AppMainLoopPass(), 0);
    const cPicture during = Presented();
    D3DXVECTOR3 middles[2];
    int held[2] = {};
    for (int i = 0; i < 2; ++i) {
        cObj* o = FindCurrentEventObject(props[i].id, 0);
        ASSERT_NE(o, nullptr) << props[i].name << " is not the event's actor";
        middles[i] = D3DXVECTOR3(o->Position().x, o->Position().y + 0.5f, o->Position().z);
        held[i] = PixelsAround(during, middles[i], kAround, props[i].kind);
    }
    for (int n = 0; n < demo_gl::kPassLimit && Event() != nullptr; ++n)
        ASSERT_NE(AppMainLoopPass(), 0);
    ASSERT_EQ(Event(), nullptr) << "the event never ended";
    for (int n = 0; n < kAfterPasses; ++n)
        ASSERT_NE(AppMainLoopPass(), 0);
    const cPicture after = Presented();
    for (int i = 0; i < 2; ++i) {
        const int left = PixelsAround(after, middles[i], kAround, props[i].kind);
        std::printf("%s's pixels round (%.1f %.1f %.1f): in the event %d, after it %d\n", props[i].name,
                    static_cast<double>(middles[i].x), static_cast<double>(middles[i].y),
                    static_cast<double>(middles[i].z), held[i], left);
        EXPECT_GE(held[i], ScaledCount(kMinPixels)) << props[i].name;
        EXPECT_LE(left, held[i] / 10) << props[i].name;
    }
}

} // namespace sceneprops_gl
