// What a screen reader receives from the program, on a real X server with the toolkit's bridge to
// assistive technology on and an accessibility bus of the test's own: a recorder stands behind
// the program's update handler, where the bridge takes each event, and notes what a screen reader
// would read off the object at that moment. The cases press keys as a pupil does: a Tab from cell
// to cell, the arrows, a card opened and left by keyboard, an answer of the quiz.
#include "TestSupport.h"
#include "platform/ScreenReaderBridge.h"
#include "quiz/MenuWindow.h"
#include "quiz/TestWindow.h"
#include "reference/TablicaWindow.h"
#include "shell/ChemApplication.h"
#include "widgets/AccessibleEvents.h"
#include "widgets/GraphicButton.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMetaEnum>
#include <QProcess>
#include <QTest>
#include <QWindow>

namespace {

// One event as the bridge got it, with what a screen reader reads off its object then.
struct Heard
{
    QAccessible::Event type;
    QString object; // the object's name
    QString window; // the name of the object's window
    QAccessible::Role role;
    bool listed; // its parent lists it among its children (else Orca ignores it)
    bool windowShown; // its window is on screen
    QString name;
    QString description;
    QString label; // the name of what labels it
    QAccessible::Id id; // the object as the screen reader knows it
};

QList<Heard> s_heard;
bool s_recording = false;

QString labelOf(QAccessibleInterface *iface)
{
    const auto labels = iface->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

void record(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    QObject *object = iface ? iface->object() : event->object();
    if (s_recording && iface && object) {
        Heard heard{event->type(),
                    object->objectName(),
                    QString(),
                    iface->role(),
                    true,
                    true,
                    iface->text(QAccessible::Name),
                    iface->text(QAccessible::Description),
                    labelOf(iface),
                    QAccessible::uniqueId(iface)};
        if (object->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(object);
            heard.window = widget->window()->objectName();
            heard.windowShown = widget->window()->isVisible();
            if (!widget->isWindow()) {
                QAccessibleInterface *parent = iface->parent();
                heard.listed = parent && parent->indexOfChild(iface) >= 0;
            }
        }
        s_heard.append(heard);
    }
    // On to the bridge, as the program's handler sends it.
    const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

QString describe(const QList<Heard> &stream)
{
    const QMetaEnum events = QMetaEnum::fromType<QAccessible::Event>();
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    QStringList lines;
    for (const Heard &h : stream)
        lines << QStringLiteral("  %1 %2/%3 role %4%5%6 name '%7' description '%8' label '%9'")
                         .arg(QString::fromLatin1(events.valueToKey(h.type)), h.window, h.object,
                              QString::fromLatin1(roles.valueToKey(h.role)),
                              h.listed ? "" : " NOT LISTED",
                              h.windowShown ? "" : " WINDOW NOT SHOWN", h.name, h.description,
                              h.label);
    return lines.join(u'\n');
}

QList<Heard> focusEvents(const QList<Heard> &stream)
{
    QList<Heard> found;
    for (const Heard &h : stream)
        if (h.type == QAccessible::Focus)
            found << h;
    return found;
}

// The keys through the window, as the platform delivers them: shortcuts and focus as on a
// desktop.
void press(const QList<int> &keys)
{
    for (int key : keys) {
        QWidget *active = QApplication::activeWindow();
        QVERIFY2(active, "no window is active");
        QTest::keyClick(active->windowHandle(), Qt::Key(key));
    }
}

// Waits until the active window has that name and its focus has settled.
void waitActive(const QString &window)
{
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow()
                                     && QApplication::activeWindow()->objectName() == window,
                             10000);
}

// Records what the keys raise until an event of that type for the control named has gone out
// and no event has followed for a while; s_heard holds it then.
void hear(const QList<int> &keys, const QString &object,
          QAccessible::Event type = QAccessible::Focus)
{
    s_heard.clear();
    s_recording = true;
    press(keys);
    const auto arrived = [&] {
        return std::any_of(s_heard.begin(), s_heard.end(),
                           [&](const Heard &h) { return h.type == type && h.object == object; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(arrived(), 10000);
    // What still follows the focus belongs to the move.
    QElapsedTimer quiet;
    qsizetype seen = s_heard.size();
    quiet.start();
    while (quiet.elapsed() < 300) {
        QTest::qWait(20);
        if (s_heard.size() != seen) {
            seen = s_heard.size();
            quiet.restart();
        }
    }
    s_recording = false;
}

QList<int> keyList(std::initializer_list<Qt::Key> keys)
{
    return QList<int>(keys.begin(), keys.end());
}

} // namespace

class X11AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void cellMoves_data();
    void cellMoves();
    void caretInsideACell();
    void cardByKeyboard_data();
    void cardByKeyboard();
    void quizAnswer_data();
    void quizAnswer();

private:
    QProcess m_bus;
};

void X11AccessibilityTest::initTestCase()
{
    CHEMREF_VERIFY_X11();
    // The accessibility bus of the test's own session, which the bridge joins as it appears.
    const QString launcher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
    QVERIFY2(QFile::exists(launcher), "at-spi2-core is not installed");
    m_bus.start(launcher, {QStringLiteral("--launch-immediately")});
    QVERIFY(m_bus.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    // The recorder behind the program's handler: the handler installed again now names it as
    // the one it hands events on to.
    QAccessible::installUpdateHandler(&record);
    AccessibleEvents::install();
}

void X11AccessibilityTest::cleanupTestCase()
{
    if (m_bus.state() != QProcess::NotRunning) {
        m_bus.terminate();
        if (!m_bus.waitForFinished(3000)) {
            m_bus.kill();
            m_bus.waitForFinished();
        }
    }
}

void X11AccessibilityTest::init()
{
    TestSupport::reset();
    s_heard.clear();
}

void X11AccessibilityTest::cleanup()
{
    s_recording = false;
    TestSupport::reset();
}

void X11AccessibilityTest::cellMoves_data()
{
    QTest::addColumn<QList<int>>("before"); // keys from the table's opening, focus on H
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    QTest::newRow("Tab to a cell not used yet") << QList<int>{} << keyList({Qt::Key_Tab}) << 1 << 2;
    QTest::newRow("Shift+Tab back to a used cell")
            << keyList({Qt::Key_Tab}) << keyList({Qt::Key_Backtab}) << 2 << 1;
    QTest::newRow("Down to the cell below") << QList<int>{} << keyList({Qt::Key_Down}) << 1 << 3;
    QTest::newRow("Right at the symbol's end to the next cell")
            << keyList({Qt::Key_Down}) << keyList({Qt::Key_Right}) << 3 << 4;
    QTest::newRow("Left at the symbol's start over the gap")
            << keyList({Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left})
            << keyList({Qt::Key_Left}) << 13 << 12;
    QTest::newRow("Up back to a used cell")
            << keyList({Qt::Key_Down}) << keyList({Qt::Key_Up}) << 3 << 1;
}

void X11AccessibilityTest::cellMoves()
{
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, keys);
    QFETCH(int, from);
    QFETCH(int, to);
    auto *table = WindowRegistry::show<TablicaWindow>();
    waitActive(QStringLiteral("Tablica"));
    press(before);
    const QString left = QStringLiteral("q%1").arg(from);
    const QString reached = QStringLiteral("q%1").arg(to);
    QTRY_COMPARE(TestSupport::focusedControl(table)->objectName(), left);

    hear(keys, reached);
    const QList<Heard> stream = s_heard;
    const QString all = describe(stream);
    // One focus, for the cell the table lists, with its name and place.
    const QList<Heard> focus = focusEvents(stream);
    QVERIFY2(focus.size() == 1, qPrintable(all));
    QCOMPARE(focus.first().object, reached);
    QCOMPARE(focus.first().role, QAccessible::EditableText);
    QVERIFY2(focus.first().name.startsWith(QStringLiteral("№%1 - ").arg(to)), qPrintable(all));
    QVERIFY2(focus.first().description.startsWith(QStringLiteral("Период ")), qPrintable(all));
    for (const Heard &h : stream) {
        // Orca takes an object that its parent does not list for a zombie, and says nothing.
        QVERIFY2(h.listed, qPrintable(all));
        // The cell left says nothing, before the focus ("Text unselected" for the selection it
        // drops) or after it, and the cell reached nothing but its focus: the selection and
        // caret it takes with the focus are read with it.
        QVERIFY2(h.object == reached && h.type == QAccessible::Focus, qPrintable(all));
    }
}

void X11AccessibilityTest::caretInsideACell()
{
    // Al, its symbol selected as the focus arrived; Left goes to the start of the symbol.
    auto *table = WindowRegistry::show<TablicaWindow>();
    waitActive(QStringLiteral("Tablica"));
    press(keyList({Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}));
    QTRY_COMPARE(TestSupport::focusedControl(table)->objectName(), QStringLiteral("q13"));

    hear(keyList({Qt::Key_Left}), QStringLiteral("q13"), QAccessible::TextCaretMoved);
    const QList<Heard> stream = s_heard;
    const QString all = describe(stream);
    QVERIFY2(focusEvents(stream).isEmpty(), qPrintable(all));
    for (const Heard &h : stream) {
        // The caret and the selection dropped, told as the cell's, which the table lists.
        QCOMPARE(h.object, QStringLiteral("q13"));
        QVERIFY2(h.listed, qPrintable(all));
        QCOMPARE(h.role, QAccessible::EditableText);
    }
}

void X11AccessibilityTest::cardByKeyboard_data()
{
    QTest::addColumn<QList<int>>("before"); // keys from the table's opening, focus on H
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("window"); // the window in front afterwards
    QTest::addColumn<QString>("focused");

    QTest::newRow("Return on a cell opens the card")
            << QList<int>{} << keyList({Qt::Key_Return}) << "Element"
            << "Комманда1";
    QTest::newRow("Return on Выход к таблице, back to the cell")
            << keyList({Qt::Key_Return}) << keyList({Qt::Key_Return}) << "Tablica"
            << "q1";
    QTest::newRow("Escape on the card, back to the cell")
            << keyList({Qt::Key_Return}) << keyList({Qt::Key_Escape}) << "Tablica"
            << "q1";
}

void X11AccessibilityTest::cardByKeyboard()
{
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, keys);
    QFETCH(QString, window);
    QFETCH(QString, focused);
    WindowRegistry::show<TablicaWindow>();
    waitActive(QStringLiteral("Tablica"));
    if (!before.isEmpty()) {
        press(before);
        waitActive(QStringLiteral("Element"));
    }

    hear(keys, focused);
    const QList<Heard> stream = s_heard;
    waitActive(window);
    const QString all = describe(stream);
    const QList<Heard> focus = focusEvents(stream);
    QVERIFY2(focus.size() == 1, qPrintable(all));
    QCOMPARE(focus.first().window, window);
    QCOMPARE(focus.first().role,
             window == u"Element" ? QAccessible::Button : QAccessible::EditableText);
    QVERIFY2(focus.first().listed, qPrintable(all));
    bool afterFocus = false;
    for (const Heard &h : stream) {
        // The controls of a window not on screen are no news: the card built ahead and filled
        // while hidden tells nothing of the names, descriptions and states of its fields.
        const bool news = h.type == QAccessible::NameChanged
                || h.type == QAccessible::DescriptionChanged || h.type == QAccessible::StateChanged
                || h.type == QAccessible::ObjectShow;
        QVERIFY2(!news || h.windowShown || h.object == h.window, qPrintable(all));
        // Nothing from the window left once the focus is in the new one.
        if (h.type == QAccessible::Focus)
            afterFocus = true;
        else if (afterFocus)
            QVERIFY2(h.window == window, qPrintable(all));
    }
}

void X11AccessibilityTest::quizAnswer_data()
{
    QTest::addColumn<QList<int>>("before"); // keys from question 1, focus on the question
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answers");

    QTest::newRow("A, the first in the tab order")
            << keyList({Qt::Key_Tab}) << "ansA"
            << "2) Какой элемент используется в качестве условного эталона относительной атомной "
               "массы?"
            << "Варианты ответа: водород; кислород; азот; углерод.";
    QTest::newRow("C, the last in the tab order")
            << keyList({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab}) << "ansC"
            << "2) Какой элемент используется в качестве условного эталона относительной атомной "
               "массы?"
            << "Варианты ответа: водород; кислород; азот; углерод.";
}

void X11AccessibilityTest::quizAnswer()
{
    QFETCH(QList<int>, before);
    QFETCH(QString, answer);
    QFETCH(QString, question);
    QFETCH(QString, answers);
    auto *menu = WindowRegistry::show<MenuWindow>();
    waitActive(QStringLiteral("Menu"));
    TestSupport::click(TestSupport::control(menu, "t1"));
    waitActive(QStringLiteral("Test"));
    auto *test = WindowRegistry::find<TestWindow>();
    press(before);
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), answer);

