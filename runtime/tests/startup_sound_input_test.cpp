/*
 * Checks what a run leaves behind or takes in: the running sound hash, the WAV file, and recorded
 * controller input. The WAV tests write samples, end the file normally or through the signal path,
 * then read the bytes back and compare the sizes in the header with the file's real length. The
 * input tests record pad states, compare the text, and play the entries back through an index that
 * moves forward with the frame number. Each file test works in a temporary folder.
 */
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/input_record.h"
#include "runtime/wav.h"
#include "testkit/disc_builder.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, so callers check the size before they index
// into it.
std::vector<uint8_t> file_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Needs four bytes from the given position. The top byte is widened to unsigned before the shift,
// since a value of 0x80 or more shifted by 24 would not fit an int.
uint32_t le32(const std::vector<uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t{b[at + 3]} << 24;
}

TEST(SoundHash, FoldsOneStereoWordPerSample) {
  // One zero sample from the start value: start x prime, modulo 2^64.
  EXPECT_EQ(startup::hash_sample(startup::kHashStart, 0, 0), 0xcbf29ce484222325ull * 0x100000001b3ull);
  // The first sample fills the low half and the second the high half: -1 is 0xFFFF and INT16_MIN
  // is 0x8000, which makes 0x8000FFFF.
  const uint64_t h = (0xcbf29ce484222325ull ^ 0x8000FFFFull) * 0x100000001b3ull;
  EXPECT_EQ(startup::hash_sample(startup::kHashStart, -1, INT16_MIN), h);
}

TEST(Wav, HeaderCountsTheSamplesAndTheFileAppearsWhenFinished) {
  const fs::path dir = testkit::temp_folder("wav");
  const fs::path path = dir / "out.wav";
  {
    startup::WavWriter wav;
    ASSERT_TRUE(wav.open(path.string()));
    for (int i = 0; i < 5000; ++i) // more than one buffer
      wav.sample(static_cast<int16_t>(i), static_cast<int16_t>(-i));
    EXPECT_FALSE(fs::exists(path)); // under its temporary name until finished
    EXPECT_TRUE(wav.finish());
  }
  const std::vector<uint8_t> b = file_bytes(path);
  // 44 header bytes and four per stereo sample: 20,044. The samples after the first full buffer
  // are there just because finish() wrote them out.
  ASSERT_EQ(b.size(), 44u + 4 * 5000);
  // The format fields hold 2 channels, 44,100 Hz (0xAC44), 176,400 bytes per second (44,100 x 4),
  // 4 bytes per sample pair and 16 bits.
  const std::vector<uint8_t> expected_header = {
      'R', 'I', 'F',  'F',  0, 0, 0,    0,    'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16,  0,   0, 0, 1, 0,
      2,   0,   0x44, 0xAC, 0, 0, 0x10, 0xB1, 2,   0,   4,   0,   16,  0,   'd', 'a', 't', 'a', 0, 0, 0, 0};
  for (std::size_t i = 0; i < 44; ++i) {
    // Bytes 4 to 7 and 40 to 43 hold sizes that depend on the sample count, and are checked below.
    if (i < 4 || (i >= 8 && i < 40)) {
      EXPECT_EQ(b[i], expected_header[i]) << i;
    }
  }
  // The RIFF size leaves out the first 8 bytes of the file, so it is the data plus 36 of the 44
  // header bytes.
  EXPECT_EQ(le32(b, 4), 4 * 5000u + 36);
  EXPECT_EQ(le32(b, 40), 4 * 5000u);
  EXPECT_EQ(b[44 + 4 * 3], 3);        // left of sample 3
  // -3 is 0xFFFD, stored low byte first.
  EXPECT_EQ(b[44 + 4 * 3 + 2], 0xFD); // right: -3
  EXPECT_FALSE(fs::exists(path.string() + ".part"));

  startup::WavWriter unwritable;
  EXPECT_FALSE(unwritable.open((dir / "no/such/folder/x.wav").string()));
}

TEST(Wav, ASignalStillLeavesAFinishedFile) {
  const fs::path path = testkit::temp_folder("wav-signal") / "cut.wav";
  // The signal ends a child process, so the test runner survives. The child's exit code tells what
  // happened: 3 when the file did not open, 4 when raise() returned, and 128 plus the signal
  // number when the handler ran.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    static startup::WavWriter wav;
    if (!wav.open(path.string()))
      _exit(3);
    // The handler leaves with _exit, because exit would run cleanup and flush streams, which is
    // not allowed inside a signal handler.
    std::signal(SIGTERM, [](int s) {
      startup::WavWriter::finish_from_signal();
      _exit(128 + s);
    });
    for (int i = 0; i < 8192; ++i) // two buffers reach the file
      wav.sample(1, 2);
    raise(SIGTERM);
    _exit(4);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  const std::vector<uint8_t> b = file_bytes(path);
  ASSERT_GE(b.size(), 44u);
  EXPECT_EQ(le32(b, 40), b.size() - 44);
  EXPECT_EQ(le32(b, 4), b.size() - 8);
  EXPECT_GT(b.size(), 44u);
}

