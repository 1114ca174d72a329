#pragma once
// The ambient figure's held props (their classes and its calls).

#include "prop/scene/HeldSceneProps.h"
