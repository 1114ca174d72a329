#pragma once
// A holder's side of the linked throwing pair wp0126 / wp0127: the pieces'
// packs requested, the pair made on the holder's bone once they are in,
// thrown along the holder's facing after a wait, its flight kept alive
// each frame and its return to the bone noted.
//
// Threads: the holder's update (category 3) writes the piece's flight
// word before the pieces' own updates (categories 7 and 8) read it.

#include "obj/cObjRef.h"

#include <cstdint>

class cGameObj;
class wp0126;

class cLinkedPairHolder {
public:
    static constexpr std::uint32_t kFirstPiece = 0x30126, kSecondPiece = 0x30127, kPackHolder = 0x30162;
    static constexpr int kBone = 12;
    // Frames on the bone before each throw, and the throw's speed (units
    // per frame) along the holder's facing.
    static constexpr float kWaitFrames = 120.0f;
    static constexpr float kThrowSpeed = 0.3f;

    // Asks for the pieces' packs.
    void Request();
    // The holder's frame: makes the pair once its packs are in, throws it
    // after the wait, keeps its flight going and notes its return.
    void Step(cGameObj& holder);
    // Retires both pieces; the pair is made once a request.
    void Release();

    // The first piece (its second hangs from its bone 0), or null.
    wp0126* Piece();

    cObjRef piece;
    float waitTimer = kWaitFrames;
    std::int32_t requested = 0;
    std::int32_t made = 0;
    std::int32_t inFlight = 0;
    std::int32_t throws = 0;

private:
    void Make(cGameObj& holder);
};
