#pragma once
// The motion test objects: et00fc (an empty placeholder), et00fe (steps a
// table motion frame by frame under the first pad and switches the leg IK
// of its two chain solvers) and et00ff (steps its own motion under the pad
// and shows a blend rate). Their text goes to the 2D debug print. The
// effect folder's et00f2 and et00fa step theirs with the same buttons.

#include "obj/catalogue/cCatalogueObj.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class MotFile;
class cBoneChainJacobian;
class cMotion;

// The ground-contact probes of the test object: chain solvers with their
// ground probe; bit 0x10000000 of their flag word switches the foot IK.
using GroundContactProbe = cBoneChainJacobian;

namespace MotionTest {
// Pad bits of the first pad's down and pressed words.
constexpr std::uint32_t kRestart = 0x2000 | 0x400;
constexpr std::uint32_t kForward = 0x4000;
constexpr std::uint32_t kBack = 0x800;
constexpr std::uint32_t kStepForward = 0x2000;
constexpr std::uint32_t kStepBack = 0x400;
constexpr std::uint32_t kIkOn = 0x40;
constexpr std::uint32_t kIkOff = 0x80;
// The IK switch bit of the chain solvers' flag words.
constexpr std::uint32_t kIkBit = 0x10000000;
constexpr float kTestScale = 0.25f;

// What a front end fills: the table of motions and the current index, the
// blend-rate record (its second word is printed) and the IK text switch.
struct cGlobals {
    const MotFile* const* motions = nullptr;
    int motionCount = 0;
    int index = 0;
    const float* blendRecord = nullptr;
    int ikText = 1;
    // et00fa's readout of its part at the motion's frame.
    D3DXVECTOR3 readoutRotation{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 readoutTranslation{0.0f, 0.0f, 0.0f};
};
cGlobals& Globals();
// The pad words the objects read (the first pad's record).
struct cPadWords {
    std::uint32_t down;
    std::uint32_t pressed;
};
cPadWords ReadPad();
// The four stepping buttons: forward and back while held, one step on for
// a step-forward press and one back for a step-back press.
void StepByPad(cMotion& motion, const cPadWords& pad);
// The motion of the current index of the table; none for an empty table
// or an index outside it.
MotFile CurrentMotion();
// One frame of a viewer of the table's motion: a restart button goes back
// to action 0, which plays the current motion and moves to 1; in action 1
// the stepping buttons step it and the IK buttons set and clear the IK bit
// of the solvers (null ones skipped). 1 when it ran action 1.
int StepTableViewer(cMotion& motion, std::int32_t& action, cBoneChainJacobian* const* solvers, int count,
                    const cPadWords& pad);
} // namespace MotionTest

class et00fc : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    int Init() override { return 1; }
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override {}
};

class cBoneCtrlSet;
class cAddMotion;

class et00fe : public cCatalogueObj<cGameObj> {
public:
    static constexpr int kProbes = 2;
    static constexpr int kLayers = 4;

    using cCatalogueObj<cGameObj>::cCatalogueObj;

    int Init() override;
    void Update() override;

    GroundContactProbe* Probe(int i) const;
    cBoneCtrlSet* BoneCtrls() const;
    cAddMotion* Layer(int i) const;

    std::int32_t shownBone = 0;
};

class et00ff : public cCatalogueObj<cObjMot> {
public:
    using cCatalogueObj<cObjMot>::cCatalogueObj;

    int Init() override;
    void Update() override;
};
