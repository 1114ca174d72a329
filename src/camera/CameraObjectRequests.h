#pragma once
// What objects ask of the game camera from their phases (any worker): each
// request is kept until the game camera takes it as its next update starts,
// where it becomes the camera's own one-frame override. No object writes
// into the camera.
//
// Threads: Ask from any worker (the last request before a take wins); Take
// on the camera's task.

namespace CameraObjectRequests {

// The follow distance for the camera's next frame.
void AskDistance(float distance);
// The distance asked since the last take (and forgets it), or false.
bool TakeDistance(float* distance);
// Forgets every request (a scene start, the tests).
void Reset();

} // namespace CameraObjectRequests
