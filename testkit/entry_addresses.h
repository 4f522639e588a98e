// The guest address each carried function of a source folder names on its
// entry line, for a registry test to hold its rows to.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace testkit {

// Name to address, from every `CARRIED_ENTRY("name", ADDRESS` of the folder's
// .cpp files; an address given by name is looked up among the folder's
// `constexpr uint32_t kName = 0x...` lines.
inline std::map<std::string, uint32_t> entry_addresses(const std::filesystem::path& folder) {
  static const std::regex entry(R"re(CARRIED_ENTRY\(\s*"(\w+)",\s*([\w:]+))re");
  static const std::regex constant(R"re(constexpr\s+uint32_t\s+(k\w+)\s*=\s*(0x[0-9A-Fa-f]+)\s*;)re");
  std::map<std::string, uint32_t> constants;
  std::map<std::string, std::string> named;
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    const auto extension = file.path().extension();
    if (extension != ".cpp" && extension != ".h")
      continue;
    std::ifstream in(file.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    for (std::sregex_iterator m(s.begin(), s.end(), constant), end; m != end; ++m)
      constants[(*m)[1].str()] = static_cast<uint32_t>(std::stoul((*m)[2].str(), nullptr, 16));
    if (extension == ".cpp")
      for (std::sregex_iterator m(s.begin(), s.end(), entry), end; m != end; ++m)
        named[(*m)[1].str()] = (*m)[2].str();
  }
  std::map<std::string, uint32_t> out;
  for (const auto& [name, address] : named) {
    if (address.rfind("0x", 0) == 0) {
      out[name] = static_cast<uint32_t>(std::stoul(address, nullptr, 16));
      continue;
    }
    const auto found = constants.find(address.substr(address.rfind(':') + 1));
    if (found != constants.end())
      out[name] = found->second;
  }
  return out;
}

} // namespace testkit
