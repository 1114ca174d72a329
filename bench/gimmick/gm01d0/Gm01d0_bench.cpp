// A frame of the flying body gm01d0 circling (action 3, twenty attack
// volumes from ten windows; its head, arms and tail following it and the
// body copying the arms' and tail's bones; cloth excluded) beside its
// model's UpdateMatrices (goal: at most 3x and under 50 us).

#include "model/ModelFixture.h"

#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/DdsWriter.h"
#include "fixtures/WtbWriter.h"
#include "fixtures/motion/Gm0180Packs.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "fixtures/motion/SeqWriter.h"
#include "fixtures/wmb/WmbWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm01/gm01d0/gm01d0.h"
#include "gimmick/gm01/gm01d0/gm01d2.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hw/memory/HwHeap.h"
#include "model/MotFile.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/cEnemyPart.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

constexpr int kFrames = 600;

fixtures::Bytes BodyPack()
{
    fixtures::MotSpec mot;
    mot.frameCount = kFrames;
    for (int c = 0; c < 3; ++c)
        mot.curves.push_back(fixtures::MotFloatCurve(1, c, std::vector<float>(kFrames, 0.0f)));
    fixtures::SeqSpec seq;
    for (int i = 0; i < gm01d0::kAttackVolumes; ++i) {
        fixtures::SeqWindowSpec w;
        w.start = 0.0f;
        w.end = static_cast<float>(kFrames);
        w.bone = 1 + i;
        w.size[0] = w.size[1] = w.size[2] = 1.0f;
        seq.windows.push_back(w);
    }
    fixtures::cDdsSpec texture;
    texture.width = texture.height = 4;
    return fixtures::BuildDat({{"gm01d0.wmb", "wmb", fixtures::WriteWmb(fixtures::MotionTestModel(44)).bytes, false},
                               {"gm01d0.wtb", "wtb", fixtures::WtbWriter({{fixtures::WriteDds(texture), 0}}).bytes, false},
                               {"em0100_021.mot", "mot", fixtures::WriteMot(mot), false},
                               {"em0100_021_9.seq", "seq", fixtures::WriteSeq(seq), false}});
}

struct cBodyBench {
    model_test::cModelEnvironment env;
    fixtures::Bytes pack;
    std::vector<fixtures::Bytes> partPacks;
    bool ownsRegistry = false;
    gm01d0* body = nullptr;
    std::vector<cGameObj*> parts;

    cBodyBench()
    {
        if (!env.ready)
            return;
        InstallGimmickClassMakes();
        AtHitList::Startup();
        DmgWkList::Startup();
        Hw::SetDefaultHeap(ObjManager::Heap().GetHeap());
        ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
        pack = BodyPack();
        FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "gm01d0.dat");
        body = dynamic_cast<gm01d0*>(ObjFactoryCreate(ObjManager::Heap(), gm01d0::kId));
        if (body == nullptr)
            return;
        body->objId = gm01d0::kId;
        body->buildContext = &ObjManager::BuildContext();
        if (body->Init() != 1) {
            body->Destroy(true);
            body = nullptr;
            return;
        }
        AddParts();
        body->SetAction(cObj::kModeNormal, gm01d0::kActCircle, 1, 0);
        Restart();
    }
    // The four parts from the fixture's packs, carried by the body.
    void AddParts()
    {
        static constexpr struct {
            std::uint32_t id;
            gm01d0::ePart slot;
        } kParts[] = {{gm01d0::kHeadId, gm01d0::kPartHead},
                      {gm01d0::kLeftArmId, gm01d0::kPartLeftArm},
                      {gm01d0::kRightArmId, gm01d0::kPartRightArm},
                      {gm01d0::kTailId, gm01d0::kPartTail}};
        for (auto& [id, bytes] : fixtures::Gm01d0Packs()) {
            if (id == gm01d0::kId)
                continue;
            partPacks.push_back(std::move(bytes));
            char name[16];
            std::snprintf(name, sizeof name, "gm%04x.dat", static_cast<unsigned>(id & 0xffffu));
            FileRegistry::Add(partPacks.back().data(), static_cast<std::uint32_t>(partPacks.back().size()), name);
        }
        for (const auto& p : kParts) {
            auto* part = dynamic_cast<cGameObj*>(ObjFactoryCreate(ObjManager::Heap(), p.id));
            if (part == nullptr)
                continue;
            part->objId = p.id;
            part->buildContext = &ObjManager::BuildContext();
            if (part->Init() != 1) {
                part->Destroy(true);
                continue;
            }
            body->AdoptPart(p.slot, part);
            parts.push_back(part);
        }
    }
    ~cBodyBench()
    {
        for (cGameObj* part : parts)
            part->Destroy(true);
        if (body != nullptr)
            body->Destroy(true);
        for (const fixtures::Bytes& p : partPacks)
            FileRegistry::Remove(p.data());
        FileRegistry::Remove(pack.data());
        if (ownsRegistry)
            FileRegistry::Destroy();
        Hw::ClearDefaultHeap();
        DmgWkList::Shutdown();
        AtHitList::Shutdown();
    }
    // The windows' motion from its start; the circling never chooses.
    void Restart()
    {
        std::uint32_t size = 0;
        const void* seq = FindFile("gm01d0.dat\\em0100_021_9.seq", &size);
        body->motion.PlaySeq(MotionAtPath("gm01d0.dat\\em0100_021.mot"), seq, size, 0.0f, 0.0f, 1.0f, 0, 0);
        body->timer = 1.0e9f;
    }
    void Frame()
    {
        if (body->motion.GetEnded() != 0)
            Restart();
        // Each phase body first (category 9), then its parts.
        body->PreUpdate();
        for (cGameObj* part : parts)
            part->PreUpdate();
        body->Update();
        for (cGameObj* part : parts)
            part->Update();
        body->PostUpdate();
        for (cGameObj* part : parts)
            part->PostUpdate();
    }
};

