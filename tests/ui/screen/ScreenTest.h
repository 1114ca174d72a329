#pragma once
// Screens over real elements: the element test bed (layout kind 6 file 5
// with 13 parts for element_test::kElement), a timeline pack, the screen
// manager and a record of the cues played.

#include "ScreenTestSupport.h"
#include "ui/element/ElementTestSupport.h"

#include "scene/MenuShareState.h"
#include "scene/SceneManager.h"
#include "sound/SoundApi.h"
#include "ui/element/HudLayerFilter.h"
#include "ui/screen/cHudScreen.h"

#include <string>

namespace screen_test {

constexpr int kParts = 13;

// How many times the line stands in the text (a captured log).
inline int CountOf(const std::string& text, const std::string& line)
{
    int n = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++n;
    return n;
}

class cScreenTest : public element_test::cElements {
protected:
    void SetUp() override
    {
        cElements::SetUp();
        AddLayout(kParts);
        HudLayerFilter::SetMode(HudLayerFilter::kInitialMode);
        MenuPress(0);
        MenuShareState::Reset();
        SceneManager::SetChapter(0);
        previous = SoundSetSeObserver([this](const SoundSeCall& c) { cues.push_back({c.bank, c.cue}); });
        HudScreenManager::Startup();
    }
    void TearDown() override
    {
        HudScreenManager::Shutdown();
        pack.Unregister();
        SoundSetSeObserver(previous);
        MenuPress(0);
        cElements::TearDown();
    }
    cHudScreen* Open(const fixtures::HtlSpec& spec, std::uint32_t id = 0xB0100000u, const char* name = "save100")
    {
        EXPECT_EQ(pack.Register({{name, spec}}), 1);
        return HudScreenManager::OpenScreen(id);
    }
    static void Step(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            HudScreenManager::Update();
    }

    cTimelinePack pack;
    std::vector<std::pair<std::string, int>> cues;
    SoundSeObserver previous;
};

} // namespace screen_test
