#pragma once
// The em0000 family's arm weapon (wp0100, and wp010e): it never leaves its
// holder, which tells it many times an attack which of 32 motions to play
// (motions of the motion holder wp012d, its child); it shows an intact or
// a broken look in a rest or an action pose.
//
// Threads: category 7 on the MoveJob workers; only its own words.

#include "obj/cEnemyObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"
#include "weapon/EventFlagWord.h"

#include <cstdint>

class cMeshCtrl;

class wp0100 : public cCatalogueObj<cEnemyObj>, public cEventFlagWord {
public:
    using cCatalogueObj<cEnemyObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x30100, kIdVariant = 0x3010E, kHolderId = 0x3012D;
    static constexpr int kTypes = 32;
    static constexpr float kBlend = 10.0f;
    static constexpr std::uint32_t kPoseBits = 0xE;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void EnterEventMode() override;
    void LeaveEventMode() override;
    void OnEventBegin(int kind) override;
    void OnEventEnd(int kind) override;

    void PlayMotion(int type);
    void PlayMotion100();
    void SetBroken() { broken = 1; }
    // The look: the mesh group of the broken flag, the pose and the two
    // switches.
    int LookGroup() const;
    // The motion file of a type ("wp012d.dat\\wp0100_NNN.mot") and whether
    // it binds its sequence.
    static const char* MotionSuffix(int type, bool* withSeq);

    // The holders' calls on a child that may be another class: they do
    // nothing to other objects.
    static void SetState(cGameObj* armour, int state);
    static void MarkBroken(cGameObj* armour);
    // The first (1) or second (2) cut-mark word of the halves of a cut.
    static void SetCutMark(cGameObj* armour, int which);

    std::int32_t broken = 0;
    std::int32_t group4Switch = 0, group5Switch = 0;
    std::int32_t actionPose = 0;
    std::int32_t motionEnded = 0;
    std::int32_t restFlagged = 0, actionFlagged = 0;
    std::int32_t motionType = 0;
    std::int32_t cutMarks[2] = {0, 0};
    cObjRef motionHolder;

private:
    cMeshCtrl* MeshCtrl() const;
    void FlagPoseBones(bool action);
    void BuildPalettes(bool build);
};

// The object as wp0100 / wp010e, or null.
wp0100* AsWp0100(cObj* object);
