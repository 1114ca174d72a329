/*
 * Checks the store that reads text of the form [KEY] value, and the start options built from it.
 * The calls take no object, so the tests work on one shared store, and a test that reads it loads
 * or clears it first. Load passes text through SetText and Parse, the getters then look items up
 * by key, and ReadStartOptions turns them into option fields. WeaponCode and ParseTriples work on
 * strings passed to them and need nothing loaded.
 */
#include "hw/os/DevSettings.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

using Items = std::vector<std::pair<std::string, std::string>>;

// Gives 1 when the whole text was read and 0 when parsing stopped early; items found before the
// stop stay readable.
int Load(const std::string& text)
{
    DevSettings::SetText(text.data(), text.size());
    return DevSettings::Parse();
}

Items Read()
{
    Items items;
    for (int i = 0; i < DevSettings::GetItemCount(); ++i)
        items.emplace_back(DevSettings::GetItem(i)->key, DevSettings::GetItem(i)->value);
    return items;
}

struct ParseCase {
    const char* name;
    std::string text;
    int result;
    Items items;
};

} // namespace

TEST(DevSettings, ParsesItemsCommentsAndStopsOnMalformedText)
{
    const ParseCase cases[] = {
        {"line comment ends value; inner blank stays", "[A] 1 // one\n[B] x y\n", 1, {{"A", "1"}, {"B", "x y"}}},
        {"block comment inside value stays", "[K] a /* c */ b /* tail */\n", 1, {{"K", "a /* c */ b"}}},
        {"bracket inside comment does not start an item", "[K] v // [X] no\n", 1, {{"K", "v"}}},
        {"value right against the next bracket", "[A]1[B]2", 1, {{"A", "1"}, {"B", "2"}}},
        {"leading comments and blanks", "/* x [Y] */ // z\n  [Q]  7", 1, {{"Q", "7"}}},
        {"empty text", "", 1, {}},
        {"empty key stops", "[A] 1 [] 2", 0, {{"A", "1"}}},
        {"missing bracket stops", "[A] 1 [B 2", 0, {{"A", "1"}}},
        {"empty value stops", "[A] 1 [B] // none\n[C] 3", 0, {{"A", "1"}}},
        {"text before the first item stops", "junk [A] 1", 0, {}},
        {"two-byte character holding a bracket byte", "[N] \x82[\x82] v", 1, {{"N", "\x82[\x82] v"}}},
        {"unterminated block comment ends the value", "[A] 1 /* open", 1, {{"A", "1"}}},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(Load(c.text), c.result) << c.name;
        EXPECT_EQ(Read(), c.items) << c.name;
    }
}

TEST(DevSettings, StopsAtTheItemLimitAndTruncatesLongText)
{
    std::string text;
    for (int i = 0; i < DevSettings::kMaxItems + 1; ++i)
        text += "[K" + std::to_string(i) + "] " + std::to_string(i) + "\n";
    // Makes sure the text is not cut off, so the 0 below comes from the item limit alone.
    ASSERT_LT(text.size(), DevSettings::kTextSize);
    EXPECT_EQ(Load(text), 0);
    EXPECT_EQ(DevSettings::GetItemCount(), DevSettings::kMaxItems);

    const std::string huge(DevSettings::kTextSize * 2, 'x');
    EXPECT_EQ(DevSettings::SetText(huge.data(), huge.size()), DevSettings::kTextSize - 1);
}

