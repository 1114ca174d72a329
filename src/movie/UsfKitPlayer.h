#pragma once
// Our movie kit's player: the header analysis and then playback of a movie
// file on a decode thread of its own. "@SFV" (and "@ALP", whose luminance
// is the alpha plane) go through the MPEG decoder into a short frame queue;
// "@SFA" channel 0 goes through the ADX or HCA decoder into one voice. The
// clock is that voice's played samples (a steady clock when the movie has
// no sound, or once its sound has ended); a frame is due once its time is
// reached, and an older due frame is dropped for a newer one.

#include "movie/MovieSoundOut.h"
#include "movie/MovieSource.h"
#include "movie/MovieKit.h"

#include <memory>

class cUsfKitPlayer;

struct UsfKitSettings {
    // The sound out of each player; null (or one that does not open) plays
    // the movie without sound.
    std::unique_ptr<cMovieSoundOut> (*soundOut)() = nullptr;
    // Bytes of the input ring when streaming from a file.
    std::size_t ringBytes = 4u << 20;
    // Played samples that do not move for this long while playing mean the
    // sound output is not running: the steady clock takes over.
    double stalledSoundSeconds = 1.0;
};

class cUsfMovieKit final : public cMovieKit {
public:
    explicit cUsfMovieKit(const UsfKitSettings& settings) : settings_(settings) {}
    std::uint32_t GetVersion() const override { return kMovieKitVersion; }
    int Initialise() override { return 1; }
    void Finalise() override {}
    cMovieKitPlayer* CreatePlayer() override;
    void DestroyPlayer(cMovieKitPlayer* player) override;

private:
    UsfKitSettings settings_;
};

// A player over a source, reading its header already.
std::unique_ptr<cMovieKitPlayer> CreateUsfKitPlayer(std::unique_ptr<cMovieSource> source,
                                                    std::unique_ptr<cMovieSoundOut> sound,
                                                    const UsfKitSettings& settings);

// Installs our kit with the sound going to the cue runtime's mixer.
void MovieKitStartup();
void MovieKitShutdown();
