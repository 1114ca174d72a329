// The arena's condition text: the text player its frame keeps, rebuilt
// after a restart or when the pool took it back, and killed on close.

#include "fixtures/MesWriter.h"
#include "ui/MessPlayerHud.h"
#include "ui/hud/HudPositionSlot.h"
#include "ui/hud/cHudArenaHolders.h"
#include "ui/hud/cHudPlayerGauge.h"
#include "ui/mess/MessDataManager.h"
#include "ui/mess/MessKindTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kArenaTextKind = kMessRoom, kArenaTextNumber = 0xb00;
// Global because the magicUnits function installed in SetUp captures nothing; a test changes the
// magic by writing here.
int gArenaMagic = 0;

class cArenaMessage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(MessDataManager::Startup(), 1);
        fixtures::MesSpec spec = fixtures::MesSampleSpec();
        spec.texts.clear();
        for (int i = 0; i < 10; ++i)
            spec.texts.push_back(fixtures::MesCodes("rule " + std::to_string(i)));
        // Held in the fixture, so the bytes outlast both registrations, which end with the
        // Shutdown in TearDown.
        image = fixtures::BuildMes(spec);
        ASSERT_EQ(MessDataManager::RegisterData(kMessCommon, 0, image.data(), image.size()), 1);
        ASSERT_EQ(MessDataManager::RegisterData(kArenaTextKind, kArenaTextNumber, image.data(), image.size()), 1);
        MessPlayerManager::ResetHud();
        // The whole source is saved, and a copy with only magicUnits replaced is installed, so its
        // other functions work as before.
        source = cHudPlayerGauge::GetSource();
        cHudPlayerGauge::cSource s = source;
        s.magicUnits = [] { return gArenaMagic; };
        cHudPlayerGauge::SetSource(s);
        style = HudStyleWord();
        gArenaMagic = 0;
    }
    void TearDown() override
    {
        // Closed first, while the player pool and the message data it was built on are still
        // there.
        message.Close();
        cHudPlayerGauge::SetSource(source);
        HudSetStyleWord(style);
        MessPlayerManager::ResetHud();
        MessDataManager::Shutdown();
    }

    fixtures::Bytes image;
    cHudPlayerGauge::cSource source;
    int style = 0;
    cHudArenaMessage message;
};

TEST_F(cArenaMessage, TheFrameMakesThePlayerOfTheKindOnce)
{
    const struct {
        int kind;
        std::uint32_t id;
    } kinds[] = {{1, 0x2b000001u}, {5, 0x2b000005u}, {8, 0x2b000008u}, {9, 0x2b000001u}};
    for (const auto& k : kinds) {
        // Drops the previous pass's request as well as its player, so the Frame that follows must
        // find nothing to make.
        message.Close();
        message.Frame();
        EXPECT_EQ(message.GetPlayer(), nullptr) << "nothing until requested";
        message.Request(k.kind);
        message.Frame();
        cMessPlayerHud* p = message.GetPlayer();
        ASSERT_NE(p, nullptr) << k.kind;
        EXPECT_EQ(MessPlayerManager::HudMessage(p), k.id) << k.kind;
        EXPECT_EQ(p->GetDisplayMask(), cHudArenaMessage::kMask);
        float colour[3] = {};
        p->GetDefaultColour(colour);
        EXPECT_EQ(colour[0], 240.0f);
        EXPECT_EQ(colour[1], 165.0f);
        EXPECT_EQ(colour[2], 205.0f);
        // Hidden from outside to show that Frame does more than keep the pointer: it makes the
        // same player visible again, and the count of 1 shows that no second one was made.
        p->SetVisible(0);
        message.Frame();
        EXPECT_EQ(message.GetPlayer(), p) << "kept while it lives";
        EXPECT_EQ(p->IsVisible(), 1) << "shown again every frame";
        EXPECT_EQ(MessPlayerManager::CountHud(k.id), 1);
    }
}

TEST_F(cArenaMessage, TheTextSitsLowerWithMoreMagicOutsideStyleOne)
{
    // The glyphs' height above the screen's centre for a style and magic.
    auto top = [this](int hudStyle, int magic) {
        // Each measurement starts from a closed message, so the player is made anew under the
        // given style and magic. Close also drops the request, which is why it is made again.
        message.Close();
        HudSetStyleWord(hudStyle);
        gArenaMagic = magic;
        message.Request(1);
        message.Frame();
        cMessPlayerHud* p = message.GetPlayer();
        EXPECT_NE(p, nullptr);
        // The player is stepped a few times so that it has glyph objects to measure. Without any
        // the height reads as 0.
        for (int i = 0; i < 20 && p != nullptr; ++i)
            p->Step();
        return p != nullptr && !p->Objects().empty() ? p->Objects().front().cy : 0.0f;
    };
    // Heights here grow upwards while the message's y grows downwards, so a lower text has the
    // smaller value. The differences match the y places: 197 - 187 = 10 and 209 - 187 = 22.
    const float base = top(0, 0);
    EXPECT_FLOAT_EQ(top(0, 8), base);
    EXPECT_FLOAT_EQ(base - top(0, 9), 10.0f);
    EXPECT_FLOAT_EQ(base - top(0, 17), 22.0f);
    EXPECT_FLOAT_EQ(top(1, 17) - top(1, 0), 0.0f) << "style 1 keeps its place";
}

TEST_F(cArenaMessage, RestartRebuildsAndCloseKills)
{
    message.Request(3);
    message.Frame();
    ASSERT_NE(message.GetPlayer(), nullptr);
    // Restart keeps the request, so the next Frame builds a new player without another Request.
    // Close, further down, drops it.
    message.Restart();
    message.Frame();
    ASSERT_NE(message.GetPlayer(), nullptr);
    EXPECT_EQ(MessPlayerManager::CountHud(0x2b000003u), 1) << "the old player killed, one new";
    message.Close();
    EXPECT_EQ(message.GetPlayer(), nullptr);
    EXPECT_EQ(MessPlayerManager::CountHud(0x2b000003u), 0);
    EXPECT_EQ(message.IsRequested(), 0);
}

// A pool player given back and taken by another text is left to it.
TEST_F(cArenaMessage, APlayerThePoolTookBackIsNotKilled)
{
    message.Request(2);
    message.Frame();
    ASSERT_NE(message.GetPlayer(), nullptr);
    // Kills the player behind the message's back, so the pointer it keeps may now belong to the
    // text started next. Frame and Close therefore have to check that the player still carries
    // their own message before they use or kill it.
    MessPlayerManager::KillByMessage(0x2b000002u);
    cMessPlayerHud* other = MessPlayerManager::PlayAtFull(0x2b000007u, 0, 0, 0, 0, 1, -1);
    ASSERT_NE(other, nullptr);
    message.Frame();
    // Frame noticed the loss and made a new player for kind 2. The Close after it must remove that
    // one alone.
    EXPECT_EQ(MessPlayerManager::CountHud(0x2b000002u), 1) << "rebuilt";
    message.Close();
    EXPECT_EQ(MessPlayerManager::CountHud(0x2b000007u), 1) << "the other text lives on";
    EXPECT_EQ(MessPlayerManager::HudMessage(other), 0x2b000007u);
}

} // namespace
