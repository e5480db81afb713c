// An X11 watcher for start-up and interaction timings, measured from outside the program.
//
// It connects to the X server, listens for every top-level window that is created, starts the
// command, and then works through its steps, printing one line "LABEL VALUE" per labelled step,
// in milliseconds since just before the process was started (CLOCK_MONOTONIC). The program under
// test needs no option of its own: windows are told apart by their client size or WM_CLASS.
//
//   xwatch [--timeout=S] STEP... -- COMMAND [ARG...]
//
//   map=WxH[:LABEL]        wait for a window with a client area of W x H pixels to be mapped
//   map-class=NAME[:LABEL] wait for a window whose WM_CLASS instance or class is NAME
//   painted[:LABEL]        wait for the first damage (drawing) to the current window since it
//                          was mapped
//   settled=MS[:LABEL]     wait until the current window has had no damage for MS ms; prints the
//                          time of its last damage
//   click=X,Y[:LABEL]      move the pointer to (X, Y) of the current window's client area and
//                          click the left button through XTest; prints when it was sent
//   visible=MS[:LABEL]     after a click: wait until the current window has been repainted, is
//                          not covered by any other window, and nothing about either has
//                          changed for MS ms; prints the time of the last of these (its last
//                          damage or the moment it was uncovered), and LABEL.covered and
//                          LABEL.uncovered when another window covered part of it meanwhile
//                          (the window manager restacking)
//   gone[:LABEL]           wait until the current window is unmapped or destroyed
//   mem[:LABEL]            print LABEL.hwm, LABEL.rss and its parts LABEL.anon, LABEL.file and
//                          LABEL.shmem of the process (/proc/PID/status), in KiB, and LABEL.cpu,
//                          the CPU time of its threads so far, in ms
//   sleep=MS               let MS milliseconds pass, handling events
//   as=NAME                give the current window a name
//   use=NAME               make the window of that name the current one again
//   repeat=N ... done      the steps in between, N times (no label is printed inside)
//
// A window mapped before the step that waits for it still counts if no earlier step took it.
// The command is ended with SIGTERM after the last step; the exit status is 0 when every step
// completed, 1 on a time-out or an early exit of the command, 2 on a usage error.

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <map>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

pid_t g_child = 0; // the started command, while it runs

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "xwatch: %s\n", what);
    if (g_child > 0) {
        kill(g_child, SIGKILL);
        waitpid(g_child, nullptr, 0);
    }
    std::exit(1);
}

struct Step
{
    enum Kind {
        Map,
        MapClass,
        Painted,
        Settled,
        Visible,
        Click,
        Gone,
        Mem,
        Sleep,
        As,
        Use,
        Repeat,
        Done
    };
    Kind kind = Done;
    std::string label;
    int a = 0, b = 0; // size, position, count or quiet time
    std::string name; // WM_CLASS, or the name of a window
    std::size_t match = 0; // Repeat: index of its Done; Done: index of its Repeat
};

struct Window
{
    xcb_window_t id = 0;
    xcb_damage_damage_t damage = 0;
    bool mapped = false;
    bool taken = false; // a step has already matched it
    bool gone = false;
    int mapSerial = 0; // order of mapping
    double mappedAt = 0;
    double firstDamage = -1; // since mapped
    double lastDamage = -1;
    bool covered = false; // from VisibilityNotify: partly or fully obscured
    double coveredAt = -1; // the last time it became covered, and uncovered
    double uncoveredAt = -1;
    int width = 0, height = 0;
};

