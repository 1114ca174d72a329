#pragma once
// Objects made through the factory table on the model tests' heap, each
// given a three-bone model (and a motion of n frames) as its own pack, and
// destroyed when the test ends.

#include "model/ModelFixture.h"

#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/cObj.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

struct ObjClassFixture : ::testing::Test {
    model_test::cModelEnvironment env;
    std::vector<cObj*> objects;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage wmb = fixtures::WriteWmb(fixtures::MotionTestModel(3));
    std::vector<fixtures::Bytes> packs;

    void SetUp() override { ASSERT_TRUE(env.ready); }
    void TearDown() override
    {
        for (cObj* o : objects)
            o->Destroy(true);
    }
    template <typename T = cObj>
    T* Make(std::uint32_t id)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        objects.push_back(o);
        return dynamic_cast<T*>(o);
    }
    // The three-bone model (and a motion when frames > 0) as the own pack.
    void GiveModel(cObj& o, int frames = 0)
    {
        std::vector<fixtures::DatMember> files = {{"m", "wmb", wmb.bytes, false}, {"m", "wtb", bank.bytes, false}};
        if (frames > 0) {
            fixtures::MotSpec mot;
            mot.frameCount = static_cast<std::uint16_t>(frames);
            mot.curves.push_back(fixtures::MotFloatCurve(0, 0, std::vector<float>(frames, 1.0f)));
            files.push_back({"m", "mot", fixtures::WriteMot(mot), false});
        }
        packs.push_back(fixtures::BuildDat(files));
        o.ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
    }
};
