/*
 * Loads a worn cloth accessory by its object id and steps its motion, attachment and cloths.
 * PlayMotion picks the file for a type and records the type; Update steps it and starts type 5
 * once type 4 has ended. The step's result stays in motionFinished, which EndWord reads back. Type
 * 5 also sets clothHold, which turns UpdateCloth from simulating to resetting. The static room
 * calls use one shared record when the object they are given is of another class.
 */
#include "prop/scene/es0075.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cCloth.h"
#include "obj/AttachFollow.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjEffectPort.h"
#include "obj/cBankHolderObj.h"
#include "prop/scene/cScenePropObj.h"

#include <cstdio>

namespace {

constexpr std::uint32_t kAccessoryPauseWord = 6, kAccessoryPauseBit = 0x20000000;
constexpr int kAccessoryTimeChannel = 2;
constexpr int kAccessoryEffect4 = 59, kAccessoryEffect5 = 60;

es0075::cState gAccessoryRoomState;

bool AccessoryPaused()
{
    return GameFlags::Test(kAccessoryPauseWord, kAccessoryPauseBit);
}

// The motion of a type: the file number of the es0075 column ("ra40.dat"
// for 7 and 8, es0075 and es070f only); pl0037 plays type 0 for them.
struct cAccessoryMotion {
    const char* number;
    bool roomPack;
};
constexpr cAccessoryMotion kAccessoryMotions[] = {
    {"000", false}, {"001", false}, {"002", false}, {"020", false}, {"029", false},
    {"02a", false}, {"011", false}, {"003", true},  {"004", true},
};

} // namespace

int es0075::Init()
{
    const char* pack = objId == kPl0037 ? "pl0037" : (objId == kId || objId == kEs070f) ? "es0075" : nullptr;
    if (pack == nullptr) {
        HwDebugPrint("[es0075] id 0x%x is no cloth accessory\n", static_cast<unsigned>(objId));
        return 0;
    }
    char wmb[40], wtb[40];
    std::snprintf(wmb, sizeof wmb, "%s.dat\\%s.wmb", pack, pack);
    std::snprintf(wtb, sizeof wtb, "%s.dat\\%s.wtb", pack, pack);
    if (LoadMotionModelFiles(*this, wmb, wtb) == 0) {
        HwDebugPrint("[es0075] model %s does not load\n", wmb);
        return 0;
    }
    // Only es070f loads its cloth here, with itself as the collision owner; the other two ids have
    // none until LoadCloths is called with an owner.
    if (objId == kEs070f)
        LoadCloths(this);
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kAccessoryTimeChannel);
    SetMeshFlag2(1);
    SetMeshFlag10(1);
    SetDrawLayer(7);
    SetSortKey(2);
    ShowMesh(1);
    HideMesh(2);
    PlayMotion(0);
    clothHold = 0;
    return 1;
}

void es0075::PlayMotion(int type)
{
    const bool pl0037 = objId == kPl0037;
    if (!pl0037 && objId != kId && objId != kEs070f)
        return;
    // An out-of-range type plays row 0, but motionType below still keeps the number asked for:
    // type 12 plays "000" and is remembered as 12.
    int row = type >= 0 && type < static_cast<int>(std::size(kAccessoryMotions)) ? type : 0;
    // For pl0037 type 8 plays row 0 while motionType becomes 8, so EndWord reports the end of the
    // substituted motion as the end of closing.
    if (pl0037 && kAccessoryMotions[row].roomPack)
        row = 0;
    const cAccessoryMotion& r = kAccessoryMotions[row];
    char path[48], seq[48];
    if (r.roomPack)
        std::snprintf(path, sizeof path, "ra40.dat\\es0075_%s.mot", r.number);
    else
        std::snprintf(path, sizeof path, "%s.dat\\es0075_%s.mot", pl0037 ? "pl0037" : "es0075", r.number);
    // Row 5 has the number "02a", so its sequence is es0075_02a_0.seq; pl0037 plays the same row
    // without a sequence.
    const bool withSeq = row == kHoldType && !pl0037;
    if (withSeq)
        std::snprintf(seq, sizeof seq, "es0075.dat\\es0075_%s_0.seq", r.number);
    PlayMotionFile(path, 0.0f, 0.0f, 1.0f, 0, withSeq ? seq : nullptr);
    if (row == 4)
        ObjCallEffectOnObject(kEffectOwner, kAccessoryEffect4, &timeScaleHandle, this, 0, nullptr, 0);
    if (row == kHoldType) {
        ObjCallEffectOnObject(kEffectOwner, kAccessoryEffect5, &timeScaleHandle, this, 0, nullptr, 0);
        clothHold = 1;
    }
    motionType = type;
    motionFinished = 0;
}

