#pragma once
// Connects the render pass list to the subsystems above the graphics layer.

void InstallRenderPassServices();
