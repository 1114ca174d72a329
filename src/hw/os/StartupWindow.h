#pragma once
// The splash picture shown while start-up loads. A thread of its own picks
// and decodes the picture; the window itself is made, painted and destroyed
// on the main thread (Update and Close), as the window system requires.

#include <cstddef>
#include <cstdint>
#include <string>

namespace Hw {
namespace StartupWindow {

// Room for an absolute folder (the splash folder is resolved against the
// working folder).
constexpr std::size_t kFolderSize = 1024;
constexpr std::size_t kPatternSize = 512;
// The picture changes every this many milliseconds of system up-time.
constexpr std::uint32_t kPictureIntervalMs = 15000;

// 1, or 0 when the thread cannot be made. Does nothing (1) when already
// started or when folder or pattern is null. The thread looks in fallback
// (when given) if folder has no matching picture.
int Start(const char* folder, const char* pattern, const char* fallback = nullptr);
// Main thread: shows the window once the picture is ready and repaints it.
// Start-up calls it between its steps.
void Update();
// Main thread: stops the thread and removes the window. Harmless when not
// started.
void Close();
int IsStarted();
int IsWindowShown();

// The path of the picture for an up-time: file (upTimeMs / 15000) mod n of
// the matching files in sorted order. Empty when there is none.
std::string ChoosePicture(const std::string& folder, const std::string& pattern, std::uint32_t upTimeMs);
// Backslashes become slashes and repeated separators one.
std::string HostPath(const char* path);

} // namespace StartupWindow
} // namespace Hw
