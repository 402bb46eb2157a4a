/*
 * Queues command lines from a reader thread until RunPending runs them, in the order posted, on
 * its caller's thread. Post and RunPending share lines_ under the mutex.
 */
#include "devserver/CommandChannel.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>
#include <utility>

#include "devserver/CommandFile.h"

void CommandChannel::Post(std::string line) {
  const std::lock_guard<std::mutex> lock(mutex_);
  lines_.push_back(std::move(line));
}

std::size_t CommandChannel::RunPending(DevServer& server, std::ostream& answers) {
  std::deque<std::string> lines;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Taking the whole queue frees the lock before any command runs, so Post does not wait for
    // them.
    lines.swap(lines_);
  }
  for (const std::string& line : lines) {
    std::string why;
    if (RunCommand(server, line, why)) {
      answers << "ok: " << line << "\n";
    } else {
      answers << "refused: " << line << ": " << why << "\n";
    }
  }
  answers.flush();
  return lines.size();
}

void CommandChannel::ReadAll(CommandChannel& channel, std::istream& in) {
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    channel.Post(std::move(line));
  }
}

void CommandChannel::StartReader(std::shared_ptr<CommandChannel> channel, std::string source) {
  // The detached thread shares ownership, so the channel lives at least as long as the reader.
  std::thread([channel = std::move(channel), source = std::move(source)] {
    if (source == "-") {
      ReadAll(*channel, std::cin);
      return;
    }
    std::error_code code;
    const bool pipe = std::filesystem::is_fifo(source, code);
    // A pipe reads as ended once its writers close it, so it is opened again for the next one; a
    // plain file is read once.
    do {
      std::ifstream in(source);
      if (!in) {
        std::cerr << "gallop-devserver: cannot read commands from " << source << "\n";
        return;
      }
      ReadAll(*channel, in);
    } while (pipe);
  }).detach();
}
