#pragma once
// The backend the program's device renders with: OpenGL on the main
// window's context when one can be made, else the reference backend (which
// draws nothing) with a message. ZORVANE_GPU=reference picks the reference
// backend outright.

#include "platform/gpu/GpuCommand.h"

#include <memory>

// Whether windows should be made with a GL surface.
bool AppWantsGlBackend();
// The device factory's backend maker; main thread (it makes the context current there).
std::shared_ptr<cGpuBackend> AppMakeGpuBackend();
