// Fonts and scaling: every caption of the welcome and help windows draws in one installed face
// that has all of its glyphs, and the windows keep their design geometry at any scale factor.
// The scale comes from QT_SCALE_FACTOR; the build runs this program at several factors.
#include "TestSupport.h"
#include "platform/FontMatch.h"
#include "shell/HelpWindow.h"
#include "shell/StartWindow.h"
#include "widgets/FontBook.h"
#include "widgets/GraphicButton.h"
#include "widgets/TextFit.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// What a layout of the text in the font drew with: the faces used, and the characters that the
// face lacks or that came out as the missing glyph.
struct Drawn
{
    QSet<QString> faces;
    QStringList problems;
};

void collect(const QList<QGlyphRun> &runs, const QString &text, Drawn &drawn)
{
    for (const QGlyphRun &run : runs) {
        const QRawFont raw = run.rawFont();
        drawn.faces.insert(raw.familyName());
        if (run.glyphIndexes().contains(0))
            drawn.problems << QStringLiteral("missing glyph in %1").arg(raw.familyName());
        for (const QChar c : text) {
            if (!c.isSpace() && !raw.supportsCharacter(c))
                drawn.problems << QStringLiteral("%1 lacks %2").arg(raw.familyName(), c);
        }
    }
}

Drawn draw(const QFont &font, const QString &text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(10000);
    layout.endLayout();
    Drawn drawn;
    collect(layout.glyphRuns(), text, drawn);
    return drawn;
}

QString describe(const Drawn &drawn)
{
    return QStringList(drawn.faces.values()).join(QLatin1String(", ")) + QLatin1String("; ")
            + drawn.problems.join(QLatin1String("; "));
}

ProgramWindow *showWindow(const QString &name)
{
    if (name == QLatin1String("start"))
        return WindowRegistry::show<StartWindow>();
    return WindowRegistry::show<HelpWindow>();
}

double scaleFactor()
{
    bool ok = false;
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? scale : 1.0;
}

} // namespace

class FontsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaultFontShowsCyrillic();
    void controlsDrawInOneFace_data();
    void controlsDrawInOneFace();
    void helpTextDrawsInOneFace();
    void programFonts_data();
    void programFonts();
    void toolkitWidgetsUseTheProgramFont_data();
    void toolkitWidgetsUseTheProgramFont();
    void engineSettingsAsFromEveryFace_data();
    void engineSettingsAsFromEveryFace();

    void geometryAtTheScale_data();
    void geometryAtTheScale();
    void captionsFit_data();
    void captionsFit();
    void tooLowForTheFont_data();
    void tooLowForTheFont();
};

void FontsTest::init()
{
    TestSupport::reset();
}

void FontsTest::cleanup()
{
    TestSupport::reset();
}

void FontsTest::defaultFontShowsCyrillic()
{
    const QFont font = QApplication::font();
    const QString family = QFontInfo(font).family();
    QVERIFY2(QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic),
             qPrintable(family));
    const Drawn drawn = draw(font, QStringLiteral("Помощь! Выход в главное меню! Ёё №1"));
    QCOMPARE(drawn.faces.size(), 1);
    QVERIFY2(drawn.problems.isEmpty(), qPrintable(describe(drawn)));
}

void FontsTest::controlsDrawInOneFace_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");

    QTest::newRow("start, Запустить справочник!") << "start"
                                                  << "Комманда1";
    QTest::newRow("start, Тесты") << "start"
                                  << "Test";
    QTest::newRow("start, Помощь!") << "start"
                                    << "Комманда3";
    QTest::newRow("start, Выход!") << "start"
                                   << "Комманда2";
    QTest::newRow("Help, Выход") << "Help"
                                 << "Комманда1";
}

void FontsTest::controlsDrawInOneFace()
{
    QFETCH(QString, window);
    QFETCH(QString, control);

    ProgramWindow *w = showWindow(window);
    auto *button = TestSupport::control<GraphicButton>(w, control);
    QVERIFY(button);
    QVERIFY(!button->text().isEmpty());
    const Drawn drawn = draw(button->font(), button->text());
    QVERIFY2(drawn.faces.size() == 1, qPrintable(describe(drawn)));
    QVERIFY2(drawn.problems.isEmpty(), qPrintable(describe(drawn)));
    // The face really drawn is an installed one that covers Cyrillic.
    const QString face = *drawn.faces.cbegin();
    QVERIFY2(QFontDatabase::writingSystems(face).contains(QFontDatabase::Cyrillic),
             qPrintable(face));
}

