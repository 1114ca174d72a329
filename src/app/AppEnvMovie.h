#pragma once
// ZORVANE_MOVIE=name: the developer's movie, played once start-up is done;
// every frame copied to the textures is logged to standard error with the
// hash of its planes ("zorvane: movie frame N HASH"), and its end as
// "zorvane: movie ended".

void AppEnvMovieStart();
// Each frame, after the movie frame pass.
void AppEnvMovieStep();
