#include "app/AppEnvMovie.h"

#include "hw/memory/HwHeapLayout.h"
#include "movie/MoviePlanes.h"
#include "movie/UsfProbe.h"
#include "sound/MovieFront.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr const char* kMovieVariable = "ZORVANE_MOVIE";

std::uint32_t gMovie = 0;
const cTextureBank* gShown = nullptr;

} // namespace

void AppEnvMovieStart()
{
    const char* name = std::getenv(kMovieVariable);
    if (!name || !*name)
        return;
    int width = 0, height = 0;
    MovieSettings settings;
    if (UsfReadPictureSize(name, &width, &height)) {
        settings.width = static_cast<std::uint32_t>(width);
        settings.height = static_cast<std::uint32_t>(height);
        settings.flags = kMovieStopAtEnd;
        gMovie = MovieFrontPlayFile(name, settings, Hw::GetGameHeap(Hw::kHeapGlobal), 0);
    }
    gShown = MovieFrontGetPicture(gMovie, 0);
    if (gMovie)
        std::fprintf(stderr, "zorvane: movie %s %dx%d\n", name, width, height);
    else
        std::fprintf(stderr, "zorvane: movie %s does not play\n", name);
}

void AppEnvMovieStep()
{
    if (!gMovie)
        return;
    std::int32_t frame = 0;
    if (!MovieFrontGetFrame(frame, gMovie)) {
        std::fprintf(stderr, "zorvane: movie ended\n");
        gMovie = 0;
        gShown = nullptr;
        return;
    }
    const cTextureBank* y = MovieFrontGetPicture(gMovie, 0);
    if (y == gShown)
        return;
    gShown = y;
    std::vector<std::uint8_t> planes[3];
    for (int p = 0; p < 3; ++p)
        MovieReadPlane(MovieFrontGetPicture(gMovie, p), &planes[p]);
    std::fprintf(stderr, "zorvane: movie frame %d %08x\n", frame, MoviePictureHash(planes, 3));
}
