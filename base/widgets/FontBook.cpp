#include "widgets/FontBook.h"

#include "platform/ErrorOutput.h"
#include "platform/FontHint.h"
#include "platform/FontMatch.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QStringList>

namespace {

// A face the design names (Comic Sans MS, Times New Roman) is taken itself where it is
// installed with Cyrillic, as on Windows. Else the first of these: Windows' own faces, the
// design's Times New Roman and Arial, whose metrics it was laid out in, then Segoe UI; then the
// Linux faces in the order in which the windows keep their design best, as tst_fontsets
// measures it: in Liberation (metric-compatible with Times New Roman and Arial) and in FreeFont
// only some table symbols need a smaller size; in Noto also the title and some exit buttons,
// whose lines are taller; DejaVu is the widest and shrinks the most texts.
const QStringList &serifChoices()
{
    static const QStringList faces{QStringLiteral("Times New Roman"),
                                   QStringLiteral("Liberation Serif"), QStringLiteral("FreeSerif"),
                                   QStringLiteral("Noto Serif"), QStringLiteral("DejaVu Serif")};
    return faces;
}

const QStringList &sansChoices()
{
    static const QStringList faces{
            QStringLiteral("Arial"),           QStringLiteral("Segoe UI"),
            QStringLiteral("Liberation Sans"), QStringLiteral("FreeSans"),
            QStringLiteral("Noto Sans"),       QStringLiteral("DejaVu Sans")};
    return faces;
}

bool isSerifFace(const QString &face)
{
    return face.contains(QLatin1String("Times"), Qt::CaseInsensitive)
            || face.contains(QLatin1String("Serif"), Qt::CaseInsensitive);
}

QString firstShowingCyrillic(const QStringList &choices)
{
    for (const QString &face : choices) {
        if (FontBook::showsCyrillic(face))
            return face;
    }
    return QString();
}

// The first installed face, in the font database's order, that shows both Latin and Cyrillic;
// empty when there is none.
QString firstInstalledShowingCyrillic()
{
    const QStringList latin = QFontDatabase::families(QFontDatabase::Latin);
    for (const QString &face : QFontDatabase::families(QFontDatabase::Cyrillic)) {
        if (latin.contains(face) && !QFontDatabase::isPrivateFamily(face))
            return face;
    }
    return QString();
}

QString anyFaceShowingCyrillic()
{
    const QString face = firstInstalledShowingCyrillic();
    // Nothing installed shows Cyrillic: keep the toolkit's default and let it do its best.
    return face.isEmpty() ? QFontInfo(QApplication::font()).family() : face;
}

QString resolve(const QString &face)
{
    if (FontBook::showsCyrillic(face))
        return face;
    QString chosen = isSerifFace(face) ? firstShowingCyrillic(serifChoices()) : QString();
    if (chosen.isEmpty())
        chosen = firstShowingCyrillic(sansChoices());
    if (chosen.isEmpty())
        chosen = anyFaceShowingCyrillic();
    return chosen;
}

} // namespace

bool FontBook::showsCyrillic(const QString &family)
{
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    return systems.contains(QFontDatabase::Cyrillic) && systems.contains(QFontDatabase::Latin);
}

QString FontBook::family(const QString &face)
{
    static QHash<QString, QString> resolved;
    auto it = resolved.constFind(face);
    if (it == resolved.constEnd())
        it = resolved.insert(face, resolve(face));
    return *it;
}

QFont FontBook::font(const QString &face, qreal points, bool bold)
{
    QFont font;
    // setFamilies takes only an installed family and skips fontconfig's substitutes.
    font.setFamilies({family(face)});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont FontBook::defaultFont()
{
    // No face is named: the first of the sans-serif faces that show Cyrillic.
    return font(QString(), defaultPointSize);
}

bool FontBook::cyrillicInstalled()
{
    return !firstInstalledShowingCyrillic().isEmpty();
}

void FontBook::installDefaultFont()
{
    FontMatch::install();
    // Without such a face every Russian text is blank or a row of boxes. The program still
    // works, so it says what is wrong and goes on.
    static bool told = false;
    if (!told && !cyrillicInstalled()) {
        told = true;
        ErrorOutput::write(FontHint::missingCyrillic());
    }
    QApplication::setFont(defaultFont());
}
