// --export: the outline written to a file or standard output without a
// window, and without a display: generated as Generate makes it, or read
// from the file given on the command line.
#pragma once

#include "ui/command_line.h"

namespace pathedit {

/// Runs the export the options ask for; returns the exit status: 0, or 2
/// after one line on stderr, with the output file untouched.
int RunExport(const CommandLine& options);

}  // namespace pathedit
