#include "ScreenModel.h"

#include "TestSupport.h"
#include "reference/ElementCell.h"
#include "reference/TablicaWindow.h"
#include "shell/HelpWindow.h"
#include "shell/ProgramWindow.h"
#include "shell/StartWindow.h"

#include <QApplication>
#include <QDrag>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <map>
#include <optional>
#include <rapidcheck.h>
#include <rapidcheck/state.h>
#include <set>
#include <sstream>

namespace ScreenModel {
#include "data/designed_cells.inc"

enum class W { Start, Help, Tablica, Element, Menu, Test, Result };
const char *const windowNames[] = {"start", "Help", "Tablica", "Element", "Menu", "Test", "result"};

const QString topic = QStringLiteral("Основные понятия и законы химии");
// The right answer of each question: 0 A, 1 B, 2 C, 3 D.
constexpr int rightAnswer[10] = {3, 3, 0, 2, 2, 0, 1, 3, 2, 3};

// The model: the screens, the card's element, the quiz counters, and which text boxes the
// user has typed into since their window was built.
struct Model
{
    std::set<W> open{W::Start};
    bool ended = false;
    int element = 0;
    int questionNo = 0;
    int score = 0;
    int shownScore = 0;
    bool helpTyped = false;
    bool infTyped = false;
    std::set<int> typedCells;

    bool isOpen(W w) const { return open.count(w) != 0; }

    void close(W w)
    {
        open.erase(w);
        if (w == W::Help)
            helpTyped = false;
        if (w == W::Tablica)
            typedCells.clear();
        if (w == W::Element)
            infTyped = false;
    }
    void show(W w) { open.insert(w); }

    // After each event: no window left means the program has ended.
    void settle()
    {
        if (open.empty())
            ended = true;
    }

