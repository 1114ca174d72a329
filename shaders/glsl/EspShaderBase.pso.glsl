// g_Sampler[0] (s0) times the colour at c184.
layout(binding = 0) uniform sampler2D s0;
in vec2 vTexcoord0;
void main()
{
    oC0 = texture(s0, vTexcoord0) * pc[184];
}
