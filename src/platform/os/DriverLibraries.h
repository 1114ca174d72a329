#pragma once
// The graphics driver libraries a window system or GL loads into the process.

namespace Platform {

// Keeps every loaded GL driver library (Mesa's, its DRI and gallium drivers,
// LLVM, the GL and EGL dispatch) mapped until the process ends. Called
// wherever a driver may first have been loaded (SDL's start-up, a GL window
// or context, an EGL display): a window system that unloads them again at
// shut-down would leave their late allocations in no known module, where
// the leak checker can neither trace nor excuse them. The leak excuses for
// these libraries (and the D-Bus client SDL connects through) sit beside it.
void PinDriverLibraries();

} // namespace Platform
