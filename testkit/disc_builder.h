// Builds small GDI disc images for tests: a GDI text file, two short low-density
// tracks and a data track at LBA 45,000 holding an ISO9660 file system made by
// genisoimage, with a boot area whose software title the test chooses.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testkit {

struct DiscFile {
  std::string name;
  std::vector<uint8_t> bytes;
};

class DiscBuilder {
public:
  // The software title at offset 0x80 of the boot area (padded with blanks).
  std::string title = "SORVANE TEST";
  // Write the data track as raw 2,352-byte mode-1 sectors instead of 2,048.
  bool raw_sectors = false;
  // ISO9660 names of up to 37 characters instead of 8.3.
  bool long_names = false;
  std::vector<DiscFile> files;

  // A name with '/' puts the file in folders (created as needed).
  DiscBuilder& add_file(std::string name, std::vector<uint8_t> bytes);
  // Writes the image into `folder` (created when missing) and returns the path
  // of its .gdi file. Fails the current test when genisoimage fails.
  std::filesystem::path build(const std::filesystem::path& folder) const;
};

// A fresh empty folder under the test temporary directory, unique per call.
std::filesystem::path temp_folder(const std::string& stem);

} // namespace testkit
