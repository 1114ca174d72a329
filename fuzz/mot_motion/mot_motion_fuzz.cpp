// ".mot" motion: make the view as the pack lookup does, evaluate every
// record at the edge frames with and without cursors, ask every query, and
// play it a few updates on an 8-bone model with and without key cursors.
// Nothing may read outside the input.

#include "camera/CameraManager.h"
#include "fixtures/motion/MotionModel.h"
#include "fixtures/motion/MotionSweep.h"
#include "model/ModelFixture.h"
#include "model/MotFile.h"
#include "model/cModel.h"
#include "model/cMotion.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Set up once for the whole run: the model is only posed per input.
struct cStage {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage image = fixtures::WriteWmb(fixtures::MotionTestModel(8, {{1, 2}, {2, 1}, {3, 4}, {4, 3}, {5, 99}}));
    cModel model;
    bool ready = false;
    ~cStage() { model.Release(); }
    cStage()
    {
        MotInitHalfTable();
        CameraManager::Init();
        CameraManager::SetCurrentCamera(0);
        ready = env.ready && model.Setup(image.bytes.data(), image.bytes.size(), bank.bytes.data(), bank.bytes.size(),
                                         ObjManager::BuildContext()) == 1;
    }
};

cStage* stage = nullptr;

} // namespace

// The stage is built before the first input, so that no input's run carries
// the set-up's allocations, and taken down at exit before the leak check.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    stage = new cStage;
    std::atexit([] {
        delete stage;
        stage = nullptr;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly `size` bytes, so ASan sees any read past the end.
    std::vector<std::uint8_t> file(data, data + size);
    const MotFile motion = MotFile::Make(file.data(), file.size());
    fixtures::SweepMotion(motion);
    if (!motion || !stage->ready)
        return 0;
    for (const bool cursors : {false, true}) {
        stage->model.ResetPose();
        cMotion player;
        player.Bind(&stage->model, cursors ? &stage->env.heap : nullptr);
        fixtures::PlayMotion(player, motion);
        player.Release();
    }
    return 0;
}
