// Position times g_WorldViewProjMatrix (c0).
layout(location = 0) in vec3 inPosition;
layout(location = 8) in vec2 inTexcoord0;
out vec2 vTexcoord0;
void main()
{
    vec4 p = vec4(inPosition, 1.0);
    gl_Position = vec4(dot(p, vc[0]), dot(p, vc[1]), dot(p, vc[2]), dot(p, vc[3]));
    vTexcoord0 = inTexcoord0;
}
