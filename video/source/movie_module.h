#pragma once
// Start-up of the movie module: the colour tables and the "ogv" resource
// kind. Called once by the game's main.

void InitMovieModule();
