// Process entry of zorvane.

int main()
{
    return 0;
}
