// moviefixture OUT: writes a 96 x 64 movie of 24 frames at 30 frames a
// second with ADX sound to OUT and prints "frame N HASH" for each frame
// (the hash of its Y, U and V planes).

#include "fixtures/LibavDecode.h"
#include "fixtures/UsfWriter.h"
#include "movie/MoviePlanes.h"

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: moviefixture OUT\n");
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
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(movie.file.data(), 1, movie.file.size(), f) != movie.file.size()) {
        std::fprintf(stderr, "moviefixture: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fclose(f);
    for (std::size_t i = 0; i < pictures.size(); ++i)
        std::printf("frame %zu %08x\n", i, MoviePictureHash(pictures[i].planes, 3));
    return 0;
}
