#pragma once
// pl0021 and pl0022, the player's two companion models (their catalogue
// classes build the objects): the motions companion A plays by scene.

class cGameObj;

struct pl0021 {
    static constexpr unsigned kId = 0x10021;
    static constexpr unsigned kAltId = 0x1004d;
    // The pack path of the motion of a scene (1-13; any other: the default).
    static const char* MotionPath(int scene);
    // That motion played from frame 0 without blend at the companion's
    // effective time scale (its parent's while attached); nothing for a
    // null companion or a missing file.
    static void PlayScene(cGameObj* companion, int scene);
};

struct pl0022 {
    static constexpr unsigned kId = 0x10022;
    static constexpr unsigned kAltId = 0x1004e;
};
