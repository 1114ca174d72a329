#pragma once
// The demo model shown when the game folder has no game data: the figure of
// the demo archive ("demo.dat"), its texture bank and looping motion, with
// camera 0 on it and one light. The scene frame calls Frame once a frame;
// the model's items draw through the pass list like any model's.

#include "model/MotFile.h"
#include "model/cModel.h"
#include "model/cMotion.h"

#include <cstddef>

// One figure of the demo archive: the model set up from its members, the
// motion looping on it.
class cDemoFigure {
public:
    cDemoFigure() = default;
    ~cDemoFigure() { Release(); }
    cDemoFigure(const cDemoFigure&) = delete;
    cDemoFigure& operator=(const cDemoFigure&) = delete;

    // 1 when set up; 0 (with a debug message, nothing kept) when a member
    // is missing or refused. The pack must outlive the figure.
    int Setup(const void* pack, std::size_t size);
    // The motion's frame, the matrices and the submission of the items
    // through the current camera.
    void Step();
    void Release();
    int IsSetUp() const { return setUp_; }
    cModel& Model() { return model_; }

private:
    cModel model_;
    cMotion motion_;
    MotFile file_;
    int setUp_ = 0;
};

namespace DemoModel {

// The archive image to show (it must stay valid while the demo runs); null
// forgets it. Frame sets the model up from it the first time (a refused
// pack is not tried again until the next SetPack).
void SetPack(const void* pack, std::size_t size);
// Sets the model up when a pack is given and it is not yet up: 1 when
// running, 0 (with a debug message, nothing kept) when a member is missing
// or refused.
int Start();
// One frame: camera 0, the light and the figure's step. Nothing without a
// running demo.
void Frame();
// Releases the model and its motion; the pack stays given.
void Stop();
int Running();
// The frames shown since Start.
int FrameCount();
// Camera 0 on the figure, made current, and the one light.
void PlaceCameraAndLight();

} // namespace DemoModel
