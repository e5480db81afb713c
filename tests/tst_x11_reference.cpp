// The periodic table and the element card on a real X server with a window manager: which
// window is in front and active after each click, and real pointer input on a cell.
#include "TestSupport.h"
#include "X11Input.h"
#include "reference/ElementCell.h"
#include "reference/ElementWindow.h"
#include "reference/TablicaWindow.h"
#include "widgets/GraphicButton.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QWindow>

namespace {

// The window on top at a point of the screen, as the X server stacks them.
QWindow *frontAt(const QPoint &global)
{
    return QGuiApplication::topLevelAt(global);
}

QWindow *handleOf(QWidget *window)
{
    return window ? window->windowHandle() : nullptr;
}

using X11Input::movePointerTo;
using X11Input::xdotool;

} // namespace

class X11ReferenceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cellClickOpensTheCardInFront();
    void secondClickBringsTheCardForwardAgain();
    void cardExitBringsTheTableForward();
    void realPointerOnACell();
    void tableTitleBarIsEmpty();

private:
    TablicaWindow *openTable();

    // A window of some other program, for the table to come forward over.
    QWidget *m_other = nullptr;
};

void X11ReferenceTest::initTestCase()
{
    CHEMREF_VERIFY_X11("xdotool", "xprop");
}

void X11ReferenceTest::init()
{
    TestSupport::reset();
    // The pointer out of the way, so that no tooltip or hover stands in the way of a check.
    movePointerTo(QPoint(1200, 1000));
}

void X11ReferenceTest::cleanup()
{
    delete m_other;
    m_other = nullptr;
    QToolTip::hideText();
    TestSupport::reset();
}

TablicaWindow *X11ReferenceTest::openTable()
{
    auto *table = WindowRegistry::show<TablicaWindow>();
    if (!QTest::qWaitForWindowActive(table))
        qWarning("the table did not become active");
    return table;
}

void X11ReferenceTest::cellClickOpensTheCardInFront()
{
    TablicaWindow *table = openTable();
    QVERIFY(table->isActiveWindow());
    ElementWindow *card = TestSupport::clickCell(26);
    QVERIFY(card);
    QVERIFY(QTest::qWaitForWindowExposed(card));
    QTRY_VERIFY(card->isActiveWindow());
    QCOMPARE(QApplication::activeWindow(), card);
    QVERIFY(!table->isActiveWindow());
    // The card opens over the middle of the table.
    QVERIFY(table->geometry().contains(card->geometry().center()));
    QTRY_COMPARE(frontAt(card->geometry().center()), handleOf(card));
    QTRY_COMPARE(QApplication::focusWidget(), TestSupport::control(card, "Комманда1"));
    QCOMPARE(card->num()->text(), QStringLiteral("26"));
    QVERIFY(table->isVisible());
}

void X11ReferenceTest::secondClickBringsTheCardForwardAgain()
{
    TablicaWindow *table = openTable();
    QPointer<ElementWindow> card = TestSupport::clickCell(26);
    QVERIFY(card);
    QTRY_VERIFY(card->isActiveWindow());
    const QPoint middle = card->geometry().center();
    QTRY_COMPARE(frontAt(middle), handleOf(card));

    // The user brings the table forward over the card.
    table->raise();
    table->activateWindow();
    QTRY_VERIFY(table->isActiveWindow());
    QTRY_COMPARE(frontAt(middle), handleOf(table));
    QVERIFY(card->isVisible());

    QCOMPARE(TestSupport::clickCell(1), card.data());
    QTRY_VERIFY(card->isActiveWindow());
    QTRY_COMPARE(frontAt(middle), handleOf(card));
    QCOMPARE(card->num()->text(), QStringLiteral("1"));
    QCOMPARE(TestSupport::openWindows(), QStringList({"Element", "Tablica"}));
}

void X11ReferenceTest::cardExitBringsTheTableForward()
{
    TablicaWindow *table = openTable();
    QPointer<ElementWindow> card = TestSupport::clickCell(26);
    QVERIFY(card);
    QTRY_VERIFY(card->isActiveWindow());

    // Another window over part of the table, then the card in front of both.
    m_other = new QWidget;
    m_other->setWindowTitle(QStringLiteral("another program"));
    m_other->setGeometry(100, 150, 400, 300);
    m_other->show();
    QVERIFY(QTest::qWaitForWindowActive(m_other));
    const QPoint probe(150, 250); // on the table and the other window, off the card
    QVERIFY(table->geometry().contains(probe));
    QVERIFY(!card->frameGeometry().contains(probe));
    QTRY_COMPARE(frontAt(probe), handleOf(m_other));
    card->raise();
    card->activateWindow();
    QTRY_VERIFY(card->isActiveWindow());

    TestSupport::click(TestSupport::control(card, "Комманда1"));
    QTRY_VERIFY(card.isNull());
    QTRY_VERIFY(table->isActiveWindow());
    QTRY_COMPARE(frontAt(probe), handleOf(table));
    QCOMPARE(TestSupport::openWindows(), QStringList{"Tablica"});
}

void X11ReferenceTest::realPointerOnACell()
{
    TablicaWindow *table = openTable();
    ElementCell *fe = table->cell(26);
    const QPoint onFe = fe->mapToGlobal(fe->rect().center());

    // Resting on the cell shows its tooltip.
    QVERIFY(movePointerTo(onFe));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 5000);
    QCOMPARE(QToolTip::text(), QStringLiteral("№26 - Железо"));
    QCOMPARE(TestSupport::openWindows(), QStringList{"Tablica"});

    // A click with the real pointer: the caret goes into the cell, and the card opens in front.
    QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_VERIFY(WindowRegistry::find<ElementWindow>());
    ElementWindow *card = WindowRegistry::find<ElementWindow>();
    QTRY_VERIFY(card->isActiveWindow());
    QCOMPARE(card->num()->text(), QStringLiteral("26"));
    QCOMPARE(TestSupport::focusedControl(table), fe);
    QTRY_COMPARE(frontAt(card->geometry().center()), handleOf(card));

    // A disabled cell takes no real click: the click after it, on H, is the next to count.
    table->raise();
    table->activateWindow();
    QTRY_VERIFY(table->isActiveWindow());
    ElementCell *mt = table->cell(109);
    QSignalSpy mtClicks(mt, &ElementCell::clicked);
    QVERIFY(movePointerTo(mt->mapToGlobal(mt->rect().center())));
    QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    ElementCell *h = table->cell(1);
    QVERIFY(movePointerTo(h->mapToGlobal(h->rect().center())));
    QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_COMPARE(card->num()->text(), QStringLiteral("1"));
    QCOMPARE(mtClicks.count(), 0);
    QCOMPARE(TestSupport::focusedControl(table), h);
    QCOMPARE(WindowRegistry::find<ElementWindow>(), card);
}

void X11ReferenceTest::tableTitleBarIsEmpty()
{
    TablicaWindow *table = openTable();
    // What the window manager gets as the title: no text of its own and not the program's name.
    for (const char *property : {"_NET_WM_NAME", "WM_NAME"}) {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-id"), QString::number(table->winId()),
                     QString::fromLatin1(property)});
        QVERIFY(xprop.waitForFinished());
        const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
        const qsizetype equals = line.indexOf(QLatin1String(" = "));
        QVERIFY2(equals > 0, qPrintable(line));
        QString value = line.mid(equals + 3);
        value.remove(u'"');
        QVERIFY2(value.trimmed().isEmpty(), qPrintable(line));
    }
}

CHEMREF_TEST_MAIN(X11ReferenceTest)
#include "tst_x11_reference.moc"
