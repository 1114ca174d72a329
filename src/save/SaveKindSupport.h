#pragma once
// What the three save-data kinds share: their container descriptor, the
// file descriptor set-up of each request, the gate every request passes,
// the waiting pattern of a storage request (poll, cancel, wait, release),
// the corrupt-contents box and the HUD notices.

#include "save/ServiceTypes.h"

#include <cstdint>

// Read flags of the kinds: no storage dialog for missing or corrupt files.
constexpr std::uint32_t kKindQuietReads = 0x3;
// Frames before a dialog that could not be posted is posted again.
constexpr int kKindRepostFrames = 60;
// The HUD messages of the kinds' notices and their question.
constexpr std::uint32_t kMessageWriteFailed = 0x1000000C;
constexpr std::uint32_t kMessageReadFailed = 0x1000000D;
constexpr std::uint32_t kMessageDeleteFailed = 0x1000000E;
constexpr std::uint32_t kMessageOtherOwner = 0x1000000F;
constexpr std::uint32_t kMessageSystemCorrupt = 0x10000010;
constexpr std::uint32_t kMessageDeleteBroken = 0x10000011;
// A storage request's status 6: the storage is gone.
constexpr std::int32_t kStatusStorageLost = 6;

// First word 0, the display and container names (UTF-16, cut to their
// fields) and the total size.
void FillContainerDesc(ServiceContainerDesc& desc, const char* displayName, const char* containerName,
                       std::uint32_t totalSize);
// Cleared, then the name, the data and the size; result 3 (nothing known
// yet) and the check callback (reads only).
void SetupFileDesc(ServiceFileDesc& desc, const char* name, void* data, std::uint32_t size,
                   ServiceCheckCallback check);

// After a kind's own check: start it, refuse it (no save folder), or
// answer 1 without starting when the storage is unusable (marked lost).
enum eKindGate : int { kGateStart, kGateRefuse, kGateUnusable };
eKindGate KindGate();

// The request's status once it finished (it is released and the handle
// cleared), or 0 while it runs.
std::int32_t KindRelease(ServiceHandle& handle);

// The corrupt-contents box with the kind's display name: true when it was
// posted; otherwise the countdown is set to post it again later.
bool KindPostCorruptBox(std::uint32_t& box, int& countdown, const char* displayName);
// -1 while the box is shown; once answered (or withdrawn) it is released
// and the answer is 0 for the first button (YES), 1 otherwise.
int KindBoxAnswer(std::uint32_t& box);

// A notice: false (nothing opened) when the HUD is required and absent.
bool KindOpenNotice(std::uint32_t message, bool requireHud);
// True once the window reports a nonzero state; it is then closed.
bool KindNoticeDone();

// The container's name is the given ASCII text.
bool ContainerNamed(const ServiceContainerDesc& desc, const char* name);
