#pragma once
// The object manager over layouts registered from memory: the game heaps,
// the graphics layer on the reference backend (vertex pools, banks), the
// layout cache and IdWorkManager; scenes of fixture nodes.

#include "WorkTestSupport.h"

#include "file/archive/ByteLoad.h"
#include "hw/app/GameFlags.h"
#include "hw/graphic/HwVertexPool.h"
#include "render/cFixedList.h"
#include "ui/element/HudLayerFilter.h"
#include "ui/layout/IdGroupTable.h"
#include "ui/layout/IdWorkManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace manager_test {

constexpr int kKind = kIdKindSubScreen;

// n root nodes numbered 1..n with order keys n..1 (so the list holds them
// backwards of the scene).
inline fixtures::IddScene Roots(std::uint32_t id, int n)
{
    fixtures::IddScene s{id, {}, {}};
    for (int i = 0; i < n; ++i) {
        fixtures::IddNode node;
        node.number = static_cast<std::uint32_t>(i + 1);
        node.order = n - i;
        node.self = static_cast<std::int16_t>(i);
        s.nodes.push_back(node);
    }
    return s;
}

class cManager : public work_test::cPatternCache {
protected:
    void SetUp() override
    {
        cPatternCache::SetUp();
        GameFlags::ClearWords(2, 1);
        HudLayerFilter::SetMode(HudLayerFilter::kInitialMode);
        ASSERT_EQ(IdWorkManager::Startup(), 1);
    }
    void TearDown() override
    {
        IdWorkManager::Shutdown();
        IdWorkManager::SetWorkers(nullptr);
        GameFlags::ClearWords(2, 1);
        cPatternCache::TearDown();
    }
    // A layout of these scenes registered as (kKind, number).
    int Register(int number, std::vector<fixtures::IddScene> scenes)
    {
        fixtures::IddSpec spec;
        spec.scenes = std::move(scenes);
        files.push_back(std::make_unique<fixtures::Bytes>(fixtures::WriteIdd(spec).bytes));
        return IdDataManager::RegisterData(kKind, number, files.back()->data(), files.back()->size());
    }
    static int Build(int* handle, int number, int scene, int priority = 0, int recreate = 0, int layer = 72)
    {
        return IdWorkManager::CreateGroup(handle, recreate, IdWorkManager::kListObjects, layer, kKind, number, scene,
                                          priority, 0xFFFFFFFFu, 0);
    }
    static std::vector<cIdWorkBase*> List(int list = IdWorkManager::kListObjects)
    {
        std::vector<cIdWorkBase*> out;
        const cFixedList* l = IdWorkManager::GetList(list);
        for (cFixedList::cNode* n = l->Begin(); n != l->End(); n = n->next)
            out.push_back(static_cast<cIdWorkBase*>(n->value));
        return out;
    }
    static int Number(const cIdWorkBase* o)
    {
        return static_cast<int>(ByteLoad::LE32(o->node->Header() + Idd::kNodeNumberAt));
    }
};

} // namespace manager_test