    void click(W w, const QString &c)
    {
        switch (w) {
        case W::Start:
            close(W::Start);
            if (c == u"Комманда1")
                show(W::Tablica);
            else if (c == u"Test")
                show(W::Menu);
            else if (c == u"Комманда3")
                show(W::Help);
            break;
        case W::Help:
            if (c == u"Комманда1") {
                close(W::Help);
                show(W::Start);
            }
            break;
        case W::Tablica:
            if (c.startsWith(u'q')) {
                const int n = c.mid(1).toInt();
                if (n <= 105) {
                    element = n;
                    infTyped = false;
                    show(W::Element);
                }
            } else if (c == u"End") {
                close(W::Element);
                close(W::Tablica);
                show(W::Start);
            } else if (c == u"full_end") {
                close(W::Tablica);
                close(W::Element);
            }
            break;
        case W::Element:
            if (c == u"Комманда1") {
                close(W::Element);
                show(W::Tablica);
            } else if (c == u"Комманда2") {
                close(W::Element);
                close(W::Tablica);
            }
            break;
        case W::Menu:
            if (c == u"t1") {
                close(W::Menu);
                score = 0;
                questionNo = 1;
                show(W::Test);
            } else if (c == u"end") {
                close(W::Menu);
                show(W::Start);
            } else if (c == u"exit") {
                close(W::Menu);
            }
            break;
        case W::Test:
            if (c.startsWith(u"ans")) {
                const int letter = c.at(3).unicode() - u'A';
                score += letter == rightAnswer[questionNo - 1] ? 10 : 0;
                ++questionNo;
                if (questionNo == 11) {
                    shownScore = score;
                    close(W::Test);
                    show(W::Result);
                }
            } else if (c == u"end") {
                close(W::Test);
                show(W::Menu);
            }
            break;
        case W::Result:
            if (c == u"exit") {
                close(W::Result);
                show(W::Start);
            } else if (c == u"end") {
                close(W::Result);
                show(W::Menu);
            }
            break;
        }
        settle();
    }
};

// The controls a pupil can click in each window, labels and disabled cells included.
QStringList clickable(W w)
{
    switch (w) {
    case W::Start:
        return {"Комманда1", "Test", "Комманда3", "Комманда2"};
    case W::Help:
        return {"Текст1", "Комманда1"};
    case W::Tablica: {
        QStringList names{"End",       "full_end",   "Текст1",     "Комманда1",
                          "Комманда5", "Комманда13", "Комманда25", "Комманда26"};
        for (int n = 1; n <= 109; ++n)
            names << QStringLiteral("q%1").arg(n);
        return names;
    }
    case W::Element:
        return {"Комманда1", "Комманда2", "num", "№", "sig", "mas", "nam", "oks", "inf"};
    case W::Menu:
        return {"t1", "Комманда1", "exit", "end"};
    case W::Test:
        return {"Tema", "vopros", "ansA", "ansB", "ansC", "ansD", "end"};
    case W::Result:
        return {"Комманда1", "pr", "Комманда3", "exit", "end"};
    }
    return {};
}

ProgramWindow *windowOf(W w)
{
    return WindowRegistry::instance(WindowId(int(w)));
}

QString visibleText(QWidget *c)
{
    if (auto *b = qobject_cast<QAbstractButton *>(c))
        return b->text();
    if (auto *e = qobject_cast<QLineEdit *>(c))
        return e->text();
    if (auto *cell = qobject_cast<ElementCell *>(c))
        return cell->text();
    if (auto *t = qobject_cast<QPlainTextEdit *>(c))
        return t->toPlainText();
    return QString();
}

QString textOf(W w, const char *control)
{
    ProgramWindow *window = windowOf(w);
    QWidget *c = window ? window->findChild<QWidget *>(QString::fromUtf8(control)) : nullptr;
    RC_ASSERT(c != nullptr);
    return visibleText(c);
}

long long actionsRun = 0;

// Everything the model says about the screens, held against the program.
void verify(const Model &m)
{
    // Between two user actions the event loop runs: pending events, then deferred deletes.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ++actionsRun;
    RC_ASSERT(TestSupport::reports().isEmpty());
    RC_ASSERT(TestSupport::ended() == m.ended);
    for (int i = 0; i < windowCount; ++i) {
        const W w = W(i);
        ProgramWindow *window = windowOf(w);
        if (m.ended || !m.isOpen(w)) {
            RC_ASSERT(window == nullptr);
            continue;
        }
        RC_ASSERT(window != nullptr);
        // Between two events every window that exists is shown.
        RC_ASSERT(window->isVisible());
    }
    if (m.ended)
        return;
    if (m.isOpen(W::Element))
        RC_ASSERT(textOf(W::Element, "num") == QString::number(m.element));
    if (m.isOpen(W::Test)) {
        RC_ASSERT(textOf(W::Test, "Tema") == topic);
        RC_ASSERT(textOf(W::Test, "vopros").startsWith(QStringLiteral("%1) ").arg(m.questionNo)));
        RC_ASSERT(textOf(W::Test, "ansA") != QStringLiteral("Комманда2"));
    }
    if (m.isOpen(W::Result))
        RC_ASSERT(textOf(W::Result, "pr") == QString::number(m.shownScore));
    if (m.isOpen(W::Help) && !m.helpTyped) {
        QString design = HelpWindow::helpText();
        RC_ASSERT(textOf(W::Help, "Текст1").remove(u'\r') == design.remove(u'\r'));
    }
    if (m.isOpen(W::Tablica)) {
        ProgramWindow *table = windowOf(W::Tablica);
        for (const DesignedCell &cell : designedCells) {
            if (m.typedCells.count(cell.number))
                continue;
            auto *box = table->findChild<ElementCell *>(QStringLiteral("q%1").arg(cell.number));
            RC_ASSERT(box != nullptr);
            RC_ASSERT(box->text() == QString::fromUtf16(cell.text));
        }
    }
}

struct Program
{
};
using Action = rc::state::Command<Model, Program>;

std::vector<W> openWindows(const Model &m)
{
    return std::vector<W>(m.open.begin(), m.open.end());
}

struct Click : Action
{
    W window;
    QString control;

    explicit Click(const Model &m)
    {
        RC_PRE(!m.ended);
        window = *rc::gen::elementOf(openWindows(m));
        const QStringList names = clickable(window);
        control = names.at(*rc::gen::inRange<qsizetype>(0, names.size()));
    }
    void checkPreconditions(const Model &m) const override { RC_PRE(!m.ended && m.isOpen(window)); }
    void apply(Model &m) const override { m.click(window, control); }
    void run(const Model &m, Program &) const override
    {
        ProgramWindow *w = windowOf(window);
        RC_ASSERT(w != nullptr && w->isVisible());
        QWidget *c = w->findChild<QWidget *>(control);
        RC_ASSERT(c != nullptr);
        // A multi-line box takes the click on its viewport, as from a real pointer.
        QWidget *target = c;
        if (auto *box = qobject_cast<QPlainTextEdit *>(c))
            target = box->viewport();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        Model next = m;
        apply(next);
        verify(next);
    }
    void show(std::ostream &os) const override
    {
        os << "click " << windowNames[int(window)] << "." << control.toStdString();
    }
};

struct CloseFromFrame : Action
{
    W window;

