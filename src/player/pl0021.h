#pragma once
// pl0021 and pl0022, the player's two companion models (their catalogue
// classes build the objects): the motions companion A plays by type.

class cGameObj;

struct pl0021 {
    static constexpr unsigned kId = 0x10021;
    static constexpr unsigned kAltId = 0x1004d;
    // The pack path of the motion of a type (any other type: the default).
    static const char* MotionPath(int type);
    // That motion played from frame 0 without blend at the companion's own
    // time scale; nothing for a null companion or a missing file.
    static void PlayMotionType(cGameObj* companion, int type);
};

struct pl0022 {
    static constexpr unsigned kId = 0x10022;
    static constexpr unsigned kAltId = 0x1004e;
};
