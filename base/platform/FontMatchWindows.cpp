#include "platform/FontMatch.h"

// The toolkit on Windows takes its faces from the system's font list, not from fontconfig: it has
// no match to shorten.

void FontMatch::install() { }

bool FontMatch::agreesWithFullMatch(const QString &, int, double)
{
    return true;
}

QList<QPair<QString, int>> FontMatch::installedFaces()
{
    return {};
}
