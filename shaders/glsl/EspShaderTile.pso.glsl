// g_Sampler[0] (s0) times the vertex colour.
layout(binding = 0) uniform sampler2D s0;
in vec2 vTexcoord0;
in vec4 vColour;
void main()
{
    oC0 = texture(s0, vTexcoord0) * vColour;
}
