// protogen: turns the game protocol's message table into the C2S and S2C classes.
//   protogen <messages.txt> <output folder> <include folder>
// Writes a file only when its text changed, so that an unchanged table rebuilds nothing.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/protogen/Emit.h"
#include "tools/protogen/MessageTable.h"

namespace {

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteIfChanged(const std::filesystem::path& path, const std::string& text) {
  if (std::filesystem::exists(path) && ReadWhole(path) == text) return;
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  std::filesystem::rename(temporary, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: protogen <messages.txt> <output folder> <include folder>\n";
    return 2;
  }
  try {
    const protogen::MessageTable table = protogen::ParseMessageTable(ReadWhole(argv[1]));
    const std::filesystem::path output = argv[2];
    std::filesystem::create_directories(output);
    for (const protogen::Direction& direction : table.directions) {
      for (const protogen::GeneratedFile& file : protogen::EmitDirection(direction, argv[3])) {
        WriteIfChanged(output / file.name, file.text);
      }
    }
  } catch (const std::exception& error) {
    std::cerr << argv[1] << ": " << error.what() << "\n";
    return 1;
  }
  return 0;
}
