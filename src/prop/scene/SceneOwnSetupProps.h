#pragma once
// The scene props of their own set-up: costume-hidden props (es0139,
// es0165), bone-linked and flag props (es0140, es015d, es015e), a bone-driven
// UV scroll (es0167), a show command (es016b), a one-shot animated prop
// (es0141), two invisible holders on the placeholder model (es016e, es1001)
// and the texture flipbooks driven by bone channels (es0600, es0601).

#include "obj/ObjActionTable.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/scene/SceneEventHooks.h"
#include "prop/scene/cScenePropObj.h"

#include <atomic>
#include <cstdint>

class cTextureBank;

// Hidden for the costumes that do not go with it.
class es0139 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    // Costumes 5, 13 and 15-30.
    static bool HidesFor(int costume) { return costume == 5 || costume == 13 || (costume >= 15 && costume <= 30); }

    int Init() override;
    void PostUpdate() override;
};

class es0165 : public es0139 {
public:
    using es0139::es0139;
};

class es0140 : public cSceneHooked<cCatalogueObj<cGameObj>> {
public:
    using cSceneHooked<cCatalogueObj<cGameObj>>::cSceneHooked;
    int Init() override;
    void PostUpdate() override;
};

class es0141 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr float kScale = 0.025f;
    static constexpr float kEffectEnd = 30.0f;
    static constexpr float kRetireFrames = 180.0f;

    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }

    void Action0();

    float timer = 0.0f;
};

class es015d : public cSceneHooked<cCatalogueObj<cGameObj>> {
public:
    using cSceneHooked<cCatalogueObj<cGameObj>>::cSceneHooked;
    static constexpr std::uint32_t kLinkedId = 0xb0003;
    static constexpr int kLinks = 4;

    int Init() override;
    void PostUpdate() override;
};

class es015e : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    int Init() override;
    void PostUpdate() override;
};

class es0167 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    int Init() override;
    void PostUpdate() override;
};

class es016b : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    int Init() override;
    void PostUpdate() override;
    // 0 shows every mesh, 1 hides every mesh; others nothing.
    void SetSwitch(int value) override;
};

class es016e : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override {}
};

class es1001 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    int Init() override;
    void PostUpdate() override;
    void Release() override;
};

// The flipbooks: mesh i follows the rounded second channel of bone 600 + i
// (a negative value hides it; es0600 also takes texture bank v).
class cSceneFlipbook : public cCatalogueObj<cScenePropObj> {
public:
    using cCatalogueObj<cScenePropObj>::cCatalogueObj;
    static constexpr int kFirstBone = 600;
    static constexpr int kBanks = 32;

    // Bone 600 + i's rounded second channel (halves up), or a value below
    // -1 without the bone.
    int ChannelValue(int i);
    cTextureBank* Bank(int i) const;
    // The banks bound, from the first.
    int BankCount() const { return bankCount_; }

protected:
    // Bone flags 0x2 and 0x4 on bones 600 on; the count of such bones.
    int MarkBones();
    // Shows or hides meshes by the channels; with textures, bank v too.
    void Follow(bool textures);

    int bankCount_ = 0;
    std::atomic<bool> pastBanksLogged_{false};
};

class es0600 : public cSceneFlipbook {
public:
    using cSceneFlipbook::cSceneFlipbook;
    int Init() override;
    void PostUpdate() override;
};

class es0601 : public cSceneFlipbook {
public:
    using cSceneFlipbook::cSceneFlipbook;
    static constexpr int kPicks = 26;
    int Init() override;
    void PostUpdate() override;
};
