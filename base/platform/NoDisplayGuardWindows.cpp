#include "platform/NoDisplayGuard.h"

// Windows always has a desktop for a program that a user starts; the toolkit's own messages on a
// failed start (a missing platform plugin, say) stay what they are, and no failure is called a
// missing display.
void NoDisplayGuard::begin() { }

void NoDisplayGuard::end() { }
