// Untrusted bytes at the network boundary: the frame reader, the control frames and the body reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/net/Frame.h"
#include "platform/net/Message.h"

namespace {

using platform::net::Message;
namespace frame = platform::net::frame;

void Check(bool holds) {
  if (!holds) std::abort();
}

// Reads from body in the order that ops spells, checking the reading rules after each read.
void RunReads(Message& body, std::span<const std::uint8_t> ops) {
  // Shared by all the reads, so a failed ReadText must clear what an earlier one left here.
  std::string text;
  for (const std::uint8_t op : ops.first(ops.size() < 256 ? ops.size() : 256)) {
    const std::size_t before = body.ReadOffset();
    const bool wasMalformed = body.IsMalformed();
    bool ok = false;
    bool isText = false;
    // The remainder picks the read. The bool and integer cases start from a nonzero value, so a
    // failed read that leaves it untouched trips the check for zero.
    switch (op % 12) {
      case 0: {
        bool v = true;
        ok = body.Read(v);
        Check(ok || !v);
        break;
      }
      case 1: {
        std::int8_t v = 1;
        ok = body.Read(v);
        Check(ok || v == 0);
        break;
      }
      case 2: {
        std::int16_t v = 1;
        ok = body.Read(v);
        Check(ok || v == 0);
        break;
      }
      case 3: {
        std::int32_t v = 1;
        ok = body.Read(v);
        Check(ok || v == 0);
        break;
      }
      case 4: {
        std::int64_t v = 1;
        ok = body.Read(v);
        Check(ok || v == 0);
        break;
      }
      case 5: {
        float v = 1;
        ok = body.Read(v);
        break;
      }
      case 6: {
        double v = 1;
        ok = body.Read(v);
        break;
      }
      case 7: {
        platform::net::RmiID v = 1;
        ok = body.ReadRmiID(v);
        Check(ok || v == 0);
        break;
      }
      case 8: {
        std::int64_t v = 1;
        ok = body.ReadScalar(v);
        Check(ok || v == 0);
        if (ok) {  // the value survives our own writer
          Message again;
          again.WriteScalar(v);
          std::int64_t back = 0;
          Check(again.ReadScalar(back) && back == v && again.AtEnd());
        }
        break;
      }
      case 9: {
        std::size_t count = 1;
        // The quotient sets the smallest element size, 1 to 21 here and so never zero. Op 33 gives
        // 3, and a count of 4 then passes only with 12 bytes left after it.
        ok = body.ReadCount(count, 1 + op / 12);
        Check(ok || count == 0);
        if (ok) Check(count * (1 + op / 12) <= body.RemainingLength());
        break;
      }
      case 10:
        isText = true;
        ok = body.ReadText(text);
        Check(ok || text.empty());
        break;
      case 11:
        // Targets run from 0 to one past the end: op 11 on a 10-byte body asks for 11.
        ok = body.SetReadOffset(op % (body.Length() + 2));
        if (!ok) Check(body.ReadOffset() == before);
        // A seek may move the offset either way, so it skips the checks after the switch.
        continue;
    }
    Check(body.ReadOffset() <= body.Length());
    // The mark is sticky: once a body is malformed, each later read must fail where it stands.
    if (wasMalformed) Check(!ok && body.ReadOffset() == before);
    // A failed read consumes nothing, but a cut text exhausts the body.
    if (!ok && !(isText && !body.IsMalformed())) Check(body.ReadOffset() == before);
    // A text that fails without marking the body either stays put or uses up the rest; it may not
    // stop part way.
    if (!ok && isText && !body.IsMalformed()) Check(body.ReadOffset() == before || body.AtEnd());
  }
}

// Parse results are dropped, as a parser only has to survive the payload; a Message body goes on
// to RunReads.
void ParseFrame(const frame::Frame& f) {
  switch (f.type) {
    case frame::Type::Hello:
      (void)frame::ParseHello(f.payload);
      break;
    case frame::Type::Welcome:
      (void)frame::ParseWelcome(f.payload);
      break;
    case frame::Type::Reject:
      (void)frame::ParseReject(f.payload);
      break;
    case frame::Type::Resume:
      (void)frame::ParseResume(f.payload);
      break;
    case frame::Type::Resumed:
    case frame::Type::Ack:
      (void)frame::ParseSequence(f.payload);
      break;
    case frame::Type::Ping:
      (void)frame::ParsePing(f.payload);
      break;
    case frame::Type::Bye:
      (void)frame::ParseBye(f.payload);
      break;
    case frame::Type::Message:
      if (const auto message = frame::ParseMessage(f.payload)) {
        // The same bytes serve as the body and as the list of reads.
        Message body(message->body);
        RunReads(body, message->body);
      }
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> input(data, size);

  // The stream in uneven pieces, as a socket would hand it over.
  const std::size_t piece = 1 + input[0] % 61;
  frame::Reader reader(4096);
  for (std::size_t at = 1; at < size; at += piece) {
    // Since at < size, size - at can't wrap, and it trims the last piece. Ten bytes starting with
    // 3 go in as 4, 4 and 1.
    reader.Append(input.subspan(at, piece < size - at ? piece : size - at));
    frame::Frame f;
    // One piece can complete several frames, so the loop drains the reader before more is appended
    // and leaves here the status that stopped it.
    frame::Reader::Status status;
    while ((status = reader.Next(f)) == frame::Reader::Status::Frame) ParseFrame(f);
    if (status == frame::Reader::Status::Violation) break;
  }

  // The whole input as a body, read in the order its own bytes spell.
  Message body(input.subspan(1));
  // The ops keep the first byte that the body drops, so the byte that set the piece size also
  // spells the first read.
  RunReads(body, input);
  return 0;
}
