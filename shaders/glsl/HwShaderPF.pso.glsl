// g_MatrialColor (c0).
void main()
{
    oC0 = pc[0];
}
