#pragma once
// A motion sequence for the enemies' window-attack tests: one window per
// kind, all on one bone over frames 0-30, of one size and power.

#include "fixtures/motion/SeqWriter.h"

#include <cstdint>
#include <initializer_list>

namespace enemytest {

inline fixtures::Bytes WindowSequence(std::initializer_list<std::int16_t> kinds, int bone = 1, float size = 1.0f,
                                      int damage = 50)
{
    fixtures::SeqSpec spec;
    for (std::int16_t kind : kinds) {
        fixtures::SeqWindowSpec w;
        w.start = 0.0f;
        w.end = 30.0f;
        w.kind = kind;
        w.bone = bone;
        w.size[0] = size;
        w.damage = damage;
        spec.windows.push_back(w);
    }
    return fixtures::WriteSeq(spec);
}

} // namespace enemytest
