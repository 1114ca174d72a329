#pragma once
// The cloth-dressed scene props: es012e with its attached second model
// es012f (which swaps textures and scrolls UVs on its stretched parts), the
// weapon model with six strips es013d, es0163 with one cloth, and the
// character models es1002 and es1003. Their cloths are members of their
// class; a missing cloth file leaves that cloth empty.

#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/scene/SceneEventHooks.h"

#include <cstdint>
#include <span>

class cCloth;
class cModel;
class cTextureBank;

// The stretched parts: bones c and d measure the stretch of meshes 1 and 2
// (bones a and b are the part's other end).
struct SceneStretchRow {
    int boneA, boneB, boneC, boneD;
    int mesh1, mesh2;
};
struct SceneStretchState {
    std::int32_t stage = 0;
    float timer = 0.0f;
    float speed = 0.0f;
    float uv[2] = {};
};

namespace SceneStretch {

constexpr float kStretched = 0.22f;
constexpr float kStepFrames = 3.0f;
constexpr int kTopStage = 3;
constexpr float kScrollFrom = 0.05f, kScrollGain = 2.5f, kScrollTop = 0.08f;

// es012f's seven parts.
inline constexpr SceneStretchRow kEs012fRows[] = {
    {7, 17, 11, 21, 0, 7},  {17, 27, 21, 31, 1, 8},  {27, 37, 31, 41, 2, 9},  {37, 47, 41, 51, 3, 10},
    {47, 57, 51, 61, 4, 11}, {57, 67, 61, 71, 5, 12}, {67, 77, 71, 81, 6, 13},
};
// es0112's and es0800's seven parts: the same rows.
inline constexpr std::span<const SceneStretchRow> StretchPairTable{kEs012fRows};

// One frame of every part whose bones and meshes exist: the stage steps
// toward the stretch, the meshes show bank A, B or C for stages 1-3 (their
// own textures at 0), and scroll by the stretch.
void Update(cGameObj& object, std::span<const SceneStretchRow> rows, SceneStretchState* states,
            const cTextureBank* const banks[3], float scrollFactor);

} // namespace SceneStretch

// The shared part of the cloth props: cloth n of the class's members.
template <class Base>
class cSceneClothObj : public Base {
public:
    using Base::Base;
    static constexpr float kClothWeight = 0.5f;

    cCloth* Cloth(int n) const;
    int ClothCount() const;
    // ".clp" (then ".clh" with the collision owner and ".clw" where named)
    // of the registry into cloth n; 0 when the ".clp" is missing.
    int LoadCloth(int n, const char* clp, const char* clh, const char* clw, cModel* collisionOwner);
    void SimulateCloths();
    // Every cloth restarts from its bones at its next step.
    void ResetCloths();
};

class es012f;

class es012e : public cSceneHooked<cSceneClothObj<cCatalogueObj<cGameObj>>> {
public:
    using cSceneHooked<cSceneClothObj<cCatalogueObj<cGameObj>>>::cSceneHooked;
    static constexpr std::uint32_t kChildId = 0xb012f;
    static constexpr int kChildBone = 6;

    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    int Init() override;
    void CreateChildren() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateCloth() override { SimulateCloths(); }
    void Disable() override;
    void Enable() override;
    void EventHide() override;

    // The child made and attached (tests give one of their own).
    void TakeChild(es012f* child);
    es012f* Child() const;

    cObjRef child;
};

class es012f : public cSceneClothObj<cCatalogueObj<cGameObj>> {
public:
    using cSceneClothObj<cCatalogueObj<cGameObj>>::cSceneClothObj;
    static constexpr int kParts = 7;
    static constexpr int kBanks = 3;

    int Init() override;
    void CreateChildren() override {}
    void PostUpdate() override;
    void Release() override;
    void UpdateCloth() override;
    void EventHide() override { ResetCloths(); }

    // The cloths with their collision capsules on the parent's bones.
    void SetupCloths(cGameObj& parent);
    cTextureBank* Bank(int i) const;

    SceneStretchState stretch[kParts];
    float scrollFactor = 1.0f;
};

class es013d : public cSceneHooked<cSceneClothObj<cCatalogueObj<cGameObj>>> {
public:
    using cSceneHooked<cSceneClothObj<cCatalogueObj<cGameObj>>>::cSceneHooked;
    int Init() override;
    void PostUpdate() override;
    void UpdateCloth() override { SimulateCloths(); }
    void EventHide() override { ResetCloths(); }
};

class es0163 : public cSceneClothObj<cCatalogueObj<cGameObj>> {
public:
    using cSceneClothObj<cCatalogueObj<cGameObj>>::cSceneClothObj;
    int Init() override;
    void PostUpdate() override;
    void UpdateCloth() override { SimulateCloths(); }
    void EventHide() override { ResetCloths(); }
};

class es1002 : public cSceneHooked<cSceneClothObj<cCatalogueObj<cGameObj>>> {
public:
    using cSceneHooked<cSceneClothObj<cCatalogueObj<cGameObj>>>::cSceneHooked;
    int Init() override;
    void PostUpdate() override;
    void UpdateCloth() override { SimulateCloths(); }
};

class es1003 : public cSceneHooked<cSceneClothObj<cCatalogueObj<cGameObj>>> {
public:
    using cSceneHooked<cSceneClothObj<cCatalogueObj<cGameObj>>>::cSceneHooked;
    int Init() override;
    void PostUpdate() override;
    void UpdateCloth() override { SimulateCloths(); }
};
