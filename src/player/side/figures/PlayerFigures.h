#pragma once
// The player-side figures of the model viewer: id0000 dresses the player
// base in one of its costumes (children, camera 5's view, a pose and an
// overlay pose from "ra80.dat"), id0300 stands the gunner pl0044 and id0203
// the showcase figure pl0049 and id0003 the partner pl0035 in their poses.
//
// The player's effect banks: an id0000 figure gives up the uses of "pl0000"
// and "wp0080" it finds (its costume registers its own) and, as it goes,
// gives back its costume's and registers the player's again as many times
// as it gave them up, so any order of figures made and released leaves the
// banks' use counts as they were.

#include "event/figure/cFigureObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/scene/SceneClothProps.h"
#include "prop/scene/cScenePropObj.h"
#include "obj/catalogue/pl0000base.h"
#include "player/side/models/pl0034.h"
#include "player/side/models/pl010f.h"
#include "player/side/pl0001/pl0001.h"
#include "player/side/pl0002/pl0002.h"
#include "player/side/pl0003/pl0003.h"
#include "player/side/pl0035/pl0035.h"
#include "player/side/pl0040/pl0040.h"
#include "player/side/pl0044/pl0044.h"
#include "player/side/pl0045/pl0045.h"
#include "player/side/pl0049/pl0049.h"
#include "player/side/pl0101/pl0101.h"

#include <cstdint>

class cMotion;
class cModelNode;

namespace PlayerFigures {

constexpr std::uint32_t kFigureKind = 0xa0000;
constexpr std::uint32_t kPlayerBank = 0x10000, kWeaponBank = 0x30080;
constexpr std::int32_t kNoVariant = -1;

// One id0000 figure: its costume, the hand and foot weapon codes, whether
// the weapons are shown, the variant word of both slots (kNoVariant: left)
// and its pose under "ra80.dat\".
struct cRow {
    std::uint32_t figure;
    std::uint32_t costume;
    std::uint8_t hand, foot;
    bool shown;
    std::int8_t variant;
    const char* pose;
};

// The row of an id0000 figure id (0xa0000 | n), or null.
const cRow* Find(std::uint32_t figure);
int RowCount();
const cRow& Row(int i);
// Only id0102 settles its cloth; id0001, id0013, id0016, id0102, id010e
// and id0111 keep their weapons inactive, and of them id0001, id0013,
// id0102 and id010e carry four wp0030 pieces; id0012, id0100 and id0101
// hide mesh 31.
bool SettlesCloth(std::uint32_t figure);
bool HidesWeapons(std::uint32_t figure);
bool CarriesPieces(std::uint32_t figure);
bool HidesMesh31(std::uint32_t figure);
// id0101's hat: its root's world is S(its scale) x R(its angles, order 5)
// x bone 6's world, marked world-fixed.
void PlaceHat(cModelNode& root, const D3DXMATRIX& boneWorld);
// id000b: the first weapon of each set that has one plays its motion 1
// and its return to neutral is held.
void HoldFirstWeapons(cObj* (&weapons)[3][4]);

} // namespace PlayerFigures

class id0000 : public cFigureObj<cCatalogueObj<pl0000base>> {
public:
    static constexpr std::uint32_t kWp0030 = 0x30030, kEf0000 = 0x70000;
    static constexpr int kPieceBones[4] = {12, 18, 21, 25};
    static constexpr int kPart = 0, kSecondPart = 1, kFirstPiece = 2;

    id0000(const ObjClass& cls, std::byte* storage);

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;

    // The weapon objects of set 0 (hands, then feet) made so far.
    int WeaponCount() const;

    cMotion& Overlay() const { return *overlay_; }
    const PlayerFigures::cRow* row = nullptr;
    cObj* hat = nullptr;
    // The weapon objects of the three sets (two hand, two foot entries).
    cObj* weapons[3][4] = {};
    // The uses of the player's two banks given up at Init, and the banks
    // its costume registered.
    std::int32_t gaveUp[2] = {0, 0};
    std::uint32_t costumeBanks[4] = {};

private:
    void GiveBackPlayerBanks();
    cMotion* overlay_ = nullptr;
};

// The partner figures id0003 (pl0035) and id0104 (pl0036); any other id
// makes no figure (told once).
class id0003 : public cFigureObj<pl0035> {
public:
    using cFigureObj<pl0035>::cFigureObj;
    static std::uint32_t SourceOf(std::uint32_t figure);
    // The next other id is told again.
    static void ForgetTold();
    int Init() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
};

// The scene prop figures of the townspeople's stalls: id0301, id0303,
// id0304, id0307 and id0308 show their own meshes of their prop's model,
// id0302 stands in its pose.
class id0301 : public cFigureObj<cCatalogueObj<cScenePropObj>> {
public:
    using cFigureObj<cCatalogueObj<cScenePropObj>>::cFigureObj;
    // The prop whose pack it shows, the meshes the figure hides and shows
    // (bit n: mesh n), and its pose.
    struct cLook {
        std::uint32_t figure, source;
        unsigned hide, show;
        const char* pose;
    };
    static const cLook* LookOf(std::uint32_t figure);
    int Init() override;
    void Update() override { StepFigureMotion(*this); }
};

