// Seeds: settings texts of the kinds the tests parse, and one that sets every
// game-start key.

#include "SeedWriter.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("comments",
                std::string("/* x [Y] */ // z\n  [Q]  7\n[A] 1 // one\n[B] x y\n[K] a /* c */ b /* tail */\n"));
    // Items follow each other with no line break, and the last value holds brackets, each right
    // after a byte 0x82, where splitting on every bracket would find another key.
    seeds.Write("adjacent", std::string("[A]1[B]2[N] \x82[\x82] v"));
    // V2 gives two numbers where V gives three, and the switches mix words, letter case and a
    // digit.
    seeds.Write("typed",
                std::string("[I] -42 [U] 7 [H] 1A [F] 2.5 [V] 1 2.5 -3 [V2] 1 2 [B1] on [B2] False [B3] 0 [T] abc"));
    seeds.Write("start", std::string("[LANGUAGE] 2\n[INIT_STAGE] 1\n[INIT_ROOM] 0A\n[PHASE] 3\n[DIFFICULTY] 1\n"
                                     "[CAMERA_UD_RVS] ON\n[FPS_RL_RVS] TRUE\n[CAM_SPD] 2\n[GAME_SPEED] 0.5\n"
                                     "[WEP_A_HAND] NUNCHUK\n[WEP_A_FOOT] SKATES\n[WEP_B_HAND] LAZER_BLADE\n"
                                     "[WEP_B_FOOT] SHOT_GUN\n[TITLE_MOVIE_SKIP] 1\n[SOUND_MODE] STEREO\n"
                                     "[WINDOW_SIZE] 1280\n[DISPLAY_MODE] FULL_WINDOW\n[FULLSCREEN] OFF\n"));
    // The second group starts at 40, inside the first one's 30 to 179, so two steps overlap. The
    // last two groups have no comma between them, and the final one holds a -2, outside the stick
    // range.
    seeds.Write("pad", std::string("[INIT_STAGE] 0\n[INIT_ROOM] 3\n[DEV_PAD] 30 150 1400 0 0, 40 4 2000 0 0, "
                                   "200 400 0 0 1 0 5 0x10 -2 0.5\n"));
    // Holds a group with a zero in the middle, 700 0 181, and ends with a start lower than those
    // before it.
    seeds.Write("keys", std::string("[DEV_KEYS] 310 2 74, 650 3 32 700 0 181, 9 1 183\n"));
    // After two plain rows come a word in place of a number, a value too large for 32 bits, an
    // empty group and a row of four.
    seeds.Write("actions", std::string("[DEV_ACTIONS] 100 218 0, 160 219 2, x 1, 99999999999 1 1,, 5 6 7 8\n"));
    std::string many;
    // Makes 130 distinct keys, K0 to K129, far more than the few items the target reads by type.
    for (int i = 0; i < 130; ++i)
        many += "[K" + std::to_string(i) + "] " + std::to_string(i) + "\n";
    seeds.Write("many", many);
    return seeds.Result();
}