    explicit CloseFromFrame(const Model &m)
    {
        RC_PRE(!m.ended);
        window = *rc::gen::elementOf(openWindows(m));
    }
    void checkPreconditions(const Model &m) const override { RC_PRE(!m.ended && m.isOpen(window)); }
    void apply(Model &m) const override
    {
        m.close(window);
        m.settle();
    }
    void run(const Model &m, Program &) const override
    {
        ProgramWindow *w = windowOf(window);
        RC_ASSERT(w != nullptr);
        // What the close box and Alt+F4 deliver: a close event, through the application.
        w->close();
        Model next = m;
        apply(next);
        verify(next);
    }
    void show(std::ostream &os) const override
    {
        os << "close " << windowNames[int(window)] << " from its frame";
    }
};

// What a pupil may type: words, a very long text, control keys, right-to-left text, emoji.
QString typedText(int kind)
{
    switch (kind) {
    case 0:
        return QStringLiteral("железо и медь ");
    case 1:
        return QString(10000, u'ж');
    case 2:
        return QStringLiteral("\t\b\r\n\x1b\x7f");
    case 3:
        return QStringLiteral("שלום עולם مرحبا");
    default:
        return QStringLiteral("🧪⚗️👩‍🔬");
    }
}

// Key presses for each character; control characters as the keys that make them.
void typeKeys(QWidget *target, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        Qt::Key key = Qt::Key_unknown;
        QString keyText(c);
        if (c.isHighSurrogate() && i + 1 < text.size())
            keyText += text.at(++i);
        switch (c.unicode()) {
        case u'\t':
            key = Qt::Key_Tab;
            break;
        case u'\b':
            key = Qt::Key_Backspace;
            break;
        case u'\r':
            key = Qt::Key_Return;
            break;
        case u'\n':
            key = Qt::Key_Enter;
            break;
        case 0x1b:
            key = Qt::Key_Escape;
            break;
        case 0x7f:
            key = Qt::Key_Delete;
            break;
        default:
            break;
        }
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, keyText);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, keyText);
        QCoreApplication::sendEvent(target, &press);
        QCoreApplication::sendEvent(target, &release);
    }
}

struct Type : Action
{
    W window;
    QString box;
    int kind;

    explicit Type(const Model &m)
    {
        RC_PRE(!m.ended);
        std::vector<W> boxes;
        for (W w : {W::Help, W::Tablica, W::Element}) {
            if (m.isOpen(w))
                boxes.push_back(w);
        }
        RC_PRE(!boxes.empty());
        window = *rc::gen::elementOf(boxes);
        if (window == W::Help)
            box = QStringLiteral("Текст1");
        else if (window == W::Element)
            box = QStringLiteral("inf");
        else
            box = QStringLiteral("q%1").arg(*rc::gen::inRange(1, 106));
        // The long text is rare: it is slow to type key by key.
        kind = *rc::gen::weightedElement<int>({{20, 0}, {1, 1}, {10, 2}, {10, 3}, {10, 4}});
    }
    void checkPreconditions(const Model &m) const override { RC_PRE(!m.ended && m.isOpen(window)); }
    void apply(Model &m) const override
    {
        if (window == W::Help)
            m.helpTyped = true;
        else if (window == W::Element)
            m.infTyped = true;
        else
            m.typedCells.insert(box.mid(1).toInt());
        // Return and Enter in a cell open its card, as a click does.
        const QString text = typedText(kind);
        if (window == W::Tablica && (text.contains(u'\r') || text.contains(u'\n')))
            m.click(window, box);
        // Escape leaves the card and Help as their "Выход" does; the keys after it go to a box
        // that is gone.
        if ((window == W::Help || window == W::Element) && text.contains(u'\x1b'))
            m.click(window, QStringLiteral("Комманда1"));
    }
    void run(const Model &m, Program &) const override
    {
        QWidget *target = windowOf(window)->findChild<QWidget *>(box);
        RC_ASSERT(target != nullptr);
        // A pupil types into the window in front, and a window's keys (Escape) are its own.
        QApplication::setActiveWindow(target->window());
        const QString text = typedText(kind);
        if (kind == 1) {
            // Ten thousand characters arrive as one input method commit rather than 10,000 key
            // events, as a paste from an input method would.
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QCoreApplication::sendEvent(target, &commit);
        } else {
            typeKeys(target, text);
        }
        Model next = m;
        apply(next);
        verify(next);
    }
    void show(std::ostream &os) const override
    {
        os << "type text " << kind << " into " << windowNames[int(window)] << "."
           << box.toStdString();
    }
};

