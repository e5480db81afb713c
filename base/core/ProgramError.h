#pragma once

#include <QString>
#include <exception>
#include <string>

// The run-time errors of the program. None of them is caught by the program's logic: the one
// handler wrapper of ErrorReport turns any of them into the error report that stops the program.
class ProgramError : public std::exception
{
public:
    enum class Kind { SubscriptOutOfRange, Overflow, TypeMismatch, FloatingPoint };

    // The program's exit status after any run-time error, memory running out included.
    static constexpr int exitStatus = 3;

    ProgramError(Kind kind, QString detail);

    Kind kind() const { return m_kind; }
    // The name of the error as the report shows it, in Russian.
    QString title() const;
    QString detail() const { return m_detail; }
    const char *what() const noexcept override { return m_what.c_str(); }

    static QString titleOf(Kind kind);

private:
    Kind m_kind;
    QString m_detail;
    std::string m_what;
};
