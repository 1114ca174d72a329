// Texture[0] (s0) times g_MatrialColor (c0): blur and down-sample steps,
// whose offsets come with the quad's texture coordinates.
layout(binding = 0) uniform sampler2D s0;
in vec2 vTexcoord0;
void main()
{
    oC0 = texture(s0, vTexcoord0) * pc[0];
}
