/*
 * Encodes a short movie for each row of a small table and writes the list that names them, so the
 * list and the files agree on ids, names and sizes.
 */
#include "demodata/DemoMovies.h"

#include "fixtures/MovieTableWriter.h"
#include "fixtures/UsfWriter.h"

namespace demodata {

namespace {

// The two names are the same file seen from different folders: the list stores the first, with
// backslashes, and the demo folder is written with the second. They have to be changed together.
struct cTitleMovie {
    int id;
    const char* name; // from data/
    const char* path; // from the game folder
    int frames;
};

constexpr cTitleMovie kTitleMovies[] = {
    {3, "movie\\title03.sfd", "data/movie/title03.sfd", 24},
    {4, "movie\\title04.sfd", "data/movie/title04.sfd", 36},
};

} // namespace

std::vector<cGameFile> DemoMovieFiles()
{
    std::vector<cGameFile> files;
    std::vector<fixtures::MovieEntrySpec> entries;
    for (const cTitleMovie& m : kTitleMovies) {
        fixtures::UsfMovieSpec spec;
        spec.frames = m.frames;
        fixtures::UsfMovie movie = fixtures::BuildUsfMovie(spec);
        // One failed encode drops the movies already built as well, so there is never a list that
        // names an absent file.
        if (movie.file.empty())
            return {};
        fixtures::MovieEntrySpec e;
        e.name = m.name;
        e.id = m.id;
        e.width = static_cast<std::int16_t>(spec.width);
        e.height = static_cast<std::int16_t>(spec.height);
        entries.push_back(e);
        files.push_back({m.path, std::move(movie.file)});
    }
    files.push_back({kMovieListPath, fixtures::BuildMovieList(entries)});
    return files;
}

} // namespace demodata
