#include "shell/CommandLine.h"

#include "platform/ErrorOutput.h"
#include "platform/ProcessSetup.h"
#include "shell/ChemApplication.h"

#include <QMessageBox>
#include <clocale>
#include <cstring>

#ifndef CHEMREF_VERSION
#    error "CHEMREF_VERSION is set by the build"
#endif

namespace {

constexpr char s_version[] = "Справочник по химии (chemref) " CHEMREF_VERSION "\n";

constexpr char s_help[] = "Справочник по химии (chemref) " CHEMREF_VERSION "\n"
                          "Справочник по химическим элементам и тест по химии для школьников.\n"
                          "\n"
                          "Запуск: chemref [--help | --version]\n"
                          "  --help     показать эту справку\n"
                          "  --version  показать версию программы\n"
                          "\n"
                          "Без параметров программа открывает окно «Добро пожаловать!».\n"
                          "Остальные параметры передаются библиотеке Qt (например, -platform).\n";

} // namespace

const char *CommandLine::answer(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0)
            return s_help;
        if (std::strcmp(argv[i], "--version") == 0)
            return s_version;
    }
    return nullptr;
}

void CommandLine::show(int &argc, char **argv, const char *answer)
{
    // Nothing else of the process is set up for a line: the answer is all the program does.
    if (ErrorOutput::outputPresent()) {
        std::setlocale(LC_ALL, "");
        ErrorOutput::setUp();
        ErrorOutput::writeOutput(answer);
        return;
    }
    // Without standard output the answer is a message box, as the error report is.
    ProcessSetup::beforeToolkit();
    ChemApplication app(argc, argv);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Справочник по химии"),
                    QString::fromUtf8(answer).trimmed(), QMessageBox::Ok);
    box.exec();
}
