#pragma once
// Type 9: an emitter whose every emission shows the next cell of its
// texture A pattern, until each cell has been shown once; clearing its
// emitter bit starts again from the first.

#include "ui/layout/cIdWorkBase.h"

class cIdWorkCellEmitter : public cIdWorkBase {
public:
    void UpdateEmitter() override;

    std::uint16_t emittedCells = 0;
};
