// The faster match of the font engines' settings follows fontconfig's sets as they change, also
// when a set is made anew where a freed one was, and holds when engines are made on several
// threads at once.
#include "TestSupport.h"
#include "platform/FontMatch.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fontconfig/fontconfig.h>
#include <thread>
#include <vector>

class FontMatchTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void followsTheSetsAsTheyChange_data();
    void followsTheSetsAsTheyChange();
    void holdsOnSeveralThreads();

private:
    // Two installed faces copied into a folder of the test's own: files of which the system's set
    // knows nothing, so that only the application's set can give their faces.
    QTemporaryDir m_folder;
    QString m_copies[2];
};

void FontMatchTest::initTestCase()
{
    const QList<QPair<QString, int>> faces = FontMatch::installedFaces();
    QVERIFY(faces.size() >= 2);
    QVERIFY(m_folder.isValid());
    for (int i = 0; i < 2; ++i) {
        m_copies[i] = m_folder.filePath(QStringLiteral("face%1").arg(i));
        QVERIFY(QFile::copy(faces.at(i).first, m_copies[i]));
    }
}

void FontMatchTest::cleanup()
{
    FcConfigAppFontClear(nullptr);
}

void FontMatchTest::followsTheSetsAsTheyChange_data()
{
    QTest::addColumn<bool>("clearedFirst");
    // A set cleared and filled again is a new set with as many faces, often at the old address.
    QTest::newRow("the application's set cleared and made again with another face") << true;
    QTest::newRow("faces added to the application's set") << false;
}

void FontMatchTest::followsTheSetsAsTheyChange()
{
    QFETCH(bool, clearedFirst);
    FcConfigAppFontClear(nullptr);
    for (int round = 0; round < 6; ++round) {
        if (clearedFirst)
            FcConfigAppFontClear(nullptr);
        const QString &copy = m_copies[round % 2];
        const QByteArray file = copy.toLocal8Bit();
        QVERIFY(FcConfigAppFontAddFile(nullptr,
                                       reinterpret_cast<const FcChar8 *>(file.constData())));
        QVERIFY2(FontMatch::agreesWithFullMatch(copy, 0, 12 + round),
                 qPrintable(QStringLiteral("round %1").arg(round)));
    }
}

void FontMatchTest::holdsOnSeveralThreads()
{
    const QList<QPair<QString, int>> faces = FontMatch::installedFaces();
    const QByteArray file = m_copies[0].toLocal8Bit();
    for (int round = 0; round < 3; ++round) {
        // Each round starts on sets that the list has not seen yet.
        FcConfigAppFontClear(nullptr);
        QVERIFY(FcConfigAppFontAddFile(nullptr,
                                       reinterpret_cast<const FcChar8 *>(file.constData())));
        std::vector<int> disagreements(4, 0);
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < disagreements.size(); ++t) {
            threads.emplace_back([&faces, &disagreements, t] {
                for (qsizetype i = qsizetype(t); i < faces.size(); i += 4) {
                    if (!FontMatch::agreesWithFullMatch(faces[i].first, faces[i].second, 14))
                        ++disagreements[t];
                }
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        QCOMPARE(disagreements, std::vector<int>(4, 0));
    }
}

CHEMREF_TEST_MAIN(FontMatchTest)

#include "tst_fontmatch.moc"
