// A program that only carries a string table.
int main() { return 0; }
