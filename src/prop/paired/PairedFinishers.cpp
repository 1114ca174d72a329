#include "prop/paired/PairedFinishers.h"

#include "hw/input/HwPad.h"
#include "model/cModelMesh.h"
#include "obj/EspHandle.h"
#include "obj/ObjCommandQueue.h"
#include "obj/OnMoveObjList.h"
#include "obj/PairedPropWords.h"
#include "obj/Player.h"
#include "obj/PropCommands.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"

#include <iterator>

namespace finisher_rows {

constexpr char kEm0400Pack[] = "em0400";
constexpr char kEm002fPack[] = "em002f";
constexpr char kEm0100Pack[] = "em0100";
constexpr char kEm0300Pack[] = "em0300";
constexpr char kEm0500Pack[] = "em0500";
constexpr std::uint32_t kEm0400Bank = 0x20400;
constexpr std::uint32_t kEm0500Bank = 0x20500;
constexpr std::uint32_t kCallFlags = 0x400;
constexpr int kSets = 6;

template <std::size_t N>
int Count(const FigureOps::BoneDrivenMesh (&)[N])
{
    return static_cast<int>(N);
}

void Vibrate(float strength, int frames)
{
    SetPadVibration(0, strength, strength, frames, 0);
}

} // namespace finisher_rows

using namespace PairedProp;

// ---- shared

void cPairedFinisher::Release()
{
    cGameObj::Release();
    ReleasePairedBank();
}

void cPairedFinisher::Fade()
{
    motionEffects.effectC.EndAll(30.0f, 0);
    Deactivate();
    countdown = kFadeOut;
    ++step;
}

void cPairedFinisher::CountDown()
{
    if (!RunCountdown())
        return;
    ++step;
    Retire();
}

void cPairedFinisher::Run()
{
    if (motion.Update() != 0)
        ++step;
}

bool cPairedFinisher::ReleaseAt(int at)
{
    const cPairedPropWords* w = PairedPropWords();
    if (step != at || gPlayer == nullptr || w == nullptr)
        return false;
    if (w->PairedActionActive == 0) {
        step = at + 1;
        return false;
    }
    if (w->PairedActionEnd == 1) {
        step = at + 1;
        return true;
    }
    return false;
}

void cPairedFinisher::Snap()
{
    if (gPlayer == nullptr)
        return;
    Position() = gPlayer->Position();
    Angles() = gPlayer->Angles();
    SetRotationMatrix(gPlayer->RotationMatrix());
    RebuildInverseRotation();
}

void cPairedFinisher::TakeCommands()
{
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            auto& prop = static_cast<cPairedFinisher&>(target);
            if (c.command == PropCommands::kSetStep)
                prop.SetPhase(c.value);
            else if (c.command == PropCommands::kLayerWeight)
                prop.SetLayerWeight(CommandFloat(c.value));
            else
                PropCommands::ApplyPose(prop, c.command, c.value);
        },
        nullptr);
}

// ---- et0065

et0065::cRole et0065::RoleOf(std::int32_t variant)
{
    switch (variant) {
    case 1: return {0, 1};
    case 2: return {1, 0};
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8: return {2, variant - 3};
    default: return {0, 0};
    }
}

int et0065::Init()
{
    if (!ServesId(kId, objId) || (objId == kTwinId ? LoadTwinPack() : LoadPack()) == 0)
        return 0;
    InitCommon();
    const cRole role = RoleOf(variant);
    SetAction(0, role.action, 0, role.parameter);
    for (std::int32_t& w : block)
        w = 0;
    bgmPending = 0;
    flags.fetch_or(kObjFlagPaired);
    SetMeshFlag8(0);
    for (int m : {0, 1})
        if (cModelMesh* mesh = GetMesh(m))
            mesh->SetBatchValue(1);
    cGameProgress::SetPropUseBit(5);
    return 1;
}

void et0065::SetPhase(int p)
{
    static constexpr int kSteps[] = {0, 4, 6, 8};
    if (static_cast<unsigned>(p) >= std::size(kSteps))
        return;
    phase = p;
    step = kSteps[p];
}

void et0065::Update()
{
    using Table = ObjActionTable<et0065, kActions>;
    static constexpr Table::Handler kTable[kActions] = {&et0065::UpdateStrike, &et0065::UpdateGrip,
                                                        &et0065::UpdateSet};
    TakeCommands();
    ReadTimeScale();
    RunPairedAction<et0065, kActions>(*this, kTable);
    SetMeshFlag10(0);
}

