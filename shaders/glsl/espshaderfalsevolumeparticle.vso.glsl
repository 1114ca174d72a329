// Position times g_WorldViewProjMatrix (c0); the colour (c184) lit by the
// ambient colour (c186) plus the light from g_LightDirection (c8) on the
// normal turned by g_WorldMatrix (c4).
layout(location = 0) in vec3 inPosition;
layout(location = 3) in vec3 inNormal;
layout(location = 8) in vec2 inTexcoord0;
out vec2 vTexcoord0;
out vec4 vColour;
vec4 RowTimes(vec4 v, int b)
{
    return vec4(dot(v, vc[b]), dot(v, vc[b + 1]), dot(v, vc[b + 2]), dot(v, vc[b + 3]));
}
void main()
{
    gl_Position = RowTimes(vec4(inPosition, 1.0), 0);
    vec3 n = RowTimes(vec4(inNormal, 0.0), 4).xyz;
    float lit = max(dot(normalize(n + vec3(0.0, 0.0, 1e-4)), -vc[8].xyz), 0.0);
    vColour = vec4(vc[184].rgb * (vc[186].rgb + vec3(lit)), vc[184].a);
    vTexcoord0 = inTexcoord0;
}
