// Every text of every window fits its control in whatever faces are installed: the table's 109
// cells and its title, every button caption, and the card's fields for every element. The build
// runs this program once with the machine's fonts and once for each font set of
// tests/fontsets.cmake, each a fontconfig configuration that lists one family's folder, at scale
// factors 1 and 2. CHEMREF_FONT_SET names the family the configuration lists, so that a set
// that did not take effect fails instead of passing with the machine's fonts.
#include "TestSupport.h"
#include "quiz/MenuWindow.h"
#include "quiz/NextQuestion.h"
#include "quiz/QuizBank.h"
#include "quiz/ResultWindow.h"
#include "quiz/TestWindow.h"
#include "reference/CellTable.h"
#include "reference/ElementCell.h"
#include "reference/ElementWindow.h"
#include "reference/ShowElement.h"
#include "reference/TablicaWindow.h"
#include "shell/HelpWindow.h"
#include "shell/Module.h"
#include "shell/StartWindow.h"
#include "widgets/FontBook.h"
#include "widgets/GraphicButton.h"
#include "widgets/TextFit.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>
#include <QSet>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace {

const QString comicSans = QStringLiteral("Comic Sans MS");

// The texts drawn smaller than their design size, for the summary at the end.
QMap<QString, QString> &shrunk()
{
    static QMap<QString, QString> texts;
    return texts;
}
QSet<QString> &checked()
{
    static QSet<QString> texts;
    return texts;
}

QString faceOf(const QFont &font)
{
    return QFontInfo(font).family();
}

QString where(const QWidget *control, const QString &text, const QFont &font)
{
    return QStringLiteral("%1, %2 \"%3\" in %4 %5 pt")
            .arg(control->window()->objectName(), control->objectName(), text, faceOf(font))
            .arg(font.pointSizeF());
}

// Lays the text out on one unbounded line and tells what it was drawn with: one face that has
// every character, the face chosen for the design's face, or else what went wrong.
QString glyphProblem(const QFont &font, const QString &text, const QString &designFace)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine().setLineWidth(100000);
    layout.endLayout();
    QSet<QString> faces;
    QStringList problems;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        faces.insert(raw.familyName());
        if (run.glyphIndexes().contains(0))
            problems << QStringLiteral("a missing glyph in %1").arg(raw.familyName());
        for (const QChar c : text) {
            if (!c.isSpace() && !raw.supportsCharacter(c))
                problems << QStringLiteral("%1 lacks '%2'").arg(raw.familyName(), c);
        }
    }
    const QString chosen = FontBook::family(designFace);
    if (faces.size() != 1 || !faces.contains(chosen))
        problems << QStringLiteral("drawn in %1 instead of %2")
                            .arg(QStringList(faces.values()).join(QLatin1String(" + ")), chosen);
    return problems.join(QLatin1String("; "));
}

// How far a line edit scrolled its text once the caret went to the end, in pixels: the caret
// rectangle at the start, before and after a paint with the caret at the end.
int scrolledBy(QLineEdit *edit)
{
    edit->setCursorPosition(0);
    edit->grab();
    const QRect start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    edit->setCursorPosition(int(edit->text().size()));
    edit->grab(); // the scrolling is settled while painting
    edit->setCursorPosition(0);
    const QRect afterEnd = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    edit->grab();
    return start.x() - afterEnd.x();
}

// How many pixels the text, laid out as QPainter::drawText does for the flags, needs beyond
// the area, in width or in height; 0 when it fits. A single-line text that would need a second
// line counts its whole width beyond the area.
int rectOverflow(const QFont &font, const QString &text, const QRect &area, int flags,
                 const QPaintDevice *device)
{
    QTextLayout layout(text, font, const_cast<QPaintDevice *>(device));
    QTextOption option;
    option.setWrapMode((flags & Qt::TextWordWrap) ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    const QFontMetricsF metrics(font, device);
    qreal width = 0;
    qreal height = 0;
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        width = qMax(width, line.naturalTextWidth());
        height += metrics.lineSpacing();
        ++lines;
    }
    layout.endLayout();
    height -= metrics.leading();
    const qreal over = qMax(width - area.width(), height - area.height());
    return over > 0.5 ? qMax(1, qRound(over)) : 0;
}

QFont stepUp(const QFont &font)
{
    QFont bigger = font;
    bigger.setPointSizeF(font.pointSizeF() + TextFit::step);
    return bigger;
}

