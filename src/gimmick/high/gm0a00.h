#pragma once
// The effect emitters gm0a00-gm0a03, gm0a05 and gm0a08: effects of the
// shared bank (owner 64000) on their parts, started at Init by id; gm0a03
// and gm0a05 also register their own bank. gm0a00 takes commands (its
// SetSwitch): 0-44 start effect m + 1 on part n (key 20), 100-144 end
// both keys and start effect m + 2 on parts 0 to n - 100 (key 21), 255
// ends key 20; m follows the costume mode (0, 2 or 4). Other numbers,
// negative ones too, do nothing.

#include "gimmick/gm00/gm00Bank.h"
#include "obj/EspHandle.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class gm0a00 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50a00;
    static constexpr std::uint32_t kSharedBank = 64000;
    static constexpr int kHandles = 45;
    static constexpr int kSingleKey = 20, kRowKey = 21;
    static constexpr int kRowFirst = 100, kKillSingles = 255;
    static constexpr int kLitRoom = 0xa00;

    int Init() override;
    void Update() override;
    void Release() override;
    // The numbered command of scripts and event data (which send it as the
    // switch value).
    void OnEventCommand(int command);
    void SetSwitch(int command) override { OnEventCommand(command); }

    // gm0a05: effect n of its own bank on itself.
    void StartEffect(int n);
    EspHandle* Handle(int n) const { return handles_.Get(*this, n); }
    // The shared bank's effect m + offset on handle n bound to part n.
    int StartOnPart(int n, int effect, int key);

    cOwnEffectBank ownBank;

private:
    void PoseFirstMotion(float frame);
    cObjMemberCache<EspHandle, ObjMem::Esp, kHandles> handles_;
};