TEST(DevSettings, TypedGettersReadValuesOrFallBack)
{
    ASSERT_EQ(Load("[I] -42 [U] 7 [H] 1A [F] 2.5 [V] 1 2.5 -3 [V2] 1 2 [B1] on [B2] False [B3] 0 [B4] yes [T] abc [S] hello"), 1);
    EXPECT_EQ(DevSettings::GetInt("I", 0), -42);
    EXPECT_EQ(DevSettings::GetInt("T", 5), 5);
    EXPECT_EQ(DevSettings::GetInt("missing", 9), 9);
    EXPECT_EQ(DevSettings::GetUInt("U", 0), 7u);
    EXPECT_EQ(DevSettings::GetHex("H", 0), 26u);
    // hello stands in for a bad number here because abc, which fails as an integer above, is valid
    // hex.
    EXPECT_EQ(DevSettings::GetHex("S", 3), 3u);
    EXPECT_FLOAT_EQ(DevSettings::GetFloat("F", 0.0f), 2.5f);
    EXPECT_FLOAT_EQ(DevSettings::GetFloat("T", 1.0f), 1.0f);

    const DevSettings::cVector fallback{9, 9, 9, 9};
    const DevSettings::cVector v = DevSettings::GetVector("V", fallback);
    EXPECT_FLOAT_EQ(v.x, 1.0f);
    EXPECT_FLOAT_EQ(v.y, 2.5f);
    EXPECT_FLOAT_EQ(v.z, -3.0f);
    // Three numbers are enough and w becomes 1, not the fallback's 9; with only two, as in V2, the
    // fallback comes back.
    EXPECT_FLOAT_EQ(v.w, 1.0f);
    EXPECT_FLOAT_EQ(DevSettings::GetVector("V2", fallback).x, 9.0f);

    EXPECT_EQ(DevSettings::GetBool("B1", 0), 1);
    EXPECT_EQ(DevSettings::GetBool("B2", 1), 0);
    EXPECT_EQ(DevSettings::GetBool("B3", 1), 0);
    // yes is not a known word, so the default comes back as given, even 7.
    EXPECT_EQ(DevSettings::GetBool("B4", 7), 7);
    EXPECT_STREQ(DevSettings::GetString("S"), "hello");
    EXPECT_EQ(DevSettings::GetString("s"), nullptr); // keys are case-sensitive
}

TEST(DevSettings, ClearedStoreGivesEveryDefault)
{
    Load("[WINDOW_SIZE] 640");
    DevSettings::Clear();
    EXPECT_EQ(DevSettings::GetInt("WINDOW_SIZE", 1280), 1280);
    EXPECT_EQ(DevSettings::GetString("DISPLAY_MODE"), nullptr);
    EXPECT_EQ(DevSettings::GetBool("FULLSCREEN", 0), 0);
}

#include "hw/os/DevStartOptions.h"

TEST(DevStartOptions, DefaultsWithAnEmptyStore)
{
    DevSettings::Clear();
    const DevSettings::cStartOptions o = DevSettings::ReadStartOptions();
    EXPECT_EQ(o.languageCode, -1);
    EXPECT_EQ(o.startRoomId, 0u);
    EXPECT_EQ(o.phase, -1);
    EXPECT_EQ(o.difficulty, 2);
    EXPECT_EQ(o.cameraFlags, 0u);
    EXPECT_EQ(o.cameraSpeed, 0);
    EXPECT_FLOAT_EQ(o.gameSpeed, 1.0f);
    EXPECT_EQ(o.weapons[0], -1);
    EXPECT_FALSE(o.weaponKeySeen);
    EXPECT_FALSE(o.titleMovieSkip);
    EXPECT_EQ(o.soundMode, DevSettings::kSoundModeNone);
}