// A signal between a buffer's write and its count: the header still takes
// what the file holds, in whole samples.
TEST(Wav, ASignalAfterAWriteNotYetCountedKeepsTheWrittenSamples) {
  const fs::path path = testkit::temp_folder("wav-signal-race") / "cut.wav";
  startup::WavWriter wav;
  ASSERT_TRUE(wav.open(path.string()));
  for (int i = 0; i < 4096; ++i) // one buffer reaches the file, counted
    wav.sample(1, 2);
  // This sample stays in the writer's memory and is not part of the size expected below.
  wav.sample(1, 2);
  {
    // Bytes on the file that no count has seen yet, ending in half a sample.
    std::FILE* part = std::fopen((path.string() + ".part").c_str(), "ab");
    ASSERT_NE(part, nullptr);
    // Ten bytes are two whole stereo samples and half of a third. The file should keep 8 of them:
    // 44 + 16,384 + 8 = 16,436 bytes.
    const uint8_t more[10] = {5, 0, 6, 0, 5, 0, 6, 0, 5, 0};
    std::fwrite(more, 1, sizeof more, part);
    std::fclose(part);
  }
  // Called directly, without a signal. It takes no writer as an argument, so it has to find the
  // open one itself.
  startup::WavWriter::finish_from_signal();
  const std::vector<uint8_t> b = file_bytes(path);
  ASSERT_GE(b.size(), 44u);
  EXPECT_EQ(b.size(), 44u + 4 * 4096 + 8) << "the half sample is cut";
  EXPECT_EQ(le32(b, 40), b.size() - 44);
  EXPECT_EQ(le32(b, 4), b.size() - 8);
}

TEST(InputRecording, RecordsChangesAndReplaysThemToTheSameStates) {
  const fs::path path = testkit::temp_folder("input") / "rec.txt";
  hw::PadState a, b;
  b.buttons = 0xFFFB;
  b.right_trigger = 7;
  b.stick2_y = 3;
  {
    startup::Recorder rec;
    ASSERT_TRUE(rec.open(path.string()));
    // A line is written when the state differs from the last one recorded, so frames 0, 2 and 4
    // appear and 1 and 3 do not.
    rec.record(0, a); // the first frame always writes
    rec.record(1, a);
    rec.record(2, b);
    rec.record(3, b);
    rec.record(4, a);
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // Each line is the frame, the buttons in hex, then the other six values in decimal, with
  // stick2_y last.
  EXPECT_EQ(text.str(), std::string(startup::kRecordHeader) + "0 ffff 0 0 128 128 128 128\n"
                                                              "2 fffb 7 0 128 128 128 3\n"
                                                              "4 ffff 0 0 128 128 128 128\n");
  std::vector<startup::ReplayEntry> entries;
  ASSERT_TRUE(startup::read_replay(path.string(), entries));
  ASSERT_EQ(entries.size(), 3u);
  hw::PadState pad;
  // A value found in no entry, so the first play() must really overwrite the pad.
  pad.buttons = 0x1234;
  std::size_t index = 0;
  startup::play(entries, index, 1, pad);
  EXPECT_EQ(std::memcmp(&pad, &a, 8), 0);
  // Frame 3 has no entry of its own, so the state recorded at frame 2 still holds.
  startup::play(entries, index, 3, pad);
  EXPECT_EQ(std::memcmp(&pad, &b, 8), 0);
  startup::play(entries, index, 100, pad);
  EXPECT_EQ(std::memcmp(&pad, &a, 8), 0);
  // The index ends one past the last entry, and the pad keeps that entry's state.
  EXPECT_EQ(index, 3u);
}

TEST(InputRecording, ReplayFilesFromOutside) {
  const fs::path dir = testkit::temp_folder("replay");
  // Comments, blank lines, text without numbers and the line with too few values are skipped.
  // Values over a byte keep their low 8 bits: 300 becomes 44 and 260 becomes 4.
  std::ofstream(dir / "r.txt") << "# comment\n\n100 fffb 0 0 128 128 128 128\n"
                                  "garbage line\n101 fff7 0 0\n102 ffff 300 1 2 3 4 260\n";
  std::vector<startup::ReplayEntry> entries;
  ASSERT_TRUE(startup::read_replay((dir / "r.txt").string(), entries));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].frame, 100u);
  EXPECT_EQ(entries[0].state.buttons, 0xFFFB); // A pressed
  EXPECT_EQ(entries[1].state.right_trigger, 300 & 0xFF);
  EXPECT_EQ(entries[1].state.stick2_y, 260 & 0xFF);

  // Several entries due together: the last wins.
  hw::PadState pad;
  std::size_t index = 0;
  startup::play(entries, index, 102, pad);
  EXPECT_EQ(pad.right_trigger, 300 & 0xFF);

  std::ofstream(dir / "only-comments.txt") << "# a\n# b\n";
  entries.clear();
  // A readable file without entries is a success with an empty list, unlike the missing file
  // below.
  EXPECT_TRUE(startup::read_replay((dir / "only-comments.txt").string(), entries));
  EXPECT_TRUE(entries.empty());
  EXPECT_FALSE(startup::read_replay((dir / "missing.txt").string(), entries));
  testing::internal::CaptureStderr();
  // On Linux a folder can be opened like a file and fails at the first read, so a check of the
  // open alone would miss it.
  EXPECT_FALSE(startup::read_replay(dir.string(), entries)); // a folder is no recording
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "--replay-input " + dir.string() + ": cannot read it\n");
  startup::Recorder rec;
  EXPECT_FALSE(rec.open((dir / "no/folder/rec.txt").string()));
}

} // namespace
