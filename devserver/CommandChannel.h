#pragma once

#include <cstddef>
#include <deque>
#include <istream>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

class DevServer;

// Commands sent to a running server (the command-file lines of CommandFile.h), one a line. A reader
// thread posts the lines; the server's own thread runs them between pumps and answers each with
// "ok: <line>" or "refused: <line>: <reason>", so nothing is ever ignored silently.
class CommandChannel {
 public:
  // Thread-safe.
  void Post(std::string line);
  // Runs the lines posted so far, in order; answers how many ran.
  std::size_t RunPending(DevServer& server, std::ostream& answers);

  // Reads lines from `in` and posts them until it ends.
  static void ReadAll(CommandChannel& channel, std::istream& in);
  // A detached thread reading "-" (standard input) or a file; a named pipe is opened again each time its
  // writer closes it, so that `echo notice > pipe` can be repeated.
  static void StartReader(std::shared_ptr<CommandChannel> channel, std::string source);

 private:
  std::mutex mutex_;
  std::deque<std::string> lines_;
};
