// The model chain: bones that take their predecessors' placements step by
// step, the scatter offsets, the start orientation and the call word.

#include "EspModelPack.h"
#include "esp/EspTypeTable.h"
#include "esp/type/EspModelChain.h"
#include "obj/cObjMot.h"

#include <cmath>

namespace {

using namespace esp_test;

class EspModelChainTest : public cModelTypeTest {};

} // namespace

TEST_F(EspModelChainTest, BonesTakeTheHeadPlacementsOfEarlierSteps)
{
    // The head moves one unit along x each update; each bone's x is the
    // head's x of the step it last took.
    const struct {
        const char* what;
        float timeScale;
        int bones;
        std::vector<float> wantX; // per bone after four updates at x 1-4
    } cases[] = {
        {"time scale 1", 1.0f, 3, {4, 3, 2}},
        {"time scale 0.5: a step every second frame", 0.5f, 3, {4, 3, 1}},
        {"one bone follows alone", 1.0f, 1, {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ef2Entry e = ModelTypeEntry(4, {});
        PutF(e, Ef2::kEntryTimeScale, c.timeScale);
        auto* m = static_cast<EspModelChain*>(Run(e, c.bones));
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->boneCount, static_cast<std::uint32_t>(c.bones));
        EXPECT_EQ(m->boneOffsets, nullptr);
        m->position = D3DXVECTOR4(0, 0, 0, 1);
        m->lastHeadPosition = D3DXVECTOR4(0, 0, 0, 1);
        m->stepCounter = m->previousStepCounter = 0.0f;
        for (std::uint32_t i = 0; i < m->boneCount; ++i)
            D3DXMatrixIdentity(&m->boneMatrices[i]);
        for (int k = 1; k <= 4; ++k) {
            m->position.x = static_cast<float>(k) - m->velocity.x * m->timeScale;
            m->Update();
        }
        for (int i = 0; i < c.bones; ++i) {
            EXPECT_NEAR(m->boneMatrices[i]._41, c.wantX[static_cast<std::size_t>(i)], 1e-4f) << i;
            const cModelNode* bone = m->modelObj->GetBone(i);
            ASSERT_NE(bone, nullptr);
            EXPECT_NE(bone->flags & cModelNode::kWorldFixed, 0u);
            EXPECT_NEAR(bone->world._41, c.wantX[static_cast<std::size_t>(i)], 1e-4f) << i;
        }
        // The moving head looks along +x: yaw a quarter turn.
        EXPECT_NEAR(m->boneMatrices[0]._31, 1.0f, 1e-4f);
        Clear();
    }
}

TEST_F(EspModelChainTest, StartOrientationScatterAndCallWord)
{
    {
        SCOPED_TRACE("zero velocity: the first placement looks down");
        auto* m = static_cast<EspModelChain*>(Run(ModelTypeEntry(4, {}), 3));
        ASSERT_NE(m, nullptr);
        // Bone 2 still holds the start placement after one step: pitched a
        // quarter turn, so its y axis lies flat.
        EXPECT_NEAR(std::fabs(m->boneMatrices[2]._22), 0.0f, 1e-4f);
        EXPECT_NEAR(m->boneMatrices[0]._22, 1.0f, 1e-4f);
        Clear();
    }
    {
        SCOPED_TRACE("scatter range: offsets inside it, shifted bones moved by them");
        auto* m = static_cast<EspModelChain*>(
            Run(ModelTypeEntry(4, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5f, 0.25f, 0}), 4));
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->boneOffsets, nullptr);
        for (std::uint32_t i = 0; i < m->boneCount; ++i) {
            EXPECT_LE(std::fabs(m->boneOffsets[i].x), 0.5f);
            EXPECT_LE(std::fabs(m->boneOffsets[i].y), 0.25f);
            EXPECT_EQ(m->boneOffsets[i].z, 0.0f);
        }
        Clear();
    }
    {
        SCOPED_TRACE("WK8 11: reported, no call, the chain runs");
        auto* m = static_cast<EspModelChain*>(Run(ModelTypeEntry(4, {0, 0, 0, 0, 0, 0, 0, 0, 11}), 2));
        EXPECT_NE(lastLog.find("WK8 CALL_NO[11]が不正です。"), std::string::npos) << lastLog;
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(cEffectSystem::CountType(kEspTypeRoot), 1);
        Clear();
    }
}
