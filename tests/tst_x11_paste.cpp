// Pastes and drops into every text box of the program on a real X server with a window manager:
// the help text, the card's description and a table cell. A fresh login without a clipboard
// manager has no owner of the clipboard or of the selection, and a paste from there offers no
// format at all: nothing may be inserted and nothing may break. A drop that offers no format is
// the same; a very long text is cut to what a text box holds.
#include "TestSupport.h"
#include "X11Input.h"
#include "reference/ElementCell.h"
#include "reference/ElementWindow.h"
#include "reference/TablicaWindow.h"
#include "shell/HelpWindow.h"
#include "shell/ProgramWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

namespace {

using X11Input::xdotool;

enum class Box { Help, Card, Cell };
enum class Input { CtrlV, ShiftInsert, MiddleClick };

// The window that holds the box, shown and active, and the box in it (a cell's line edit once
// the cell has been used).
QWidget *openBox(Box box)
{
    switch (box) {
    case Box::Help: {
        HelpWindow *help = WindowRegistry::show<HelpWindow>();
        if (!QTest::qWaitForWindowActive(help))
            return nullptr;
        return TestSupport::control<QPlainTextEdit>(help, QStringLiteral("Текст1"));
    }
    case Box::Card: {
        TablicaWindow *table = WindowRegistry::show<TablicaWindow>();
        if (!QTest::qWaitForWindowExposed(table))
            return nullptr;
        ElementWindow *card = TestSupport::clickCell(26);
        if (!card || !QTest::qWaitForWindowActive(card))
            return nullptr;
        return TestSupport::control<QPlainTextEdit>(card, QStringLiteral("inf"));
    }
    case Box::Cell: {
        TablicaWindow *table = WindowRegistry::show<TablicaWindow>();
        if (!QTest::qWaitForWindowActive(table))
            return nullptr;
        auto *cell = TestSupport::control<ElementCell>(table, QStringLiteral("q8"));
        return cell ? cell->lineEdit() : nullptr;
    }
    }
    return nullptr;
}

QString textOf(QWidget *box)
{
    if (auto *edit = qobject_cast<QPlainTextEdit *>(box))
        return edit->toPlainText();
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    return {};
}

int cursorPosition(QWidget *box)
{
    if (auto *edit = qobject_cast<QPlainTextEdit *>(box))
        return edit->textCursor().position();
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->cursorPosition();
    return -1;
}

void putCursorAtStart(QWidget *box)
{
    if (auto *edit = qobject_cast<QPlainTextEdit *>(box))
        edit->moveCursor(QTextCursor::Start);
    else if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setCursorPosition(0);
}

// Where the box takes mouse input and drops.
QWidget *surface(QWidget *box)
{
    if (auto *edit = qobject_cast<QPlainTextEdit *>(box))
        return edit->viewport();
    return box;
}

bool give(QWidget *box, Input input)
{
    const QPoint at = surface(box)->mapToGlobal(QPoint(12, 8));
    switch (input) {
    case Input::CtrlV:
        return xdotool({QStringLiteral("key"), QStringLiteral("ctrl+v")});
    case Input::ShiftInsert:
        return xdotool({QStringLiteral("key"), QStringLiteral("shift+Insert")});
    case Input::MiddleClick:
        return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                        QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                        QStringLiteral("2")});
    }
    return false;
}

// A drag that enters the box and is dropped on it, as the platform delivers one.
void drop(QWidget *box, const QMimeData *data)
{
    QWidget *target = surface(box);
    const QPoint at(12, 8);
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropped);
}

} // namespace

Q_DECLARE_METATYPE(Box)
Q_DECLARE_METATYPE(Input)

class X11PasteTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pasteWithoutAnyOwner_data();
    void pasteWithoutAnyOwner();
    void drops_data();
    void drops();
};

void X11PasteTest::initTestCase()
{
    CHEMREF_VERIFY_X11("xdotool");
}

void X11PasteTest::init()
{
    TestSupport::reset();
}

void X11PasteTest::cleanup()
{
    TestSupport::reset();
}

