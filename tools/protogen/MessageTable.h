#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace protogen {

struct Parameter {
  std::string name;
  std::string type;  // as written in the table: "short", "User", "List<Mail>", ...
};

struct Message {
  int id = 0;
  std::string name;
  std::vector<Parameter> parameters;
  std::string comment;
};

// One direction of the protocol: a namespace and its consecutive IDs.
struct Direction {
  std::string space;  // "C2S" or "S2C"
  int firstId = 0;
  int lastId = 0;
  std::vector<Message> messages;
};

struct MessageTable {
  std::vector<Direction> directions;
};

// Parses and validates the table text; throws std::runtime_error naming the line at fault.
MessageTable ParseMessageTable(const std::string& text);

}  // namespace protogen
