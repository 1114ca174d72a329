// Letting one decoder of a player go: only one it holds, never while it
// plays.

#include "PlayerTest.h"
#include "fixtures/PcmTestWriter.h"

using namespace cuetest;

namespace {

class AtomPlayerDetach : public cPlayerTest {};

TEST_F(AtomPlayerDetach, OnlyAHeldDecoderAndNeverWhilePlaying)
{
    std::unique_ptr<Platform::cAudioDecoder> held = Platform::CreatePcmTestDecoder();
    // Ownership moves into MakePlayer on the next line, which empties held, so the address is
    // taken first. It names the decoder in the later DetachDecoder calls.
    const Platform::cAudioDecoder* raw = held.get();
    AtomPlayer* p = MakePlayer(1, 48000, std::move(held));
    ASSERT_NE(p, nullptr);
    // A real decoder of the same kind that the player was not given. Its refusal carries another
    // code than null does, and the count of 1 afterwards shows that neither call removed anything.
    const std::unique_ptr<Platform::cAudioDecoder> stranger = Platform::CreatePcmTestDecoder();

    EXPECT_FALSE(p->DetachDecoder(nullptr));
    EXPECT_TRUE(messages_.Has("E2009011412"));
    EXPECT_FALSE(p->DetachDecoder(stranger.get()));
    EXPECT_TRUE(messages_.Has("E2009011407"));
    EXPECT_EQ(p->DecoderCount(), 1);

    fixtures::PcmTestSpec s;
    s.frames = 48000;
    const fixtures::Bytes wave = fixtures::BuildPcmTest(s);
    ASSERT_TRUE(p->SetData(wave.data(), wave.size()));
    p->Start();
    // No server pass has run since Start, so being started is enough to refuse the call.
    EXPECT_FALSE(p->DetachDecoder(raw)) << "the player is preparing or playing";
    EXPECT_TRUE(messages_.Has("E2009011425"));
    p->StopAndWait();

    EXPECT_TRUE(p->DetachDecoder(raw));
    EXPECT_EQ(p->DecoderCount(), 0);
    EXPECT_FALSE(p->DetachDecoder(raw)) << "already let go";
    EXPECT_TRUE(p->AttachDecoder(Platform::CreatePcmTestDecoder())) << "the slot is free again";
}

} // namespace
