// The ripple drawn: the height's (s0) slope as shade, times the colour at
// c184.
layout(binding = 0) uniform sampler2D s0;
in vec2 vTexcoord0;
void main()
{
    const float texel = 1.0 / 256.0;
    float dx = texture(s0, vTexcoord0 + vec2(texel, 0.0)).r - texture(s0, vTexcoord0 - vec2(texel, 0.0)).r;
    float dy = texture(s0, vTexcoord0 + vec2(0.0, texel)).r - texture(s0, vTexcoord0 - vec2(0.0, texel)).r;
    oC0 = vec4(vec3(clamp(0.5 + dx + dy, 0.0, 1.0)), 1.0) * pc[184];
}
