#pragma once
// Where each input channel of a track is placed around the listener: a
// level, a pan angle and a directivity per channel, in the order left,
// right, centre, low frequency, left surround, right surround.

constexpr int kSpatialChannels = 6;

struct SpatialChannel {
    float gain;
    float aux;
    // Degrees in (-180, 180], 0 ahead, positive to the right.
    float angle;
    // 0 equal on every speaker .. 1 fully directional.
    float spread;
};

struct SpatialLayout {
    SpatialChannel channel[kSpatialChannels];
};
