#pragma once
// em0090's figures: id0518 (the ring as its own Init and CreateChildren set
// it up, posed, with its five companions under the figure's time scale),
// id0526 (the same, drawing only its core mesh 40) and the golem forms
// id0519, id051a, id051b, id051c and id0524 (a companion em0091, em0093,
// em0095, em0094 or em0092 posed, with an id0526 body on its root). None
// runs an action; with full hit points no gauge shows and no defeat is
// reported.

#include "enemy/em0090.h"
#include "event/figure/cFigureObj.h"

#include <cstdint>

class id0518 : public cFigureObj<em0090> {
public:
    using cFigureObj<em0090>::cFigureObj;
    static constexpr std::uint32_t kFigureId = 0xa0518, kBodyId = 0xa0526;
    static constexpr int kEffect = 0;
    int Init() override;
    void CreateChildren() override;
    void Update() override;
};

// The golem's body: id0518's frame; after it the forms take its place and
// only the core mesh is drawn.
class id0526 : public id0518 {
public:
    using id0518::id0518;
    static constexpr int kCoreMesh = 40;
    void CreateChildren() override;
    void PostUpdate() override;
};

// A golem form: the companion posed, its body id0526 on the root playing
// the form's body pose, the form's effect of em0090's bank on the figure.
template <class Form>
class cGolemFigure : public cFigureObj<Form> {
public:
    using cFigureObj<Form>::cFigureObj;
    int Init() override;
    void CreateChildren() override;
    // The pose and its root motion; no damping, no matrices.
    void Update() override;
    cObj* Body() const { return this->children[0]; }
};

class id0519 : public cGolemFigure<em0091> {
public:
    using cGolemFigure<em0091>::cGolemFigure;
    static constexpr std::uint32_t kFigureId = 0xa0519;
};
class id051a : public cGolemFigure<em0093> {
public:
    using cGolemFigure<em0093>::cGolemFigure;
    static constexpr std::uint32_t kFigureId = 0xa051a;
};
class id051b : public cGolemFigure<em0095> {
public:
    using cGolemFigure<em0095>::cGolemFigure;
    static constexpr std::uint32_t kFigureId = 0xa051b;
};
class id051c : public cGolemFigure<em0094> {
public:
    using cGolemFigure<em0094>::cGolemFigure;
    static constexpr std::uint32_t kFigureId = 0xa051c;
};
class id0524 : public cGolemFigure<em0092> {
public:
    using cGolemFigure<em0092>::cGolemFigure;
    static constexpr std::uint32_t kFigureId = 0xa0524;
};

// A form's poses and effect: its own pose, its body's, the effect of
// em0090's bank.
struct cGolemForm {
    std::uint32_t figureId;
    const char* pose;
    const char* bodyPose;
    int effect;
};
// The row of the figure id (null for another).
const cGolemForm* GolemFormOf(std::uint32_t figureId);
