#pragma once
// Connects the room place areas to the scene: the scene's area room, its
// scenario point test and progress flags, and the scene's reset and frame
// steps that drive the areas.

void InstallPlaceAreaHooks();