    hear(keyList({Qt::Key_Return}), answer);
    const QList<Heard> stream = s_heard;
    const QString all = describe(stream);
    const QList<Heard> focus = focusEvents(stream);
    // The focus stays on the answer given, told anew: the screen reader reads it in full, the
    // new question that labels it first, then the answer and the new answers by their letters.
    QVERIFY2(focus.size() == 1, qPrintable(all));
    QCOMPARE(focus.first().object, answer);
    QCOMPARE(focus.first().role, QAccessible::Button);
    QVERIFY2(focus.first().listed, qPrintable(all));
    QCOMPARE(focus.first().label.trimmed(), question);
    QCOMPARE(focus.first().name,
             QStringLiteral("Ответ: ") + TestSupport::control<GraphicButton>(test, answer)->text());
    QCOMPARE(focus.first().description, answers);
    // The question's news goes out before the answer is told again, none after it.
    const auto questionNews = [&](const Heard &h) {
        return h.object == u"vopros";
    };
    const auto focusAt = std::find_if(stream.begin(), stream.end(),
                                      [](const Heard &h) { return h.type == QAccessible::Focus; });
    QVERIFY2(std::any_of(stream.begin(), focusAt, questionNews), qPrintable(all));
    QVERIFY2(std::none_of(focusAt, stream.end(), questionNews), qPrintable(all));
    // A screen reader ignores a focus event for the object it has in focus already: the answer
    // is told as a new object, not as the one renamed before.
    const auto renamed = std::find_if(stream.begin(), focusAt, [&](const Heard &h) {
        return h.object == answer && h.type == QAccessible::NameChanged;
    });
    QVERIFY2(renamed != focusAt, qPrintable(all));
    QVERIFY2(renamed->id != focus.first().id, qPrintable(all));
}

int main(int argc, char *argv[])
{
    // As the program starts: the bridge ready for assistive technology.
    ScreenReaderBridge::prepare();
    ChemApplication app(argc, argv);
    TestSupport::install();
    X11AccessibilityTest tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_x11_accessibility.moc"
