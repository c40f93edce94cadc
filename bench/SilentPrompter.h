#pragma once
// A prompter for benchmarks: every question is answered No, nothing is shown, and engine
// errors are written to stderr so that a broken run does not pass for a fast one.
#include "platform/Prompter.h"

#include <cstdio>

namespace vellamora::bench {

class SilentPrompter final : public Prompter
{
public:
    bool question(const QString &) override { return false; }
    bool warningQuestion(const QString &) override { return false; }
    void warning(const QString &) override { }
    void information(const QString &, const QString &) override { }
    void plain(const QString &) override { }
    void errorReport(const QString &error) override { std::fprintf(stderr, "%s\n", qPrintable(error)); }
    std::optional<QString> inputBox(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> passwordBox(const QString &, const QString &) override { return {}; }
};

} // namespace vellamora::bench