class Watcher
{
public:
    Watcher()
    {
        int screenNumber = 0;
        m_c = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(m_c))
            fail("cannot connect to the X server");
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_c));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&it);
        m_root = it.data->root;

        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_c, &xcb_damage_id);
        if (!damage || !damage->present)
            fail("the X server has no DAMAGE extension");
        m_damageEvent = damage->first_event;
        free(xcb_damage_query_version_reply(m_c, xcb_damage_query_version(m_c, 1, 1), nullptr));
        const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(m_c, &xcb_test_id);
        if (!xtest || !xtest->present)
            fail("the X server has no XTEST extension");

        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_void_cookie_t ck
                = xcb_change_window_attributes_checked(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        if (xcb_generic_error_t *e = xcb_request_check(m_c, ck)) {
            free(e);
            fail("cannot listen on the root window");
        }
        m_wmClass = atom("WM_CLASS");
    }

    ~Watcher() { xcb_disconnect(m_c); }

    void start(char **argv)
    {
        m_t0 = nowMs();
        if (posix_spawnp(&m_pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
            std::perror("xwatch: cannot start the command");
            std::exit(1);
        }
        g_child = m_pid;
    }

    void stop()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = g_child = 0;
    }

    void run(const std::vector<Step> &steps, double timeoutMs)
    {
        m_deadline = nowMs() + timeoutMs;
        std::vector<int> remaining(steps.size(), 0);
        bool printing = true;
        int depth = 0;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step &s = steps[i];
            switch (s.kind) {
            case Step::Repeat:
                remaining[i] = s.a;
                if (remaining[i] == 0) {
                    i = s.match;
                    break;
                }
                ++depth;
                printing = false;
                break;
            case Step::Done:
                if (--remaining[s.match] > 0) {
                    i = s.match;
                } else if (--depth == 0) {
                    printing = true;
                }
                break;
            case Step::Map:
            case Step::MapClass:
                m_current = waitForMap(s);
                print(printing, s.label, m_windows[m_current].mappedAt - m_t0);
                break;
            case Step::Painted:
                print(printing, s.label, waitForPaint() - m_t0);
                break;
            case Step::Settled:
                print(printing, s.label, waitForQuiet(s.a) - m_t0);
                break;
            case Step::Visible:
                waitForVisible(s.a, printing, s.label);
                break;
            case Step::Click:
                click(s.a, s.b);
                print(printing, s.label, nowMs() - m_t0);
                break;
            case Step::Gone:
                waitUntil([this] { return currentWindow().gone; });
                print(printing, s.label, nowMs() - m_t0);
                break;
            case Step::Mem:
                printMemory(s.label);
                break;
            case Step::Sleep: {
                const double until = nowMs() + s.a;
                while (nowMs() < until)
                    pump(until);
                break;
            }
            case Step::As:
                currentWindow();
                m_named[s.name] = m_current;
                break;
            case Step::Use: {
                auto it = m_named.find(s.name);
                if (it == m_named.end())
                    fail("use= names no window");
                m_current = it->second;
                break;
            }
            }
        }
    }