// The rule for a text drawn in `used` where the design asked for `design`: the design's size
// when the text fits in it, else the largest size in steps below it that fits.
QString ruleProblem(const QFont &design, const QFont &used,
                    const std::function<int(const QFont &)> &overflow)
{
    if (used.family() != design.family() || used.bold() != design.bold())
        return QStringLiteral("face or weight changed");
    if (used.pointSizeF() > design.pointSizeF())
        return QStringLiteral("drawn larger than %1 pt").arg(design.pointSizeF());
    if (used.pointSizeF() == design.pointSizeF())
        return QString();
    if (overflow(design) == 0)
        return QStringLiteral("fits at its design size %1 pt yet is drawn smaller")
                .arg(design.pointSizeF());
    const QFont bigger = stepUp(used);
    if (bigger.pointSizeF() < design.pointSizeF() && overflow(bigger) == 0)
        return QStringLiteral("fits at %1 pt yet is drawn smaller").arg(bigger.pointSizeF());
    return QString();
}

void note(const QWidget *control, const QString &text, qreal designPoints, qreal usedPoints)
{
    const QString key = control->window()->objectName() + QLatin1Char('/') + control->objectName()
            + QLatin1Char('/') + text;
    checked().insert(key);
    if (usedPoints < designPoints)
        shrunk().insert(key, QStringLiteral("%1 %2 pt").arg(key).arg(usedPoints));
}

// The design font of each button whose caption may be drawn smaller: the font the button was
// built with.
QString checkButton(GraphicButton *button, const QString &designFace)
{
    const QString text = button->text();
    const QFont used = button->captionFont();
    const QRect area = button->captionRect();
    QStringList problems;
    const int over = rectOverflow(used, text, area, button->flags(), button);
    if (over > 0)
        problems << QStringLiteral("overflows by %1 px (%2x%3 inside the bevel)")
                            .arg(over)
                            .arg(area.width())
                            .arg(area.height());
    const QString glyphs = glyphProblem(used, text, designFace);
    if (!glyphs.isEmpty())
        problems << glyphs;
    const QString rule = ruleProblem(button->font(), used, [&](const QFont &font) {
        return rectOverflow(font, text, area, button->flags(), button);
    });
    if (!rule.isEmpty())
        problems << rule;
    note(button, text, button->font().pointSizeF(), used.pointSizeF());
    if (problems.isEmpty())
        return QString();
    return where(button, text, used) + QLatin1String(": ") + problems.join(QLatin1String("; "));
}

// A standard push button (the table's headers) draws its caption on one line inside the
// style's contents rectangle, in its own font.
QString checkStandardButton(QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect area
            = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    QStringList problems;
    const int over = rectOverflow(button->font(), button->text(), area,
                                  Qt::AlignCenter | Qt::TextSingleLine, button);
    if (over > 0)
        problems << QStringLiteral("overflows by %1 px (%2x%3)")
                            .arg(over)
                            .arg(area.width())
                            .arg(area.height());
    const QString glyphs = glyphProblem(button->font(), button->text(), QString());
    if (!glyphs.isEmpty())
        problems << glyphs;
    note(button, button->text(), 0, 0);
    if (problems.isEmpty())
        return QString();
    return where(button, button->text(), button->font()) + QLatin1String(": ")
            + problems.join(QLatin1String("; "));
}

QString checkButtons(QWidget *window, const QString &designFace)
{
    QStringList failures;
    for (GraphicButton *button : window->findChildren<GraphicButton *>()) {
        const QString face
                = button->font().family() == FontBook::family(QStringLiteral("Times New Roman"))
                ? QStringLiteral("Times New Roman")
                : designFace;
        const QString failure = checkButton(button, face);
        if (!failure.isEmpty())
            failures << failure;
    }
    return failures.join(QLatin1Char('\n'));
}

// The face each window's buttons name: the default font's face, or Comic Sans MS.
QString designFaceOf(const QString &window)
{
    return window == QLatin1String("start") || window == QLatin1String("Tablica")
                    || window == QLatin1String("Element")
            ? comicSans
            : QString();
}

double scaleFactor()
{
    bool ok = false;
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? scale : 1.0;
}

} // namespace

class FontSetsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void tableCells();
    void tableTitle();
    void tableHeaders();
    void buttonCaptions_data();
    void buttonCaptions();
};

