// A camera field: each random quad is one particle (corner 0 its start in
// the unit ball, corner 1 its velocity spread, corner 3.x its phase). It
// moves by g_spd (c6) + g_r_spd (c7) x corner 1 over the time g_Param.x
// (c4), is offset by g_ofs_pos (c5, the field's place in cell units) and
// wraps into the unit cell, which the world matrix stretches (2, 2, 1)
// around the field; alpha fades within a tenth of the cell's border.
// Drawn as points of g_Param.y pixels (the water form shares this body;
// its pixel body adds the scene under each drop).
// The four corners of a random quad arrive as the position and texture
// coordinates 0-2 of the half-float declaration.
layout(location = 0) in vec4 inRandom0;
layout(location = 8) in vec4 inRandom1;
layout(location = 9) in vec4 inRandom2;
layout(location = 10) in vec4 inRandom3;
out vec2 vTexcoord0;
out vec4 vColour;
out vec4 vClip;
vec4 RowTimes(vec4 v, int b)
{
    return vec4(dot(v, vc[b]), dot(v, vc[b + 1]), dot(v, vc[b + 2]), dot(v, vc[b + 3]));
}
vec2 Corner()
{
    int k = int(inRandom3.w + 0.5);
    return vec2(k == 1 || k == 2 ? 1.0 : 0.0, k >= 2 ? 1.0 : 0.0);
}
vec3 Cell(vec3 extra)
{
    vec3 v = vc[6].xyz + vc[7].xyz * inRandom1.xyz;
    return fract(0.5 + 0.5 * inRandom0.xyz + v * vc[4].x + vc[5].xyz + extra);
}
float BorderFade(vec3 c, float width)
{
    vec3 e = min(c, 1.0 - c);
    return clamp(min(e.x, min(e.y, e.z)) / max(width, 1e-4), 0.0, 1.0);
}
void main()
{
    vec3 c = Cell(vec3(0.0));
    vClip = RowTimes(vec4(c * vec3(2.0, 2.0, 1.0), 1.0), 0);
    gl_Position = vClip;
    gl_PointSize = vc[4].y;
    vTexcoord0 = vec2(0.5);
    vColour = vec4(1.0, 1.0, 1.0, BorderFade(c, 0.1));
}
