// Memory over long use: the same ten thousand random actions, run again and again, leave the
// live heap where the first run left it, and card openings do not grow it.
//
// The toolkit's caches (fonts, glyphs, text layouts, hash tables) fill during the first run and
// may still take a step now and then, in chunks; a leak grows the heap in every round. So the
// rounds after the first are measured one by one: the smallest growth must be next to nothing,
// and no round may grow by more than a small bound.
#include "ScreenModel.h"
#include "TestSupport.h"
#include "reference/ElementCell.h"
#include "reference/TablicaWindow.h"
#include "shell/ProgramWindow.h"

#include <QTest>

#include <algorithm>
#include <malloc.h>

namespace {

std::size_t liveHeap()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return mallinfo2().uordblks;
}

// The growth of the live heap over each of `rounds` runs of `work`, after one unmeasured run.
template<class Work>
QList<qint64> growthPerRound(int rounds, Work work)
{
    work();
    QList<qint64> growth;
    for (int i = 0; i < rounds; ++i) {
        const std::size_t before = liveHeap();
        work();
        growth << qint64(liveHeap()) - qint64(before);
    }
    return growth;
}

QString describe(const QList<qint64> &growth)
{
    QStringList bytes;
    for (qint64 g : growth)
        bytes << QString::number(g);
    return bytes.join(QStringLiteral(", "));
}

} // namespace

class ModelMemoryTest : public QObject
{
    Q_OBJECT

public:
    ModelMemoryTest() { ScreenModel::configure(10000, "7"); }

private slots:
    void init() { TestSupport::reset(); }
    void cleanup() { TestSupport::reset(); }

    void longRunLeavesNoMemoryBehind()
    {
        ScreenModel::actionsRun = 0;
        const QList<qint64> growth
                = growthPerRound(3, [] { QVERIFY(ScreenModel::run("the same random run")); });
        qInfo("%lld actions in four runs; live heap growth per run after the first: %s bytes",
              ScreenModel::actionsRun, qPrintable(describe(growth)));
        QVERIFY(ScreenModel::actionsRun >= 4 * 5000);
        QVERIFY2(*std::min_element(growth.begin(), growth.end()) <= 8 * 1024,
                 qPrintable(describe(growth)));
        QVERIFY2(*std::max_element(growth.begin(), growth.end()) <= 128 * 1024,
                 qPrintable(describe(growth)));
    }

    void cardOpenedAThousandTimesDoesNotGrow()
    {
        auto openCards = [] {
            ProgramWindow *table = WindowRegistry::show<TablicaWindow>();
            for (int i = 0; i < 1000; ++i) {
                auto *cell
                        = table->findChild<ElementCell *>(QStringLiteral("q%1").arg(1 + i % 105));
                QTest::mouseClick(cell, Qt::LeftButton);
                QCoreApplication::processEvents();
            }
        };
        // Three thousand openings fill the caches first.
        openCards();
        openCards();
        const QList<qint64> growth = growthPerRound(3, openCards);
        qInfo("live heap growth per 1000 card openings: %s bytes", qPrintable(describe(growth)));
        // A card's texts alone are about a kilobyte: a leak of them would grow a round by a
        // megabyte, of any one object by tens of kilobytes.
        QVERIFY2(*std::min_element(growth.begin(), growth.end()) <= 4 * 1024,
                 qPrintable(describe(growth)));
        QVERIFY2(*std::max_element(growth.begin(), growth.end()) <= 64 * 1024,
                 qPrintable(describe(growth)));
    }
};

CHEMREF_TEST_MAIN(ModelMemoryTest)
#include "tst_model_memory.moc"
