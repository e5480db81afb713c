#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The toolkit asks fontconfig for the rendering settings of every font engine it makes (one per
// face, size and weight) by matching a pattern that names the face's file against every
// installed face: the larger part of making an engine, and in proportion to the number of faces
// installed, which ranges from a few dozen to thousands. A face whose file the pattern names
// always wins such a match (the file is the first thing fontconfig compares), so on fontconfig
// the match is made among the faces of that file only, with the same result. Elsewhere this is
// nothing.
class FontMatch
{
public:
    // Makes sure the faster match is linked into the program; idempotent, called at start.
    static void install();

    // For the tests: whether the faster match gives what the full match over every installed
    // face gives, for the face in the given file at the given pixel size. True where there is
    // no faster match.
    static bool agreesWithFullMatch(const QString &file, int index, double pixelSize);
    // The files of the installed faces, with their index inside the file.
    static QList<QPair<QString, int>> installedFaces();
};
