#pragma once
// Gives the event actors the content classes they drive: the player
// character's weapon display, bone groups, cloths and event companions, the
// model variants and the partner props.

void InstallEventActorHooks();