struct PressTab : Action
{
    W window;

    explicit PressTab(const Model &m)
    {
        RC_PRE(!m.ended);
        window = *rc::gen::elementOf(openWindows(m));
    }
    void checkPreconditions(const Model &m) const override { RC_PRE(!m.ended && m.isOpen(window)); }
    // Tab only moves the focus, in the text boxes too.
    void apply(Model &) const override { }
    void run(const Model &m, Program &) const override
    {
        ProgramWindow *w = windowOf(window);
        QWidget *focus = w->focusWidget() ? w->focusWidget() : w;
        QTest::keyClick(focus, Qt::Key_Tab);
        Model next = m;
        apply(next);
        verify(next);
    }
    void show(std::ostream &os) const override
    {
        os << "press Tab in " << windowNames[int(window)];
    }
};

// The text boxes that run an event loop of their own: a drag of their text, and the context menu
// of their scroll bar. (Their own context menu is a popup without a loop.)
enum class Nested { Drag, ScrollBarMenu, TextMenu };

QPlainTextEdit *multiLineBox(W window)
{
    ProgramWindow *w = windowOf(window);
    return w ? w->findChild<QPlainTextEdit *>(window == W::Help ? QStringLiteral("Текст1")
                                                                : QStringLiteral("inf"))
             : nullptr;
}

bool nestedLoopRuns(QPlainTextEdit *box, Nested kind)
{
    if (kind == Nested::Drag)
        return box && !box->findChildren<QDrag *>().isEmpty();
    return QApplication::activePopupWidget() != nullptr;
}

// The pupil starts a drag in a text box or opens a context menu, and while it is open a window is
// closed from its frame (or none, now and then); then the drag is given up with Escape, or the
// menu is left with Escape, as far as they are still there.
struct NestedLoopThenClose : Action
{
    W window;
    Nested kind;
    std::optional<W> closed;

