#pragma once

// The two questions that users of the command line ask any program, `--version` and `--help`,
// answered before anything else of the program is set up: the answer goes to standard output, or
// into a message box where there is none (a Windows program with windows started without a
// console), and the program ends with status 0. Every other argument is the toolkit's (-platform,
// -style, -reverse and the rest) and is left to it as it stands.
class CommandLine
{
public:
    // The answer, UTF-8 and ending in a line end, when one of the arguments is one of the
    // questions; nullptr otherwise.
    static const char *answer(int argc, char **argv);

    // Gives the answer where the user sees it.
    static void show(int &argc, char **argv, const char *answer);
};
