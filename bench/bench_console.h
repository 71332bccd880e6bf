// What the Google Benchmark programs share: their start (offscreen unless
// told otherwise, no high-DPI scaling, the library's own options, the bundled
// outline font) and a console whose context line is ours.
#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <thread>

#include <unistd.h>

#include "platform/font_substitutes.h"

namespace pathedit::bench {

/// The console output with our own context line: Debian's library prints a
/// warning about its own build there, which says nothing about ours.
class Reporter : public benchmark::ConsoleReporter {
public:
    Reporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    bool ReportContext(const Context& context) override
    {
        std::printf("%d CPUs (%u hardware threads) at %.0f MHz; load average %.2f; times per iteration, wall (Time) and "
                    "this thread's CPU\n",
                    context.cpu_info.num_cpus, std::thread::hardware_concurrency(),
                    context.cpu_info.cycles_per_second / 1e6,
                    context.cpu_info.load_avg.empty() ? 0.0 : context.cpu_info.load_avg.front());
        name_field_width_ = context.name_field_width;
        return true;
    }
};

/// Sets up what the programs measure under and takes the library's options;
/// false, after its message, for options it does not know.
inline bool StartBenchmarks(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    benchmark::Initialize(&argc, argv);
    return !benchmark::ReportUnrecognizedArguments(argc, argv);
}

/// Loads the outline font from the build tree (the program's own folder sits
/// next to its binary); false, with a message naming `program`, without it.
inline bool LoadBenchFont(const char* program)
{
    if (LoadBundledFonts({QStringLiteral(PATHEDIT_BENCH_FONT_DIR)}).contains(QStringLiteral("Archivo Black"))) return true;
    std::fprintf(stderr, "%s: no Archivo Black in %s (run scripts/fetch-font.sh)\n", program, PATHEDIT_BENCH_FONT_DIR);
    return false;
}

}  // namespace pathedit::bench
