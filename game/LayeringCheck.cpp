// Linked with the whole of the game's lower library and nothing above it (see CMakeLists.txt):
// it builds only while no subsystem calls up into the scene builders. Never run.
int main() {
    return 0;
}
