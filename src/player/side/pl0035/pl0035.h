#pragma once
// pl0035: the partner model the player moves with in its curse form (ids
// pl0035 and pl0036). No brain: the player's actions 44-48 set one of its
// six actions and run Dispatch every frame; while it plays, its root
// motion carries the player. It holds a prop child (es0075, or pl0037 for
// pl0036) on bone 18; while the player is 0x10023 it holds an et0016 orb
// in the prop's place, stays unseen and swaps its sound entries 4-7.

#include "obj/ObjActionTable.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class cCloth;
class et0015;

class alignas(32) pl0035 : public cCatalogueObj<cGameObj> {
public:
    static constexpr std::uint32_t kPl0035 = 0x10035, kPl0036 = 0x10036;
    static constexpr std::uint32_t kHolderPlayer = 0x10023;
    static constexpr int kActions = 6;
    static constexpr int kCloths = 4;

    using cCatalogueObj<cGameObj>::cCatalogueObj;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override;
    void Release() override;
    void UpdateCloth() override;
    void OnEventBegin(int kind) override;
    void OnEventEnd(int kind) override;
    int MapSoundIndex(const ObjectSoundTable* table, int index) override;

    // The player's setters (mode 0, step 0, parameter 0).
    void SetCurseAction(int n) { SetAction(kModeNormal, n, 0, 0); }
    void StartIdle() { SetCurseAction(0); }
    void StartMove1() { SetCurseAction(1); }
    void StartMove2() { SetCurseAction(2); }
    void StartMove3() { SetCurseAction(3); }
    void StartMove4() { SetCurseAction(4); }
    // One frame of the current action, run from the player's handlers.
    void Dispatch();

    cCloth* Cloth(int i) const;
    et0015* Holder() const;

    std::int32_t clothReady = 0;
    std::int32_t keepSynced = 0;
    std::int32_t effectsLive = 0;
    std::int32_t motionResult = 0;
    cGameObj* prop = nullptr;
    cGameObj* holder = nullptr;

private:
    friend class ObjActionTable<pl0035, kActions>;
    using Actions = ObjActionTable<pl0035, kActions>;
    static const Actions::Handler kCheck[kActions];
    static const Actions::Handler kExec[kActions];

    const char* Pack() const { return objId == kPl0036 ? "pl0036" : "pl0035"; }
    void PlayIdle(float blend);
    void Couple();
    void Move(const char* motion);
    void SetPropState(int state);
    static bool HolderPlayer();

    void ExecIdle();
    void ExecMove1() { Move("010"); }
    void ExecMove2() { Move("011"); }
    void ExecMove3() { Move("012"); }
    void ExecMove4() { Move("003"); }
    void ExecRest();
    void CheckNone() {}
};

pl0035* AsPl0035(cObj* object);
