#pragma once
// The figures of enemies whose reduced frame is the pose alone: em0050 and
// em0051 (id050d, id050e), em0020 (id0514), em0022 (id0515), and the
// em0040 forms (id051f-id0522), with id050b/id050c, the pairs of them side
// by side. Each is its enemy as its own Init and CreateChildren set it up,
// posed; it runs no action, no query and no attack volume.

#include "enemy/em0020.h"
#include "enemy/em0022.h"
#include "enemy/em0040.h"
#include "enemy/em0050.h"
#include "enemy/em0070.h"
#include "enemy/em0078.h"
#include "event/figure/cFigureObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

// The simple frame: active, the pose stepped, the matrices.
template <class Source>
class cPosedEnemyFigure : public cFigureObj<Source> {
public:
    using cFigureObj<Source>::cFigureObj;
    void Update() override
    {
        this->Activate();
        StepFigureMotion(*this);
        this->UpdateMatrices();
    }
};

class id050d : public cPosedEnemyFigure<em0050> {
public:
    using cPosedEnemyFigure<em0050>::cPosedEnemyFigure;
    static constexpr std::uint32_t kId = 0xa050d, kTwinFigureId = 0xa050e;
    static constexpr int kEffect = 60, kTwinEffect = 85;
    std::uint32_t FamilyId() const override { return objId == kTwinFigureId ? kTwinId : kId; }
    void CreateChildren() override;
};

class id0514 : public cPosedEnemyFigure<em0020> {
public:
    using cPosedEnemyFigure<em0020>::cPosedEnemyFigure;
    static constexpr std::uint32_t kFigureId = 0xa0514;
    void CreateChildren() override;
};

class id0515 : public cPosedEnemyFigure<em0022> {
public:
    using cPosedEnemyFigure<em0022>::cPosedEnemyFigure;
    static constexpr std::uint32_t kFigureId = 0xa0515;
    void CreateChildren() override;
};

// em0040's forms: id051f shows em0040, id0520-id0522 em0041-em0043.
class id051f : public cFigureObj<em0040> {
public:
    using cFigureObj<em0040>::cFigureObj;
    static constexpr std::uint32_t kFigureId = 0xa051f, kLastFigureId = 0xa0522;
    std::uint32_t FamilyId() const override;
    // 0 when em0040's set-up made no model (there is nothing to pose).
    int Init() override;
    void CreateChildren() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
};

// Two em0040 figures side by side (x 1.7 and -1.7) under one root.
class id050b : public cFigureObj<cCatalogueObj<cGameObj>> {
public:
    using cFigureObj<cCatalogueObj<cGameObj>>::cFigureObj;
    static constexpr std::uint32_t kId = 0xa050b, kOtherId = 0xa050c;
    static constexpr float kSideX = 1.7f;
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override { Activate(); }
    void PostUpdate() override { UpdateMatrices(); }
};

// em0070's figures: id050f (em0070), id0510 (its variant 3), id0512
// (variant 5) and id0523 (em0073, which does not drift toward the origin).
class id050f : public cFigureObj<em0070> {
public:
    using cFigureObj<em0070>::cFigureObj;
    static constexpr std::uint32_t kFigureId = 0xa050f, kThirdId = 0xa0510, kFifthId = 0xa0512, kSmallId = 0xa0523;
    int Init() override;
    void CreateChildren() override;
    void Update() override;
};

// Three id0523 under one root: side by side at x = 2 and -2 and one ahead,
// each posed, their guns on bone 16 playing the weapon's motion 45.
class id0513 : public cFigureObj<cCatalogueObj<cGameObj>> {
public:
    using cFigureObj<cCatalogueObj<cGameObj>>::cFigureObj;
    static constexpr std::uint32_t kId = 0xa0513;
    static constexpr int kGunBone = 16, kGunMotion = 45;
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override { Activate(); }
    void PostUpdate() override { UpdateMatrices(); }
};

// em0078's figure: at the origin in its pose, its five held objects taking
// its mesh switches.
class id0511 : public cFigureObj<em0078> {
public:
    using cFigureObj<em0078>::cFigureObj;
    static constexpr std::uint32_t kFigureId = 0xa0511;
    void CreateChildren() override;
    void Update() override;
    void SetMeshFlag10(int on) override;
    void SetMeshFlag20(int on) override;
};
