// The program started where there is no usable display: one line that says what is missing and
// what to set, status 1, no abort (and so no core dump).
#include "platform/NoDisplayGuard.h"

#include <QProcess>
#include <QTest>

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void withoutDisplay_data();
    void withoutDisplay();
};

void StartupTest::withoutDisplay_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("named");

    QTest::newRow("DISPLAY not set") << QString() << QStringLiteral("не задана");
    QTest::newRow("DISPLAY empty") << QStringLiteral("") << QStringLiteral("не задана");
    QTest::newRow("no X server at DISPLAY") << QStringLiteral(":987") << QStringLiteral("\":987\"");
}

void StartupTest::withoutDisplay()
{
    QFETCH(QString, display);
    QFETCH(QString, named);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("DISPLAY"));
    if (!display.isNull())
        env.insert(QStringLiteral("DISPLAY"), display);
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(CHEMREF_PROGRAM), {});
    QVERIFY(program.waitForFinished(30000));
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), NoDisplayGuard::status);
    const QStringList lines = err.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(QLatin1String("chemref: ")), qPrintable(err));
    QVERIFY2(lines.first().contains(QLatin1String("DISPLAY")), qPrintable(err));
    QVERIFY2(lines.first().contains(named), qPrintable(err));
    QVERIFY(program.readAllStandardOutput().isEmpty());
}

QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
