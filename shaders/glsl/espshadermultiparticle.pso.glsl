// The particle texture (g_Sampler0, s0) times the vertex colour and the
// colour at c184.
layout(binding = 0) uniform sampler2D s0;
in vec2 vTexcoord0;
in vec4 vColour;
void main()
{
    oC0 = texture(s0, vTexcoord0) * vColour * pc[184];
}
