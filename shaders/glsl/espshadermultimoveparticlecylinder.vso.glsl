// A shell field: each random quad is one particle on the shell between
// the radii g_ofs_pos.x - g_ofs_pos.y and g_ofs_pos.x (c5), of height
// g_ofs_pos.z: its radius from corner 0.x, its angle from corner 0.y
// turning by g_spd.x (c6) per frame, its height from corner 0.z rising by
// g_spd.y, both over the time g_Param.x (c4) and varied by corner 1; with
// g_spd.z half the particles turn the other way. The height wraps and the
// alpha fades within a tenth of both ends. Quads expand by (corner - 0.5)
// x g_Param.zw in the shell's tangent plane.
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
vec3 Shell(out float h, out float angle)
{
    float t = vc[4].x;
    float r = vc[5].x - vc[5].y * (0.5 + 0.5 * inRandom0.x);
    float turn = vc[6].z != 0.0 && inRandom2.x < 0.0 ? -1.0 : 1.0;
    angle = 3.1415927 * inRandom0.y + turn * vc[6].x * t * (1.0 + 0.5 * inRandom1.x);
    h = fract(0.5 + 0.5 * inRandom0.z + vc[6].y * t * (1.0 + 0.5 * inRandom1.y));
    return vec3(r * cos(angle), (h - 0.5) * vc[5].z, r * sin(angle));
}
void main()
{
    vec2 corner = Corner();
    float h, angle;
    vec3 p = Shell(h, angle);
    vec2 o = (corner - 0.5) * vc[4].zw;
    p += vec3(-sin(angle), 0.0, cos(angle)) * o.x + vec3(0.0, o.y, 0.0);
    vClip = RowTimes(vec4(p, 1.0), 0);
    gl_Position = vClip;
    vTexcoord0 = corner;
    vColour = vec4(1.0, 1.0, 1.0, clamp(min(h, 1.0 - h) * 10.0, 0.0, 1.0));
}
