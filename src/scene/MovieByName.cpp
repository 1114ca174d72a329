/*
 * Looks up a movie's list entry by name and plays its id.
 */
#include "scene/MovieByName.h"

#include "scene/MovieFront.h"
#include "scene/MovieList.h"

std::uint32_t MoviePlayNamed(const char* name)
{
    const cMovieEntry* e = MovieList::FindByName(name);
    return e != nullptr ? MoviePlay(e->id, nullptr) : 0;
}
