// The program of the layer checks in CMakeLists.txt: each links one library
// whole with only the libraries it may use; it is never run.
int main() { return 0; }
