#include "DesktopInput.h"

#include <QGuiApplication>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <windows.h>

namespace DesktopInput {

namespace {

// Input comes from a thread of its own, a step at a time with a pause after each, as from a
// hand on the mouse: the program's thread takes it meanwhile. Given all at once, Windows would
// merge the moves of the queue into one, and the toolkit's drag, which waits for a move after
// the one that began it, would wait for good.
class InputThread
{
public:
    static InputThread &instance()
    {
        static InputThread thread;
        return thread;
    }

    bool give(std::function<bool()> step)
    {
        std::lock_guard lock(m_mutex);
        m_steps.push_back(std::move(step));
        m_wake.notify_one();
        return !m_failed;
    }

private:
    InputThread()
        : m_worker([this] { work(); })
    {
        m_worker.detach();
    }

    void work()
    {
        for (;;) {
            std::function<bool()> step;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return !m_steps.empty(); });
                step = std::move(m_steps.front());
                m_steps.pop_front();
            }
            if (!step())
                m_failed = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<bool()>> m_steps;
    std::atomic<bool> m_failed = false;
    std::thread m_worker;
};

bool give(std::function<bool()> step)
{
    return InputThread::instance().give(std::move(step));
}

bool send(INPUT input)
{
    return SendInput(1, &input, sizeof input) == 1;
}

bool mouse(DWORD flags)
{
    return give([flags] {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flags;
        return send(input);
    });
}

bool key(WORD virtualKey)
{
    return give([virtualKey] {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        if (!send(input))
            return false;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        return send(input);
    });
}

HWND handle(QWidget *window)
{
    return reinterpret_cast<HWND>(window->winId());
}

} // namespace

bool ready(QString *why)
{
    if (QGuiApplication::platformName() != QLatin1String("windows")) {
        *why = QStringLiteral("not on the windows platform");
        return false;
    }
    return true;
}

bool moveTo(const QPoint &global)
{
    // The pointer is put in place, then moved by nothing through the input queue, so that the
    // window under it gets the move as from a mouse.
    return give([global] {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = MOUSEEVENTF_MOVE;
        return SetCursorPos(global.x(), global.y()) && send(input);
    });
}

bool press(Qt::MouseButton button)
{
    return mouse(button == Qt::RightButton ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
}

bool release(Qt::MouseButton button)
{
    return mouse(button == Qt::RightButton ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
}

bool click(Qt::MouseButton button)
{
    return press(button) && release(button);
}

bool pressEscape()
{
    return key(VK_ESCAPE);
}

bool closeByKeys(QWidget *window)
{
    return PostMessageW(handle(window), WM_SYSCOMMAND, SC_CLOSE, 0);
}

bool askToClose(QWidget *window)
{
    return PostMessageW(handle(window), WM_CLOSE, 0, 0);
}

bool canDestroyFromOutside()
{
    return false;
}

bool destroyFromOutside(QWidget *)
{
    return false;
}

} // namespace DesktopInput
