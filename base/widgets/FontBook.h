#pragma once

#include <QFont>
#include <QString>

// The program's fonts by face, point size and weight. A face that is not installed, or that
// cannot show Cyrillic, is replaced as a whole by one installed face that shows both Latin and
// Cyrillic, so that no caption is ever drawn in two faces: fontconfig's own substitute for a
// missing face (say Comic Sans MS) often lacks Cyrillic, and Qt would then take the Cyrillic
// glyphs from yet another font.
class FontBook
{
public:
    static QFont font(const QString &face, qreal points, bool bold = false);

    // The installed face that draws text asked for in the given face.
    static QString family(const QString &face);

    // True when the face is installed and covers both Latin and Cyrillic.
    static bool showsCyrillic(const QString &family);

    // The program's default font, for every control that names none: a face that shows Latin
    // and Cyrillic, at the size at which the longest quiz question fits its button on wrapped
    // lines. The desktop's own default is not used: the windows are laid out in fixed pixels.
    static QFont defaultFont();
    static constexpr qreal defaultPointSize = 7.5;
    // Installs the default font; on a machine where no face shows Cyrillic, first says so once
    // on standard error, naming the font packages that mend it.
    static void installDefaultFont();

    // True when some installed face shows both Latin and Cyrillic.
    static bool cyrillicInstalled();
};
