// Linked with the whole of one of the game's libraries and nothing above it (see CMakeLists.txt):
// it builds only while that library calls nothing above it. Never run.
int main() {
    return 0;
}