// The carried figure pl0040 with the prop es0095 on its bone 12.
class id0204 : public cFigureObj<pl0040> {
public:
    static constexpr std::uint32_t kProp = 0xb0095;
    static constexpr int kPropBone = 12, kPropChild = 0;
    using cFigureObj<pl0040>::cFigureObj;
    int Init() override;
    void CreateChildren() override;
    void Update() override;
    void PostUpdate() override { pl0040::PostUpdate(); }
};

// The cut-scene models pl0034 (id0002) and pl010f (id030a) in their poses.
class id0002 : public cFigureObj<pl0034> {
public:
    static constexpr int kHidden[] = {3, 4, 7, 8, 9, 10, 13, 14, 15, 16};
    using cFigureObj<pl0034>::cFigureObj;
    int Init() override;
    void Update() override { motion.Update(); }
    void EventHide() override;
};

class id030a : public cFigureObj<pl010f> {
public:
    using cFigureObj<pl010f>::cFigureObj;
    int Init() override;
    void Update() override { StepFigureMotion(*this); }
};

// The townswoman's scene prop es1002 (pl0034's looks) in the standing
// pose with meshes 3, 4, 7, 8, 9 and 10 hidden.
class id0103 : public cFigureObj<es1002> {
public:
    static constexpr std::uint32_t kSource = 0xb1002;
    static constexpr int kHidden[] = {3, 4, 7, 8, 9, 10};
    using cFigureObj<es1002>::cFigureObj;
    int Init() override;
    void Update() override { StepFigureMotion(*this); }
};

// The scene props es0003 (id0200: in pose "es0003_001", mesh 5 hidden, its
// three cloths settled) and es0001 (id0202: in pose "es0001_000") on their
// catalogue loader from their own packs.
class id0200 : public cFigureObj<cCatalogueObj<cGameObj>> {
public:
    static constexpr std::uint32_t kSource = 0xb0003;
    static constexpr int kHiddenMesh = 5, kSettledCloths = 3;
    using cFigureObj<cCatalogueObj<cGameObj>>::cFigureObj;
    int Init() override;
    void Update() override;
};

class id0202 : public cFigureObj<cCatalogueObj<cGameObj>> {
public:
    static constexpr std::uint32_t kSource = 0xb0001;
    using cFigureObj<cCatalogueObj<cGameObj>>::cFigureObj;
    int Init() override;
    void Update() override { StepFigureMotion(*this); }
};

// The summoned bodies' figures: id0400/id0403 (pl0001/pl0005),
// id0401/id0404 (pl0002/pl0006) and id0402/id0405 (pl0003/pl0007) on their
// sources' loaders, shown, in their poses.
template <class Source>
class cBodyFigure : public cFigureObj<Source> {
public:
    using cFigureObj<Source>::cFigureObj;
    int Init() override;
    void Update() override { StepFigureMotion(*this); }
    void PostUpdate() override { this->UpdateMatrices(); }
};
using id0400 = cBodyFigure<pl0001>;
using id0401 = cBodyFigure<pl0002>;
using id0402 = cBodyFigure<pl0003>;

namespace PlayerFigures {
// The source id and pose of a summoned body's figure (0 and null: none).
struct cBody {
    std::uint32_t figure, source;
    float scale;
    const char* pose;
};
const cBody* BodyOf(std::uint32_t figure);
} // namespace PlayerFigures

// A bare model of its own pack (id0004, id0105) with its child (pl0012,
// pl004c) on bone 17.
class id0004 : public cFigureObj<cCatalogueObj<cGameObj>> {
public:
    static constexpr std::uint32_t kId0105 = PlayerFigures::kFigureKind | 0x0105;
    static constexpr int kChildBone = 17;
    using cFigureObj<cCatalogueObj<cGameObj>>::cFigureObj;
    int Init() override;
    void CreateChildren() override;
    void Update() override;
    void PostUpdate() override
    {
        UpdateMatrices();
        expression.Update();
    }
    void OnEventBegin(int mode) override { EventMeshes(mode, true); }
    void OnEventEnd(int mode) override { EventMeshes(mode, false); }
    void EventMeshes(int mode, bool begin);
};

// The townspeople's figures id0305, id0306, id0309 and id030b: a
// creature's model (pl0107, pl0108, pl0105, pl0200) and mesh set-up, no
// fade of their own.
class id0305 : public cFigureObj<pl0101> {
public:
    struct cLook {
        std::uint32_t figure;
        const char* pack;
        std::uint32_t source;
        const char* pose;
    };
    static const cLook* LookOf(std::uint32_t figure);
    using cFigureObj<pl0101>::cFigureObj;
    int Init() override;
    void CreateChildren() override {}
    void Update() override { StepFigureMotion(*this); }
    void PostUpdate() override { UpdateMatrices(); }
    void UpdateFade() override {}
};

// The escorted companion pl0045 in her pose (never the game's companion).
class id0201 : public cFigureObj<pl0045> {
public:
    using cFigureObj<pl0045>::cFigureObj;
    int Init() override;
    void Update() override { StepFigureMotion(*this); }
};

class id0300 : public cFigureObj<pl0044> {
public:
    using cFigureObj<pl0044>::cFigureObj;
    int Init() override;
    void CreateChildren() override {}
    void Update() override;
    void PostUpdate() override;
};

class id0203 : public cFigureObj<pl0049> {
public:
    using cFigureObj<pl0049>::cFigureObj;
    int Init() override;
    void Update() override;
};
