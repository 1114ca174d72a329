// Position times g_WorldViewProjMatrix (c0); the normal and the direction
// to the camera (g_CamPos, c8) in world space by g_WorldMatrix_vtx (c4).
layout(location = 0) in vec3 inPosition;
layout(location = 3) in vec3 inNormal;
layout(location = 8) in vec2 inTexcoord0;
out vec2 vTexcoord0;
out vec4 vClip;
out vec3 vNormal;
out vec3 vToCamera;
vec4 RowTimes(vec4 v, int b)
{
    return vec4(dot(v, vc[b]), dot(v, vc[b + 1]), dot(v, vc[b + 2]), dot(v, vc[b + 3]));
}
void main()
{
    vec4 p = vec4(inPosition, 1.0);
    vClip = RowTimes(p, 0);
    gl_Position = vClip;
    vNormal = RowTimes(vec4(inNormal, 0.0), 4).xyz;
    vToCamera = vc[8].xyz - RowTimes(p, 4).xyz;
    vTexcoord0 = inTexcoord0;
}
