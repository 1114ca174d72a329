#pragma once
// The drones' tests' fixture: a fresh world (DroneWorld.h) for each test,
// with the drones' pack and the packs it loads chosen by the test class,
// and the cameras set up afresh (a view a test placed does not carry over).

#include "enemy/em0010/DroneWorld.h"

#include "camera/CameraManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace em0010test {

// The hover shot's glow (the object's first effect) started, then the
// action entered at the step and run one frame: the first effects left
// (-1 when the glow did not start).
inline int FirstEffectsAfter(em0010& e, std::int32_t action, std::int32_t step = 0)
{
    e.timeScale = 1.0f;
    e.SetAction(0, em0010::kActHoverShoot, 0, 0);
    e.RunAction();
    if (e.motionEffects.effectA.Count() != 1)
        return -1;
    e.SetAction(0, action, step, 0);
    e.RunAction();
    return e.motionEffects.effectA.Count();
}

class Em0010Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        world = std::make_unique<cDroneWorld>(DronePack(), [this](std::uint32_t id) { return Loaded(id); });
        ASSERT_TRUE(world->ready);
        ASSERT_EQ(CameraManager::Init(), 1);
    }
    void TearDown() override
    {
        world.reset();
        CameraManager::Release();
    }

    // Whether the world loads the object pack of the id (all of them).
    virtual bool Loaded(std::uint32_t id) { return id != 0; }
    // "em0013.dat" as the world loads it.
    virtual fixtures::Bytes DronePack() { return demodata::Em0013Pack(); }

    static em0010* Drone(std::uint32_t id, std::int32_t variant, const D3DXVECTOR4& at, std::uint32_t startMode = 0,
                         std::uint32_t spawnFlags = 0, std::uint32_t deathWord = 0)
    {
        return cDroneWorld::Drone(id, variant, at, startMode, spawnFlags, deathWord);
    }
    static cGameObj* Player(const D3DXVECTOR4& at) { return cDroneWorld::Player(at); }
    static void Step(cObj& o) { cDroneWorld::Step(o); }

    std::unique_ptr<cDroneWorld> world;
};

} // namespace em0010test
