// The texture (s0) times the mask (s1) times the colour at c184.
layout(binding = 0) uniform sampler2D s0;
layout(binding = 1) uniform sampler2D s1;
in vec2 vTexcoord0;
void main()
{
    oC0 = texture(s0, vTexcoord0) * texture(s1, vTexcoord0) * pc[184];
}
