// Empty entry point: the test program runs no suite and returns zero.
int main(){}
