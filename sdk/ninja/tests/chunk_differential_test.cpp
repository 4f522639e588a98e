// The differential tester runs a twin of the coloured-vertex transform,
// compiled for the SH-4 with the console's transform, multiply-accumulate and
// prefetch instructions, at the native's guest address from the same snapshot.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "diagnostics/diff.h"
#include "runtime/cpu.h"
#include "sdk/ninja/chunk.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/tests/chunk_fixture.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/blob.h"
#include "testkit/printed.h"

namespace testkit::blobs {
extern const Blob sh4_easy_vd8;
}

namespace {

using namespace ninjatest;
using namespace game::ninja;

class ChunkDifferential : public ChunkTest {
protected:
  void SetUp() override {
    ChunkTest::SetUp();
    setenv("SORVANE_DIFF", "1", 1);
    diff::init();
  }
  void TearDown() override {
    unsetenv("SORVANE_DIFF");
    diff::init();
    ChunkTest::TearDown();
  }
};

std::string report_text() {
  return testkit::printed([](std::FILE* f) { diff::report(f); });
}

void expect_match(const testkit::Blob& code, void (*call)()) {
  diff::init();
  code.load();
  testing::internal::CaptureStderr();
  call();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(report_text().find("1 functions match the machine code, 0 differ"), std::string::npos)
      << report_text() << log;
}

const std::initializer_list<float> kMatrix = {0.8f,  0.1f,   -0.5f, 0.0f, -0.2f, 0.9f,  0.3f,   0.0f,
                                              0.55f, -0.35f, 0.75f, 0.0f, 5.1f,  -7.3f, -41.7f, 1.0f};

TEST_F(ChunkDifferential, ColouredVerticesMatchTheMachineCodeInBothRoundingModes) {
  for (uint32_t fpscr : {0x00040000u, 0x00040001u}) {
    SCOPED_TRACE(testing::Message() << std::hex << fpscr);
    cpu::set_fpscr(fpscr);
    set_current_matrix(kMatrix);
    put_vd8(kData + 0x100, {{1.7f, -2.3f, 4.9f, 0xFF102030}, {-3, 1, 40.5f, 0x80FFFFFF}, {0.3f, 0.7f, -0.1f, 7}});
    put_words(kChunkCount, {3, kData + 0x100, kWork, game::sySqStart(kWork)});
    expect_match(testkit::blobs::sh4_easy_vd8, [] { game::njCnkEasyVertexVD8(kEasyLight); });
  }
}

} // namespace
