#include "sound/cMovieSlot.h"

int cMovieSlot::FinishStart(const MovieSettings& settings)
{
    if (settings.flags & kMovieStartPaused)
        control_.flags |= kMoviePause;
    player_.SetControl(control_);
    player_.GetStatus(status_);
    active_ = 1;
    return 1;
}

int cMovieSlot::StartFromFile(const char* fileName, const MovieSettings& settings, Hw::cHeap* heap, int mode)
{
    if (!player_.StartFromFile(fileName, settings, heap, mode))
        return 0;
    return FinishStart(settings);
}

int cMovieSlot::StartFromParams(std::uint32_t a, std::uint32_t b, const MovieSettings& settings, Hw::cHeap* heap,
                                int mode)
{
    if (!player_.StartFromParams(a, b, settings, heap, mode))
        return 0;
    return FinishStart(settings);
}

void cMovieSlot::Update()
{
    if (active_)
        player_.Update();
}

void cMovieSlot::Release()
{
    active_ = 0;
    id_ = 0;
    player_.Reset();
    status_ = {};
    control_ = {};
}

void cMovieSlot::Sync()
{
    if (!active_)
        return;
    player_.FrameStep();
    player_.GetStatus(status_);
    player_.SetControl(control_);
    if (player_.IsFinished())
        Release();
}

void cMovieSlot::SetPause(int on)
{
    if (!active_)
        return;
    if (on)
        control_.flags |= kMoviePause;
    else
        control_.flags &= ~kMoviePause;
}

int cMovieSlot::IsPaused() const { return active_ && (control_.flags & kMoviePause) ? 1 : 0; }

void cMovieSlot::RequestStop()
{
    if (active_)
        control_.flags |= kMovieStop;
}

void cMovieSlot::SetVolume(float decibels)
{
    if (active_)
        control_.volume = decibels;
}

namespace {

// Frames over a frame rate in thousandths of frames per second, in seconds;
// 0 when the rate is not known.
int FramesToSeconds(const MovieStatus& status, std::uint32_t frames, float& out)
{
    if (!(status.infoFlags & 1) || status.frameRate == 0)
        return 0;
    out = static_cast<float>(frames) / static_cast<float>(status.frameRate) * 1000.0f;
    return 1;
}

} // namespace

int cMovieSlot::GetLength(float& out) const { return FramesToSeconds(status_, status_.frameCount, out); }

int cMovieSlot::GetPosition(float& out) const { return FramesToSeconds(status_, status_.frame, out); }

int cMovieSlot::UsesSource(const Hw::cHeap* heap) const { return active_ ? player_.UsesSource(heap) : 0; }

std::uint8_t* cMovieSlot::GetPicturePlane(int plane) const
{
    return active_ ? player_.GetPicturePlane(plane) : nullptr;
}

void cMovieSlot::SetPlayerFlag(int value)
{
    if (active_)
        player_.SetKitFlag(value);
}

int cMovieSlot::QueryExtra(const void* object) const { return active_ ? player_.QueryExtra(object) : 0; }
