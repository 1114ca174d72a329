/*
 * Steps one movie through waiting, playing and done, one call per frame, with the state in file
 * statics. While waiting, each call retries Start until the table has entries and movies are
 * enabled. While playing, it polls the movie and logs a picture when the texture of plane 0
 * changes. Done is final for the process.
 */
#include "app/AppEnvMovie.h"

#include "movie/MoviePlanes.h"
#include "scene/MovieFront.h"
#include "scene/MovieList.h"
#include "sound/MovieFront.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr const char* kMovieVariable = "ZORVANE_MOVIE";

enum eStage { kWaiting, kPlaying, kDone };

eStage gStage = kWaiting;
std::uint32_t gMovie = 0;
const cTextureBank* gShown = nullptr;

// The developer's movie plays whether or not the window has the focus (a
// headless run never has it).
bool AlwaysActive() { return true; }

// Once the movie table is loaded and the scene lets movies play: the entry
// started, or the reason not.
void Start(const char* name)
{
    if (MovieList::Count() == 0 || !MovieFront::Enabled())
        return;
    // Set ahead of the two checks that can fail, so a failure is reported once and not retried;
    // only a successful start moves on to kPlaying.
    gStage = kDone;
    if (!MovieList::FindByName(name)) {
        std::fprintf(stderr, "zorvane: movie %s is not in the movie table\n", name);
        return;
    }
    gMovie = MovieFront::StartByNameNow(name, nullptr, kMovieStopAtEnd);
    if (!gMovie) {
        std::fprintf(stderr, "zorvane: movie %s does not play\n", name);
        return;
    }
    MovieFront::SetActiveQuery(AlwaysActive);
    // The picture present at the start counts as already shown, so logging begins with the first
    // change.
    gShown = MovieFrontGetPicture(gMovie, 0);
    gStage = kPlaying;
    std::fprintf(stderr, "zorvane: movie %s started\n", name);
}

} // namespace

void AppEnvMovieStep()
{
    const char* name = std::getenv(kMovieVariable);
    if (!name || !*name || gStage == kDone)
        return;
    if (gStage == kWaiting) {
        Start(name);
        return;
    }
    std::int32_t frame = 0;
    if (!MovieFrontGetFrame(frame, gMovie)) {
        std::fprintf(stderr, "zorvane: movie ended\n");
        MovieFront::SetActiveQuery(nullptr);
        gStage = kDone;
        gMovie = 0;
        gShown = nullptr;
        return;
    }
    const cTextureBank* y = MovieFrontGetPicture(gMovie, 0);
    // A new frame is recognised by plane 0 coming from another texture bank; the same pointer
    // skips reading and hashing the planes.
    if (y == gShown)
        return;
    gShown = y;
    std::vector<std::uint8_t> planes[3];
    for (int p = 0; p < 3; ++p)
        MovieReadPlane(MovieFrontGetPicture(gMovie, p), &planes[p]);
    std::fprintf(stderr, "zorvane: movie frame %d %08x\n", frame, MoviePictureHash(planes, 3));
}
