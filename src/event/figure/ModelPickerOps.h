#pragma once
// The chapter menu's model selection commands the costume wheel (id8000,
// id8001) through these operations.

void InstallModelPickerOps();