void BM_Gm01d0Frame(benchmark::State& state)
{
    cBodyBench b;
    if (b.body == nullptr) {
        state.SkipWithError("no body");
        return;
    }
    if (b.parts.size() != 4) {
        state.SkipWithError("the four parts do not load");
        return;
    }
    b.Frame();
    int volumes = 0;
    for (int i = 0; i < gm01d0::kAttackVolumes; ++i)
        volumes += b.body->AttackA(i)->active + b.body->AttackB(i)->active;
    if (volumes != 2 * gm01d0::kAttackVolumes) {
        state.SkipWithError("the windows do not build twenty volumes");
        return;
    }
    for (auto _ : state)
        b.Frame();
}
BENCHMARK(BM_Gm01d0Frame);

// Only the steps a circling frame must take, in the frame's order: the
// body's previous place, its time channel and motion speed, the circling's
// turn toward the centre, the body's and each part's motion step (the
// parts at their own time scale), the body's attachment and matrices, each
// part following the body with its matrices (and the arms' and the tail's
// bone links), the arms' and the tail's bones written onto the body with
// its bone matrices again, its expressions and the ten windows' twenty
// volumes. The circling's glide and height, the action's timer, the
// command queues and the fade are left out, so this row is a floor under
// the frame.
void BM_Gm01d0Frame_PartFloor(benchmark::State& state)
{
    cBodyBench b;
    if (b.body == nullptr || b.parts.size() != 4) {
        state.SkipWithError("no body or parts");
        return;
    }
    gm01d0& body = *b.body;
    gm01d1* head = dynamic_cast<gm01d1*>(b.parts[0]);
    gm01d2* arms[2] = {body.Arm(0), body.Arm(1)};
    gm01d4* tail = body.Tail();
    if (head == nullptr || arms[0] == nullptr || arms[1] == nullptr || tail == nullptr) {
        state.SkipWithError("the parts are not in their slots");
        return;
    }
    b.Frame();
    for (auto _ : state) {
        if (body.motion.GetEnded() != 0)
            b.Restart();
        body.SavePrevPosition();
        body.timeScale = body.timeScaleHandle.SetChannel(gm01d0::kTimeChannel);
        body.motion.SetSpeed(body.timeScale);
        body.targetAngle = std::atan2(-body.Position().x, -body.Position().z);
        body.TurnToTargetAngle(0.3f, 0.5235988f);
        body.motion.Update();
        for (cGameObj* part : b.parts) {
            part->timeScale = part->timeScaleHandle.GetScale();
            part->motion.SetSpeed(part->timeScale);
            if (part->motion.GetMotion())
                part->motion.Update();
        }
        body.UpdateAttach();
        body.UpdateMatrices();
        head->link.Follow(*head);
        head->UpdateMatrices();
        for (gm01d2* arm : arms) {
            arm->link.Follow(*arm);
            arm->UpdateMatrices();
            arm->ApplyBoneLinks(0);
        }
        tail->link.Follow(*tail);
        tail->UpdateMatrices();
        tail->ApplyBoneLinks(0);
        int copied = 0;
        for (gm01d2* arm : arms)
            copied += CopyBonePairs(*arm, arm->Bones(), body);
        copied += CopyBonePairs(*tail, gm01d4::kBones, body);
        if (copied > 0)
            body.UpdateBoneMatrices();
        body.expression.Update();
        benchmark::DoNotOptimize(body.UpdateAttackHits());
    }
}
BENCHMARK(BM_Gm01d0Frame_PartFloor);

void BM_Gm01d0UpdateMatrices(benchmark::State& state)
{
    cBodyBench b;
    if (b.body == nullptr) {
        state.SkipWithError("no body");
        return;
    }
    for (auto _ : state)
        b.body->UpdateMatrices();
}
BENCHMARK(BM_Gm01d0UpdateMatrices);

} // namespace