void et0065::UpdateStrike()
{
    using namespace finisher_rows;
    const bool second = parameter == 1;
    if (step >= 10)
        return;
    switch (step) {
    case 0:
        Scale() = D3DXVECTOR4(0.8f, 0.8f, 0.8f, Scale().w);
        PlayPartnerMotion(kEm0400Pack, second ? 0x411 : 0x330, -1);
        StartOwnerEffect(nullptr, kEm0400Bank, second ? 91 : 78, 4);
        StartOwnerEffect(&motionEffects.effectC, kId, second ? 8 : 9, 4, kCallFlags);
        step = 1;
        Run();
        break;
    case 1: Run(); break;
    case 2:
        PlayPartnerMotion(kEm0400Pack, 0x000, -1, 0.0f, 0x40);
        step = 3;
        break;
    case 3: motion.Update(); break;
    case 4:
        PlayPartnerMotion(kEm0400Pack, 0x308, 0);
        StartOwnerEffect(nullptr, kEm0400Bank, 52, 7);
        StartEffect(nullptr, 10, 7);
        step = 5;
        break;
    case 5:
    case 7:
        if (motion.Update() != 0)
            step = 8;
        break;
    case 6:
        PlayPartnerMotion(kEm0400Pack, 0x30a, -1);
        step = 7;
        if (motion.Update() != 0)
            step = 8;
        break;
    case 8:
        Fade();
        CountDown();
        break;
    case 9:
        Deactivate();
        CountDown();
        break;
    default: break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void et0065::UpdateGrip()
{
    using namespace finisher_rows;
    switch (step) {
    case 0:
        PlayPartnerMotion(kEm0400Pack, 0x310, -1);
        Scale() = D3DXVECTOR4(10.0f, 10.0f, 10.0f, Scale().w);
        StartEffect(&motionEffects.effectC, 0);
        StartEffect(&motionEffects.effectA, 5);
        step = 1;
        Run();
        break;
    case 1:
    case 3: Run(); break;
    case 2:
        PlayPartnerMotion(kEm0400Pack, 0x311, -1, 0.0f, 0x40);
        step = 3;
        Run();
        break;
    case 4:
        PlayPartnerMotion(kEm0400Pack, 0x312, -1);
        StartEffect(nullptr, 1);
        step = 5;
        Run();
        break;
    case 5:
        if (motion.Update() != 0) {
            motionEffects.effectA.KillAll(0);
            motionEffects.effectC.EndAll(30.0f, 0);
            step = 6;
        }
        break;
    case 6:
        motionEffects.effectA.KillAll(0);
        motionEffects.effectC.EndAll(30.0f, 0);
        Deactivate();
        countdown = kFadeOut;
        step = 7;
        break;
    case 7: CountDown(); break;
    default: break;
    }
}

void et0065::UpdateSet()
{
    using namespace finisher_rows;
    const auto p = static_cast<unsigned>(parameter);
    const int first = 0x313 + 3 * static_cast<int>(p < static_cast<unsigned>(kSets) ? p : 0u);
    switch (step) {
    case 0:
    case 2:
    case 4:
        PlayPartnerMotion(kEm0400Pack, first + step / 2, -1);
        ++step;
        Run();
        break;
    case 1:
    case 3:
    case 5: Run(); break;
    case 6: Fade(); break;
    case 7: CountDown(); break;
    default: break;
    }
}

void et0065::PostUpdate()
{
    if (IsActive() == 0)
        return;
    UpdateMatrices();
    UpdateBoneFade(FinisherFade::kEt0065, finisher_rows::Count(FinisherFade::kEt0065));
}

// ---- et0066

int et0066::Init()
{
    if (!ServesId(kId, objId) || (objId == kTwinId ? LoadTwinPack() : LoadPack()) == 0)
        return 0;
    if (motion.AllocLayers() == 0)
        return 0;
    InitCommon();
    SetAction(0, variant == 1 ? 1 : 0, 0, 0);
    layer = nullptr;
    layerWeight = 0.0f;
    bgmPending = 0;
    flags.fetch_or(kObjFlagPaired);
    SetMeshFlag8(0);
    cGameProgress::SetPropUseBit(2);
    return 1;
}

void et0066::Update()
{
    using Table = ObjActionTable<et0066, kActions>;
    static constexpr Table::Handler kTable[kActions] = {&et0066::UpdateEm002f, &et0066::UpdateEm0100};
    TakeCommands();
    ReadTimeScale();
    RunPairedAction<et0066, kActions>(*this, kTable);
}

void et0066::UpdateEm002f()
{
    using namespace finisher_rows;
    if (ReleaseAt(5))
        return;
    switch (step) {
    case 0:
        PlayPartnerMotion(kEm002fPack, 0x000, 0);
        StartEffect(&motionEffects.effectC, 10);
        SoundBeginSpecialBgm(0);
        step = 1;
        Run();
        break;
    case 1:
    case 3:
    case 5: Run(); break;
    case 2:
    case 4:
        PlayPartnerMotion(kEm002fPack, step / 2, 0, 0.0f, 0x40);
        StartEffect(nullptr, 10 + step / 2);
        ++step;
        Run();
        break;
    case 6:
        PlayPartnerMotion(kEm002fPack, 0x003, -1, 0.0f, 0x40);
        layer = motion.AddLayer(PartnerMotion(kEm002fPack, 0x005), 0.0f, 0);
        layerWeight = 0.0f;
        step = 7;
        break;
    case 7: {
        if (layer != nullptr)
            layer->weight = layerWeight;
        motion.Update();
        const cPairedPropWords* w = PairedPropWords();
        if (w != nullptr && w->PairedActionEnd == 1)
            step = 8;
        break;
    }
    case 8:
        layer = nullptr;
        PlayPartnerMotion(kEm002fPack, 0x004, 0);
        StartEffect(nullptr, 14);
        step = 9;
        bgmPending = 1;
        break;
    case 9:
        if (motion.seq.TestFlagA(2) != 0 && bgmPending != 0) {
            bgmPending = 0;
            SoundEndSpecialBgm();
        }
        Run();
        break;
    case 10: Fade(); break;
    case 11: CountDown(); break;
    default: break;
    }
}

void et0066::UpdateEm0100()
{
    using namespace finisher_rows;
    const int at = step;
    int ended = 0;
    switch (step) {
    case 0:
        PlayPartnerMotion(kEm0100Pack, 0x030, 0);
        StartEffect(&motionEffects.effectC, 0);
        SoundBeginSpecialBgm(1);
        step = 1;
        break;
    case 2:
    case 4:
    case 6:
        PlayPartnerMotion(kEm0100Pack, 0x030 + step / 2, 0, 0.0f, 0x40);
        StartEffect(nullptr, step / 2);
        ++step;
        break;
    case 1:
    case 3:
    case 5:
    case 7:
        ended = motion.Update();
        if (ended != 0)
            ++step;
        break;
    case 8:
        PlayPartnerMotion(kEm0100Pack, 0x034, 0);
        StartEffect(nullptr, 4);
        bgmPending = 1;
        step = 9;
        break;
    case 9:
        ended = motion.Update();
        if (ended != 0) {
            SoundEndSpecialBgm();
            step = 10;
        }
        break;
    case 10: Fade(); return;
    case 11: CountDown(); return;
    default: return;
    }
    if (ended != 0)
        return;
    const cSeqPlayer& seq = motion.seq;
    if (at <= 1 || at == 9) {
        if (seq.TestFlagA(30) != 0)
            Vibrate(0.2f, 2);
        if (seq.TestFlagA(31) != 0)
            Vibrate(1.0f, 2);
        if (at == 9 && seq.TestFlagA(20) != 0)
            Vibrate(0.5f, 2);
    } else if (at <= 7 && seq.TestFlagA(30) != 0) {
        Vibrate(1.0f, 10);
    }
}

void et0066::PostUpdate()
{
    if (IsActive() == 0)
        return;
    UpdateMatrices();
    UpdateBoneFade(FinisherFade::kEt0066, finisher_rows::Count(FinisherFade::kEt0066));
}

// ---- et0067

int et0067::Init()
{
    if (!ServesId(kId, objId) || (objId == kTwinId ? LoadTwinPack() : LoadPack()) == 0)
        return 0;
    if (motion.AllocLayers() == 0)
        return 0;
    InitCommon();
    SetAction(0, variant == 1 ? 1 : 0, 0, 0);
    layer = nullptr;
    layerWeight = 0.0f;
    bgmPending = 0;
    flags.fetch_or(kObjFlagPaired);
    SetMeshFlag8(0);
    soundPart = 68;
    OnMoveObjList::Add(this, 1, 1);
    if (gPlayer != nullptr)
        CopyGround(gPlayer);
    cGameProgress::SetPropUseBit(4);
    return 1;
}

void et0067::Update()
{
    using Table = ObjActionTable<et0067, kActions>;
    static constexpr Table::Handler kTable[kActions] = {&et0067::UpdateEm0300, &et0067::UpdateEm0500};
    TakeCommands();
    ReadTimeScale();
    RunPairedAction<et0067, kActions>(*this, kTable);
}

void et0067::UpdateEm0300()
{
    using namespace finisher_rows;
    if (ReleaseAt(5))
        return;
    switch (step) {
    case 0:
        PlayPartnerMotion(kEm0300Pack, 0x404, -1);
        SoundBeginSpecialBgm(1);
        step = 1;
        Run();
        break;
    case 1:
    case 3: Run(); break;
    case 2:
        PlayPartnerMotion(kEm0300Pack, 0x400, 0);
        StartEffect(&motionEffects.effectC, 0);
        step = 3;
        Run();
        break;
    case 4:
        PlayPartnerMotion(kEm0300Pack, 0x401, -1, 0.0f, 0x40);
        layer = motion.AddLayer(PartnerMotion(kEm0300Pack, 0x402), 0.0f, 0);
        layerWeight = 0.0f;
        step = 5;
        break;
    case 5:
        if (layer != nullptr)
            layer->weight = layerWeight;
        motion.Update();
        break;
    case 6:
        layer = nullptr;
        PlayPartnerMotion(kEm0300Pack, 0x403, 0);
        StartEffect(nullptr, 1);
        step = 7;
        Run();
        break;
    case 7:
        if (motion.Update() != 0) {
            if (bgmPending != 0) {
                bgmPending = 0;
                SoundEndSpecialBgm();
            }
            step = 8;
        }
        break;
    case 8: Fade(); break;
    case 9: CountDown(); break;
    default: break;
    }
}

void et0067::UpdateEm0500()
{
    using namespace finisher_rows;
    if (ReleaseAt(5))
        return;
    if (step >= 10)
        return;
    switch (step) {
    case 0:
        PlayPartnerMotion(kEm0500Pack, 0x140, -1);
        step = 1;
        Run();
        break;
    case 1:
    case 3: Run(); break;
    case 2:
        Snap();
        PlayPartnerMotion(kEm0500Pack, 0x141, -1);
        StartOwnerEffect(&motionEffects.effectA, kEm0500Bank, 56, 4);
        StartEffect(&motionEffects.effectC, 3);
        step = 3;
        Run();
        break;
    case 4:
        Snap();
        PlayPartnerMotion(kEm0500Pack, 0x142, -1, 0.0f, 0x40);
        layer = motion.AddLayer(PartnerMotion(kEm0500Pack, 0x143), 0.0f, 0);
        layerWeight = 0.0f;
        step = 5;
        [[fallthrough]];
    case 5: {
        const cPairedPropWords* w = PairedPropWords();
        if (gPlayer != nullptr && w != nullptr)
            layerWeight = w->PropLayerWeight;
        if (layer != nullptr)
            layer->weight = layerWeight;
        motion.Update();
        break;
    }
    case 6:
        Snap();
        layer = nullptr;
        PlayPartnerMotion(kEm0500Pack, 0x144, 0, 0.0f, 0x20);
        StartOwnerEffect(nullptr, kEm0500Bank, 59, 4);
        StartEffect(nullptr, 4);
        step = 7;
        break;
    case 7:
        if (motion.Update() != 0) {
            bgmPending = 0;
            step = 8;
        }
        break;
    case 8: Fade(); break;
    case 9: CountDown(); break;
    default: break;
    }
    if (motion.seq.TestFlagA(7) != 0)
        Deactivate();
}

void et0067::PostUpdate()
{
    if (IsActive() == 0)
        return;
    UpdateMatrices();
    UpdateBoneFade(FinisherFade::kEt0067, finisher_rows::Count(FinisherFade::kEt0067));
}

cPairedFinisher* AsPairedFinisher(cObj* object)
{
    if (object == nullptr)
        return nullptr;
    const std::uint32_t first = FirstGroupId(object->objId);
    if (first < et0065::kId || first > et0067::kId)
        return nullptr;
    return dynamic_cast<cPairedFinisher*>(object);
}
