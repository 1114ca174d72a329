// The epilogue presentation over fixture chapter layouts: the time step,
// the picture slots, the stages' thumbnails and their edge fade, and the
// restart when the time goes back.

#include "../element/ListTestSupport.h"

#include "ui/mess/ChapterInfoDisplay.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using list_test::Numbered;
namespace CID = ChapterInfoDisplay;

std::vector<int> StageParts()
{
    // The list already holds 100 to 102, so the loop adds only thumbnail ids above 102 and no part
    // number occurs twice in a scene.
    std::vector<int> p = {1, 10, 11, 100, 101, 102, 200};
    for (int i = 0; i < CID::kThumbnailParts; ++i)
        if (i + CID::kFirstThumbnailPart > 102)
            p.push_back(CID::kFirstThumbnailPart + i);
    return p;
}

// Registers the layouts the presentation asks for and leaves it initialised but stopped. A test
// calls Begin to get it running, or works on the stopped state directly.
class cEpilogueTest : public list_test::cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        std::vector<fixtures::IddScene> scenes;
        for (int s : {0, 6, 10, 11, 12, 16, 17, 21, 23, 24, 30})
            scenes.push_back(Numbered(static_cast<std::uint32_t>(s), StageParts()));
        // The eleven scenes share one file id and the same parts, so a lookup of a stage or
        // picture part does not depend on which scene was picked.
        ASSERT_EQ(RegisterFor(0x70800000u, scenes), 1);
        for (std::uint32_t id : {0x70804000u, 0x70805000u, 0x70803000u, 0x70802000u, 0x70812000u, 0x70813000u,
                                 0x70822000u, 0x70823000u, 0x70832000u, 0x70833000u, 0x70842000u}) {
            ASSERT_EQ(RegisterFor(id, {Numbered(0, {1})}), 1);
        }
        // A fixed scale source makes the sizes repeatable. The results run from 0.6 to 1.29: i = 1
        // gives 0.6 + 0.03 x 7 = 0.81, and i = 5 gives 35 % 24 = 11, so 0.93. As 7 and 24 share no
        // factor, the first 24 indices all differ.
        CID::SetScaleSource([](int, int i) { return 0.6f + 0.03f * static_cast<float>((i * 7) % 24); });
        CID::Init();
    }
    void TearDown() override
    {
        // The presentation lets go of its data and the scale source is cleared before the base
        // fixture takes its own set-up down.
        CID::ReleaseData();
        CID::SetScaleSource(nullptr);
        cListElements::TearDown();
    }
    // Requests the data, starts, and runs two updates, after which the stage element must exist.
    // An assertion that fails in here leaves only this helper, and the test body goes on.
    static void Begin()
    {
        CID::RequestData();
        ASSERT_EQ(CID::IsDataReady(), 1);
        CID::Start();
        ASSERT_EQ(CID::IsStopped(), 0);
        CID::Update();
        CID::Update();
        ASSERT_NE(CID::GetStageElement(), nullptr);
    }
    // Fed times until the presentation's own time passes `until`.
    static void RunTo(float until)
    {
        // Time is fed in steps of 1 because a larger jump is cut down, as TimeStepsAndJumps shows.
        // The count keeps a presentation that has stopped taking time from looping for good.
        for (int i = 0; i < 100000 && CID::GetTime() < until; ++i) {
            CID::SetTime(CID::GetTime() + 1.0f);
            CID::Update();
        }
    }
};

TEST_F(cEpilogueTest, TimeStepsAndJumps)
{
    Begin();
    CID::SetTime(1.0f);
    EXPECT_EQ(CID::GetTime(), 1.0f);
    // From 1 to 22 is a jump of 21. The first unit counts in full and the other 20 at a tenth, so
    // the time moves by 3 and reaches 4.
    CID::SetTime(22.0f);
    EXPECT_FLOAT_EQ(CID::GetTime(), 4.0f) << "a jump of 21 advances 1 + 20 x 0.1";
    // A step of 0.5 is below one unit and is taken whole.
    CID::SetTime(4.5f);
    EXPECT_FLOAT_EQ(CID::GetTime(), 4.5f);
    CID::SetTime(3.0f);
    EXPECT_EQ(CID::IsStopped(), 1) << "a time going back restarts";
    EXPECT_EQ(CID::IsReloading(), 1);
    CID::SetTime(100.0f);
    EXPECT_FLOAT_EQ(CID::GetTime(), 4.5f) << "ignored while reloading";
    // The reload is finished by Update, within five calls here. After it the presentation runs
    // again from 0 without another Start.
    for (int i = 0; i < 5 && CID::IsReloading() != 0; ++i)
        CID::Update();
    EXPECT_EQ(CID::IsReloading(), 0);
    EXPECT_EQ(CID::IsStopped(), 0);
    EXPECT_EQ(CID::GetTime(), 0.0f);
    EXPECT_EQ(CID::GetRequestCount(0x70800000u), 1) << "the reload released and requested once more";
}

TEST_F(cEpilogueTest, StoppedIgnoresTime)
{
    // Init alone leaves the presentation stopped, so the time fed here is dropped.
    CID::SetTime(50.0f);
    EXPECT_EQ(CID::GetTime(), 0.0f);
    EXPECT_EQ(CID::IsStopped(), 1);
    // Start without data does not run the presentation but puts it into the reloading state.
    CID::Start();
    EXPECT_EQ(CID::IsStopped(), 1) << "no data requested yet";
    EXPECT_EQ(CID::IsReloading(), 1);
}