void FontSetsTest::initTestCase()
{
    const QString set = qEnvironmentVariable("CHEMREF_FONT_SET");
    if (set.isEmpty())
        return;
    // Only the faces of the one family are there: the configuration took effect.
    const QStringList families = QFontDatabase::families();
    QVERIFY2(!families.isEmpty(),
             "no fonts at all: install the font package (scripts/deps.sh test), then run cmake "
             "again to link its faces");
    // Qt adds its generic names, such as Monospace, as families of their own.
    static const QStringList generic{QStringLiteral("Monospace"), QStringLiteral("Sans Serif"),
                                     QStringLiteral("Serif")};
    for (const QString &family : families) {
        if (generic.contains(family))
            continue;
        QVERIFY2(family.startsWith(set), qPrintable(family + QLatin1String(" in the set ") + set));
    }
    QVERIFY2(FontBook::family(comicSans).startsWith(set), qPrintable(FontBook::family(comicSans)));
}

void FontSetsTest::init()
{
    TestSupport::reset();
}

void FontSetsTest::cleanup()
{
    TestSupport::reset();
}

void FontSetsTest::cleanupTestCase()
{
    const QStringList texts(shrunk().values());
    qInfo("%s at scale %g: %lld of %lld texts drawn smaller than designed%s%s",
          qPrintable(FontBook::family(comicSans)), scaleFactor(), qlonglong(shrunk().size()),
          qlonglong(checked().size()), texts.isEmpty() ? "" : ": ",
          qPrintable(texts.join(QLatin1String(", "))));
}

void FontSetsTest::tableCells()
{
    TablicaWindow *table = WindowRegistry::show<TablicaWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(table));
    QStringList failures;
    for (int n = 1; n <= TablicaWindow::cellCount; ++n) {
        auto *cell = TestSupport::control<ElementCell>(table, QStringLiteral("q%1").arg(n));
        QVERIFY(cell);
        const CellTable::Cell &design = CellTable::cells[std::size_t(n - 1)];
        const QString text = cell->text();
        QCOMPARE(text, QString::fromUtf16(design.symbol.data(), qsizetype(design.symbol.size())));
        const QFont used = cell->font();
        const QFont designFont = FontBook::font(comicSans, design.pointSize, true);
        QStringList problems;

        // A cell not used yet draws itself exactly as the line edit that it lays over itself
        // once used (cell 1 has the focus, and so its line edit, from the start).
        if (!cell->existingLineEdit()) {
            const QImage drawn = cell->grab().toImage();
            cell->lineEdit();
            if (cell->grab().toImage() != drawn)
                problems << QStringLiteral("drawn otherwise than by its line edit");
        }

        // All of the symbol in sight: the caret at its end scrolls nothing, and the ink lies
        // between the top and the bottom of the box's inside.
        const int scrolled = scrolledBy(cell->lineEdit());
        if (scrolled != 0)
            problems << QStringLiteral("scrolls by %1 px").arg(scrolled);
        const QRect area = TextFit::lineEditTextArea(*cell);
        const QFontMetricsF metrics(used, cell);
        const qreal baseline = area.y()
                + (area.height() - QFontMetrics(used, cell).height() + 1) / 2 + metrics.ascent();
        const QRectF ink = metrics.tightBoundingRect(text).translated(0, baseline);
        const int above = qCeil(area.top() - ink.top());
        const int below = qCeil(ink.bottom() - (area.bottom() + 1));
        if (above > 0 || below > 0)
            problems << QStringLiteral("cut by %1 px at the top, %2 px at the bottom")
                                .arg(qMax(0, above))
                                .arg(qMax(0, below));
        // Left and right the ink may use the edit's own margins, not its frame.
        const QRect inside = area.adjusted(-2, 0, 2, 0);
        const int right = qCeil(inside.x() + 2 + ink.right() - (inside.right() + 1));
        if (right > 0)
            problems << QStringLiteral("runs %1 px into the frame").arg(right);
        const QString glyphs = glyphProblem(used, text, comicSans);
        if (!glyphs.isEmpty())
            problems << glyphs;
        // The rule, seen in the cell itself: the sizes above the one used do scroll.
        const QString rule = ruleProblem(designFont, used, [&](const QFont &font) {
            cell->setFont(font);
            const int s = scrolledBy(cell->lineEdit());
            cell->setFont(used);
            return s;
        });
        if (!rule.isEmpty())
            problems << rule;
        note(cell, text, design.pointSize, used.pointSizeF());
        if (!problems.isEmpty())
            failures << where(cell, text, used) + QLatin1String(": ")
                            + problems.join(QLatin1String("; "));
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void FontSetsTest::tableTitle()
{
    TablicaWindow *table = WindowRegistry::show<TablicaWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(table));
    auto *title = TestSupport::control<QPlainTextEdit>(table, QStringLiteral("Текст1"));
    QVERIFY(title);
    title->grab();
    const QTextBlock block = title->document()->firstBlock();
    const QString text = block.text();
    QCOMPARE(text, QStringLiteral("Периодическая система элементов Д. И. Менделеева."));
    const QFont used = title->document()->defaultFont();
    QCOMPARE(used, title->font());
    QTextLayout *layout = block.layout();
    QVERIFY(layout && layout->lineCount() > 0);
    const QTextLine line = layout->lineAt(0);
    // One line, all of it inside the box: the lines the text box drew.
    const int width = title->viewport()->width() - 2 * int(title->document()->documentMargin());
    QVERIFY2(layout->lineCount() == 1,
             qPrintable(QStringLiteral("%1: wraps onto %2 lines, %3 px too wide")
                                .arg(where(title, text, used))
                                .arg(layout->lineCount())
                                .arg(qCeil(QFontMetricsF(used, title).horizontalAdvance(text))
                                     - width)));
    const QRectF box = title->document()->documentLayout()->blockBoundingRect(block);
    const qreal bottom = box.top() + line.y() + line.height();
    QVERIFY2(bottom <= title->viewport()->height(),
             qPrintable(QStringLiteral("%1: cut by %2 px at the bottom")
                                .arg(where(title, text, used))
                                .arg(qCeil(bottom - title->viewport()->height()))));
    const QString glyphs = glyphProblem(used, text, comicSans);
    QVERIFY2(glyphs.isEmpty(), qPrintable(where(title, text, used) + QLatin1String(": ") + glyphs));
    const QFont design = FontBook::font(comicSans, 12);
    const QString rule = ruleProblem(design, used, [&](const QFont &font) {
        return TextFit::plainTextOverflow(*title, font, text);
    });
    QVERIFY2(rule.isEmpty(), qPrintable(where(title, text, used) + QLatin1String(": ") + rule));
    note(title, text, 12, used.pointSizeF());
}

