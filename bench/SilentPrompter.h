#pragma once
// A message box double for the benchmarks: every question is answered No, nothing is shown.
#include "platform/Prompter.h"

namespace vellamora::bench {

class SilentPrompter final : public Prompter
{
public:
    bool question(const QString &) override { return false; }
    bool warningQuestion(const QString &) override { return false; }
    void warning(const QString &) override { }
    void information(const QString &, const QString &) override { }
    void plain(const QString &) override { }
    void errorReport(const QString &) override { }
    std::optional<QString> inputBox(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> passwordBox(const QString &, const QString &) override { return {}; }
};

} // namespace vellamora::bench
