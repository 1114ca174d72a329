// The vertex colour.
in vec4 vColour;
void main()
{
    oC0 = vColour;
}
