// A library with none of the symbols of the one whose name it takes: a plugin that needs the real
// one is found, and fails to load.
extern "C" {
int chemref_stand_in = 0;
}
