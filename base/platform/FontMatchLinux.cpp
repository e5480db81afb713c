#include "platform/FontMatch.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <vector>

namespace {

using MatchFunction = FcPattern *(*)(FcConfig *, FcPattern *, FcResult *);

MatchFunction fullMatch()
{
    static const auto full = reinterpret_cast<MatchFunction>(dlsym(RTLD_NEXT, "FcFontMatch"));
    return full;
}

// The installed faces by file, in the order of the configuration's sets, which is the order in
// which a full match weighs them: of equally good faces the first wins. The file names are
// fontconfig's own strings, which live as long as its configuration.
class FacesByFile
{
public:
    // A set of the faces in that file, or nullptr; FcFontSetDestroy() it after use.
    FcFontSet *find(FcConfig *config, const char *file)
    {
        FcConfig *current = config ? config : FcConfigGetCurrent();
        const Sets sets{current, FcConfigGetFonts(current, FcSetSystem),
                        FcConfigGetFonts(current, FcSetApplication)};
        // Faces added or removed since (the program adds none) make a new list.
        if (!(sets == m_sets)) {
            m_faces.clear();
            m_sets = sets;
            add(sets.system);
            add(sets.application);
            std::stable_sort(m_faces.begin(), m_faces.end(), [](const Face &a, const Face &b) {
                return std::strcmp(a.file, b.file) < 0;
            });
        }
        auto it = std::lower_bound(m_faces.begin(), m_faces.end(), file,
                                   [](const Face &face, const char *name) {
                                       return std::strcmp(face.file, name) < 0;
                                   });
        FcFontSet *same = nullptr;
        for (; it != m_faces.end() && std::strcmp(it->file, file) == 0; ++it) {
            if (!same && !(same = FcFontSetCreate()))
                return nullptr;
            FcPatternReference(it->pattern);
            if (!FcFontSetAdd(same, it->pattern)) {
                // Not all of the file's faces: the full match decides.
                FcPatternDestroy(it->pattern);
                FcFontSetDestroy(same);
                return nullptr;
            }
        }
        return same;
    }

private:
    struct Face
    {
        const char *file;
        FcPattern *pattern;
    };
    struct Sets
    {
        FcConfig *config = nullptr;
        FcFontSet *system = nullptr;
        FcFontSet *application = nullptr;
        int systemCount = system ? system->nfont : 0;
        int applicationCount = application ? application->nfont : 0;
        bool operator==(const Sets &) const = default;
    };

    void add(FcFontSet *set)
    {
        for (int i = 0; set && i < set->nfont; ++i) {
            FcChar8 *file = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                m_faces.push_back({reinterpret_cast<const char *>(file), set->fonts[i]});
        }
    }

    Sets m_sets;
    std::vector<Face> m_faces;
};

FacesByFile &facesByFile()
{
    static FacesByFile faces;
    return faces;
}

FcPattern *fileMatch(FcConfig *config, FcPattern *pattern, FcResult *result)
{
    FcChar8 *file = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch)
        return nullptr;
    FcFontSet *same = facesByFile().find(config, reinterpret_cast<const char *>(file));
    if (!same)
        return nullptr;
    FcPattern *match = FcFontSetMatch(config, &same, 1, pattern, result);
    FcFontSetDestroy(same);
    return match;
}

FcPattern *facePattern(const QString &file, int index, double pixelSize)
{
    // As the toolkit asks for an engine's settings.
    FcPattern *pattern = FcPatternCreate();
    const QByteArray name = file.toLocal8Bit();
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8 *>(name.constData()));
    FcPatternAddInteger(pattern, FC_INDEX, index);
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixelSize);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

} // namespace

// Takes the place of fontconfig's own entry point for the whole program; anything but a pattern
// naming an installed face's file goes to fontconfig's.
extern "C" FcPattern *FcFontMatch(FcConfig *config, FcPattern *pattern, FcResult *result)
{
    if (FcPattern *match = fileMatch(config, pattern, result))
        return match;
    return fullMatch()(config, pattern, result);
}

void FontMatch::install()
{
    // Referenced from the start of the program, so that the linker keeps the entry point above.
    (void)fullMatch();
}

bool FontMatch::agreesWithFullMatch(const QString &file, int index, double pixelSize)
{
    FcPattern *pattern = facePattern(file, index, pixelSize);
    FcResult fast = FcResultNoMatch;
    FcResult full = FcResultNoMatch;
    FcPattern *byFile = fileMatch(nullptr, pattern, &fast);
    FcPattern *byAll = fullMatch()(nullptr, pattern, &full);
    const bool same = byFile && byAll && fast == full && FcPatternEqual(byFile, byAll);
    if (byFile)
        FcPatternDestroy(byFile);
    if (byAll)
        FcPatternDestroy(byAll);
    FcPatternDestroy(pattern);
    return same;
}

QList<QPair<QString, int>> FontMatch::installedFaces()
{
    QList<QPair<QString, int>> faces;
    FcFontSet *set = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8 *file = nullptr;
        int index = 0;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch
            && FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index) == FcResultMatch)
            faces.append({QString::fromLocal8Bit(reinterpret_cast<const char *>(file)), index});
    }
    return faces;
}