    explicit NestedLoopThenClose(const Model &m)
    {
        RC_PRE(!m.ended);
        std::vector<W> boxes;
        for (W w : {W::Help, W::Element}) {
            if (m.isOpen(w))
                boxes.push_back(w);
        }
        RC_PRE(!boxes.empty());
        window = *rc::gen::elementOf(boxes);
        kind = *rc::gen::element(Nested::Drag, Nested::ScrollBarMenu, Nested::TextMenu);
        if (*rc::gen::weightedElement<int>({{5, 1}, {1, 0}}))
            closed = *rc::gen::elementOf(openWindows(m));
    }
    void checkPreconditions(const Model &m) const override
    {
        RC_PRE(!m.ended && m.isOpen(window) && (!closed || m.isOpen(*closed)));
    }
    void apply(Model &m) const override
    {
        if (closed) {
            m.close(*closed);
            m.settle();
        }
    }
    void run(const Model &m, Program &) const override
    {
        const QPointer<QPlainTextEdit> box = multiLineBox(window);
        RC_ASSERT(box && box->isVisible());
        QPointer<ProgramWindow> toClose = closed ? windowOf(*closed) : nullptr;
        RC_ASSERT(!closed || toClose);
        // The word dragged is the first four letters of the text. A card whose element has no
        // description, or a box that now begins with what was typed (right-to-left text, emoji),
        // has no such word; its scroll bar's menu is the loop then.
        const QString start = box->toPlainText().left(4);
        const bool hasWord
                = start.size() == 4 && std::all_of(start.begin(), start.end(), [](QChar c) {
                      return c.isLetter() && c.direction() == QChar::DirL;
                  });
        const Nested loop = kind == Nested::Drag && !hasWord ? Nested::ScrollBarMenu : kind;
        QWidget *viewport = box->viewport();
        QTextCursor cursor(box->document());
        cursor.setPosition(0);
        cursor.setPosition(4, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
        const QPoint onWord = box->cursorRect(cursor).center() - QPoint(4, 0);

        // The close comes from inside the loop, as soon as it runs; QtTest may handle pending
        // events before the loop has begun.
        bool loopSeen = false;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (loopSeen || !nestedLoopRuns(box, loop))
                return;
            loopSeen = true;
            // What the close box and Alt+F4 deliver: a close event, through the application.
            if (toClose)
                toClose->close();
            if (nestedLoopRuns(box, loop) && box->window()->windowHandle())
                QTest::keyClick(box->window()->windowHandle(), Qt::Key_Escape);
            if (QWidget *popup = QApplication::activePopupWidget())
                QTest::keyClick(popup, Qt::Key_Escape);
        });
        watch.start();
        switch (loop) {
        case Nested::Drag: {
            // Through the window, as the platform delivers the pointer: the drag follows the
            // pointer through the window's events, not the widget's.
            const QPointer<QWindow> handle = box->window()->windowHandle();
            const QPoint at = viewport->mapTo(box->window(), onWord);
            // The window may be gone after any step: the close came from inside the drag.
            const auto stillThere = [&] {
                return handle && handle->isVisible();
            };
            QTest::mousePress(handle, Qt::LeftButton, {}, at);
            if (stillThere())
                QTest::mouseMove(handle, at + QPoint(30, 20));
            if (stillThere())
                QTest::mouseMove(handle, at + QPoint(60, 40));
            if (stillThere())
                QTest::mouseRelease(handle, Qt::LeftButton, {}, at + QPoint(60, 40));
            break;
        }
        case Nested::ScrollBarMenu: {
            QScrollBar *bar = box->verticalScrollBar();
            QContextMenuEvent event(QContextMenuEvent::Mouse, bar->rect().center(),
                                    bar->mapToGlobal(bar->rect().center()));
            QCoreApplication::sendEvent(bar, &event);
            break;
        }
        case Nested::TextMenu: {
            QContextMenuEvent event(QContextMenuEvent::Mouse, onWord,
                                    viewport->mapToGlobal(onWord));
            QCoreApplication::sendEvent(viewport, &event);
            // A popup without a loop of its own: the close comes while it is open.
            QCoreApplication::processEvents();
            break;
        }
        }
        watch.stop();
        // The offscreen platform runs no loop for a drag (it ends the drag at once): the close
        // comes after it there.
        static const bool dragsLoop = QGuiApplication::platformName() != QLatin1String("offscreen");
        if (!loopSeen && loop == Nested::Drag && !dragsLoop) {
            loopSeen = true;
            if (toClose)
                toClose->close();
        }
        // The loop ran, and is over (the event that started it has returned): no menu is left,
        // whichever window went.
        RC_ASSERT(loopSeen);
        RC_ASSERT(QApplication::activePopupWidget() == nullptr);
        Model next = m;
        apply(next);
        verify(next);
    }
    void show(std::ostream &os) const override
    {
        static const char *const kinds[]
                = {"drag the text", "open the scroll bar menu", "open the context menu"};
        os << kinds[int(kind)] << " of " << windowNames[int(window)] << ", then ";
        if (closed)
            os << "close " << windowNames[int(*closed)] << " from its frame";
        else
            os << "close nothing";
    }
};

// The pupil does nothing for a moment; also what is left to do once the program has ended.
struct Idle : Action
{
    void run(const Model &m, Program &) const override { verify(m); }
    void show(std::ostream &os) const override { os << "wait"; }
};

// One random run: a fresh program for each case, started as the program starts, then the
// actions.
bool run(const char *name)
{
    return rc::check(name, [] {
        TestSupport::reset();
        WindowRegistry::show<StartWindow>();
        verify(Model{});
        Program program;
        rc::state::check(
                Model{}, program,
                rc::state::gen::execOneOfWithArgs<Click, Click, Click, Click, Click, CloseFromFrame,
                                                  Type, PressTab, NestedLoopThenClose, Idle>());
        TestSupport::reset();
    });
}

// RapidCheck reads its parameters once, before the first check. At this size a case runs
// about 29 actions on average. RC_PARAMS given from outside (say the "reproduce=..." that a
// failure prints) is left as it is.
void configure(long long actions, const QByteArray &start)
{
    if (qEnvironmentVariableIsSet("RC_PARAMS"))
        return;
    const long long cases = std::max<long long>(1, actions / 29);
    qputenv("RC_PARAMS",
            "seed=" + start + " max_success=" + QByteArray::number(cases)
                    + " max_size=120 verbose_progress=0");
}

} // namespace ScreenModel
