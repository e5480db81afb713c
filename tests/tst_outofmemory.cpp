// Memory running out at many points of a real tour of the program: the tour runs in a process of
// its own with one allocation made to fail (the Nth from its start, spread over the whole run).
// Each run must either go on unharmed to its normal end, or end with the report: its line on
// standard error and the report's status. No run may crash, abort or hang.
#include "core/ProgramError.h"

#include <QProcess>
#include <QTest>
#include <algorithm>
#include <map>

namespace {

struct Outcome
{
    QString kind;
    QString detail;
};

QProcessEnvironment tourEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The report's line is compared in UTF-8; in another locale it would be written otherwise.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return env;
}

// One run of the tour; the kind is "went on", "report box", "report line" or a fault.
Outcome runTour(long failAt)
{
    QProcessEnvironment env = tourEnvironment();
    env.insert(QStringLiteral("CHEMREF_FAIL_AT"), QString::number(failAt));
    QProcess tour;
    tour.setProcessEnvironment(env);
    tour.start(QStringLiteral(CHEMREF_TOUR), {});
    if (!tour.waitForFinished(60000)) {
        tour.kill();
        tour.waitForFinished();
        return {QStringLiteral("hang"), {}};
    }
    const QString out = QString::fromUtf8(tour.readAllStandardOutput());
    const QString err = QString::fromUtf8(tour.readAllStandardError());
    if (tour.exitStatus() != QProcess::NormalExit)
        return {QStringLiteral("crash"), err.right(400)};
    const QString memoryLine = QStringLiteral(
            "chemref: Ошибка выполнения: Недостаточно памяти. Программа будет закрыта.");
    if (tour.exitCode() == 0 && out.contains(QLatin1String("tour done")))
        return {QStringLiteral("went on"), {}};
    if (tour.exitCode() == ProgramError::exitStatus && err.contains(memoryLine)) {
        if (out.contains(QStringLiteral("box: Ошибка выполнения: Недостаточно памяти.")))
            return {QStringLiteral("report box"), {}};
        return {QStringLiteral("report line"), {}};
    }
    return {QStringLiteral("status %1").arg(tour.exitCode()), (out + err).right(400)};
}

} // namespace

class OutOfMemoryTest : public QObject
{
    Q_OBJECT

private slots:
    void everyFailedAllocationEndsCleanly();
};

void OutOfMemoryTest::everyFailedAllocationEndsCleanly()
{
    // How many allocations a whole tour makes, with none failing.
    long total = 0;
    {
        QProcess tour;
        tour.setProcessEnvironment(tourEnvironment());
        tour.start(QStringLiteral(CHEMREF_TOUR), {});
        QVERIFY(tour.waitForFinished(60000));
        QCOMPARE(tour.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tour.exitCode(), 0);
        const QString out = QString::fromUtf8(tour.readAllStandardOutput());
        QVERIFY(out.contains(QLatin1String("tour done")));
        const qsizetype at = out.indexOf(QLatin1String("allocations: "));
        QVERIFY(at >= 0);
        total = out.mid(at + 13).trimmed().toLong();
    }
    QVERIFY2(total > 1000, qPrintable(QStringLiteral("%1 allocations").arg(total)));

    // The points: spread evenly over the run, the first ones (the start of the toolkit)
    // included; CHEMREF_OOM_POINTS asks for more.
    bool ok = false;
    long points = qEnvironmentVariable("CHEMREF_OOM_POINTS").toLong(&ok);
    if (!ok || points < 1)
        points = 300;
    std::map<QString, int> seen;
    QStringList faults;
    for (long i = 0; i < points; ++i) {
        const long failAt = std::min(total, 1 + i * (total - 1) / points + (i * 7919) % 97);
        const Outcome outcome = runTour(failAt);
        ++seen[outcome.kind];
        if (outcome.kind != QLatin1String("went on") && !outcome.kind.startsWith(u"report"))
            faults << QStringLiteral("allocation %1: %2 %3")
                              .arg(failAt)
                              .arg(outcome.kind, outcome.detail);
    }
    QString summary = QStringLiteral("%1 allocations in a tour; %2 points:").arg(total).arg(points);
    for (const auto &[kind, count] : seen)
        summary += QStringLiteral(" %1 %2,").arg(kind).arg(count);
    qInfo("%s", qPrintable(summary));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_GUILESS_MAIN(OutOfMemoryTest)
#include "tst_outofmemory.moc"