void X11PasteTest::pasteWithoutAnyOwner_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<Input>("input");

    QTest::newRow("help text, Ctrl+V") << Box::Help << Input::CtrlV;
    QTest::newRow("help text, Shift+Insert") << Box::Help << Input::ShiftInsert;
    QTest::newRow("help text, middle click") << Box::Help << Input::MiddleClick;
    QTest::newRow("card description, Ctrl+V") << Box::Card << Input::CtrlV;
    QTest::newRow("card description, Shift+Insert") << Box::Card << Input::ShiftInsert;
    QTest::newRow("card description, middle click") << Box::Card << Input::MiddleClick;
    QTest::newRow("table cell, Ctrl+V") << Box::Cell << Input::CtrlV;
    QTest::newRow("table cell, Shift+Insert") << Box::Cell << Input::ShiftInsert;
    QTest::newRow("table cell, middle click") << Box::Cell << Input::MiddleClick;
}

void X11PasteTest::pasteWithoutAnyOwner()
{
    QFETCH(Box, box);
    QFETCH(Input, input);

    // Nobody on this display owns the clipboard or the selection, as on a fresh login.
    QClipboard *clipboard = QGuiApplication::clipboard();
    QVERIFY2(clipboard->mimeData(QClipboard::Clipboard)->formats().isEmpty(),
             "some program owns the clipboard of this display");
    QVERIFY2(clipboard->mimeData(QClipboard::Selection)->formats().isEmpty(),
             "some program owns the selection of this display");

    QWidget *target = openBox(box);
    QVERIFY(target);
    QPointer<QWidget> alive = target;
    target->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), target);
    const QString before = textOf(target);
    QVERIFY(!before.isEmpty());

    putCursorAtStart(target);

    QVERIFY(give(target, input));
    // The paste has been handled once a key given after it has moved the caret.
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("End")}));
    QTRY_VERIFY(alive && cursorPosition(target) > 0);
    QCOMPARE(textOf(target), before);
    QVERIFY(!TestSupport::ended());
}

// A text box holds as many characters as a cell's line edit.
constexpr int most = 32767;

void X11PasteTest::drops_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<int>("textLength");
    QTest::addColumn<int>("inserted");

    QTest::newRow("help text, no format") << Box::Help << QStringList() << 0 << 0;
    QTest::newRow("help text, unknown format")
            << Box::Help << QStringList{QStringLiteral("application/x-unknown")} << 0 << 0;
    QTest::newRow("help text, a word") << Box::Help << QStringList() << 5 << 5;
    // -1: as much as fills the box.
    QTest::newRow("help text, 5 MB on one line") << Box::Help << QStringList() << (5 << 20) << -1;
    QTest::newRow("card description, 5 MB on one line")
            << Box::Card << QStringList() << (5 << 20) << -1;
    QTest::newRow("card description, no format") << Box::Card << QStringList() << 0 << 0;
    QTest::newRow("card description, a word") << Box::Card << QStringList() << 5 << 5;
    QTest::newRow("table cell, no format") << Box::Cell << QStringList() << 0 << 0;
    QTest::newRow("table cell, a word") << Box::Cell << QStringList() << 5 << 5;
}

void X11PasteTest::drops()
{
    QFETCH(Box, box);
    QFETCH(QStringList, formats);
    QFETCH(int, textLength);
    QFETCH(int, inserted);

    QWidget *target = openBox(box);
    QVERIFY(target);
    const QString before = textOf(target);

    QMimeData data;
    for (const QString &format : formats)
        data.setData(format, QByteArrayLiteral("\x01\x02"));
    if (textLength > 0)
        data.setText(QString(textLength, u'ж'));
    QElapsedTimer timer;
    timer.start();
    drop(target, &data);
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
    if (inserted < 0)
        inserted = most - int(before.size());
    const QString after = textOf(target);
    QCOMPARE(after.size() - before.size(), qsizetype(inserted));
    QCOMPARE(after.count(u'ж') - before.count(u'ж'), qsizetype(inserted));
    QVERIFY(!TestSupport::ended());
}

CHEMREF_TEST_MAIN(X11PasteTest)
#include "tst_x11_paste.moc"
