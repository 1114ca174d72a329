#pragma once
// The scene clock: frames and game time of the current scene. The play and
// loading frames count update frames and game time, the render pass list
// counts draw frames; SceneManager::Init clears all but the draw count.

namespace SceneClock {

struct cClock {
    int updateFrames;
    int drawFrames;
    float updateFramesFloat;
    float gameTime;
};

const cClock& Get();
void Clear();
void AddUpdateFrame();
void AddGameTime(float scale);
void AddDrawFrame();

} // namespace SceneClock
