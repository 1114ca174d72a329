/*
 * Gives the motion player tests a model with a motion bound to it. A test calls Build, which
 * writes the model image, sets up the model from it and then binds the motion to that model.
 * TearDown releases in the opposite order, the motion before the model it points to.
 */
#pragma once
// A small posed model with a motion player bound to it, for the tests of the
// motion players.

#include "model/ModelFixture.h"
#include "model/MotionTestSupport.h"

#include "fixtures/motion/MotionModel.h"
#include "model/cModel.h"
#include "model/cMotion.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace motion_test {

// Samples v(f) for f = 0 .. frames - 1.
template <typename F>
fixtures::MotCurveSpec Samples(int bone, int channel, int frames, F&& v)
{
    std::vector<float> s;
    for (int f = 0; f < frames; ++f)
        s.push_back(v(f));
    return fixtures::MotFloatCurve(bone, channel, s);
}

struct cMotionPlayerTest : ::testing::Test {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    // Declared before the model, so the bytes passed to Setup are destroyed after it.
    fixtures::WmbImage image;
    cModel model;
    cMotion motion;

    void SetUp() override { ASSERT_TRUE(env.ready); }
    void TearDown() override
    {
        motion.Release();
        model.Release();
    }
    void Build(int bones, const std::vector<std::pair<int, int>>& partners = {}, bool cursors = true)
    {
        Build(fixtures::MotionTestModel(bones, partners), cursors);
    }
    void Build(const fixtures::WmbModel& m, bool cursors = true)
    {
        image = fixtures::WriteWmb(m);
        // A failure returns from Build before Bind, but the calling test body goes on.
        ASSERT_EQ(model.Setup(image.bytes.data(), image.bytes.size(), bank.bytes.data(), bank.bytes.size(),
                              ObjManager::BuildContext()),
                  1);
        // Without cursors the motion gets a null heap.
        motion.Bind(&model, cursors ? &env.heap : nullptr);
    }
    cModelNode& Bone(int id) { return *model.GetBone(id); }
};

} // namespace motion_test
