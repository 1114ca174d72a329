#pragma once
// The demo's title movies: "data/MovieList.mld" with numbers 3 (the
// opening) and 4 (the second attract movie), each a short fixture movie
// under "data/movie/". Empty when the codec library cannot encode.

#include "demodata/DemoRooms.h"

#include <vector>

namespace demodata {

inline constexpr char kMovieListPath[] = "data/MovieList.mld";

std::vector<cGameFile> DemoMovieFiles();

} // namespace demodata