TEST_F(cEpilogueTest, PictureSlotsByKind)
{
    Begin();
    struct Case {
        int slot, kind;
        // The cases run in order on one presentation, so slot 0 is filled twice and its second
        // element replaces the first in the lookup. Kind 2 gives an element in slots 0 and 1 but
        // none in slot 2.
        std::uint32_t element; // 0: none
    } cases[] = {{2, 2, 0}, {0, 2, 0x70800030u}, {1, 2, 0x70800030u}, {0, 1, 0x70800017u}, {1, 0, 0x70800016u},
                 {2, 5, 0x70800016u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slot << "/" << c.kind);
        cChapterPicture p;
        p.kind = c.kind;
        p.pattern = 3;
        p.cell = 4;
        (c.slot == 0 ? CID::SetPicture0 : c.slot == 1 ? CID::SetPicture1 : CID::SetPicture2)(p);
        // Setting a picture drops the mode to -1 at once, even where the slot gets no element. The
        // next Update brings it to 2.
        EXPECT_EQ(CID::GetMode(), -1);
        cHudWork* w = CID::GetSlotElement(c.slot);
        EXPECT_EQ(w != nullptr ? w->GetHudId() : 0u, c.element);
        // Pattern and cell are checked only for the other kinds; a kind 2 picture is checked by
        // its element id alone.
        if (w != nullptr && c.kind != 2) {
            EXPECT_EQ(w->GetPartPattern(1), 3);
            EXPECT_EQ(w->GetPartCell(1), 4);
        }
        CID::Update();
        EXPECT_EQ(CID::GetMode(), 2) << "the frame shows for the new picture";
    }
}

TEST_F(cEpilogueTest, ThumbnailsTakeScaledSizesAndFadeAtTheEdges)
{
    Begin();
    cHudWork* stage = CID::GetStageElement();
    ASSERT_EQ(stage->GetHudId(), CID::kFirstStage);
    for (int i = 0; i < 22; ++i) {
        const int part = CID::kFirstThumbnailPart + i;
        const float k = CID::GetThumbnailScale(i);
        EXPECT_GE(k, 0.6f);
        EXPECT_LE(k, 1.3f);
        EXPECT_EQ(stage->GetPartPattern(part), 660);
        EXPECT_EQ(stage->GetPartCell(part), i);
        // The base size is 250 by 140, scaled alike on both axes: a scale of 0.93 gives 232.5 by
        // 130.2.
        EXPECT_NEAR(stage->GetPartBaseScale(part).x, 250.0f * k, 1e-3f);
        EXPECT_NEAR(stage->GetPartBaseScale(part).y, 140.0f * k, 1e-3f);
        EXPECT_EQ(stage->IsPartVisible(part), 1) << i;
    }
    // The scene has more thumbnail parts than the first stage uses. With 22 in use, parts 123 to
    // 125 are left over and must be hidden.
    for (int part = 123; part <= 125; ++part) {
        EXPECT_EQ(stage->IsPartVisible(part), 0) << part;
    }
    // The points fit a fade 140 wide at either side: -570 lies 70 in from -640 and 510 lies 70
    // past 440, and both give 0.5. The two sides are not mirrored, as the left reaches 0 at -640
    // and the right at 580.
    const std::pair<float, float> fades[] = {{-700.0f, 0.0f}, {-640.0f, 0.0f}, {-570.0f, 0.5f}, {-440.0f, 1.0f},
                                             {0.0f, 1.0f},    {440.0f, 1.0f},  {510.0f, 0.5f},  {580.0f, 0.0f}};
    for (const auto& [x, alpha] : fades) {
        EXPECT_NEAR(CID::EdgeAlpha(x), alpha, 1e-5f) << x;
    }
    // The parts are moved before the Update because that call works out the fades from their
    // positions. Part 105 sits halfway through the right fade and part 106 in the middle of the
    // screen.
    Place(stage, 105, 510.0f, 0.0f);
    Place(stage, 106, 0.0f, 0.0f);
    CID::SetTime(1.0f);
    CID::Update();
    EXPECT_NEAR(stage->GetPartFade(105), 0.5f, 1e-3f);
    EXPECT_NEAR(stage->GetPartFade(106), 1.0f, 1e-3f);
}

TEST_F(cEpilogueTest, StagesFollowTheTimelineAndStageThreeHasFiveThumbnails)
{
    Begin();
    // Each RunTo goes on from where the last one ended, so the targets have to rise through the
    // test.
    RunTo(170.0f);
    EXPECT_NE(CID::GetElement(CID::kExtraElement), nullptr) << "the extra element at 169";
    RunTo(2301.0f);
    EXPECT_EQ(CID::GetStage(), 1);
    EXPECT_EQ(CID::GetStageElement()->GetHudId(), CID::kLaterStage);
    RunTo(6031.0f);
    EXPECT_EQ(CID::GetStage(), 2);
    RunTo(9531.0f);
    ASSERT_EQ(CID::GetStage(), 3);
    // Fetched again for this stage, since a pointer taken during an earlier stage may name another
    // element.
    cHudWork* stage = CID::GetStageElement();
    ASSERT_NE(stage, nullptr);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(stage->IsPartVisible(CID::kFirstThumbnailPart + i), 1) << i;
        EXPECT_EQ(stage->GetPartPattern(CID::kFirstThumbnailPart + i), 663);
    }
    for (int part = 106; part <= 125; ++part) {
        // Only parts the scene really has are asked, so the test does not depend on the stage's
        // layout holding the whole range.
        if (stage->HasPart(part) != 0) {
            EXPECT_EQ(stage->IsPartVisible(part), 0) << part;
        }
    }
    RunTo(20000.0f);
    EXPECT_EQ(CID::GetStage(), 3) << "no stage after the last";
}

} // namespace
