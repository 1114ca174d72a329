#pragma once
// The motion and IK test viewer (et00fa): plays the motion test table's
// current motion, steps it with the test objects' buttons, switches the IK
// of its two chain solvers, steps its bone controllers and keeps the
// readout (the part's rotation and translation at the frame, not drawn).

#include "obj/cObjMot.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cBoneChainJacobian;
class cBoneCtrlSet;

class et00fa : public cCatalogueObj<cObjMot> {
public:
    using cCatalogueObj<cObjMot>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x600fa;
    static constexpr int kControllers = 2;

    int Init() override;
    void Update() override;

    cBoneChainJacobian* Controller(int i) const;
    cBoneCtrlSet* BoneCtrls() const;
    // The readout's lines (motion number, part and frame, rotation,
    // translation, then the two IK states) for a debug view; not drawn.
    static const char* const kReadout[6];
    // The IK-state line the motion test's IK word picks.
    static const char* IkStateText();

    std::int32_t readoutPart = 0;
};
