/*
 * Runs a table of short texts through IsCompleteReport for pid 4711 and compares each verdict.
 * Together the rows ask for two things, both regardless of case: the first line starting with
 * "Process:" holds the pid in square brackets, and "Call graph:" appears somewhere, before or
 * after it.
 */
#include "sampling/SampleReportCheck.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

struct ReportCase {
    // Printed when a check fails, so the message names the row.
    const char* what;
    const char* report;
    bool complete;
};

// The brackets belong to the match: [47110] contains the digits 4711 but not [4711]. A second
// Process line can neither repair nor spoil the verdict, as the two rows with swapped lines show.
TEST(SampleReportCheck, JudgesReportsOfProcess4711)
{
    // clang-format off
    const ReportCase cases[] = {
        { "empty",                          "",                                                  false },
        { "only blanks",                    " \n\t\n",                                           false },
        { "named process",                  "Process: app [4711]\nCall graph:\n    1 main\n",    true  },
        { "case ignored",                   "PROCESS: app [4711]\ncall GRAPH:\n",                true  },
        { "no call graph",                  "Process: app [4711]\n",                             false },
        { "longer pid",                     "Process: app [47110]\nCall graph:\n",               false },
        { "other pid",                      "Process: app [4712]\nCall graph:\n",                false },
        { "pid without brackets",           "Process: app 4711\nCall graph:\n",                  false },
        { "indented Process line",          " Process: app [4711]\nCall graph:\n",               false },
        { "no Process line",                "Call graph: [4711]\n",                              false },
        { "first Process line decides",     "Process: a [4711]\nProcess: b [5]\nCall graph:\n",  true  },
        { "later Process line ignored",     "Process: b [5]\nProcess: a [4711]\nCall graph:\n",  false },
        { "pid anywhere on the line",       "Header\nProcess: [4711] app\nCall graph:\n",        true  },
        { "call graph before Process line", "Call graph:\nProcess: app [4711]",                  true  },
    };
    // clang-format on
    for (const ReportCase& c : cases)
        EXPECT_EQ(ApplicationDiagnostics::IsCompleteReport(QString::fromUtf8(c.report), 4711), c.complete) << c.what;
}

} // namespace
