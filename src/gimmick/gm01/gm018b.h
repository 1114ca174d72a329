#pragma once
// The weapon case gm018b: idles in one of three motions and, when hit or
// broken by room 0x210's script, opens once and puts a gm0189 at its place.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cDmgWk;
class cObjHit;

class gm018b : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5018b;
    static constexpr int kTimeChannel = 1;
    enum eAction : int { kActionIdle = 0, kActionOpen = 1, kActionCount = 2 };
    // The idle's start frame by the low two bits of the serial.
    static constexpr float kIdleStart[4] = {0.0f, 10.0f, 20.0f, 30.0f};

    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override;
    void Update() override;
    void Release() override { cRoomObj::Release(); }

    // Opens the case once and makes its weapon (none when that fails: the
    // case stays open).
    void Break();
    cDmgWk* HitVolume() const;
    cObjHit* BodyVolume() const;

    std::int32_t opened = 0;

private:
    void ActIdle();
    void ActOpen();
    void PlayCase(const char* number, float start);
};
