#pragma once
// ZORVANE_MOVIE=name: the developer's movie, the movie table's entry of that
// name, started through the game's movie front once the table is loaded and
// the scene has enabled movies, and played whether or not the window has
// the focus. Every frame copied to the textures is logged to standard error
// with the hash of its planes ("zorvane: movie frame N HASH"), and its end
// as "zorvane: movie ended".

// Each frame, after the movie front's step.
void AppEnvMovieStep();
