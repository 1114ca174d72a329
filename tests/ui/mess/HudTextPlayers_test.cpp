// The HUD text players' frame update: the layer and marker filters, the
// hidden pool, and the unloaded file that ends its players.

#include "fixtures/MesWriter.h"
#include "hw/app/GameFlags.h"
#include "hw/input/cInputMapper.h"
#include "ui/MessPlayerHud.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudKeyGlyphTable.h"
#include "ui/element/HudMenuInput.h"
#include "ui/mess/MessDataManager.h"
#include "ui/mess/MessKindTable.h"

#include <gtest/gtest.h>

namespace {

using fixtures::Bytes;

// The kind sits in the top four bits, the file number starts at bit 16 and the low bits hold the
// text index, here 0. The kind is cast to unsigned first, so that the shift cannot run into a sign
// bit.
constexpr std::uint32_t kText = static_cast<std::uint32_t>(kMessRoom) << 28 | 0x300u << 16;

// Starts the message data with one sample image and installs the HUD players over it. The players
// and their hooks are global, so each test begins and ends with a reset.
class cHudTextPlayers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(MessDataManager::Startup(), 1);
        image = fixtures::BuildMes(fixtures::MesSampleSpec());
        // The same image serves as the common file and as room file 0x300, the one kText names.
        ASSERT_EQ(MessDataManager::RegisterData(kMessCommon, 0, image.data(), image.size()), 1);
        ASSERT_EQ(MessDataManager::RegisterData(kMessRoom, 0x300, image.data(), image.size()), 1);
        // Players left from elsewhere are dropped before the hooks of this run go in.
        MessPlayerManager::ResetHud();
        MessPlayerManager::InstallHudPlayers();
    }
    void TearDown() override
    {
        // The players go first, while the data they read is still registered. The unload hook is
        // cleared before Shutdown, so that unloading does not call back into the players.
        MessPlayerManager::ResetHud();
        MessDataManager::SetUnloadHook(nullptr);
        MessDataManager::Shutdown();
        SetMessPlayerHooks(cMessPlayerHooks{});
    }
    // A player whose first update types the whole text.
    cMessPlayerHud* Player(int layer)
    {
        cMessPlayerHud* p = MessPlayerManager::PlayAt(kText, 640, 360, 0, 0, 0, -1);
        EXPECT_NE(p, nullptr);
        p->SetLayer(layer);
        return p;
    }

    // A member and not a local of SetUp, because the registered bytes have to outlive the test
    // body and TearDown.
    Bytes image;
};

TEST_F(cHudTextPlayers, FiltersChooseWhoSteps)
{
    cMessPlayerHud* any = Player(MessPlayerManager::kAnyFilterLayer);
    cMessPlayerHud* chosen = Player(10);
    cMessPlayerHud* other = Player(11);
    // With the filter on 10, the players on layer 10 and on the any-filter layer type their five
    // glyphs, and the one on layer 11 stays empty.
    MessPlayerManager::SetLayerFilter(10);
    MessPlayerManager::Update();
    EXPECT_EQ(any->Objects().size(), 5u) << "layer 72 steps under any filter";
    EXPECT_EQ(chosen->Objects().size(), 5u);
    EXPECT_EQ(other->Objects().size(), 0u);
    // The layer filter has to go first, or the player on layer 11 would still be held back when
    // its mark is tested.
    MessPlayerManager::ClearLayerFilter();
    MessPlayerManager::SetMarkAFilter();
    other->MarkA();
    MessPlayerManager::Update();
    EXPECT_EQ(other->Objects().size(), 5u);
    MessPlayerManager::ClearMarkAFilter();
}

TEST_F(cHudTextPlayers, HideAllLeavesTheOverlayPlayer)
{
    cMessPlayerHud* plain = Player(66);
    cMessPlayerHud* overlay = Player(66);
    // Both players share layer 66, so mark B alone decides which one HideAll leaves visible.
    overlay->MarkB();
    MessPlayerManager::HideAll();
    MessPlayerManager::Update();
    EXPECT_EQ(plain->IsVisible(), 0);
    EXPECT_EQ(plain->Objects().size(), 0u) << "hidden players do not step";
    EXPECT_EQ(overlay->IsVisible(), 1);
    EXPECT_EQ(overlay->Objects().size(), 5u);
    MessPlayerManager::ShowAll();
    MessPlayerManager::Update();
    EXPECT_EQ(plain->IsVisible(), 1);
    EXPECT_EQ(plain->Objects().size(), 5u);
}

