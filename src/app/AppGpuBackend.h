#pragma once
// The backend the program's device renders with: OpenGL on the main
// window's context when one can be made, else the reference backend (which
// draws nothing) with a message. ZORVANE_GPU=reference picks the reference
// backend outright, ZORVANE_GPU=opengl (or no value) the OpenGL one; any
// other value picks OpenGL and says so on standard error.
// ZORVANE_NO_PIXELS=1 makes the reference backend skip its copies and
// uploads (runs that read only the log; the log is the same).

#include "platform/gpu/GpuCommand.h"

#include <memory>
#include <string>

constexpr const char* kGpuBackendVariable = "ZORVANE_GPU";
constexpr const char* kNoPixelsVariable = "ZORVANE_NO_PIXELS";

// Whether a ZORVANE_GPU value asks for OpenGL; for a value that names no
// backend, *complaint gets the line that says what was chosen and why.
bool GpuValueWantsGl(const char* value, std::string* complaint);
// Whether windows should be made with a GL surface; the complaint about an
// unknown value goes to standard error once.
bool AppWantsGlBackend();
// The device factory's backend maker; main thread (it makes the context current there).
std::shared_ptr<cGpuBackend> AppMakeGpuBackend();