void FontsTest::helpTextDrawsInOneFace()
{
    HelpWindow *help = WindowRegistry::show<HelpWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    auto *box = TestSupport::control<QPlainTextEdit>(help, "Текст1");
    QVERIFY(box);
    // Each line in the font the box's document draws with.
    const QFont font = box->document()->defaultFont();
    QCOMPARE(QFontInfo(font).family(), QFontInfo(box->font()).family());
    Drawn drawn;
    int lines = 0;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().isEmpty())
            continue;
        ++lines;
        const Drawn line = draw(font, block.text());
        drawn.faces.unite(line.faces);
        drawn.problems << line.problems;
    }
    QCOMPARE(lines, 18);
    QVERIFY2(drawn.faces.size() == 1, qPrintable(describe(drawn)));
    QVERIFY2(drawn.problems.isEmpty(), qPrintable(describe(drawn)));
}

void FontsTest::programFonts_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");

    // The faces and sizes the windows ask for.
    const QString comic = QStringLiteral("Comic Sans MS");
    const QString times = QStringLiteral("Times New Roman");
    QTest::newRow("Comic Sans MS 15.75") << comic << 15.75 << false;
    QTest::newRow("Comic Sans MS 15.75 bold") << comic << 15.75 << true;
    QTest::newRow("Comic Sans MS 14.25 bold") << comic << 14.25 << true;
    QTest::newRow("Comic Sans MS 12.75 bold") << comic << 12.75 << true;
    QTest::newRow("Comic Sans MS 12") << comic << 12.0 << false;
    QTest::newRow("Comic Sans MS 9.75 bold") << comic << 9.75 << true;
    QTest::newRow("Comic Sans MS 8.25") << comic << 8.25 << false;
    QTest::newRow("Comic Sans MS 44.25") << comic << 44.25 << false;
    QTest::newRow("Times New Roman 8.25") << times << 8.25 << false;
    QTest::newRow("Times New Roman 6") << times << 6.0 << false;
}

void FontsTest::programFonts()
{
    QFETCH(QString, face);
    QFETCH(double, points);
    QFETCH(bool, bold);

    const QFont font = FontBook::font(face, points, bold);
    QCOMPARE(font.pointSizeF(), points);
    QCOMPARE(font.bold(), bold);
    const QString sample = QStringLiteral(
            "Запустить справочник! Выход из программы! Ёё Hydrogenium(лат.) (H) - хим. элемент "
            "I A (VII A) группы; 0,0899 г/см^3 208.980 2s22p4 № Mg");
    const Drawn drawn = draw(font, sample);
    QVERIFY2(drawn.faces.size() == 1, qPrintable(describe(drawn)));
    QVERIFY2(drawn.problems.isEmpty(), qPrintable(describe(drawn)));
    // The face asked for when it is installed with Cyrillic, else one replacement for all.
    const QString used = *drawn.faces.cbegin();
    if (QFontDatabase::writingSystems(face).contains(QFontDatabase::Cyrillic))
        QCOMPARE(used, face);
    QVERIFY2(QFontDatabase::writingSystems(used).contains(QFontDatabase::Cyrillic),
             qPrintable(used));
}

void FontsTest::toolkitWidgetsUseTheProgramFont_data()
{
    // The widgets of the toolkit's own that the program shows: the tooltips, the text boxes'
    // context menu, the error report's box and its buttons. A desktop theme (Windows has one)
    // gives each of these classes a font of its own.
    QTest::addColumn<QString>("widget");
    QTest::newRow("tooltip") << "QTipLabel";
    QTest::newRow("menu") << "QMenu";
    QTest::newRow("message box") << "QMessageBox";
    QTest::newRow("push button") << "QPushButton";
    QTest::newRow("label") << "QLabel";
}

void FontsTest::toolkitWidgetsUseTheProgramFont()
{
    QFETCH(QString, widget);
    const QFont font = QApplication::font(qPrintable(widget));
    const QFont program = FontBook::defaultFont();
    QCOMPARE(QFontInfo(font).family(), QFontInfo(program).family());
    QCOMPARE(font.pointSizeF(), program.pointSizeF());
}

void FontsTest::geometryAtTheScale_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");

    // Logical pixels: twips / 15, edges rounded.
    QTest::newRow("start") << "start"
                           << "" << QRect(233, 206, 312, 201);
    QTest::newRow("start, Запустить справочник!") << "start"
                                                  << "Комманда1" << QRect(8, 8, 297, 41);
    QTest::newRow("start, Тесты") << "start"
                                  << "Test" << QRect(8, 56, 297, 41);
    QTest::newRow("start, Помощь!") << "start"
                                    << "Комманда3" << QRect(8, 104, 297, 41);
    QTest::newRow("start, Выход!") << "start"
                                   << "Комманда2" << QRect(8, 152, 297, 41);
    QTest::newRow("Help") << "Help"
                          << "" << QRect(230, 173, 312, 167);
    QTest::newRow("Help, text box") << "Help"
                                    << "Текст1" << QRect(8, 8, 297, 129);
    QTest::newRow("Help, Выход") << "Help"
                                 << "Комманда1" << QRect(256, 144, 49, 17);
}

