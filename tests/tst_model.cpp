// Long random runs of what a pupil can do, held after every action against a model of the
// screens: which windows are open, what the card, the question window and the result show,
// and whether the program has ended.
//
// CHEMREF_MODEL_ACTIONS sets how many actions run in all (100,000 by default) and
// CHEMREF_MODEL_START the fixed random start, so that every run is reproducible. A failure
// prints the shrunk sequence of actions and how to repeat it.
#include "ScreenModel.h"
#include "TestSupport.h"

#include <QTest>

class ModelTest : public QObject
{
    Q_OBJECT

public:
    ModelTest()
    {
        bool ok = false;
        const long long n = qEnvironmentVariable("CHEMREF_MODEL_ACTIONS").toLongLong(&ok);
        m_wanted = ok && n > 0 ? n : 100000;
        const QByteArray start = qEnvironmentVariableIsSet("CHEMREF_MODEL_START")
                ? qgetenv("CHEMREF_MODEL_START")
                : QByteArray("20261222");
        ScreenModel::configure(m_wanted, start);
    }

private slots:
    void init() { TestSupport::reset(); }
    void cleanup() { TestSupport::reset(); }

    void randomRunsAgreeWithTheModel()
    {
        ScreenModel::actionsRun = 0;
        QVERIFY(ScreenModel::run("random runs agree with the screens model"));
        qInfo("%lld actions run (about %lld asked for), all agreeing with the model",
              ScreenModel::actionsRun, m_wanted);
    }

private:
    long long m_wanted = 0;
};

CHEMREF_TEST_MAIN(ModelTest)
#include "tst_model.moc"
