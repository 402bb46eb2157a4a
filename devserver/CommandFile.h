#pragma once

#include <string>

class DevServer;

// Runs a small command file against the server, one command a line ('#' starts a comment):
//   error <Request> <code> [count]       answer that request with an error code and do nothing
//   delay <Request> <milliseconds> [count]
//   drop <Request> [count]                no answer at all
//   disconnect <Request> [count]          close the connection when it arrives
//   clear [<Request>]                     forget the rules (of one request)
//   state <stadium> IDLE|BETTING|RACING   move a stadium now
//   account <id> <platform> <gold> <dia> [nickname] [terms]
//   mail <id> <platform> <gold> <dia> <mileage> <title...>
//   payout <id> <platform> <gold>
//   purchase <productId> <token> [payload]   a purchase the store completed
// Answers false at the first bad line, with its number and the reason in `error`.
bool RunCommands(DevServer& server, const std::string& text, std::string& error);
