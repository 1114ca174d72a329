/*
 * Builds the surroundings a test needs in SetUp and takes them down in TearDown. The room comes
 * first, then the base world, the player behind gPlayer, and the named packs, which must be
 * started before Register adds to them. MakePieces then makes an object, gives it a pack built in
 * memory and runs its Init. The player's fields work both ways: a test writes the ones that the
 * object's questions are answered from, and reads the ones that its offers count up. Slow motion
 * and the time scale channels are static state, so they are put back at the end.
 */
#pragma once
// The shattering objects' world: the small gimmicks' world in a box of
// half size 3 (its floor at y -3), a player that counts the use offers,
// the packs "gm0205.dat", "gm0228.dat" and "gm0229.dat" found by name, and
// the objects made on their piece model of n bones.

#include "hw/memory/HwHeapOs.h"
#include "obj/cRoomObj.h"

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "fixtures/motion/GimmickPackWriter.h"
#include "fixtures/motion/MotWriter.h"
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
    // Kind 3 is answered from the field, and any other kind is refused whatever the field says.
    int CanStartInteraction(int kind) override { return kind == 3 ? free : 0; }
    int ArePairedPropsIdle() const override { return propsIdle; }
    int InteractionPhase() const override { return phase; }
    int phase = 0;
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

// One curve that is 0 in each frame: the motion moves nothing and serves for its length. The count
// is stored in 16 bits, so it must stay below 65536.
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
    // For two rotations the sum is 1 + 2 cos(angle): 3 gives an angle of 0, and 1 gives a quarter
    // turn. Rounding can push the cosine just past 1, where acos would return NaN, hence the
    // clamp. Matrices with a scale in them would give a wrong angle.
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
        // Filled before the base SetUp runs, so that the base finds this box as its room.
        room = shatter_test::Box();
        SmallGimmickTest::SetUp();
        user.Position() = D3DXVECTOR4(0.0f, 0.0f, -2.0f, 1.0f);
        gPlayer = &user;
        named.Start();
        for (const auto& [id, name] : {std::pair{0x50205u, "gm0205.dat"}, {0x50228u, "gm0228.dat"}, {0x50229u, "gm0229.dat"}})
            Register(name, fixtures::ShatterPack(id));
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
    // A pack found by name (taken back with the named packs).
    void Register(const char* name, fixtures::Bytes bytes)
    {
        named.registered.push_back(std::move(bytes));
        fixtures::Bytes& b = named.registered.back();
        // The registry gets the address of the stored bytes, not of the parameter, which ends with
        // this call. A failed ASSERT leaves this function alone; the caller goes on.
        ASSERT_EQ(FileRegistry::Add(b.data(), static_cast<std::uint32_t>(b.size()), name), 1);
    }
    template <class T>
    T* MakePieces(std::uint32_t id, int bones = 17, int variant = 0)
    {
        auto* g = Make<T>(id);
        if (g == nullptr)
            return nullptr;
        g->variant = variant;
        std::vector<fixtures::DatMember> members = {{"m", "wmb", fixtures::WriteWmb(fixtures::ShatterPieceModel(bones)).bytes, false},
                                                    {"m", "wtb", bank.bytes, false},
                                                    {"m", "col", collision, false}};
        packs.push_back(fixtures::BuildDat(members));
        g->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        // The variant and the pack are in place before Init. Null means that either the making or
        // Init failed.
        return g->Init() == 1 ? g : nullptr;
    }
    static bool Shown(cModel& g, int mesh) { return (g.GetMesh(mesh)->GetFlags() & cModelMesh::kShown) != 0; }
    static bool CollisionOff(cRoomObj& g)
    {
        // False also stands for an object without a hit mesh, so a test that expects false doesn't
        // prove that a mesh exists.
        return g.GetHitMesh() != nullptr && g.GetHitMesh()->TestFlags(cRoomObj::kMeshDisabled);
    }
};
