#include "shell/ErrorReport.h"

#include "core/ProgramError.h"
#include "platform/ErrorOutput.h"
#include "platform/MemoryGuard.h"
#include "shell/WindowRegistry.h"

#include <QMessageBox>
#include <stdexcept>

namespace {

void showMessageBox(const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("errorReport"));
    box.exec();
}

ErrorReport::Presenter &presenter()
{
    static ErrorReport::Presenter current = showMessageBox;
    return current;
}

} // namespace

void ErrorReport::run(const std::function<void()> &handler)
{
    // std::bad_alloc is left uncaught on purpose (see MemoryGuard): catching it would unwind
    // through the toolkit's frames first.
    try {
        handler();
    } catch (const ProgramError &error) {
        report(error.title(), error.detail());
        return;
    } catch (const std::logic_error &error) {
        report(QStringLiteral("Внутренняя ошибка программы"), QString::fromUtf8(error.what()));
        return;
    } catch (const std::runtime_error &error) {
        report(QStringLiteral("Внутренняя ошибка программы"), QString::fromUtf8(error.what()));
        return;
    }
    reportIfMemoryRanOut();
}

void ErrorReport::reportIfMemoryRanOut()
{
    if (MemoryGuard::takeRanOut())
        report(QStringLiteral("Недостаточно памяти"), QString());
}

QString ErrorReport::caption()
{
    return QStringLiteral("Ошибка выполнения программы");
}

QString ErrorReport::text(const QString &errorName, const QString &detail)
{
    QString text = QStringLiteral("Ошибка выполнения: %1.").arg(errorName);
    if (!detail.isEmpty())
        text += QStringLiteral("\n%1.").arg(detail);
    text += QStringLiteral("\nПрограмма будет закрыта.");
    return text;
}

void ErrorReport::setPresenter(Presenter p)
{
    presenter() = std::move(p);
}

void ErrorReport::restoreDefaultPresenter()
{
    presenter() = showMessageBox;
}

void ErrorReport::report(const QString &errorName, const QString &detail)
{
    const QString message = text(errorName, detail);
    const QByteArray line = "chemref: " + QString(message).replace(u'\n', u' ').toUtf8() + '\n';
    ErrorOutput::write(line.constData(), std::size_t(line.size()));
    // The windows go away first, so that nothing but the report takes input any more.
    WindowRegistry::hideAll();
    presenter()(caption(), message);
    WindowRegistry::endProgram(ProgramError::exitStatus);
}
