// Every SORVANE_ variable of the environment that the program reads, each
// named once here. The readers take their names from this list, and the
// options fuzz target sets any of kAll, so a variable added here is fuzzed
// without an edit there. Most are read once, at start-up or at the first use.
#pragma once

// X(constant, name) for each variable.
#define SORVANE_VARIABLES(X)                                                                                           \
  X(kAutoplay, "SORVANE_AUTOPLAY")                                                                                     \
  X(kShotsAfter, "SORVANE_SHOTS_AFTER")                                                                                \
  X(kShotsOnly, "SORVANE_SHOTS_ONLY")                                                                                  \
  X(kSh4Test, "SORVANE_SH4_TEST")                                                                                      \
  X(kPeek, "SORVANE_PEEK")                                                                                             \
  X(kPoke, "SORVANE_POKE")                                                                                             \
  X(kDump, "SORVANE_DUMP")                                                                                             \
  X(kDumpTa, "SORVANE_DUMP_TA")                                                                                        \
  X(kStreams, "SORVANE_STREAMS")                                                                                       \
  X(kBacktrace, "SORVANE_BACKTRACE")                                                                                   \
  X(kTraceFile, "SORVANE_TRACE_FILE")                                                                                  \
  X(kCountFile, "SORVANE_COUNT_FILE")                                                                                  \
  X(kUnsetFile, "SORVANE_UNSET_FILE")                                                                                  \
  X(kUnknowns, "SORVANE_UNKNOWNS")                                                                                     \
  X(kTweaks, "SORVANE_TWEAKS")                                                                                         \
  X(kWatchPointers, "SORVANE_WATCH_POINTERS")                                                                          \
  X(kDiff, "SORVANE_DIFF")                                                                                             \
  X(kDiffVerbose, "SORVANE_DIFF_VERBOSE")                                                                              \
  X(kDiffOnly, "SORVANE_DIFF_ONLY")                                                                                    \
  X(kDiffFrom, "SORVANE_DIFF_FROM")                                                                                    \
  X(kLogCalls, "SORVANE_LOG_CALLS")                                                                                    \
  X(kWatchCalls, "SORVANE_WATCH_CALLS")                                                                                \
  X(kCalled, "SORVANE_CALLED")                                                                                         \
  X(kLogInterrupts, "SORVANE_LOG_INTERRUPTS")                                                                          \
  X(kUnmapped, "SORVANE_UNMAPPED")                                                                                     \
  X(kHwUsers, "SORVANE_HW_USERS")                                                                                      \
  X(kSh4Profile, "SORVANE_SH4_PROFILE")                                                                                \
  X(kSh4Pcs, "SORVANE_SH4_PCS")                                                                                        \
  X(kInterpretAll, "SORVANE_INTERPRET_ALL")                                                                            \
  X(kLogFiles, "SORVANE_LOG_FILES")                                                                                    \
  X(kPacing, "SORVANE_PACING")                                                                                         \
  X(kHostJitter, "SORVANE_HOST_JITTER")                                                                                \
  X(kLatency, "SORVANE_LATENCY")                                                                                       \
  X(kRenderDebug, "SORVANE_RENDER_DEBUG")                                                                              \
  X(kPassLog, "SORVANE_PASS_LOG")                                                                                      \
  X(kDumpTextures, "SORVANE_DUMP_TEXTURES")

namespace variables {

// Each row of the list turns into one definition of its own, so the first row becomes inline
// constexpr char kAutoplay[] = "SORVANE_AUTOPLAY";. The semicolon belongs to this helper because
// the list puts nothing between its rows. Being inline, the arrays can be defined in a header that
// several source files include and still be one object in the program. The first argument has to
// be a valid identifier that no other row uses, since a repeated one is a redefinition and stops
// the build; a string repeated under two constants would compile without a word.
#define SORVANE_VARIABLE_NAME(constant, name) inline constexpr char constant[] = name;
// This expansion has to come before kAll, whose entries are the constants defined here and not the
// strings again. It carries no semicolon, as every row brings its own. The second expansion below
// uses the same rows with a comma after each, and the comma left after the last one is allowed in
// an initializer list. kAll therefore keeps the order of the rows, takes its length from them, and
// its first element points to the same characters as kAutoplay. Both helpers are undefined after
// use, while SORVANE_VARIABLES stays defined for whoever includes the header.
SORVANE_VARIABLES(SORVANE_VARIABLE_NAME)
#undef SORVANE_VARIABLE_NAME

#define SORVANE_VARIABLE_ENTRY(constant, name) constant,
inline constexpr const char* kAll[] = {SORVANE_VARIABLES(SORVANE_VARIABLE_ENTRY)};
#undef SORVANE_VARIABLE_ENTRY

} // namespace variables