private:
    static void print(bool printing, const std::string &label, double ms)
    {
        if (printing && !label.empty())
            std::printf("%s %.3f\n", label.c_str(), ms);
    }

    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
                m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    }

    Window &currentWindow()
    {
        if (!m_current)
            fail("a step needs a window, but no window was waited for");
        return m_windows[m_current];
    }

    // Handles the queued events, waiting at most until the given time.
    void pump(double until)
    {
        xcb_flush(m_c);
        xcb_generic_event_t *event = xcb_poll_for_event(m_c);
        if (!event) {
            pollfd pfd{xcb_get_file_descriptor(m_c), POLLIN, 0};
            const double wait = std::max(0.0, std::min(until, m_deadline) - nowMs());
            // Wake at least every 50 ms to notice that the command has exited.
            poll(&pfd, 1, int(std::min(wait, 50.0)) + (wait > 0 ? 1 : 0));
            event = xcb_poll_for_event(m_c);
        }
        while (event) {
            handle(event);
            free(event);
            event = xcb_poll_for_event(m_c);
        }
        if (xcb_connection_has_error(m_c))
            fail("lost the connection to the X server");
        int status = 0;
        if (m_pid > 0 && waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = g_child = 0;
            fail("the command exited before the steps were done");
        }
        if (nowMs() > m_deadline)
            fail("timed out");
    }

    template<class Predicate>
    void waitUntil(Predicate done)
    {
        while (!done())
            pump(m_deadline);
    }

    void handle(xcb_generic_event_t *event)
    {
        const double t = nowMs();
        const uint8_t type = event->response_type & 0x7f;
        if (type == m_damageEvent + XCB_DAMAGE_NOTIFY) {
            auto *e = reinterpret_cast<xcb_damage_notify_event_t *>(event);
            auto it = m_byDrawable.find(e->drawable);
            if (it != m_byDrawable.end()) {
                Window &w = m_windows[it->second];
                if (w.mapped) {
                    if (w.firstDamage < 0)
                        w.firstDamage = t;
                    w.lastDamage = t;
                }
                // Ask for the next damage too.
                xcb_damage_subtract(m_c, e->damage, XCB_NONE, XCB_NONE);
            }
            return;
        }
        switch (type) {
        case XCB_CREATE_NOTIFY: {
            auto *e = reinterpret_cast<xcb_create_notify_event_t *>(event);
            if (e->parent != m_root || e->override_redirect)
                return;
            track(e->window, e->width, e->height);
            break;
        }
        case XCB_MAP_NOTIFY: {
            auto *e = reinterpret_cast<xcb_map_notify_event_t *>(event);
            // Only the event on the window itself: the root reports it too.
            if (e->event != e->window)
                return;
            if (auto it = m_byDrawable.find(e->window); it != m_byDrawable.end())
                markMapped(m_windows[it->second], t);
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            auto *e = reinterpret_cast<xcb_unmap_notify_event_t *>(event);
            if (auto it = m_byDrawable.find(e->window); it != m_byDrawable.end()) {
                Window &w = m_windows[it->second];
                if (w.mapped)
                    w.gone = true;
                w.mapped = false;
            }
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            auto *e = reinterpret_cast<xcb_destroy_notify_event_t *>(event);
            if (auto it = m_byDrawable.find(e->window); it != m_byDrawable.end()) {
                Window &w = m_windows[it->second];
                w.gone = true;
                w.mapped = false;
                m_byDrawable.erase(it);
            }
            break;
        }
        case XCB_VISIBILITY_NOTIFY: {
            auto *e = reinterpret_cast<xcb_visibility_notify_event_t *>(event);
            if (auto it = m_byDrawable.find(e->window); it != m_byDrawable.end()) {
                Window &w = m_windows[it->second];
                const bool covered = e->state != XCB_VISIBILITY_UNOBSCURED;
                if (covered != w.covered)
                    (covered ? w.coveredAt : w.uncoveredAt) = t;
                w.covered = covered;
            }
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            auto *e = reinterpret_cast<xcb_configure_notify_event_t *>(event);
            if (e->event != e->window)
                return;
            if (auto it = m_byDrawable.find(e->window); it != m_byDrawable.end()) {
                m_windows[it->second].width = e->width;
                m_windows[it->second].height = e->height;
            }
            break;
        }
        default:
            break;
        }
    }

    void track(xcb_window_t id, int width, int height)
    {
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_VISIBILITY_CHANGE;
        xcb_change_window_attributes(m_c, id, XCB_CW_EVENT_MASK, &mask);
        Window w;
        w.id = id;
        w.width = width;
        w.height = height;
        w.damage = xcb_generate_id(m_c);
        xcb_damage_create(m_c, w.damage, id, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        const std::size_t index = m_windows.size();
        m_windows.push_back(w);
        m_byDrawable[id] = index;
        // The window may have been mapped before the selection took effect.
        xcb_get_window_attributes_reply_t *attributes
                = xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, id), nullptr);
        if (attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED)
            markMapped(m_windows[index], nowMs());
        free(attributes);
    }

    void markMapped(Window &w, double t)
    {
        if (w.mapped)
            return;
        w.mapped = true;
        w.gone = false;
        w.mappedAt = t;
        w.firstDamage = -1;
        w.lastDamage = -1;
        w.mapSerial = ++m_mapSerial;
    }

    bool hasClass(const Window &w, const std::string &name)
    {
        xcb_get_property_reply_t *r = xcb_get_property_reply(
                m_c, xcb_get_property(m_c, 0, w.id, m_wmClass, XCB_ATOM_STRING, 0, 256), nullptr);
        bool found = false;
        if (r) {
            const char *value = static_cast<const char *>(xcb_get_property_value(r));
            const int length = xcb_get_property_value_length(r);
            // Instance and class, each terminated by a zero byte.
            for (int start = 0; start < length;) {
                const int end = int(std::find(value + start, value + length, '\0') - value);
                if (std::string(value + start, std::size_t(end - start)) == name)
                    found = true;
                start = end + 1;
            }
        }
        free(r);
        return found;
    }

    std::size_t waitForMap(const Step &s)
    {
        for (;;) {
            // The earliest mapped window that fits and that no step has taken.
            std::size_t best = 0;
            for (std::size_t i = 1; i < m_windows.size(); ++i) {
                Window &w = m_windows[i];
                if (!w.mapped || w.taken)
                    continue;
                const bool fits = s.kind == Step::Map ? (w.width == s.a && w.height == s.b)
                                                      : hasClass(w, s.name);
                if (fits && (best == 0 || w.mapSerial < m_windows[best].mapSerial))
                    best = i;
            }
            if (best) {
                m_windows[best].taken = true;
                return best;
            }
            pump(m_deadline);
        }
    }

    double waitForPaint()
    {
        currentWindow();
        // By index: the list of windows grows while we wait.
        const std::size_t index = m_current;
        waitUntil([&] { return m_windows[index].firstDamage >= 0 || m_windows[index].gone; });
        if (m_windows[index].firstDamage < 0)
            fail("the window went before it was painted");
        return m_windows[index].firstDamage;
    }

    double waitForQuiet(int quietMs)
    {
        const std::size_t index = m_current;
        currentWindow();
        for (;;) {
            const double last = m_windows[index].lastDamage;
            const double from = last >= 0 ? last : nowMs();
            if (last >= 0 && nowMs() - last >= quietMs)
                return last;
            pump(from + quietMs);
        }
    }

    void waitForVisible(int quietMs, bool printing, const std::string &label)
    {
        const std::size_t index = m_current;
        currentWindow();
        const double from = nowMs();
        const double coveredBefore = m_windows[index].coveredAt;
        for (;;) {
            const Window &w = m_windows[index];
            if (w.gone)
                fail("the window went before it was visible");
            const double last = std::max(w.lastDamage, w.uncoveredAt);
            if (w.lastDamage >= from && !w.covered && nowMs() - last >= quietMs) {
                print(printing, label, last - m_t0);
                if (w.coveredAt > coveredBefore && w.coveredAt >= from) {
                    print(printing, label + ".covered", w.coveredAt - m_t0);
                    print(printing, label + ".uncovered", w.uncoveredAt - m_t0);
                }
                return;
            }
            pump(std::max(last, from) + quietMs);
        }
    }

    void click(int x, int y)
    {
        const Window &w = currentWindow();
        xcb_translate_coordinates_reply_t *r = xcb_translate_coordinates_reply(
                m_c, xcb_translate_coordinates(m_c, w.id, m_root, int16_t(x), int16_t(y)), nullptr);
        if (!r)
            fail("cannot place the click");
        xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, r->dst_x, r->dst_y,
                            0);
        xcb_test_fake_input(m_c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        free(r);
        xcb_flush(m_c);
    }

    void printMemory(const std::string &label)
    {
        std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            long kib = 0;
            if (std::sscanf(line.c_str(), "VmHWM: %ld", &kib) == 1)
                std::printf("%s.hwm %ld\n", label.c_str(), kib);
            else if (std::sscanf(line.c_str(), "VmRSS: %ld", &kib) == 1)
                std::printf("%s.rss %ld\n", label.c_str(), kib);
            else if (std::sscanf(line.c_str(), "RssAnon: %ld", &kib) == 1)
                std::printf("%s.anon %ld\n", label.c_str(), kib);
            else if (std::sscanf(line.c_str(), "RssFile: %ld", &kib) == 1)
                std::printf("%s.file %ld\n", label.c_str(), kib);
            else if (std::sscanf(line.c_str(), "RssShmem: %ld", &kib) == 1)
                std::printf("%s.shmem %ld\n", label.c_str(), kib);
        }
        // The CPU time of all its threads so far, to the microsecond (the scheduler's own sum;
        // /proc/PID/stat counts in 10 ms ticks).
        double cpu = 0;
        const std::string tasks = "/proc/" + std::to_string(m_pid) + "/task";
        if (DIR *dir = opendir(tasks.c_str())) {
            while (const dirent *entry = readdir(dir)) {
                if (entry->d_name[0] == '.')
                    continue;
                std::ifstream sched(tasks + "/" + entry->d_name + "/sched");
                while (std::getline(sched, line)) {
                    double ms = 0;
                    if (std::sscanf(line.c_str(), "se.sum_exec_runtime : %lf", &ms) == 1)
                        cpu += ms;
                }
            }
            closedir(dir);
        }
        std::printf("%s.cpu %.3f\n", label.c_str(), cpu);
    }

    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
    uint8_t m_damageEvent = 0;
    xcb_atom_t m_wmClass = 0;
    std::vector<Window> m_windows{Window{}}; // index 0: no window
    std::map<xcb_window_t, std::size_t> m_byDrawable;
    std::map<std::string, std::size_t> m_named;
    std::size_t m_current = 0;
    int m_mapSerial = 0;
    pid_t m_pid = 0;
    double m_t0 = 0;
    double m_deadline = 0;
};

