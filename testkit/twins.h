// The differential tester's verdict on carried calls run beside their
// machine-code twins. Header only: its users link the diagnostics library.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>

#include "diagnostics/diff.h"
#include "testkit/blob.h"
#include "testkit/printed.h"

namespace testkit {

// Starts the tester afresh, loads the twins and runs `calls`: a success when the report
// says that every function it compared matched its machine code, one or more
// of them; else a failure that carries the report.
inline testing::AssertionResult twins_match(std::initializer_list<const Blob*> twins,
                                            const std::function<void()>& calls) {
  diff::init();
  for (const Blob* twin : twins)
    twin->load();
  calls();
  const std::string report = printed([](std::FILE* f) { diff::report(f); });
  if (report.find("functions match the machine code, 0 differ, 0 only inconclusive") != std::string::npos &&
      report.find("diff: 0 functions match") == std::string::npos)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << report;
}

} // namespace testkit
