#pragma once
// The soldiers' figures (id0500-id0507, id0527): an em0000 of the id's type
// set up by its own Init and CreateChildren and posed, with a reduced frame
// that keeps its model upkeep (cloth, look-at, part motion, held weapon,
// ground, matrices) and runs no action, no prompt and no attack volume.

#include "enemy/em0000.h"
#include "event/figure/cFigureObj.h"

#include <cstdint>

class id0500 : public cFigureObj<em0000> {
public:
    using cFigureObj<em0000>::cFigureObj;

    static constexpr std::uint32_t kFirstId = 0xa0500, kLastId = 0xa0507, kAlsoId = 0xa0527;
    // The em0000 variant written before its Init, and the pack it needs.
    struct cVariant {
        std::uint32_t id;
        std::int32_t variant;
        std::uint32_t pack;
    };
    // The id's row; null for an id of no soldier figure.
    static const cVariant* VariantOf(std::uint32_t id);
    // The pose motion number of the id ("ra80.dat\\em0000_NNN.mot").
    static int PoseOf(std::uint32_t id);

    int Init() override;
    void CreateChildren() override;
    void Update() override;
};
