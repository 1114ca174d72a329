// Position times g_WorldViewProjMatrix (c0); texture coordinates and the
// vertex colour passed on, and the clip position for the pixel programs
// that read the scene under their pixel.
layout(location = 0) in vec3 inPosition;
layout(location = 4) in vec4 inColour;
layout(location = 8) in vec2 inTexcoord0;
out vec2 vTexcoord0;
out vec4 vColour;
out vec4 vClip;
void main()
{
    vec4 p = vec4(inPosition, 1.0);
    vClip = vec4(dot(p, vc[0]), dot(p, vc[1]), dot(p, vc[2]), dot(p, vc[3]));
    gl_Position = vClip;
    vTexcoord0 = inTexcoord0;
    vColour = inColour;
}