TEST_F(cHudTextPlayers, TheTagOverrideAndAnUnloadedFile)
{
    // Set before the text is typed, since the check reads the tag from the glyph objects made by
    // the update.
    MessPlayerManager::SetTagOverride(7);
    cMessPlayerHud* p = Player(66);
    MessPlayerManager::Update();
    ASSERT_FALSE(p->Objects().empty());
    EXPECT_EQ(p->Objects()[0].tag, 7);
    // Drops the only reference to the file. Four pumps then unload it, and on the way the player
    // is told to let go of its text.
    MessDataManager::Release(kMessRoom, 0x300);
    for (int i = 0; i < 4; ++i)
        MessDataManager::Pump();
    EXPECT_EQ(p->GetCodeCount(), 0u) << "the player let go of the text before the file went";
    EXPECT_TRUE(p->Objects().empty());
    // The emptied player is stepped once more, to show that an update copes with a player that has
    // no text.
    MessPlayerManager::Update();
}

// The main and overlay players: force new 0 reuses the live one, 1 makes a
// new one while the first plays on; kNoMessage closes it; a text that does
// not resolve leaves none.
TEST_F(cHudTextPlayers, TheMainPlayerIsReusedOrMadeAnew)
{
    namespace M = MessPlayerManager;
    constexpr std::uint32_t kNone = static_cast<std::uint32_t>(kNoMessId);
    // File 0x301 is not registered in this test, so the id is well formed but does not resolve.
    constexpr std::uint32_t kMissing = static_cast<std::uint32_t>(kMessRoom) << 28 | 0x301u << 16;
    cMessPlayerHud* first = M::Play(kText, 0, 1, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(M::MainPlayer(), first);
    EXPECT_EQ(M::Play(kText, 0, 1, 1), first) << "force new 0 reuses the main player";
    // The fourth argument is the force new flag. Set to 1, it moves the main role to the new
    // player, while the first keeps its place in the pool and still counts.
    cMessPlayerHud* second = M::PlayExAnchored(kText, 100, 100, 1, 0, 0, 10, -1);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(M::MainPlayer(), second);
    EXPECT_EQ(M::CountHud(kText), 2) << "the first plays on";

    // Closes only the current main player, the second one. The count falls from 2 to 1 because the
    // first had already lost the role.
    EXPECT_EQ(M::Play(kNone, 0, 1, 1), nullptr);
    EXPECT_EQ(M::MainPlayer(), nullptr);
    EXPECT_EQ(M::CountHud(kText), 1);
    EXPECT_EQ(M::Play(kMissing, 1, 1, 1), nullptr);
    EXPECT_EQ(M::MainPlayer(), nullptr) << "a failed play leaves no main player";
    EXPECT_EQ(M::CountHud(kMissing), 0) << "and gives its player back";

    cMessPlayerHud* overlay = M::PlayOverlay(kText, 0, 0, 0, 0, 0, 10);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->IsMarkedB(), 1);
    // The overlay's own text id leaves it playing and answers 0. Only the kNone call after it
    // closes the overlay and answers 1.
    EXPECT_EQ(M::KillOverlay(kText), 0);
    EXPECT_EQ(M::OverlayPlayer(), overlay);
    EXPECT_EQ(M::KillOverlay(kNone), 1);
    EXPECT_EQ(M::OverlayPlayer(), nullptr);
    EXPECT_EQ(M::PlayAtFull(kNone, 0, 0, 0, 0, 0, -1), nullptr) << "a new player never plays kNoMessage";
}

// The new-player operations: an instant window types its page in one
// update; a replay in place keeps its player; KillAllUnlocked closes all.
TEST_F(cHudTextPlayers, NewPlayersInstantWindowsAndReplays)
{
    namespace M = MessPlayerManager;
    cMessPlayerHud* instant = M::PlayWindowInstant(kText, 10);
    ASSERT_NE(instant, nullptr);
    M::Update();
    EXPECT_EQ(instant->Objects().size(), 5u);
    cMessPlayerHud* held = nullptr;
    // The held pointer starts as null, so this call makes a player and stores it there. The later
    // calls find it set and replay on that player.
    cMessPlayerHud* made = M::ReplayAtOption(&held, kText, 0, 0, 0, 0, 0, 10);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(held, made);
    EXPECT_EQ(M::ReplayAtOption(&held, kText, 10, 10, 0, 0, 0, 10), made) << "replayed in place";
    // The instant window and the held player; a replay in place must not add a third.
    EXPECT_EQ(M::CountHud(kText), 2);
    constexpr std::uint32_t kMissing = static_cast<std::uint32_t>(kMessRoom) << 28 | 0x301u << 16;
    EXPECT_EQ(M::ReplayAtOption(&held, kMissing, 10, 10, 0, 0, 0, 10), made) << "a failed replay keeps its player";
    EXPECT_EQ(held, made);
    EXPECT_EQ(M::CountHud(kText), 2);
    EXPECT_EQ(M::CountHud(kMissing), 0);
    cMessPlayerHud* timed = M::PlayAtAutoClose(kText, 0, 0, 3, 10);
    ASSERT_NE(timed, nullptr);
    // Three players are live here: instant, held and timed. The count is 0 straight after the
    // call, with no update in between.
    M::KillAllUnlocked();
    EXPECT_EQ(M::CountHud(kText), 0);
}

