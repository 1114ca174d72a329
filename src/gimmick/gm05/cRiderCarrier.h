#pragma once
// What a carrier the enemy-shaped riders stand on tells them: whether it
// throws its riders off, its move of this frame, its place on its track
// and the words a rider's shots bind to that track. The carrier object
// implements it beside its own class; riders only read it.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cRiderCarrier {
public:
    // Nonzero: every rider is thrown off.
    virtual int KnockOffWord() const = 0;
    // The carrier's move this frame (w 1).
    virtual D3DXVECTOR4 MoveVector() const = 0;
    // The carrier's place along its track (frames).
    virtual float TrackPosition() const = 0;
    virtual std::int32_t TrackWord() const = 0;
    // The set-piece controller's first word and the carrier's enemy-record
    // word, handed to the shots that ride the track.
    virtual std::int32_t ControllerWord() const = 0;
    virtual std::int32_t EnemyRecordWord() const = 0;

protected:
    ~cRiderCarrier() = default;
};
