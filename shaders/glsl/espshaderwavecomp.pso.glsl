// The ripple's height step: the height (s0) plus the speed (s1).
layout(binding = 0) uniform sampler2D s0;
layout(binding = 1) uniform sampler2D s1;
in vec2 vTexcoord0;
void main()
{
    oC0 = vec4(texture(s0, vTexcoord0).r + texture(s1, vTexcoord0).r, 0.0, 0.0, 1.0);
}