// A player that finished gives its place back at the next update: the
// main player closed by its auto-close is no longer main, and more plays
// than the pool holds find room as their players end.
TEST_F(cHudTextPlayers, FinishedPlayersLeaveThePoolAtTheNextUpdate)
{
    namespace M = MessPlayerManager;
    cMessPlayerHud* timed = M::PlayExAutoClose(kText, 0, 0, 2, 0, 0, 0, 10);
    ASSERT_NE(timed, nullptr);
    // Six updates cover the typing, the auto-close of 2 and the closing, after which the pool
    // gives the place back.
    for (int frame = 0; frame < 6; ++frame)
        M::Update();
    EXPECT_EQ(M::MainPlayer(), nullptr);
    EXPECT_EQ(M::CountHud(kText), 0);
    // Ten more plays than there are places. Each gets four updates to finish, so if ended players
    // kept their places, Play would run out and return null before the loop is over.
    for (int i = 0; i < M::kHudPlayers + 10; ++i) {
        ASSERT_NE(M::PlayAtAutoClose(kText, 0, 0, 1, 10), nullptr) << "play " << i;
        for (int frame = 0; frame < 4; ++frame)
            M::Update();
    }
    EXPECT_EQ(M::CountHud(kText), 0);
}

// Installed, the players read the game: the menu decide trigger closes the
// last page, the pause bit holds a player started before it, and the
// keyboard icon of action 3 shows the glyph of the key bound to it.
TEST_F(cHudTextPlayers, PlayersReadTheMenuInputThePauseBitAndTheBoundKey)
{
    namespace M = MessPlayerManager;
    cMessPlayerHud* p = M::Play(kText, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    const std::size_t typed = p->Objects().size();
    // The bit goes up after the player has started. The glyph count from before must then stand
    // still over two updates, and typing goes on once the bit is cleared.
    GameFlags::SetBits(2, HudPauseBit);
    M::Update();
    M::Update();
    EXPECT_EQ(p->Objects().size(), typed) << "held by the pause bit";
    GameFlags::ClearBits(2, HudPauseBit);
    for (int frame = 0; frame < 8; ++frame)
        M::Update();
    EXPECT_EQ(p->GetState(), cMessPlayerHud::kPageEnd);
    // The trigger is up for a single update, as a key press would be. It is cleared by hand
    // because it is a global that the later updates would read again.
    HudMenuTrigger = HudMenuInput::kDecide;
    M::Update();
    HudMenuTrigger = 0;
    EXPECT_EQ(p->GetState(), cMessPlayerHud::kClosing) << "decide on the last page";
    // Closing takes a few updates of its own, and the main player is gone only after them.
    for (int frame = 0; frame < 3; ++frame)
        M::Update();
    EXPECT_EQ(M::MainPlayer(), nullptr);

    fixtures::MesSpec spec = fixtures::MesSampleSpec();
    spec.texts = {fixtures::MesCodes("{8051}")};
    const Bytes icons = fixtures::BuildMes(spec);
    ASSERT_EQ(MessDataManager::RegisterData(kMessRoom, 0x301, icons.data(), icons.size()), 1);
    // Device and binding are global, so both are kept and put back right after the update, ahead
    // of the checks on the icon.
    const int device = HudInputDevice;
    const int binding = gInputMapper.GetBinding(3, 0);
    HudInputDevice = 0;
    gInputMapper.SetBinding(3, 0, 81);
    // The expected glyph is looked up for the bound key and not written into the test, so a change
    // in the glyph table does not break it.
    const KeyGlyphEntry* key = HudSystem::GetKeyGlyphOrAlt(3, 0);
    ASSERT_NE(key, nullptr);
    cMessPlayerHud* icon = M::PlayAt(static_cast<std::uint32_t>(kMessRoom) << 28 | 0x301u << 16, 640, 360, 0, 0, 0, -1);
    M::Update();
    HudInputDevice = device;
    gInputMapper.SetBinding(3, 0, binding);
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->Objects().size(), 1u);
    // Patterns 0x5A to 0x5C and 0x64 are expected as icon sets of their own, and any other pattern
    // under set 0x5B. Pattern 0x64 stays 0x64, while 0x10 would become 0x5B. The cell is the index
    // in both cases.
    const bool wide = (key->pattern >= 0x5A && key->pattern <= 0x5C) || key->pattern == 0x64;
    EXPECT_TRUE(icon->Objects()[0].icon);
    EXPECT_EQ(icon->Objects()[0].iconSet, wide ? key->pattern : 0x5B);
    EXPECT_EQ(icon->Objects()[0].iconIndex, key->cell);
}

} // namespace
