#include "enemy/em100c.h"

#include "enemy/common/FamilyBody.h"
#include "obj/ObjActionTable.h"

namespace {

struct cFiles {
    const char* model;
    const char* textures;
};
constexpr cFiles kFiles[2] = {{"em100c.dat\\pl0001.wmb", "em100c.dat\\pl0001.wtb"},
                              {"em100d.dat\\pl0005.wmb", "em100d.dat\\pl0005.wtb"}};
constexpr float kScale = 1.6f;
constexpr char kRest[] = "em100f.dat\\pl0001_006.mot", kRestSeq[] = "em100f.dat\\pl0001_006_0.seq";
constexpr char kFollow[] = "em100f.dat\\pl0001_001.mot", kFollowSeq[] = "em100f.dat\\pl0001_001_0.seq";
constexpr char kStrikeA[] = "em100f.dat\\pl0001_00f.mot", kStrikeASeq[] = "em100f.dat\\pl0001_00f_0.seq";
constexpr char kStrikeB[] = "em100f.dat\\pl0001_007.mot", kStrikeBSeq[] = "em100f.dat\\pl0001_007_0.seq";
constexpr std::uint32_t kKillKept = 0x20;
constexpr int kDecideBit = 2;

} // namespace

using C = em100c;

constinit const C::Handler C::ActionCheckTable[kActionCount] = {&C::CheckNone, &C::CheckNone, &C::CheckNone};
constinit const C::Handler C::ActionExecTable[kActionCount] = {&C::ActAppear, &C::ActStrike, &C::ActRest};

int em100c::Init()
{
    if (objId != kId && objId != kIdD)
        return 0;
    const cFiles& f = kFiles[objId == kId ? 0 : 1];
    if (FamilyBody::LoadModelAndLayers(*this, "em100c", f.model, f.textures) == 0)
        return 0;
    UpdateMatrices();
    PlayOwn(kRest, nullptr, 0.0f, 0.0f);
    SetAction(kModeNormal, kActRest, 0, 0);
    timeScale = timeScaleHandle.SetChannel(2);
    Rescale();
    SetDrawLayer(7);
    SetSortKey(2);
    SetMeshFlag10(1);
    return 1;
}

void em100c::Rescale()
{
    Scale() = D3DXVECTOR4(kScale, kScale, kScale, 1.0f);
}

int em100c::PlayOwn(const char* motionPath, const char* seq, float blend, float start)
{
    return PlayMotionFile(motionPath, blend, start, timeScale, kKillKept, seq);
}

void em100c::Appear()
{
    Rescale();
    SetAction(kModeNormal, kActAppear, 0, 0);
}

void em100c::AppearLooping()
{
    Rescale();
    SetAction(kModeNormal, kActAppear, 2, 0);
}

void em100c::Strike(int flag)
{
    Rescale();
    SetAction(kModeNormal, kActStrike, 0, flag != 0 ? 1 : 0);
}

void em100c::Step(float scale)
{
    motionEnded = seqFlagSeen = 0;
    timeScale = scale;
    motion.SetSpeed(scale);
    ++steps;
    ObjActionTable<em100c, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable, [](em100c&) {});
    if (motion.seq.TestFlagA(kDecideBit) != 0)
        seqFlagSeen = 1;
}

void em100c::ActAppear()
{
    activeRequest = 1;
    switch (step) {
    case 0:
        PlayOwn(kRest, kRestSeq, 0.0f, 10.0f);
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0) {
            motionEnded = 1;
            step = 2;
        }
        break;
    case 2:
        PlayOwn(kFollow, kFollowSeq, 5.0f, 0.0f);
        step = 3;
        [[fallthrough]];
    default:
        motionEnded = motion.Update();
        if (IsActive() == 0)
            SetAction(kModeNormal, kActRest, 0, 0);
        break;
    }
}

void em100c::ActStrike()
{
    activeRequest = 1;
    if (step == 0) {
        if (parameter != 0)
            PlayOwn(kStrikeB, kStrikeBSeq, 3.0f, 0.0f);
        else
            PlayOwn(kStrikeA, kStrikeASeq, 3.0f, 0.0f);
        step = 1;
    }
    if (motion.Update() != 0) {
        motionEnded = 1;
        SetAction(kModeNormal, kActRest, 0, 0);
    }
}

void em100c::ActRest()
{
    if (step != 0)
        return;
    PlayOwn(kRest, nullptr, 5.0f, 0.0f);
    motionEnded = motion.Update();
    step = 1;
}

em100c* AsEm100c(cObj* object)
{
    if (object == nullptr || (object->objId != em100c::kId && object->objId != em100c::kIdD))
        return nullptr;
    return dynamic_cast<em100c*>(object);
}
