// Placeholder entry point until the app shell lands.
int main() { return 0; }
