#pragma once
// The developer key "[DEV_EPILOGUE] 1" (this project's own): once play
// begins the epilogue presentation's data is requested, and once it is in
// the presentation starts, fed the frame count as its time every frame.
// The log shows "[DevEpilogue] started" (or "[DevEpilogue] no data" after
// 600 frames without it) and every 60 frames the time and the stage.

namespace DevEpilogue {

void Configure();
// Once a frame in the UI pre-frame step, before the presentation's update.
void Step();
void End();

} // namespace DevEpilogue
