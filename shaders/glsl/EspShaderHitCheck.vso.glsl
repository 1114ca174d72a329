// Position times g_WorldViewProjMatrix (c0); the world position by
// g_WorldMatrix (c4) for the floor test.
layout(location = 0) in vec3 inPosition;
layout(location = 8) in vec2 inTexcoord0;
out vec2 vTexcoord0;
out vec4 vWorld;
vec4 RowTimes(vec4 v, int b)
{
    return vec4(dot(v, vc[b]), dot(v, vc[b + 1]), dot(v, vc[b + 2]), dot(v, vc[b + 3]));
}
void main()
{
    vec4 p = vec4(inPosition, 1.0);
    gl_Position = RowTimes(p, 0);
    vWorld = RowTimes(p, 4);
    vTexcoord0 = inTexcoord0;
}
