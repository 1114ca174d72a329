/*
 * Drives one movie through its player by exchanging two blocks: status comes out, control goes in.
 * The pause, stop and volume calls change only the control copy, which reaches the player at the
 * next Sync, and length and position come from the status read there. Sync also empties the slot
 * once the player has closed.
 */
#include "sound/cMovieSlot.h"

#include "hw/debug/HwDebug.h"

int cMovieSlot::StartFromFile(const char* fileName, const MovieSettings& settings, Hw::cHeap* heap, int mode)
{
    const MovieOpenOptions options{static_cast<std::int32_t>(settings.width),
                                   static_cast<std::int32_t>(settings.height), settings.flags};
    if (!player_.OpenFile(fileName, options, heap, mode))
        return 0;
    if (settings.flags & kMovieStartPaused)
        control_.SetBits(kMoviePause);
    player_.SetControl(control_);
    player_.GetStatus(status_);
    // Set last, because the sound job's Update enters the player as soon as it reads 1 here.
    active_ = 1;
    return 1;
}

// Movies play from their files only.
int cMovieSlot::StartFromParams(std::uint32_t, std::uint32_t, const MovieSettings&, Hw::cHeap*, int)
{
    HwDebugPrint("[Movie] no movie data in memory to start from");
    return 0;
}

void cMovieSlot::Update()
{
    if (active_)
        player_.Update();
}

void cMovieSlot::Release()
{
    // Cleared before the player closes, so an Update that starts later leaves the player alone.
    active_ = 0;
    id_ = 0;
    player_.Close();
    status_ = {};
    control_ = {};
}

void cMovieSlot::Sync()
{
    if (!active_)
        return;
    player_.Refresh();
    player_.GetStatus(status_);
    player_.SetControl(control_);
    if (player_.IsClosed())
        Release();
}

void cMovieSlot::SetPause(int on)
{
    if (!active_)
        return;
    if (on)
        control_.SetBits(kMoviePause);
    else
        control_.ClearBits(kMoviePause);
}

// Reports the pause that was asked for, which the player learns of only at the next Sync.
int cMovieSlot::IsPaused() const { return active_ && control_.TestBits(kMoviePause) ? 1 : 0; }

void cMovieSlot::RequestStop()
{
    if (active_)
        control_.SetBits(kMovieStop);
}

void cMovieSlot::SetVolume(float decibels)
{
    if (active_)
        control_.SetValue(decibels);
}

namespace {

// Frames over a frame rate in thousandths of frames per second, in seconds;
// 0 when the rate is not known.
int FramesToSeconds(const MovieStatus& status, std::int32_t frames, float& out)
{
    // On a 0 return, out keeps its old value.
    if (!status.TestBits(kMovieInfoRead) || status.frameRateMilli <= 0)
        return 0;
    // 300 frames at 29970 give 300 / 29970 * 1000, about 10.01 seconds.
    out = static_cast<float>(frames) / static_cast<float>(status.frameRateMilli) * 1000.0f;
    return 1;
}

} // namespace

int cMovieSlot::GetLength(float& out) const { return FramesToSeconds(status_, status_.totalFrames, out); }

int cMovieSlot::GetPosition(float& out) const { return FramesToSeconds(status_, status_.frameNumber, out); }

int cMovieSlot::UsesSource(const Hw::cHeap* heap) const { return active_ ? player_.UsesSource(heap) : 0; }

const cTextureBank* cMovieSlot::GetPicturePlane(int plane) const
{
    return active_ ? player_.GetPlane(plane) : nullptr;
}

void cMovieSlot::SetPlayerFlag(int value)
{
    if (active_)
        player_.SetKitFlag(value);
}

int cMovieSlot::QueryExtra(const void*) const { return 0; }