TEST(DevStartOptions, KeysSetTheStartOptions)
{
    Load("[LANGUAGE] 4 [INIT_STAGE] 1F [INIT_ROOM] 1a3 [DIFFICULTY] 5 [CAMERA_UD_RVS] ON [FPS_RL_RVS] true "
         "[CAM_SPD] 3 [GAME_SPEED] 0.5 [WEP_A_HAND] LAZER_BLADE [WEP_B_FOOT] SKATES [TITLE_MOVIE_SKIP] 1 [SOUND_MODE] STEREO");
    const DevSettings::cStartOptions o = DevSettings::ReadStartOptions();
    EXPECT_EQ(o.languageCode, 3);
    // INIT_STAGE 1F gives its low digit F and INIT_ROOM 1a3 its low two digits A3: 0xF00 + 0xA3.
    EXPECT_EQ(o.startRoomId, 0xFA3u);
    // DIFFICULTY 5 ends up at the same 2 as an empty store, and CAM_SPD 3 below at the same 0.
    EXPECT_EQ(o.difficulty, 2);
    EXPECT_EQ(o.cameraFlags, 0x90000000u);
    EXPECT_EQ(o.cameraSpeed, 0);
    EXPECT_FLOAT_EQ(o.gameSpeed, 0.5f);
    EXPECT_EQ(o.weapons[DevSettings::kWeaponAHand], 16);
    EXPECT_EQ(o.weapons[DevSettings::kWeaponAFoot], -1);
    EXPECT_EQ(o.weapons[DevSettings::kWeaponBFoot], 8);
    EXPECT_TRUE(o.weaponKeySeen);
    EXPECT_TRUE(o.titleMovieSkip);
    EXPECT_EQ(o.soundMode, DevSettings::kSoundModeStereo);
}

TEST(DevStartOptions, WeaponRulesByOrder)
{
    // Words are found inside the value, with an order between them: LAZER_BLADE gives 16 and not
    // BLADE's 2. SKATES counts only for a foot, so SKATES_TONFA gives 7 for the hand and 8 for the
    // foot. A word that doesn't suit the limb gives 0, the same number as HAND_GUN.
    const struct {
        const char* value;
        int hand, foot;
    } cases[] = {
        {"NUNCHUK", 9, 0},  {"WHIP", 3, 0},     {"LAZER_BLADE", 16, 0}, {"BLADE", 2, 0},
        {"SKATES", 0, 8},   {"LAZER_GUN", 17, 17}, {"TONFA", 7, 7},     {"CLOW", 6, 6},
        {"SHOT_GUN", 1, 1}, {"HAND_GUN", 0, 0}, {"SKATES_TONFA", 7, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DevSettings::WeaponCode(c.value, true), c.hand) << c.value;
        EXPECT_EQ(DevSettings::WeaponCode(c.value, false), c.foot) << c.value;
    }
}

// Rows of three numbers: each entry taken whole or left out and counted,
// the rows past the limit counted too.
TEST(DevSettings, TriplesTakeWholeEntriesAndCountTheOthers)
{
    const std::string tooLong(80, '1');
    // In the third case 1 2 is too short, 3 4 5 6 too long and x 1 2 not all numbers, which makes
    // bad 3. 99999999999 is out of range for a 32-bit int. A stray comma makes an empty entry,
    // which is not counted.
    const struct {
        const char* text;
        std::vector<std::array<int, 3>> rows;
        int bad;
    } cases[] = {
        {"100 218 0, 160 219 2", {{100, 218, 0}, {160, 219, 2}}, 0},
        {" 1 2 3 ,4 5 6,", {{1, 2, 3}, {4, 5, 6}}, 0},
        {"1 2, 3 4 5 6, x 1 2, 7 8 9", {{7, 8, 9}}, 3},
        {"1 2 99999999999, -4 5 -6", {{-4, 5, -6}}, 1},
        {",,", {}, 0},
        {"1 1 1, 2 2 2, 3 3 3, 4 4 4", {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, 1},
        {tooLong.c_str(), {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int rows[3][3] = {};
        int bad = -1;
        const int n = DevSettings::ParseTriples(c.text, rows, 3, &bad);
        // Has to end the test on a mismatch, since the loop below indexes c.rows up to n.
        ASSERT_EQ(n, static_cast<int>(c.rows.size()));
        for (int i = 0; i < n; ++i)
            EXPECT_EQ((std::array<int, 3>{rows[i][0], rows[i][1], rows[i][2]}), c.rows[static_cast<std::size_t>(i)]);
        EXPECT_EQ(bad, c.bad);
    }
    EXPECT_EQ(DevSettings::ParseTriples(nullptr, nullptr, 0, nullptr), 0);
}
