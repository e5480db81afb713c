// The memory guard under every allocator entry point of the C library: when an allocation fails,
// the guard gives back its reserve, the allocation is tried again and succeeds, and the program
// is marked to show the report. GLib takes its slices with posix_memalign, and aborts when one
// fails, so the aligned ones matter as much as malloc.
#include "platform/MemoryGuard.h"

#include <QTest>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <unistd.h>
#include <vector>

namespace {

int s_failures = 0;
std::vector<void *> s_kept;

// Fails the next s_failures allocations.
bool failNext()
{
    if (s_failures <= 0)
        return false;
    --s_failures;
    return true;
}

using Allocate = std::function<void *()>;

} // namespace

Q_DECLARE_METATYPE(Allocate)

class MemoryGuardTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void failedAllocationIsRetried_data();
    void failedAllocationIsRetried();
    void refusalIsNoFailure_data();
    void refusalIsNoFailure();
};

void MemoryGuardTest::initTestCase()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    QSKIP("a sanitizer's allocator stands in for the guarded one");
#endif
    MemoryGuard::setFailureHook(failNext);
}

void MemoryGuardTest::cleanupTestCase()
{
    for (void *block : s_kept)
        std::free(block);
    s_kept.clear();
}

void MemoryGuardTest::init()
{
    // A fresh reserve for every case.
    MemoryGuard::install();
    MemoryGuard::takeRanOut();
    s_failures = 0;
}

void MemoryGuardTest::cleanup()
{
    s_failures = 0;
}

void MemoryGuardTest::failedAllocationIsRetried_data()
{
    QTest::addColumn<Allocate>("allocate");
    QTest::addColumn<int>("alignment");

    const long page = ::sysconf(_SC_PAGESIZE);
    QTest::newRow("malloc") << Allocate([] { return std::malloc(100); }) << 1;
    QTest::newRow("calloc") << Allocate([] { return std::calloc(10, 10); }) << 1;
    QTest::newRow("realloc") << Allocate([] { return std::realloc(nullptr, 100); }) << 1;
    QTest::newRow("reallocarray") << Allocate([] { return ::reallocarray(nullptr, 10, 10); }) << 1;
    // Alignments of a page and more, which a plain allocation of a small block meets only by
    // a rare chance: an aligned entry point that handed out plain memory would show.
    QTest::newRow("posix_memalign, a page") << Allocate([page] {
        void *block = nullptr;
        return ::posix_memalign(&block, std::size_t(page), 100) == 0 ? block : nullptr;
    }) << int(page);
    QTest::newRow("posix_memalign, 16 pages") << Allocate([page] {
        void *block = nullptr;
        return ::posix_memalign(&block, std::size_t(16 * page), 100) == 0 ? block : nullptr;
    }) << int(16 * page);
    QTest::newRow("aligned_alloc, 4 pages") << Allocate([page] {
        return std::aligned_alloc(std::size_t(4 * page), std::size_t(4 * page));
    }) << int(4 * page);
    QTest::newRow("memalign, 8 pages")
            << Allocate([page] { return ::memalign(std::size_t(8 * page), 100); }) << int(8 * page);
    QTest::newRow("valloc") << Allocate([] { return ::valloc(100); }) << int(page);
    QTest::newRow("pvalloc") << Allocate([] { return ::pvalloc(100); }) << int(page);
}

void MemoryGuardTest::failedAllocationIsRetried()
{
    QFETCH(Allocate, allocate);
    QFETCH(int, alignment);

    s_failures = 1;
    void *block = allocate();
    const bool failed = s_failures == 0;
    QVERIFY(block);
    QCOMPARE(reinterpret_cast<std::uintptr_t>(block) % std::uintptr_t(alignment), 0u);
    // Kept until the end: the allocator would hand a freed aligned block out again, to a plain
    // allocation of the next case as well.
    s_kept.push_back(block);
    QVERIFY2(failed, "the guard was not asked before this allocation");
    QVERIFY(MemoryGuard::takeRanOut());
}

void MemoryGuardTest::refusalIsNoFailure_data()
{
    QTest::addColumn<Allocate>("allocate");

    // Arguments that the C library refuses are the caller's error, not memory running out.
    QTest::newRow("posix_memalign, alignment not a power of two") << Allocate([] {
        void *block = nullptr;
        const int error = ::posix_memalign(&block, 24, 100);
        return error == EINVAL ? nullptr : block;
    });
    QTest::newRow("reallocarray, size beyond the address space") << Allocate([] {
        // Not a constant, which the compiler would refuse to pass.
        volatile std::size_t half = std::size_t(1) << 40;
        return ::reallocarray(nullptr, half, half);
    });
    QTest::newRow("posix_memalign, alignment below a pointer") << Allocate([] {
        void *block = nullptr;
        const int error = ::posix_memalign(&block, 2, 100);
        return error == EINVAL ? nullptr : block;
    });
}

void MemoryGuardTest::refusalIsNoFailure()
{
    QFETCH(Allocate, allocate);

    void *block = allocate();
    QVERIFY(!block);
    QVERIFY(!MemoryGuard::takeRanOut());
}

QTEST_GUILESS_MAIN(MemoryGuardTest)
#include "tst_memoryguard.moc"
