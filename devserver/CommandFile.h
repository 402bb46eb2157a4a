#pragma once

#include <string>

class DevServer;

// Commands for a running server, one a line ('#' starts a comment), from a command file at start or
// from the command channel while it runs:
//   error <Request> <code> [count]       answer that request with an error code and do nothing
//   delay <Request> <milliseconds> [count]
//   drop <Request> [count]                no answer at all
//   disconnect <Request> [count]          close the connection when it arrives
//   clear [<Request>]                     forget the rules (of one request)
//   state <stadium> IDLE|BETTING|RACING   move a stadium now
//   next <stadium>                        move a stadium on to its next stage
//   account <id> <platform> <gold> <dia> [nickname] [terms]
//   mail <id> <platform> <gold> <dia> <mileage> <title...>
//   payout <id> <platform> <gold>
//   purchase <productId> <token> [payload]   a purchase the store completed
//   notice                                the maintenance notice (NotifySystemChecking) to every player on
//   line kick <id> <platform>                  close that player's connection now
// <Request> must be a request of the protocol; an unknown command or request name is refused.

// Runs one line; false with the reason in `why` when it is refused (nothing is changed then).
bool RunCommand(DevServer& server, const std::string& line, std::string& why);
// Runs a whole file; false at the first bad line, with its number and the reason in `error`.
bool RunCommands(DevServer& server, const std::string& text, std::string& error);
