#pragma once
// The viewer's figures of the special props' creatures (ids 0xa0700-0xa0712):
// the four built on the props themselves (id0700 on et0062, id0707 on its
// twin, id0701 on et0063, id0708 on its twin), which refuse every id but
// their own, pose under "ra80.dat" and take their effect from the bank of
// room 0xa80; and the bare models (id0702 for eight creatures, the three-part
// id0703 of id0712 parts, the cloth-dressed id070e, id070f for three). Their
// parts fade by control bones through FigureOps.

#include "event/figure/FigureOps.h"
#include "event/figure/cFigureObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/paired/et0062.h"
#include "prop/paired/et0063.h"

#include <cstdint>

class cCloth;

namespace FigureProps {

constexpr std::uint32_t kFirstId = 0xa0700;
// The room whose effect bank the figures use, and its owner id.
constexpr int kRoom = 0xa80;
constexpr std::uint32_t kRoomBank = 0xF000 + kRoom;
constexpr int kFigureKey = static_cast<int>(0x80000000u);
// Uses of the creature's bank a twin figure holds back while it exists.
constexpr int kEt0062BankUses = 6;
constexpr int kEt0063BankUses = 4;

// Effect n of the room's bank on the figure.
void StartRoomEffect(cGameObj& figure, int n);
// The model "<pack>.dat\<model>.wmb" and its textures; 0 when missing.
int LoadFigureModel(cObjMot& figure, const char* pack, const char* model);
// The bare models' tail: time scale channel 1 (at 1.0 with `unitScale`),
// bone flags, layer 7, sort key 2, object flag 0x800, mesh flag 8 off.
void BareModelTail(cGameObj& figure, bool unitScale);

} // namespace FigureProps

// id0700 (on et0062) and id0707 (on et0072).
class id0700 : public et0062 {
public:
    using et0062::et0062;
    static constexpr std::uint32_t kId = 0xa0700;
    static constexpr std::uint32_t kTwinId = 0xa0707;

    int Init() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
};

// id0701 (on et0063) and id0708 (on et0073): table G tinted by the tint
// group.
class id0701 : public et0063 {
public:
    using et0063::et0063;
    static constexpr std::uint32_t kId = 0xa0701;
    static constexpr std::uint32_t kTwinId = 0xa0708;

    int Init() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
};

// id0702, id0704-id0706, id0709, id070b-id070d: a creature's model in its
// pose with its table (A-D).
class id0702 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    struct Row {
        std::uint32_t id;
        const char* pack;
        int effect;
        const char* pose;
        const FigureOps::BoneDrivenMesh* table;
        int count;
    };
    // The row of a figure id, or null.
    static const Row* Find(std::uint32_t id);

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
};

// id0712: a part of id0703's creature; variant 0 the et0061 model, 1 the
// et0071 model, others none.
class id0712 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0xa0712;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;

    std::int32_t hasModel = 0;
};

// id0703 and id070a: three id0712 parts (variant 0 and 1) at the root.
class id0703 : public cFigureObj<cCatalogueObj<cGameObj>> {
public:
    using cFigureObj<cCatalogueObj<cGameObj>>::cFigureObj;
    static constexpr std::uint32_t kId = 0xa0703;
    static constexpr std::uint32_t kTwinId = 0xa070a;
    static constexpr int kParts = 3;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override { UpdateMatrices(); }
};

// id070e: et0068's model with its two cloths and seven et0069 parts.
class id070e : public cFigureObj<cCatalogueObj<cGameObj>> {
public:
    using cFigureObj<cCatalogueObj<cGameObj>>::cFigureObj;
    static constexpr std::uint32_t kId = 0xa070e;
    static constexpr int kCloths = 2;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void UpdateCloth() override;
    cCloth* Cloth(int n) const;
};

// id070f, id0710, id0711: et0042, et0043 and pl0023 in a pose, the second
// mesh's texture scrolling.
class id070f : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0xa070f;
    static constexpr float kScroll = 0.002f;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;

    std::int32_t hasModel = 0;
    float scrollU = 0.0f;
};
