// The program as it is, with the work ahead turned off: the yardstick of what the work ahead
// costs a pupil who goes elsewhere than to the window built ahead.
#include "shell/Preparation.h"
#include "shell/ProgramStart.h"

int main(int argc, char *argv[])
{
    Preparation::disable();
    return ProgramStart::run(argc, argv);
}