void FontsTest::geometryAtTheScale()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QRect, geometry);

    ProgramWindow *w = showWindow(window);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY2(qFuzzyCompare(w->devicePixelRatio(), scaleFactor()),
             qPrintable(QString::number(w->devicePixelRatio())));
    QWidget *target = control.isEmpty() ? w : TestSupport::control(w, control);
    QVERIFY(target);
    QCOMPARE(target->geometry(), geometry);
}

void FontsTest::captionsFit_data()
{
    controlsDrawInOneFace_data();
}

void FontsTest::captionsFit()
{
    QFETCH(QString, window);
    QFETCH(QString, control);

    ProgramWindow *w = showWindow(window);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    auto *button = TestSupport::control<GraphicButton>(w, control);
    QVERIFY(button);
    const QRect needed
            = QFontMetrics(button->captionFont(), button)
                      .boundingRect(button->captionRect(), button->flags(), button->text());
    QVERIFY2(button->captionFits(),
             qPrintable(QStringLiteral("%1 needs %2x%3, has %4x%5 at scale %6")
                                .arg(button->text())
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(button->captionRect().width())
                                .arg(button->captionRect().height())
                                .arg(scaleFactor())));
    // One line: none of these captions needs to wrap.
    QVERIFY(needed.height() < 2 * QFontMetrics(button->captionFont(), button).lineSpacing());
}

void FontsTest::engineSettingsAsFromEveryFace_data()
{
    QTest::addColumn<double>("pixelSize");
    QTest::newRow("the default font, 10 px") << 10.0;
    QTest::newRow("a fitted table symbol, 19.667 px") << 19.667;
    QTest::newRow("the card's symbol, 59 px") << 59.0;
}

void FontsTest::engineSettingsAsFromEveryFace()
{
    // The settings of a font engine, matched among the faces of its file only, are those of the
    // match over every installed face, for every face there is.
#ifndef Q_OS_LINUX
    QSKIP("only the toolkit on Linux matches its font engines through fontconfig");
#endif
    QFETCH(double, pixelSize);
    const QList<QPair<QString, int>> faces = FontMatch::installedFaces();
    QVERIFY(!faces.isEmpty());
    for (const auto &[file, index] : faces)
        QVERIFY2(FontMatch::agreesWithFullMatch(file, index, pixelSize),
                 qPrintable(QStringLiteral("%1, face %2").arg(file).arg(index)));
}

void FontsTest::tooLowForTheFont_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("height"); // of the control, in logical pixels

    // A short text in a wide control, too low for the font: only the height makes it smaller.
    QTest::newRow("line edit") << "line edit" << 14;
    QTest::newRow("text box") << "text box" << 18;
    QTest::newRow("button caption") << "caption" << 12;
}

void FontsTest::tooLowForTheFont()
{
    QFETCH(QString, control);
    QFETCH(int, height);

    QFont design = QApplication::font();
    design.setPointSizeF(20);
    const QString text = QStringLiteral("Fe");
    QFont fitted;
    qreal room = 0; // the height the text has
    qreal needed = 0; // the height it takes in the fitted font
    if (control == QLatin1String("line edit")) {
        QLineEdit edit;
        edit.resize(300, height);
        fitted = TextFit::forLineEdit(edit, design, text);
        room = TextFit::lineEditTextArea(edit).height();
        needed = QFontMetrics(fitted, &edit).height();
    } else if (control == QLatin1String("text box")) {
        QPlainTextEdit box;
        box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box.resize(300, height);
        fitted = TextFit::forPlainTextLine(box, design, text);
        room = box.contentsRect().height() - 2 * box.document()->documentMargin();
        needed = QFontMetricsF(fitted, &box).lineSpacing();
    } else {
        QWidget device;
        const QRect area(0, 0, 300, height);
        fitted = TextFit::forRect(design, text, area, Qt::AlignCenter, &device);
        room = height + 0.5;
        needed = QFontMetricsF(fitted, &device).height();
    }
    QVERIFY2(fitted.pointSizeF() < design.pointSizeF(), qPrintable(fitted.toString()));
    QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1 > %2").arg(needed).arg(room)));
}

CHEMREF_TEST_MAIN(FontsTest)

#include "tst_fonts.moc"
