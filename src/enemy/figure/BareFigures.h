#pragma once
// The enemy figures shown as bare models with their held weapons: id0508
// (the em0030 model and its two wp0200 blades on bone 1), id0509/id050a
// (the em0010 or em0011 model and one wp0200 on bone 17), id0516 (the
// em0060 model, its three wp0201 guns and its brightness channels), id051d
// (the em00a0 walker's model with its gun and two arms) and id051e (the
// gm0556 model and its four wp0202 rods). Each plays its pose and switches
// its meshes through its mesh-control groups.

#include "event/figure/cFigureObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cMeshCtrl;

class cBareEnemyFigure : public cFigureObj<cCatalogueObj<cGameObj>> {
public:
    using cFigureObj<cCatalogueObj<cGameObj>>::cFigureObj;

    // The model's files, the mesh groups (each its mesh numbers) and the
    // pose.
    struct cGroup {
        int count;
        int meshes[14];
    };
    struct cShape {
        const char* wmb;
        const char* wtb;
        int groupCount;
        cGroup groups[8];
        const char* pose;
    };

    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;

protected:
    // Loads the shape's model, fills mesh controller n and starts the pose;
    // 0 when the model does not load.
    int InitShape(const cShape& shape, int control = 0);
    // Fills mesh controller n from the shape's groups.
    void FillMeshControl(const cShape& shape, int control) const;
    cMeshCtrl* MeshControl(int n = 0) const;
};

class id0508 : public cBareEnemyFigure {
public:
    using cBareEnemyFigure::cBareEnemyFigure;
    static constexpr std::uint32_t kId = 0xa0508;
    int Init() override;
    void CreateChildren() override;
};

class id0516 : public cBareEnemyFigure {
public:
    using cBareEnemyFigure::cBareEnemyFigure;
    static constexpr std::uint32_t kId = 0xa0516;
    static constexpr int kChannels = 4;
    // Where the channels settle, a tenth of the way a frame.
    static constexpr float kChannelTargets[kChannels] = {0.5f, 0.5f, 2.0f, 1.0f};
    static constexpr float kChannelStep = 0.1f;
    int Init() override;
    void CreateChildren() override;
    void Update() override;

    float brightness = 1.0f;
    float channels[kChannels] = {};
};

class id0509 : public cBareEnemyFigure {
public:
    using cBareEnemyFigure::cBareEnemyFigure;
    static constexpr std::uint32_t kId = 0xa0509, kLargeId = 0xa050a;
    static constexpr int kWeaponBone = 17;
    int Init() override;
    void CreateChildren() override;
};

class id051d : public cBareEnemyFigure {
public:
    using cBareEnemyFigure::cBareEnemyFigure;
    static constexpr std::uint32_t kId = 0xa051d;
    int Init() override;
    void CreateChildren() override;
    // The pose without the drift toward the origin.
    void Update() override;
    void PostUpdate() override;
    // Its gun and arms first, then itself.
    void Release() override;
};

class id051e : public cBareEnemyFigure {
public:
    using cBareEnemyFigure::cBareEnemyFigure;
    static constexpr std::uint32_t kId = 0xa051e;
    static constexpr int kRods = 4;
    static constexpr float kScale = 1.5f, kRodScale = 1.4f;
    int Init() override;
    void CreateChildren() override;
    void PostUpdate() override { UpdateMatrices(); }
};