void FontSetsTest::tableHeaders()
{
    TablicaWindow *table = WindowRegistry::show<TablicaWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(table));
    QStringList failures;
    int headers = 0;
    for (QPushButton *button : table->findChildren<QPushButton *>()) {
        if (qobject_cast<GraphicButton *>(button))
            continue;
        ++headers;
        const QString failure = checkStandardButton(button);
        if (!failure.isEmpty())
            failures << failure;
    }
    QCOMPARE(headers, 27);
    QString buttons = checkButtons(table, comicSans);
    if (!buttons.isEmpty())
        failures << buttons;
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void FontSetsTest::buttonCaptions_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("number"); // the element of a card, the question, the score

    QTest::newRow("start") << "start" << 0;
    QTest::newRow("Help") << "Help" << 0;
    QTest::newRow("Menu") << "Menu" << 0;
    for (int q = 1; q <= 10; ++q)
        QTest::addRow("Test, question %d", q) << "Test" << q;
    // The result as the run leaves it: the score written over the design's caption.
    QTest::newRow("result, score 0") << "result" << 0;
    QTest::newRow("result, score 100") << "result" << 100;
    for (int n = 1; n <= TablicaWindow::cellCount; ++n) {
        const CellTable::Cell &cell = CellTable::cells[std::size_t(n - 1)];
        QTest::addRow(
                "Element, card of %d %s", n,
                qPrintable(QString::fromUtf16(cell.symbol.data(), qsizetype(cell.symbol.size()))))
                << "Element" << n;
    }
}

void FontSetsTest::buttonCaptions()
{
    QFETCH(QString, window);
    QFETCH(int, number);

    ProgramWindow *shown = nullptr;
    if (window == QLatin1String("Element")) {
        Module::ElementNo = qint16(number);
        Module::ShowElement();
        shown = WindowRegistry::window<ElementWindow>();
    } else if (window == QLatin1String("Test")) {
        Module::LoadTest();
        Module::QuestionNo = qint16(number);
        TestWindow::showQuestion(number);
        shown = WindowRegistry::show<TestWindow>();
    } else if (window == QLatin1String("result")) {
        Module::LoadTest();
        Module::Score = qint16(number);
        Module::QuestionNo = 10;
        Module::NextQuestion();
        shown = WindowRegistry::window<ResultWindow>();
    } else if (window == QLatin1String("Menu")) {
        shown = WindowRegistry::show<MenuWindow>();
    } else if (window == QLatin1String("Help")) {
        shown = WindowRegistry::show<HelpWindow>();
    } else {
        shown = WindowRegistry::show<StartWindow>();
    }
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QCOMPARE(shown->objectName(), window);
    QVERIFY(!shown->findChildren<GraphicButton *>().isEmpty());
    const QString failures = checkButtons(shown, designFaceOf(window));
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
}

CHEMREF_TEST_MAIN(FontSetsTest)

#include "tst_fontsets.moc"
