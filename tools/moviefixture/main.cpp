// moviefixture DATA NAME: writes a 96 x 64 movie of 24 frames at 30 frames
// a second with ADX sound to DATA/NAME and the movie table DATA/MovieList.mld
// with its one entry NAME, and prints "frame N HASH" for each frame (the
// hash of its Y, U and V planes).

#include "fixtures/LibavDecode.h"
#include "fixtures/MovieTableWriter.h"
#include "fixtures/UsfWriter.h"
#include "movie/MoviePlanes.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool Write(const char* path, const fixtures::Bytes& bytes)
{
    std::FILE* f = std::fopen(path, "wb");
    const bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f)
        std::fclose(f);
    if (!ok)
        std::fprintf(stderr, "moviefixture: cannot write %s\n", path);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: moviefixture DATA NAME\n");
        return 2;
    }
    fixtures::UsfMovieSpec spec;
    spec.width = 96;
    spec.height = 64;
    spec.frames = 24;
    const fixtures::UsfMovie movie = fixtures::BuildUsfMovie(spec);
    std::vector<fixtures::LibavPicture> pictures;
    if (movie.file.empty() || !fixtures::LibavDecodeMpegVideo(movie.videoStream, &pictures)) {
        std::fprintf(stderr, "moviefixture: no MPEG-1 encoder or decoder\n");
        return 1;
    }
    fixtures::MovieEntrySpec entry;
    entry.name = argv[2];
    entry.id = 1;
    entry.width = static_cast<std::int16_t>(spec.width);
    entry.height = static_cast<std::int16_t>(spec.height);
    const std::string data = argv[1];
    if (!Write((data + "/" + argv[2]).c_str(), movie.file) ||
        !Write((data + "/MovieList.mld").c_str(), fixtures::BuildMovieList({entry})))
        return 1;
    for (std::size_t i = 0; i < pictures.size(); ++i)
        std::printf("frame %zu %08x\n", i, MoviePictureHash(pictures[i].planes, 3));
    return 0;
}
