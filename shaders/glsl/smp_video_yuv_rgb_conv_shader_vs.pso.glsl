// Movie frames: Y, U, V planes (s0, s1, s2) to colour (studio range, BT.601).
layout(binding = 0) uniform sampler2D s0;
layout(binding = 1) uniform sampler2D s1;
layout(binding = 2) uniform sampler2D s2;
in vec2 vTexcoord0;
void main()
{
    float y = 1.164 * (texture(s0, vTexcoord0).r - 0.0625);
    float u = texture(s1, vTexcoord0).r - 0.5;
    float v = texture(s2, vTexcoord0).r - 0.5;
    oC0 = vec4(clamp(vec3(y + 1.596 * v, y - 0.391 * u - 0.813 * v, y + 2.018 * u), 0.0, 1.0), 1.0);
}
