#pragma once

// The line the program writes once on standard error when no installed face shows both Latin
// and Cyrillic: what is wrong, and how to get such a face on this operating system. One source
// file per system.
class FontHint
{
public:
    static const char *missingCyrillic();
};