std::optional<Step> parseStep(const std::string &arg)
{
    std::string head = arg;
    std::string label;
    if (const std::size_t colon = arg.find(':'); colon != std::string::npos) {
        head = arg.substr(0, colon);
        label = arg.substr(colon + 1);
    }
    std::string value;
    if (const std::size_t eq = head.find('='); eq != std::string::npos) {
        value = head.substr(eq + 1);
        head = head.substr(0, eq);
    }
    Step s;
    s.kind = Step::Done;
    s.label = label;
    if (head == "map") {
        s.kind = Step::Map;
        if (std::sscanf(value.c_str(), "%dx%d", &s.a, &s.b) != 2)
            return std::nullopt;
    } else if (head == "map-class") {
        s.kind = Step::MapClass;
        s.name = value;
        if (value.empty())
            return std::nullopt;
    } else if (head == "painted") {
        s.kind = Step::Painted;
    } else if (head == "settled") {
        s.kind = Step::Settled;
        if (std::sscanf(value.c_str(), "%d", &s.a) != 1)
            return std::nullopt;
    } else if (head == "visible") {
        s.kind = Step::Visible;
        if (std::sscanf(value.c_str(), "%d", &s.a) != 1)
            return std::nullopt;
    } else if (head == "click") {
        s.kind = Step::Click;
        if (std::sscanf(value.c_str(), "%d,%d", &s.a, &s.b) != 2)
            return std::nullopt;
    } else if (head == "gone") {
        s.kind = Step::Gone;
    } else if (head == "mem") {
        s.kind = Step::Mem;
        if (s.label.empty())
            s.label = "mem";
    } else if (head == "sleep") {
        s.kind = Step::Sleep;
        if (std::sscanf(value.c_str(), "%d", &s.a) != 1)
            return std::nullopt;
    } else if (head == "as" || head == "use") {
        s.kind = head == "as" ? Step::As : Step::Use;
        s.name = value;
        if (value.empty())
            return std::nullopt;
    } else if (head == "repeat") {
        s.kind = Step::Repeat;
        if (std::sscanf(value.c_str(), "%d", &s.a) != 1 || s.a < 0)
            return std::nullopt;
    } else if (head == "done") {
        s.kind = Step::Done;
    } else {
        return std::nullopt;
    }
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    double timeoutMs = 30000;
    std::vector<Step> steps;
    std::vector<std::size_t> open;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strncmp(argv[i], "--timeout=", 10) == 0) {
            timeoutMs = std::atof(argv[i] + 10) * 1000;
            continue;
        }
        std::optional<Step> s = parseStep(argv[i]);
        if (!s) {
            std::fprintf(stderr, "xwatch: cannot read the step %s\n", argv[i]);
            return 2;
        }
        if (s->kind == Step::Repeat)
            open.push_back(steps.size());
        if (s->kind == Step::Done) {
            if (open.empty()) {
                std::fprintf(stderr, "xwatch: done without repeat\n");
                return 2;
            }
            s->match = open.back();
            steps[open.back()].match = steps.size();
            open.pop_back();
        }
        steps.push_back(*s);
    }
    if (i + 1 >= argc || !open.empty()) {
        std::fprintf(stderr, "usage: xwatch [--timeout=S] STEP... -- COMMAND [ARG...]\n");
        return 2;
    }
    Watcher watcher;
    watcher.start(argv + i + 1);
    watcher.run(steps, timeoutMs);
    std::fflush(stdout);
    watcher.stop();
    return 0;
}
