// The layout object base: binding a node, the play modes over the
// animation range, fades, speed, the setters that write the own node, the
// block views of another node, custom textures and the texture binding of
// list kinds 0 and 1.

#include "WorkTestSupport.h"

#include "file/archive/ByteLoad.h"
#include "render/FrameTargets.h"
#include "ui/layout/IdSpecialTexture.h"

#include <gtest/gtest.h>

#include "fixtures/Ef2Writer.h"

namespace {

using work_test::Bound;
using work_test::cNode;
using work_test::NodeWith;
using S = IdPlayState;

// Scale keys at frames 10 and 40, colour keys up to 50: the range is 0..50.
fixtures::IddNode RangedNode(std::uint32_t flags = 0)
{
    fixtures::IddScaleBlockSpec d;
    d.flags = Idd::kTrackKeysOn | Idd::kTrackLinear;
    d.keys = {{1.0f, 10}, {2.0f, 40}};
    fixtures::IddColorBlockSpec f;
    f.colourFrames = {5, 20, 50, 30};
    return NodeWith({{Idd::kBlockD, d.Image()}, {Idd::kBlockF, f.Image()}}, flags);
}

float Rate(const cIdWorkBase& w, int channel)
{
    return w.channelRates[channel];
}

TEST(cIdWorkBase, BindingANodeMarksItUsedAndComputesTheAnimationRange)
{
    cNode n(RangedNode());
    cIdWorkBase w;
    EXPECT_EQ(w.BindNode(nullptr), 0);
    EXPECT_EQ(w.node, nullptr);
    EXPECT_EQ(w.BindNode(&n.record), 1);
    EXPECT_EQ(n.record.inUse, 1);
    EXPECT_TRUE(w.playState.Has(S::kStopped));
    EXPECT_EQ(w.channelStarts[cIdWorkBase::kScale], 10.0f);
    EXPECT_EQ(w.channelLengths[cIdWorkBase::kScale], 30.0f);
    EXPECT_EQ(w.channelStarts[cIdWorkBase::kColour], 0.0f) << "colour keys off";
    EXPECT_EQ(w.channelLengths[cIdWorkBase::kColour], 45.0f) << "the largest frame minus the first";
    EXPECT_EQ(w.animStart, 0.0f);
    EXPECT_EQ(w.animEnd, 45.0f);
    EXPECT_EQ(w.View(cIdWorkBase::kScale), n.record.Block(Idd::kBlockD));
    w.Release();
    EXPECT_EQ(n.record.inUse, 0);
    EXPECT_EQ(w.lifeFlags & cIdWorkBase::kAlive, 0u);
}

TEST(cIdWorkBase, PlayAndPlayReverseRunOnlyOnceAndSetTheRatesSigns)
{
    cNode n(RangedNode());
    auto w = Bound(n.record);
    w->SetPlayMode(cIdWorkBase::kPlay);
    EXPECT_TRUE(w->playState.Has(S::kPlaying | S::kModeApplied));
    EXPECT_FALSE(w->playState.Has(S::kStopped));
    EXPECT_TRUE(w->playState.Test(S::kScale));
    EXPECT_TRUE(w->playState.Test(S::kScaleSecond));
    w->channelRates[cIdWorkBase::kScale] = -2.0f;
    w->Play();
    EXPECT_EQ(Rate(*w, cIdWorkBase::kScale), -2.0f) << "already playing forward: nothing changes";

    w->PlayReverse();
    EXPECT_TRUE(w->playState.Has(S::kReverse));
    EXPECT_EQ(w->scaleClock, 0.0f) << "not stopped: the clocks stay";
    for (float r : w->channelRates)
        EXPECT_LE(r, 0.0f);
    EXPECT_EQ(w->emitterRate, -1.0f);
    w->channelRates[cIdWorkBase::kAlpha] = 3.0f;
    w->PlayReverse();
    EXPECT_EQ(Rate(*w, cIdWorkBase::kAlpha), 3.0f) << "already playing in reverse";

    w->SetPlayMode(cIdWorkBase::kStop);
    w->ResetSpeed();
    w->PlayReverse();
    EXPECT_EQ(w->scaleClock, 45.0f) << "from stopped: every clock at the animation end";
    EXPECT_EQ(w->cellChannels[0].clock, 45.0f);
    EXPECT_EQ(w->jitterClocks[4], 45.0f);
    EXPECT_FALSE(w->playState.Has(S::kStopped));
    for (int i = 0; i < 5; ++i)
        w->AdvanceFrame();
    w->SetPlayMode(cIdWorkBase::kPause);
    EXPECT_FALSE(w->playState.Has(S::kPlaying));
    EXPECT_FALSE(w->playState.Test(S::kScale));
    w->AdvanceFrame();
    EXPECT_EQ(w->scaleClock, 40.0f) << "paused: the clocks hold";
    w->PlayReverse();
    w->AdvanceFrame();
    EXPECT_EQ(w->scaleClock, 39.0f) << "reverse after a pause continues from the clocks";
}

TEST(cIdWorkBase, StopRewindsEveryClockAndJumpToEndNeedsAPlayingObject)
{
    cNode n(RangedNode());
    auto w = Bound(n.record);
    w->SetPlayMode(cIdWorkBase::kJumpToEnd);
    EXPECT_EQ(w->scaleClock, 0.0f) << "stopped: no jump";
    w->SetPlayMode(cIdWorkBase::kPlay);
    for (int i = 0; i < 50; ++i)
        w->AdvanceFrame();
    w->EvalScaleTrack();
    EXPECT_TRUE(w->playState.Test(S::kScaleEnded));
    w->SetPlayMode(cIdWorkBase::kPause);
    w->scaleClock = 3.0f;
    w->SetPlayMode(cIdWorkBase::kJumpToEnd);
    EXPECT_EQ(w->scaleClock, 3.0f) << "paused: no jump";
    w->SetPlayMode(cIdWorkBase::kPlay);
    EXPECT_FALSE(w->playState.Test(S::kScaleEnded)) << "Play clears the ended bits";
    w->SetPlayMode(cIdWorkBase::kJumpToEnd);
    EXPECT_EQ(w->scaleClock, 45.0f);
    EXPECT_EQ(w->scrollClock, 45.0f);
    EXPECT_EQ(w->playMode, cIdWorkBase::kJumpToEnd);

    w->scaleJitter[0] = 4.0f;
    w->positionJitter[1] = 2.0f;
    w->scrollOffset[0] = 77;
    w->positionJitterFactor[0] = 0.5f;
    w->playState.Set(S::kAlphaEnded);
    w->SetPlayMode(cIdWorkBase::kStop);
    for (float c : {w->cellChannels[0].clock, w->cellChannels[1].clock, w->positionClock, w->scaleClock,
                    w->rotationClocks[2], w->colourClock, w->alphaClock, w->jitterClocks[3], w->emitterClock,
                    w->scrollClock})
        EXPECT_EQ(c, 0.0f);
    EXPECT_EQ(w->scaleJitter[0], 0.0f);
    EXPECT_EQ(w->positionJitter[1], 0.0f);
    EXPECT_EQ(w->scrollOffset[0], 0);
    EXPECT_EQ(w->positionJitterFactor[0], 1.0f);
    EXPECT_EQ(w->playState.Get() & (S::kOnBits | S::kSecondBits | S::kEndedBits), 0u);
    EXPECT_TRUE(w->playState.Has(S::kStopped));
}

TEST(cIdWorkBase, AParticleRetiresWhenStoppedOrJumpedToItsEnd)
{
    for (int mode : {cIdWorkBase::kStop, cIdWorkBase::kJumpToEnd}) {
        cNode n(RangedNode(Idd::kNodeParticle));
        auto w = std::make_unique<cIdWorkBase>();
        w->BindNode(&n.record);
        w->SetPlayMode(cIdWorkBase::kPlay);
        w->SetPlayMode(mode);
        EXPECT_NE(w->lifeFlags & cIdWorkBase::kRetired, 0u) << mode;
        EXPECT_EQ(w->state, cIdWorkBase::kStateRetired);
        EXPECT_TRUE(w->playState.Has(S::kPlaying)) << "retired, not stopped";
    }
}

TEST(cIdWorkBase, ResetSpeedGivesEveryRateOneWithTheSignOfAPositiveRate)
{
    const struct {
        bool reverse;
        float factor, expected;
    } cases[] = {{false, -2.0f, -1.0f}, {false, 0.0f, -1.0f}, {false, 3.0f, 1.0f}, {true, 2.0f, -1.0f},
                 {true, -0.5f, 1.0f}};
    for (const auto& c : cases) {
        cNode n(RangedNode());
        auto w = Bound(n.record);
        c.reverse ? w->PlayReverse() : w->Play();
        w->SetSpeed(c.factor);
        EXPECT_EQ(Rate(*w, cIdWorkBase::kCellA), (c.reverse ? -1.0f : 1.0f) * c.factor);
        w->ResetSpeed();
        for (float r : w->channelRates)
            EXPECT_EQ(r, c.expected) << c.factor;
        for (float r : w->jitterRates)
            EXPECT_EQ(r, c.expected) << c.factor;
        EXPECT_EQ(w->emitterRate, c.expected);
        EXPECT_EQ(w->scrollRate, c.reverse ? -1.0f : 1.0f) << "the scroll has no speed";
    }
}

TEST(cIdWorkBase, FadesStepToTheirBoundAndASetValueEndsAFade)
{
    cIdWorkBase w;
    w.SetAlpha(0, 0.25f);
    w.SetFade(1, 0.5f);
    w.secondFade = 0.25f;
    const float alphas[] = {0.75f, 0.5f, 0.25f, 0.0f, 0.0f};
    const float seconds[] = {0.75f, 1.0f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 5; ++i) {
        w.StepFades();
        EXPECT_EQ(w.fadeAlpha, alphas[i]) << i;
        EXPECT_EQ(w.secondFade, seconds[i]) << i;
    }
    EXPECT_TRUE(w.playState.Has(S::kFadeDone));
    EXPECT_FALSE(w.playState.Has(S::kFadeOut));
    EXPECT_TRUE(w.playState.Has(S::kSecondFadeDone));

    w.SetAlpha(1, 0.1f);
    w.StepFades();
    EXPECT_FALSE(w.playState.Has(S::kFadeDone));
    w.SetAlpha(2, 0.5f);
    EXPECT_EQ(w.fadeAlpha, 0.5f);
    EXPECT_TRUE(w.playState.Has(S::kFadeDone));
    EXPECT_FALSE(w.playState.Has(S::kFadeIn));
    w.StepFades();
    EXPECT_EQ(w.fadeAlpha, 0.5f) << "no fade runs";
}

TEST(cIdWorkBase, SettersWriteTheOwnNodeAndResetTilingReadsTheFileAgain)
{
    fixtures::IddTilingBlockSpec g;
    g.repeat = {2.0f, 3.0f};
    fixtures::IddPositionBlockSpec c;
    c.flags = Idd::kTrackKeysOn | Idd::kTrackJitter | 0x05000000u;
    cNode n(NodeWith({{Idd::kBlockG, g.Image()}, {Idd::kBlockC, c.Image()}}));
    auto w = Bound(n.record);
    const std::uint8_t* tiling = n.record.Block(Idd::kBlockG);
    w->SetScaleXY(4.0f, 1);
    EXPECT_EQ(w->extraScale.x, 4.0f);
    EXPECT_EQ(w->extraScale.y, 4.0f);
    EXPECT_EQ(ByteLoad::LEF32(tiling + IdTilingBlock::kRepeat + 4), 4.0f);
    w->SetScaleX(5.0f, 0);
    EXPECT_EQ(ByteLoad::LEF32(tiling + IdTilingBlock::kRepeat), 4.0f) << "without repeat only the scale";
    w->ResetTiling();
    EXPECT_EQ(w->extraScale.x, 1.0f);
    EXPECT_EQ(ByteLoad::LEF32(tiling + IdTilingBlock::kRepeat), 2.0f);
    EXPECT_EQ(ByteLoad::LEF32(tiling + IdTilingBlock::kRepeat + 4), 3.0f);

    const std::uint8_t* position = n.record.Block(Idd::kBlockC);
    w->DisableJitter(cIdWorkBase::kTrackPosition | cIdWorkBase::kTrackAlpha);
    EXPECT_EQ(ByteLoad::LE32(position + IdPositionBlock::kFlags), Idd::kTrackKeysOn | 0x05000000u);
    EXPECT_EQ(ByteLoad::LE32(n.record.Block(Idd::kBlockF) + IdColorBlock::kAlphaFlags), 0x04000000u);
    w->DisableKeyTracks(cIdWorkBase::kTrackPosition | cIdWorkBase::kTrackRotationY);
    EXPECT_EQ(ByteLoad::LE32(position + IdPositionBlock::kFlags), 0x05000000u);

    cNode bare(NodeWith({}));
    auto b = Bound(bare.record);
    b->SetScaleX(2.0f, 1);
    b->ResetTiling();
    EXPECT_EQ(ByteLoad::LEF32(bare.record.Block(Idd::kBlockG) + IdTilingBlock::kRepeat), 1.0f) << "no file block: 1";

    b->SetVisible(0);
    EXPECT_EQ(b->IsVisible(), 0);
    b->SetHideBits(0, 1);
    EXPECT_EQ(b->behaviourFlags & (cIdWorkBase::kHidden | cIdWorkBase::kHiddenSubtree),
              cIdWorkBase::kHidden | cIdWorkBase::kHiddenSubtree);
    b->SetVisible(1);
    EXPECT_EQ(b->behaviourFlags & (cIdWorkBase::kHidden | cIdWorkBase::kHiddenSubtree), 0u);
    b->SetOutlineColor(255, 0, 51, 255);
    EXPECT_EQ(b->outlineColour.x, 255 * 0.003921569f);
    EXPECT_EQ(b->outlineColour.z, 51 * 0.003921569f);

    static const float offset[4] = {1, 2, 3, 4};
    cIdWorkBase::SetOffsetSource([](int index) { return index == 3 ? offset : nullptr; });
    b->SetPositionOffset(3);
    EXPECT_EQ(b->positionOffset, offset);
    b->SetPositionOffset(-1);
    EXPECT_EQ(b->positionOffset, nullptr);
    cIdWorkBase::SetOffsetSource(nullptr);
    b->SetPositionOffset(3);
    EXPECT_EQ(b->positionOffset, nullptr);
}

TEST(cIdWorkBase, AnotherNodesBlocksAreShownWhileTheOwnNodeStays)
{
    fixtures::IddScaleBlockSpec ownScale;
    ownScale.flags = 0x04640000u | 0x10000u;
    cNode own(NodeWith({{Idd::kBlockD, ownScale.Image()}}));
    fixtures::IddPatternBlockSpec hidden;
    hidden.trackFlags = IdPatternBlock::kTrackInvisible;
    fixtures::IddColorBlockSpec colour;
    colour.alphaFlags = 0x04000000u | 0x2000u;
    cNode other(NodeWith({{Idd::kBlockA, hidden.Image()}, {Idd::kBlockF, colour.Image()}}));
    auto w = Bound(own.record);
    EXPECT_NE(w->behaviourFlags & cIdWorkBase::kNoParentScale, 0u);
    w->ShowOtherNode(&other.record, cIdWorkBase::kTrackScale | cIdWorkBase::kTrackAlpha, cIdWorkBase::kTrackAlpha);
    EXPECT_EQ(w->node, &own.record);
    EXPECT_EQ(w->shownNode, &other.record);
    EXPECT_EQ(w->View(cIdWorkBase::kScale), other.record.Block(Idd::kBlockD));
    EXPECT_EQ(w->View(cIdWorkBase::kAlpha), other.record.Block(Idd::kBlockF));
    EXPECT_EQ(w->View(cIdWorkBase::kColour), own.record.Block(Idd::kBlockF));
    EXPECT_EQ(w->behaviourFlags & cIdWorkBase::kNoParentScale, 0u) << "recomputed from the shown scale block";
    EXPECT_NE(w->behaviourFlags & cIdWorkBase::kOwnAlpha, 0u);
    EXPECT_NE(w->behaviourFlags & cIdWorkBase::kOwnBaseAlpha, 0u);
    EXPECT_NE(w->behaviourFlags & cIdWorkBase::kOwnBaseScale, 0u) << "one of the two nodes is invisible";
    w->ShowOwnNode();
    EXPECT_EQ(w->shownNode, &own.record);
    EXPECT_EQ(w->behaviourFlags & cIdWorkBase::kOverrideBits, 0u);
    EXPECT_EQ(w->View(cIdWorkBase::kAlpha), own.record.Block(Idd::kBlockF));
}

TEST(cIdWorkBase, CustomCoordinatesAndThePreviousFrameReplaceThePatternTexture)
{
    cNode n(NodeWith({}, Idd::kNodeMaskInUse));
    auto w = Bound(n.record);
    float uv[8];
    std::fill(uv, uv + 8, 9.0f);
    w->GetTexture(uv);
    EXPECT_EQ(uv[3], 0.0f) << "no texture: zeros";
    const float custom[8] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    w->SetCustomTextureUV(nullptr, custom, 4);
    EXPECT_EQ(w->customValue, 4);
    w->GetTexture(uv);
    EXPECT_EQ(uv[7], 0.8f);
    w->GetMaskTexture(uv);
    EXPECT_EQ(uv[7], 0.0f) << "the mask has no custom coordinates";
    w->SetCustomUV(nullptr);
    EXPECT_EQ(w->behaviourFlags & cIdWorkBase::kCustomCoordinates, 0u);

    cFrameTargets& t = FrameTargets();
    cTargetTexture* const previous = t.previousScreen;
    t.previousScreen = nullptr;
    w->ShowPreviousFrame();
    EXPECT_EQ(n.record.Block(Idd::kBlockA)[IdPatternBlock::kTextureList], 2);
    EXPECT_EQ(w->cellChannels[0].listKind, 2);
    EXPECT_EQ(w->customTexture, nullptr);
    EXPECT_EQ(w->behaviourFlags & cIdWorkBase::kCustomCoordinates, 0u);
    t.previousScreen = &t.prevScreen;
    w->ShowPreviousFrame();
    EXPECT_EQ(w->customTexture, &t.prevScreen.View());
    w->GetTexture(uv);
    const float full[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    EXPECT_TRUE(std::equal(uv, uv + 8, full));
    t.previousScreen = previous;
}

TEST(cIdWorkBase, NamesComeFromTheLayoutOrFromKindAndNumber)
{
    cNode n(NodeWith({}));
    ByteLoad::StoreLE32(n.record.Header() + Idd::kNodeNumberAt, 12);
    auto w = Bound(n.record, kIdKindGauge, 1);
    w->SetIds(kIdKindGauge, 1, 7);
    char name[64];
    w->GetName(name, sizeof name);
    EXPECT_STREQ(name, "gauge001");
    w->GetDebugName(name, sizeof name);
    EXPECT_STREQ(name, "gauge001-7 M:12");
    w->SetIds(kIdKindNone, 0x7fffffff, 3);
    w->GetName(name, sizeof name);
    EXPECT_STREQ(name, "1565535") << "no name: kind and the file number kept (16 bits)";
}

class cIdWorkBaseTextures : public work_test::cPatternCache {};

TEST_F(cIdWorkBaseTextures, ListKindOneTakesAnEffectTextureBeforeASpecialCode)
{
    fixtures::IddPatternBlockSpec a;
    a.patternId = 255;
    a.textureList = 1;
    cNode n(NodeWith({{Idd::kBlockA, a.Image()}}));
    auto w = Bound(n.record);
    EXPECT_EQ(w->RefreshTexture(), 1) << "the screen copy, not created here";
    EXPECT_EQ(w->textureA.bound, 0) << "its bank holds nothing";
    EXPECT_EQ(w->RequestPatternTexture(w->textureA, 1, 251), 0) << "no effect texture and no special code";
    EXPECT_EQ(w->RequestPatternTexture(w->textureA, 3, 7), 0) << "no such list kind";

    fixtures::Ef2Spec spec;
    spec.textures.push_back({255, fixtures::IddTestBank({{16, 16}})});
    const fixtures::Bytes eff = fixtures::BuildEf2(spec);
    ASSERT_EQ(IdDataManager::RegisterData(kIdKindEff, 0, eff.data(), eff.size()), 1);
    EXPECT_EQ(w->RefreshTexture(), 1);
    EXPECT_EQ(w->textureA.bound, 1) << "an effect texture numbered 255 wins";
    EXPECT_EQ(w->textureA.bank.GetWidth(0), 16u);
    EXPECT_EQ(w->cellChannels[0].listKind, 1);
    EXPECT_EQ(w->cellChannels[0].pattern, 255);
    float uv[8];
    w->GetTexture(uv);
    EXPECT_EQ(uv[6], 1.0f) << "a whole texture";
}

TEST_F(cIdWorkBaseTextures, AMissingPatternSetsTheMissingBitUntilItsLayoutArrives)
{
    fixtures::IddPatternBlockSpec a;
    a.patternId = 7;
    cNode n(NodeWith({{Idd::kBlockA, a.Image()}}));
    auto w = Bound(n.record);
    EXPECT_EQ(w->RefreshTexture(), 0);
    EXPECT_TRUE(w->playState.Has(S::kTextureMissingA));
    AddLayout(6, 1, {work_test::Pattern(7, 4)});
    EXPECT_EQ(w->RefreshTexture(), 1);
    EXPECT_FALSE(w->playState.Has(S::kTextureMissingA));
    EXPECT_EQ(w->channelLengths[0], 3.0f) << "the cell range follows the binding";
    w->SetVisible(0);
    EXPECT_EQ(w->RefreshTexture(), 0) << "a hidden node binds nothing";
    EXPECT_EQ(w->cellChannels[0].listKind, 255);
}

} // namespace
