#include "platform/FontMatch.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <vector>

namespace {

using MatchFunction = FcPattern *(*)(FcConfig *, FcPattern *, FcResult *);

MatchFunction fullMatch()
{
    static const auto full = reinterpret_cast<MatchFunction>(dlsym(RTLD_NEXT, "FcFontMatch"));
    return full;
}

// The installed faces by file, in the order of the configuration's sets, which is the order in
// which a full match weighs them: of equally good faces the first wins. Made anew whenever the
// configuration or a face of its sets is another than before (the program changes none after
// the start). The key is the configuration and every face of its sets in order, each held with
// a reference: while the list stands on them fontconfig can free none of them, so no other
// configuration or face can come to the same address and pass for them (a comparison of
// pointers and counts alone could be fooled by a set made anew at a freed one's address). The
// toolkit may make font engines on more than one thread: one lock guards the list.
class FacesByFile
{
public:
    // A set of the faces in that file, or nullptr; FcFontSetDestroy() it after use.
    FcFontSet *find(FcConfig *config, const char *file)
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        FcConfig *current = config ? config : FcConfigGetCurrent();
        if (!current)
            return nullptr;
        FcFontSet *system = FcConfigGetFonts(current, FcSetSystem);
        FcFontSet *application = FcConfigGetFonts(current, FcSetApplication);
        if (current != m_config || !holds(system, m_system) || !holds(application, m_application))
            rebuild(current, system, application);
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

    static bool holds(const FcFontSet *set, const std::vector<FcPattern *> &held)
    {
        const std::size_t count = set ? std::size_t(set->nfont) : 0;
        return count == held.size()
                && std::equal(held.begin(), held.end(), set ? set->fonts : nullptr);
    }

    void rebuild(FcConfig *config, FcFontSet *system, FcFontSet *application)
    {
        release();
        FcConfigReference(config);
        m_config = config;
        hold(system, m_system);
        hold(application, m_application);
        std::stable_sort(m_faces.begin(), m_faces.end(), [](const Face &a, const Face &b) {
            return std::strcmp(a.file, b.file) < 0;
        });
    }

    // The file names are fontconfig's own strings, which live as long as their face.
    void hold(FcFontSet *set, std::vector<FcPattern *> &held)
    {
        for (int i = 0; set && i < set->nfont; ++i) {
            FcPatternReference(set->fonts[i]);
            held.push_back(set->fonts[i]);
            FcChar8 *file = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                m_faces.push_back({reinterpret_cast<const char *>(file), set->fonts[i]});
        }
    }

    void release()
    {
        m_faces.clear();
        for (std::vector<FcPattern *> *held : {&m_system, &m_application}) {
            for (FcPattern *face : *held)
                FcPatternDestroy(face);
            held->clear();
        }
        if (m_config)
            FcConfigDestroy(m_config);
        m_config = nullptr;
    }

    std::mutex m_lock;
    FcConfig *m_config = nullptr;
    std::vector<FcPattern *> m_system;
    std::vector<FcPattern *> m_application;
    std::vector<Face> m_faces;
};

FacesByFile &facesByFile()
{
    // Never destroyed: what it holds belongs to fontconfig, which lives as long as the process.
    static FacesByFile *faces = new FacesByFile;
    return *faces;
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
// Works around Qt 6.4: its fontconfig database matches a pattern naming the face's file against
// every installed face for each font engine it makes (about 5 K instructions a face). The way
// fontconfig supports, a configuration of the program's own that holds only the faces FontBook
// may pick (accepted by family before the fonts are built, made current before the toolkit
// starts), was measured and is not taken: with 1,676 faces it still leaves 164 to weigh (about
// 120 us an engine against 63 us here), the immediate click on the welcome window's first button
// until the table is painted came to 1.20x and 1.12x the same with 46 faces (here 0.94x to
// 0.99x; docs/BENCHMARKS.md wants at most 1.1x), and it hides every other face from the
// toolkit's fallback for characters that the program's faces lack, so that a pasted text in
// another script would show boxes. Still needed while the toolkit calls FcFontMatch for each
// engine and that goal misses with this entry point left out.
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
