// The ripple's speed step on a 256 x 256 grid: the speed (s1) plus the
// height's (s0) pull towards its four neighbours times the colour's red
// (c184), damped by its green, plus the new drops (s2).
layout(binding = 0) uniform sampler2D s0;
layout(binding = 1) uniform sampler2D s1;
layout(binding = 2) uniform sampler2D s2;
in vec2 vTexcoord0;
void main()
{
    const float texel = 1.0 / 256.0;
    float h = texture(s0, vTexcoord0).r;
    float around = texture(s0, vTexcoord0 + vec2(texel, 0.0)).r + texture(s0, vTexcoord0 - vec2(texel, 0.0)).r +
                   texture(s0, vTexcoord0 + vec2(0.0, texel)).r + texture(s0, vTexcoord0 - vec2(0.0, texel)).r;
    float speed = (texture(s1, vTexcoord0).r + (around * 0.25 - h) * pc[184].x) * pc[184].y;
    oC0 = vec4(speed + texture(s2, vTexcoord0).r, 0.0, 0.0, 1.0);
}
