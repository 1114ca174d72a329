// Seeds: the sample movie list and vibration table, an empty one of each
// and a list whose last name fills its field.

#include "SeedWriter.h"
#include "fixtures/MovieTableWriter.h"

using namespace fixtures;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("list", BuildMovieList(SampleMovieEntries()));
    seeds.Write("vib", BuildMovieVib(SampleMovieVibTracks()));
    seeds.Write("empty_list", BuildMovieList({}));
    seeds.Write("empty_vib", BuildMovieVib({}));
    seeds.Write("one_entry", BuildMovieList({SampleMovieEntries().back()}));
    return seeds.Result();
}
