// PLACEHOLDER - replaced by the real asset generator.
int main() { return 0; }
