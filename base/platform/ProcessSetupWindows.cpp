#include "platform/ProcessSetup.h"

// Nothing of it arises on Windows: a write into a closed pipe fails there without a signal, a
// crash leaves no core file in the current folder, standard error is written in UTF-16 or UTF-8
// whatever the code page (ErrorOutput), window titles are UTF-16, the toolkit asks for no runtime
// folder and reads the fonts through the system, and the toolkit built for the program has no
// session bus whose thread it would wait for.
void ProcessSetup::beforeToolkit() { }
