// The fuzz targets' scratch folder: one per process, emptied for each input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace fuzz {

// An empty folder of this process (under /dev/shm when it is there, else the
// temporary folder); its previous contents are removed.
std::filesystem::path fresh_folder();
// Writes the bytes to a file of that name in the current scratch folder.
std::filesystem::path write_scratch_file(const char* name, const uint8_t* data, std::size_t size);

} // namespace fuzz
