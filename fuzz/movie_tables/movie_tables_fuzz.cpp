// Movie tables: the input read as a movie list and as a vibration table
// (both share the header shape), then every entry found by name and id and
// every track's events walked, plus keys and names that are not there.

#include "scene/MovieList.h"
#include "scene/MovieVib.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > UINT32_MAX)
        return 0;
    const auto size32 = static_cast<std::uint32_t>(size);
    if (MovieList::Load(data, size32)) {
        for (int i = 0; i < MovieList::Count() && i < 1024; ++i) {
            const cMovieEntry* e = MovieList::GetAt(i);
            MovieList::FindByName(e->name);
            MovieList::FindById(e->id);
        }
        MovieList::GetAt(-1);
        MovieList::GetAt(MovieList::Count());
        MovieList::FindByName("MOVIE\\EV10.SFD");
    }
    if (MovieVib::Load(data, size32)) {
        for (std::uint32_t key = 0; key < 256; ++key) {
            const cMovieVibTrack* t = MovieVib::FindTrack(key);
            if (t == nullptr)
                continue;
            cMovieVibEvent event;
            for (std::uint32_t i = 0; i <= t->count && i < 4096; ++i)
                MovieVib::GetEvent(*t, i, &event);
        }
    }
    MovieList::Clear();
    MovieVib::Clear();
    return 0;
}
