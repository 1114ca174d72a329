#pragma once
// A posed model set up once per fuzz run, for targets that play motion data
// on bones: `bones` chained bones with the given mirror partners.

#include "camera/CameraManager.h"
#include "camera/CameraModelHooks.h"
#include "fixtures/motion/MotionModel.h"
#include "model/ModelFixture.h"
#include "model/MotFile.h"
#include "model/cModel.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace fuzzstage {

struct cModelStage {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage image;
    cModel model;
    bool ready = false;
    ~cModelStage() { model.Release(); }
    cModelStage(int bones, const std::vector<std::pair<int, int>>& partners)
        : image(fixtures::WriteWmb(fixtures::MotionTestModel(bones, partners)))
    {
        MotInitHalfTable();
        CameraManager::Init();
        InstallCameraModelHooks();
        CameraManager::SetCurrent(0);
        ready = env.ready && model.Setup(image.bytes.data(), image.bytes.size(), bank.bytes.data(), bank.bytes.size(),
                                         ObjManager::BuildContext()) == 1;
    }
};

// The program's stage.
inline cModelStage* gStage = nullptr;

// Builds the stage before the first input, so that no input's run carries
// the set-up's allocations, and takes it down at exit before the leak check.
inline void MakeStage(int bones, const std::vector<std::pair<int, int>>& partners)
{
    gStage = new cModelStage(bones, partners);
    std::atexit([] {
        delete gStage;
        gStage = nullptr;
    });
}

} // namespace fuzzstage
