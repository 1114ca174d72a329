#pragma once
// pl0002: the second body the player poses in its flight moves (ids pl0002,
// pl0006 and the scene props es0728, es072c). It runs its own seven actions
// in its Update; the player only commands it and shows or hides it. The aim
// takes a pitch and picks one of four sectors of base motion and layer.

#include "model/cMotion.h"
#include "obj/ObjActionTable.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class cCloth;

class alignas(32) pl0002 : public cCatalogueObj<cGameObj> {
public:
    static constexpr std::uint32_t kPl0002 = 0x10002, kPl0006 = 0x10006, kEs0728 = 0xb0728, kEs072c = 0xb072c;
    static constexpr int kActions = 7;
    static constexpr int kCloths = 3;
    static constexpr float kScale = 1.2f;

    using cCatalogueObj<cGameObj>::cCatalogueObj;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void UpdateCloth() override;

    // The player's commands (mode 0).
    void Appear();
    void SetRetract() { SetFlightAction("SetRetract", 1, 0); }
    void SetPose() { SetFlightAction("SetPose", 2, 0); }
    void SetPoseSecond() { SetFlightAction("SetPoseSecond", 2, 2); }
    void SetPoseB() { SetFlightAction("SetPoseB", 3, 0); }
    void SetPoseC() { SetFlightAction("SetPoseC", 4, 0); }
    void SetAim(float pitch);

    // The aim's sector (0-3) and weight in [0, 1] for a pitch.
    struct cAimChoice {
        int sector;
        float weight;
        const char* base;
        const char* layer;
    };
    static cAimChoice ChooseAim(float pitch);

    cCloth* Cloth(int i) const;

    std::int32_t clothResetDone = 0;
    float aimPitch = 0.0f;
    cMotion::Layer* aimLayer = nullptr;
    float aimWeight = 0.0f;
    float holdTimer = 0.0f;

private:
    friend class ObjActionTable<pl0002, kActions>;
    using Actions = ObjActionTable<pl0002, kActions>;
    static const Actions::Handler kExec[kActions];

    // Logs "[pl0002] name" (commands come at the player's step changes).
    void SetFlightAction(const char* name, int action, int step);
    int LoadSceneVariant(const char* pack, const char* stem);
    bool PlayNamed(const char* mot, const char* seq = nullptr);
    void HoldCheck();
    void Present();
    void Retract();
    void PoseA();
    void PoseB();
    void PoseC();
    void Aim();
    void Stowed();
    void CheckNone() {}
    static const Actions::Handler kCheck[kActions];
};

pl0002* AsPl0002(cObj* object);
