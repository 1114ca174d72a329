// The colosseum fixture's final-blow prompt on GL: room 0x150 entered at its
// boss phase runs the boss's final phase on the platform; a hit at frame 900
// ("[DEV_HIT]") leaves it one hit point and its final-blow offer (action 51)
// asks the player's prompt 27. The HUD's main action button then shows the
// key glyph of its bound key at its anchor; before the hit nothing shows
// there.

#include "app/gl/DemoGameGl.h"

#include "demodata/DemoColosseum.h"
#include "enemy/em0100.h"
#include "hw/input/ActionPromptManager.h"
#include "obj/ObjManager.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace colosseum_prompt_gl {

using demodata::cPicture;

constexpr int kHitFrame = demodata::kColosseumHitFrame;
// The frames after the hit the offer may take (the final idle's choices
// come round to 51), and the frames the HUD takes to show the button.
constexpr int kOfferFrames = 1500, kShowFrames = 3;
// The button's box (half its side, UI units round its anchor) and the key
// glyph's least pixels that show it, at 1280 x 720.
constexpr float kBoxHalf = 30.0f;
constexpr int kLitPixels = 20;

// The demo game folder with the colosseum fixture over it (its settings of
// the boss phase with the hit, without the pad).
std::vector<demodata::cGameFile> ColosseumFiles()
{
    std::map<std::string, fixtures::Bytes> byPath;
    for (const demodata::cGameFile& f : demo_gl::DemoGameFilesWithout({}))
        byPath[f.path] = f.bytes;
    for (const demodata::cGameFile& f : demodata::DemoColosseumFiles())
        byPath[f.path] = f.bytes;
    std::vector<demodata::cGameFile> files;
    for (auto& [path, bytes] : byPath)
        files.push_back({path, std::move(bytes)});
    return files;
}

class DemoColosseumPromptGl : public demo_gl::DemoGameGl {
protected:
    // The glyph's yellow is read in its box: a quarter frame (the box and
    // the count scaled), for the nine hundred frames before the hit.
    DemoColosseumPromptGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
};

TEST_F(DemoColosseumPromptGl, TheFinalBlowOfferShowsThePromptsButton)
{
    Start(ColosseumFiles(), demodata::kColosseumOfferSettingsName);
    if (IsSkipped())
        return;
    ASSERT_TRUE(PlayTo(1, kHitFrame - 20));
    EXPECT_EQ(gActionPromptManager.shownStyle, ActionPromptManager::kNoStyle) << "no prompt before the hit";
    const demo_gl::cButtonTints before = demo_gl::ButtonRegion(Presented(), kBoxHalf);
    std::printf("before the hit: %d key pixels in the button's box\n", before.key);
    EXPECT_LT(before.key, ScaledCount(kLitPixels) / 4);

    int frame = kHitFrame - 20, offeredAt = -1;
    while (offeredAt < 0 && frame < kHitFrame + kOfferFrames) {
        ASSERT_TRUE(PlayTo(1, ++frame));
        const em0100* boss = AsEm0100(ObjManager::FindActiveById(em0100::kId));
        if (boss != nullptr && boss->offeredPrompt == 27)
            offeredAt = frame;
    }
    ASSERT_GE(offeredAt, kHitFrame) << "the boss offered the final blow after the hit";
    ASSERT_TRUE(PlayTo(1, offeredAt + kShowFrames));
    EXPECT_NE(gActionPromptManager.shownStyle, ActionPromptManager::kNoStyle);
    const demo_gl::cButtonTints shown = demo_gl::ButtonRegion(Presented(), kBoxHalf);
    std::printf("offered at frame %d: %d key pixels in the button's box\n", offeredAt, shown.key);
    EXPECT_GE(shown.key, ScaledCount(kLitPixels)) << "the key glyph of the prompt's button at frame " << offeredAt + kShowFrames;
}

} // namespace colosseum_prompt_gl
