/*
 * Turns the message table's text into a checked MessageTable, one line at a time. Each line either
 * opens a direction or adds a message to the direction opened last, so the order of lines matters.
 * Rules that need only one line, such as ID syntax and known types, are checked while parsing.
 * Rules that span lines, such as full ID ranges and unique names, wait until the whole text has
 * been read. The first broken rule throws, so a caller never gets a partial table.
 */
#include "tools/protogen/MessageTable.h"

#include <cctype>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tools/protogen/TypeMap.h"

namespace protogen {
namespace {

std::string Trim(const std::string& text) {
  // Counting "\r" as blank lets tables with CRLF line ends parse, since getline strips only the
  // "\n".
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool IsIdentifier(const std::string& word) {
  // The cast matters because isalpha and isalnum are undefined for negative char values, which
  // non-ASCII bytes can give.
  if (word.empty() || !(std::isalpha(static_cast<unsigned char>(word[0])) || word[0] == '_')) return false;
  for (char c : word) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  }
  return true;
}

int ParseId(const std::string& word) {
  std::size_t used = 0;
  const int id = std::stoi(word, &used);
  // stoi stops at the first non-digit, so "12x" gives 12 with used == 2 against a size of 3 and is
  // rejected here. Text with no leading number makes stoi itself throw.
  if (used != word.size() || id < 1 || id > 65535) throw std::runtime_error("bad RMI ID '" + word + "'");
  return id;
}

Parameter ParseParameter(const std::string& word) {
  const auto colon = word.find(':');
  if (colon == std::string::npos) throw std::runtime_error("parameter '" + word + "' lacks ':type'");
  Parameter parameter{word.substr(0, colon), word.substr(colon + 1)};
  if (!IsIdentifier(parameter.name)) throw std::runtime_error("bad parameter name '" + parameter.name + "'");
  CppType(parameter.type);  // throws on an unknown type
  return parameter;
}

void ParseLine(const std::string& line, MessageTable& table) {
  const auto hash = line.find('#');
  // Without a '#', hash is npos and substr keeps the whole line. Blank and comment-only lines end
  // up empty and are skipped.
  const std::string body = Trim(line.substr(0, hash));
  if (body.empty()) return;
  std::istringstream words(body);
  std::string first;
  words >> first;
  if (first == "direction") {
    Direction direction;
    std::string firstId, lastId;
    if (!(words >> direction.space >> firstId >> lastId) || !IsIdentifier(direction.space)) {
      throw std::runtime_error("expected 'direction <Namespace> <first ID> <last ID>'");
    }
    direction.firstId = ParseId(firstId);
    direction.lastId = ParseId(lastId);
    table.directions.push_back(direction);
    return;
  }
  if (table.directions.empty()) throw std::runtime_error("message before the first 'direction' line");
  Message message;
  message.id = ParseId(first);
  if (!(words >> message.name) || !IsIdentifier(message.name)) throw std::runtime_error("expected a name");
  // Words split at whitespace, so a parameter such as "list:List<Mail>" must be written without
  // spaces.
  for (std::string word; words >> word;) message.parameters.push_back(ParseParameter(word));
  if (hash != std::string::npos) message.comment = Trim(line.substr(hash + 1));
  table.directions.back().messages.push_back(message);
}

// Names that the generated senders and handlers use for their own variables.
bool IsReservedName(const std::string& name) {
  for (const char* taken :
       {"remote", "remotes", "option", "message", "received", "hostTag", "context", "wellFormed"}) {
    if (name == taken) return true;
  }
  return false;
}

void Validate(const MessageTable& table) {
  std::set<std::string> spaces;
  // Shared by all directions, so their ID ranges cannot overlap, while message names need only be
  // unique within one direction.
  std::set<int> ids;
  for (const Direction& direction : table.directions) {
    if (!spaces.insert(direction.space).second)
      throw std::runtime_error("direction twice: " + direction.space);
    const int span = direction.lastId - direction.firstId + 1;
    const auto count = static_cast<std::size_t>(span);
    // The order test is needed besides the count: a range from 5 to 4 has span 0, which an empty
    // direction would match.
    if (direction.lastId < direction.firstId || direction.messages.size() != count) {
      throw std::runtime_error(direction.space + ": the messages do not fill the ID range");
    }
    std::set<std::string> names;
    int expected = direction.firstId;
    for (const Message& message : direction.messages) {
      if (message.id != expected++) throw std::runtime_error(message.name + ": IDs must run consecutively");
      if (!ids.insert(message.id).second) throw std::runtime_error(message.name + ": ID used twice");
      if (!names.insert(message.name).second) throw std::runtime_error(message.name + ": name used twice");
      std::set<std::string> parameterNames;
      for (const Parameter& parameter : message.parameters) {
        if (IsReservedName(parameter.name)) {
          throw std::runtime_error(message.name + ": parameter name '" + parameter.name + "' is taken");
        }
        if (!parameterNames.insert(parameter.name).second) {
          throw std::runtime_error(message.name + ": parameter '" + parameter.name + "' twice");
        }
      }
    }
  }
}

}  // namespace

MessageTable ParseMessageTable(const std::string& text) {
  MessageTable table;
  std::istringstream lines(text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    try {
      ParseLine(line, table);
    } catch (const std::exception& error) {
      throw std::runtime_error("line " + std::to_string(number) + ": " + error.what());
    }
  }
  Validate(table);
  return table;
}

}  // namespace protogen