void es0075::LoadCloths(cGameObj* owner)
{
    cModel* collision = owner;
    if (objId == kPl0037) {
        LoadCloth(0, "pl0037.dat\\pl0037_0_0.clp", nullptr, nullptr, collision);
        LoadCloth(2, "pl0037.dat\\pl0037_0_2.clp", nullptr, nullptr, collision);
    } else if (objId == kId || objId == kEs070f) {
        LoadCloth(0, "es0075.dat\\es0075_0_0.clp", nullptr, nullptr, collision);
    }
}

void es0075::ShowSecondMesh()
{
    HideMesh(1);
    ShowMesh(2);
}

void es0075::Update()
{
    if (AccessoryPaused())
        return;
    ScenePropSteps::Refresh(*this);
    // Tested before this frame's step, on the result of the previous one: type 5 starts in the
    // update after type 4 ended and gets its first step just below.
    if (motionFinished != 0 && motionType == 4)
        PlayMotion(kHoldType);
    motionFinished = motion.Update();
    ObjFireSeqEvents(*this);
}

void es0075::PostUpdate()
{
    if (AccessoryPaused())
        return;
    // The early return also skips FollowAttachParent, which follows the parent's active state and
    // could switch the accessory on again.
    if (objId == kId && GameFlags::Test(SceneEventHooks::kKind0Word, SceneEventHooks::kKind0Bit)) {
        Deactivate();
        return;
    }
    UpdateAttach();
    UpdateMatrices();
    FollowAttachParent(*this, true);
}

void es0075::UpdateCloth()
{
    // The reset is repeated on every call while the hold lasts, and no cloth is simulated in
    // between.
    if (clothHold != 0) {
        ResetCloths();
        return;
    }
    // LoadCloths fills slot 0, or slots 0 and 2, so empty slots are normal here.
    for (int i = 0; i < kClothCount; ++i)
        if (cCloth* c = Cloth(i))
            c->Simulate(timeScale);
}

// ---- the game-over room's calls

es0075::cState& es0075::State()
{
    return gAccessoryRoomState;
}

void es0075::Reset()
{
    gAccessoryRoomState = cState{};
}

void es0075::SetCommand(cObj* prop, int command)
{
    if (prop == nullptr)
        return;
    // The command number is used directly as the motion type: 7 plays es0075_003.mot and 8 plays
    // es0075_004.mot, both from ra40.dat.
    if (auto* p = dynamic_cast<es0075*>(prop)) {
        p->PlayMotion(command);
        return;
    }
    gAccessoryRoomState.command = command;
    // Another object has no closing motion to wait for here, so closing counts as ended at once.
    // With motionHeld set, endWord is left for whoever holds the record through State().
    if (command == kClose && !gAccessoryRoomState.motionHeld)
        gAccessoryRoomState.endWord = 1;
}

int es0075::EndWord(const cObj* prop)
{
    if (prop == nullptr)
        return 0;
    if (auto* p = dynamic_cast<const es0075*>(prop))
        return p->motionType == kClose ? p->motionFinished : 0;
    return gAccessoryRoomState.endWord;
}

float es0075::MotionFrame(const cObj* prop)
{
    if (prop == nullptr)
        return 0.0f;
    if (auto* p = dynamic_cast<const es0075*>(prop))
        return p->motion.GetFrame();
    return gAccessoryRoomState.frame;
}
