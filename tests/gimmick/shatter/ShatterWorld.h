#pragma once
// The shattering objects' world: the small gimmicks' world in a box of
// half size 3 (its floor at y -3), a player that counts the use offers,
// and the objects made on a model of n bones whose pieces (bones 1 and
// up) hang off bone 0 one unit above it, with sixteen meshes and the
// named packs "gm0205.dat", "gm0228.dat" and "gm0229.dat" of short
// motions.

#include "hw/memory/HwHeapOs.h"
#include "obj/cRoomObj.h"

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "hit/cHitScr.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/SlowMotionManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace shatter_test {

struct cUsePlayer : cGimmickTestPlayer {
    void OfferUsePrompt(cGameObj*) override { ++useOffers; }
    void OfferUsePrompt129(cGameObj*) override { ++use129; }
    void OfferUsePrompt129Alt2(cGameObj*) override { ++use129Alt2; }
    int CanStartInteraction(int kind) override { return kind == 3 ? free : 0; }
    int ArePairedPropsIdle() const override { return propsIdle; }
    int free = 1;
    int propsIdle = 1;
    int useOffers = 0, use129 = 0, use129Alt2 = 0;
};

inline fixtures::Bytes Box()
{
    fixtures::ColBlockSpec spec;
    effectobj_test::AddInwardBox(spec, 3.0f);
    return fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
}

inline fixtures::Bytes Motion(int frames)
{
    fixtures::MotSpec mot;
    mot.frameCount = static_cast<std::uint16_t>(frames);
    mot.curves.push_back(fixtures::MotFloatCurve(0, 1, std::vector<float>(static_cast<std::size_t>(frames), 0.0f)));
    return fixtures::WriteMot(mot);
}

// The angle of the rotation between the two matrices' upper 3x3.
inline float TurnBetween(const D3DXMATRIX& a, const D3DXMATRIX& b)
{
    float trace = 0.0f;
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            trace += a(i, k) * b(i, k);
    return std::acos(std::fmax(-1.0f, std::fmin(1.0f, (trace - 1.0f) * 0.5f)));
}

inline D3DXVECTOR3 At(const D3DXMATRIX& m)
{
    return D3DXVECTOR3(m._41, m._42, m._43);
}

} // namespace shatter_test

struct ShatterTest : SmallGimmickTest {
    shatter_test::cUsePlayer user;
    gimmicktest::cNamedPacks named;

    void SetUp() override
    {
        room = shatter_test::Box();
        SmallGimmickTest::SetUp();
        user.Position() = D3DXVECTOR4(0.0f, 0.0f, -2.0f, 1.0f);
        gPlayer = &user;
        named.Start();
        std::vector<fixtures::DatMember> family;
        for (int n = 0; n <= 5; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "gm0205_%03d.mot", n);
            family.push_back({name, "mot", shatter_test::Motion(4), false});
        }
        named.Add("gm0205.dat", family);
        std::vector<fixtures::DatMember> own = family;
        own.push_back({"gm0228_000.mot", "mot", shatter_test::Motion(4), false});
        own.push_back({"gm0228_001.mot", "mot", shatter_test::Motion(4), false});
        named.Add("gm0228.dat", own);
        named.Add("gm0229.dat", family);
        SlowMotionManager::Init();
    }
    void TearDown() override
    {
        SlowMotionManager::Init();
        TimeScaleManager::ResetChannelValue(1);
        TimeScaleManager::ResetChannelValue(2);
        TimeScaleManager::RecomputeGroups();
        named.Stop();
        SmallGimmickTest::TearDown();
    }
    // The model of `bones` bones: bone 0 at the origin, the others one unit
    // above it, sixteen meshes.
    static fixtures::WmbModel PieceModel(int bones)
    {
        fixtures::WmbModel m = fixtures::MotionTestModel(bones);
        for (std::size_t i = 1; i < m.bones.size(); ++i) {
            m.bones[i].parent = 0;
            m.bones[i].relative[0] = m.bones[i].absolute[0] = 0.0f;
            m.bones[i].relative[1] = m.bones[i].absolute[1] = 1.0f;
        }
        while (m.meshes.size() < 16) {
            m.meshes.push_back(m.meshes[0]);
            m.meshes.back().name = "mesh" + std::to_string(m.meshes.size());
        }
        return m;
    }
    template <class T>
    T* MakePieces(std::uint32_t id, int bones = 17, int variant = 0)
    {
        auto* g = Make<T>(id);
        if (g == nullptr)
            return nullptr;
        g->variant = variant;
        std::vector<fixtures::DatMember> members = {{"m", "wmb", fixtures::WriteWmb(PieceModel(bones)).bytes, false},
                                                    {"m", "wtb", bank.bytes, false},
                                                    {"m", "col", collision, false}};
        packs.push_back(fixtures::BuildDat(members));
        g->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        return g->Init() == 1 ? g : nullptr;
    }
    static bool Shown(cModel& g, int mesh) { return (g.GetMesh(mesh)->GetFlags() & cModelMesh::kShown) != 0; }
    static bool CollisionOff(cRoomObj& g)
    {
        return g.GetHitMesh() != nullptr && g.GetHitMesh()->TestFlags(cRoomObj::kMeshDisabled);
    }
};
